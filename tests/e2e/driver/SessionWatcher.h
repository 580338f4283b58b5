// A window of the driver's own that sees the end of the Windows session: the WM_QUERYENDSESSION and
// WM_ENDSESSION that a restart request sends to every other program's top-level windows. Under Wine the
// end of the session also ends the driver's process, so a case that asks for a restart cannot check what
// followed within itself: the watcher writes what it saw to a record file, a line at a time and each on the
// disk before the message is answered, and a later run reads it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

class SessionWatcher {
public:
    // A hidden top-level window. With a record file, the file is started afresh, so that no earlier run's
    // lines are read as this one's.
    explicit SessionWatcher(std::wstring recordFile = {});
    ~SessionWatcher();
    SessionWatcher(const SessionWatcher&) = delete;
    SessionWatcher& operator=(const SessionWatcher&) = delete;

    bool Created() const { return m_hwnd != nullptr; }
    // The record names this process's state at each message ("running", or "exited <code>").
    void WatchProcess(HANDLE process) { m_process = process; }
    // A line of the case's own ("case: <text>"), for the order of events.
    void Note(const std::string& text);

    // The session messages received, in order.
    const std::vector<UINT>& Messages() const { return m_messages; }
    bool SessionEnded() const;

    // The lines of a record file, in order; none when it is missing.
    static std::vector<std::string> ReadRecord(const std::wstring& recordFile);

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Record(const std::string& line);
    std::string ProcessState() const;

    std::wstring m_recordFile;
    HWND m_hwnd = nullptr;
    HANDLE m_process = nullptr;
    std::vector<UINT> m_messages;
};

} // namespace e2e
