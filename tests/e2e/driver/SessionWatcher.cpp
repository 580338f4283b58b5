// The driver's window that sees the end of the session, and its record.
#include "SessionWatcher.h"

#include <io.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace e2e {

namespace {

constexpr wchar_t kClassName[] = L"LauncherE2eSessionWatcher";

void RegisterOnce(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered)
        throw std::runtime_error("cannot register the session watcher's window class");
}

std::string Hex(ULONG_PTR value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

SessionWatcher::SessionWatcher(std::wstring recordFile) : m_recordFile(std::move(recordFile)) {
    if (!m_recordFile.empty()) {
        if (FILE* file = _wfopen(m_recordFile.c_str(), L"wb"))
            std::fclose(file);
        else
            throw std::runtime_error("cannot write the session record");
    }
    RegisterOnce(&SessionWatcher::Procedure);
    // Not a message-only window: those get no session messages.
    m_hwnd = CreateWindowExW(0, kClassName, L"session watcher", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
    Record(m_hwnd ? "watching" : "no window");
}

SessionWatcher::~SessionWatcher() {
    if (m_hwnd && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
}

void SessionWatcher::Note(const std::string& text) {
    Record("case: " + text);
}

bool SessionWatcher::SessionEnded() const {
    return std::find(m_messages.begin(), m_messages.end(), static_cast<UINT>(WM_ENDSESSION)) !=
           m_messages.end();
}

std::vector<std::string> SessionWatcher::ReadRecord(const std::wstring& recordFile) {
    std::vector<std::string> lines;
    FILE* file = _wfopen(recordFile.c_str(), L"rb");
    if (!file)
        return lines;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    std::fclose(file);
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Each line is on the disk before the message that it records is answered: the process may be ended right
// after the answer.
void SessionWatcher::Record(const std::string& line) {
    if (m_recordFile.empty())
        return;
    FILE* file = _wfopen(m_recordFile.c_str(), L"ab");
    if (!file)
        return;
    std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
    FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))));
    std::fclose(file);
}

std::string SessionWatcher::ProcessState() const {
    if (!m_process)
        return "unwatched";
    DWORD code = 0;
    if (!GetExitCodeProcess(m_process, &code))
        return "unknown";
    return code == STILL_ACTIVE ? "running" : "exited " + std::to_string(code);
}

LRESULT CALLBACK SessionWatcher::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<SessionWatcher*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_QUERYENDSESSION:
        if (self) {
            self->m_messages.push_back(message);
            self->Record("WM_QUERYENDSESSION lParam=" + Hex(static_cast<ULONG_PTR>(lParam)) +
                         " process=" + self->ProcessState());
        }
        return TRUE;
    case WM_ENDSESSION:
        if (self) {
            self->m_messages.push_back(message);
            self->Record("WM_ENDSESSION wParam=" + std::to_string(wParam) + " lParam=" +
                         Hex(static_cast<ULONG_PTR>(lParam)) + " process=" + self->ProcessState());
        }
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (self)
            self->m_hwnd = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace e2e
