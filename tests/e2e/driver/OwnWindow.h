// A top-level window of the driver's own process, for cases in which the program under test acts on a
// window that it finds on the desktop. It counts the WM_CLOSE messages it gets; they arrive while the
// driver pumps messages in its waits.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

class OwnWindow {
public:
    // A shown, topmost window with this title in a corner of the screen, where it covers nothing a case
    // takes a screenshot of. Topmost puts it first in Z order, where a search by title meets it first.
    explicit OwnWindow(const std::wstring& title);
    ~OwnWindow();
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    bool Exists() const { return m_hwnd != nullptr && IsWindow(m_hwnd); }
    int CloseCount() const { return m_closeCount; }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    int m_closeCount = 0;
};

} // namespace e2e
