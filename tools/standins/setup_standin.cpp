// A stand-in for a setup program that the launcher starts: it shows itself
// for a moment, marks its software as installed in the registry and reports
// its end, as a setup would. A test fixture, not part of the launcher.
//
//   setup_standin.exe [/record=FILE] [/window[=TITLE]] [/child=MS] [/delay=MS]
//                     [/key=ROOT\SUBKEY] [/installed=N]
//                     [/signal=TITLE | /sendsignal=TITLE | /broadcast | /sendbroadcast]
//                     [/exitcode=N]
//
// In this order it: appends its command line as one line of UTF-8 to FILE (/record);
// shows a small window titled TITLE (default "Setup stand-in") for the rest
// of its run (/window); starts a second process of its own that waits MS
// milliseconds and ends, reporting nothing, as a setup hands its work to
// another program (/child); waits MS milliseconds (/delay), with the window
// shown and answering; creates the key ROOT\SUBKEY, ROOT being HKCU, HKLM,
// HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE (/key); writes the DWORD value
// INSTALLED = N into it (/installed, needs /key); reports its end with the
// registered window message "VantrelInstallation"; and ends its process
// with exit code N (/exitcode, default 0).
//
// How the end is reported:
//   /signal=TITLE    posted to the top-level window titled TITLE (wParam 0)
//   /sendsignal=TITLE sent there, wParam 1 and lParam 0 as a launcher's
//                    window expects a sent one, waiting at most 10 s
//   /broadcast       posted to every top-level window (wParam 0)
//   /sendbroadcast   sent to every top-level window, wParam 1, lParam 0,
//                    waiting at most 10 s for each
//   none of these    never reported: a launch-mode-0 setup that leaves its
//                    launcher waiting. A launch-mode-1 setup needs none: its
//                    launcher waits for the process.
// Without /key the setup "fails": it installs nothing its launcher can find.
//
// Numbers are decimal or 0x-hexadecimal. Values with blanks go in double
// quotes: "/key=HKLM\Software\A B". Failures end it with exit code 1 (bad
// arguments), 2 (registry), 3 (no window with that title), 4 (the second
// process could not be started).
#include "StandinArgs.h"
#include "resource.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool SplitKey(const std::string& path, HKEY* root, std::string* subkey) {
    const size_t slash = path.find('\\');
    if (slash == std::string::npos)
        return false;
    const std::string name = path.substr(0, slash);
    if (name == "HKCU" || name == "HKEY_CURRENT_USER")
        *root = HKEY_CURRENT_USER;
    else if (name == "HKLM" || name == "HKEY_LOCAL_MACHINE")
        *root = HKEY_LOCAL_MACHINE;
    else
        return false;
    *subkey = path.substr(slash + 1);
    return !subkey->empty();
}

// The command line in UTF-8: a document or setup of any name is recorded as it was asked for.
void Record(const std::string& file) {
    const wchar_t* line = GetCommandLineW();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes > 0 ? bytes : 1), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, line, -1, &utf8[0], bytes, nullptr, nullptr);
    if (FILE* out = std::fopen(file.c_str(), "ab")) {
        std::fprintf(out, "%s\r\n", utf8.c_str());
        std::fclose(out);
    }
}

int WriteKey(const std::string& path, bool withInstalled, DWORD installed) {
    HKEY root = nullptr;
    std::string subkey;
    if (!SplitKey(path, &root, &subkey))
        return 1;
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return 2;
    LONG r = ERROR_SUCCESS;
    if (withInstalled)
        r = RegSetValueExA(key, "INSTALLED", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&installed),
                           sizeof installed);
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? 0 : 2;
}

// Waits, keeping the window (when there is one) painted and answering.
void Delay(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

// The window says what it stands for: a setup at work, and the command line it was started with.
LRESULT CALLBACK SetupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    InflateRect(&area, -8, -6);
    const std::string text =
        std::string("Installing... (a stand-in for a setup program)\n") + GetCommandLineA();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &area, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    EndPaint(window, &paint);
    return 0;
}

HWND ShowSetupWindow(const std::string& title) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SetupWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "SetupStandinWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                                  40, 40, 480, 150, nullptr, nullptr, wc.hInstance, nullptr);
    if (window != nullptr)
        UpdateWindow(window);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    std::string value;
    if (standin::FindOption(argc, argv, "record", &value))
        Record(value);
    HWND window = nullptr;
    if (standin::FindOption(argc, argv, "window", &value))
        window = ShowSetupWindow(value.empty() ? "Setup stand-in" : value);
    if (standin::FindOption(argc, argv, "child", &value)) {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string line = std::string("\"") + self + "\" /delay=" + value;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        if (!CreateProcessA(self, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
            return 4;
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    if (standin::FindOption(argc, argv, "delay", &value))
        Delay(static_cast<DWORD>(standin::ParseNumber(value, 0)));

    std::string key;
    const bool withKey = standin::FindOption(argc, argv, "key", &key);
    const bool withInstalled = standin::FindOption(argc, argv, "installed", &value);
    const DWORD installed = static_cast<DWORD>(standin::ParseNumber(value, 1));
    if (withInstalled && !withKey)
        return 1;
    if (withKey) {
        const int failure = WriteKey(key, withInstalled, installed);
        if (failure != 0)
            return failure;
    }

    if (window != nullptr)
        DestroyWindow(window);

    const UINT message = RegisterWindowMessageA(INSTALLATION_MESSAGE_NAME);
    DWORD_PTR ignored = 0;
    if (standin::FindOption(argc, argv, "broadcast", nullptr)) {
        PostMessageA(HWND_BROADCAST, message, 0, 0);
    } else if (standin::FindOption(argc, argv, "sendbroadcast", nullptr)) {
        SendMessageTimeoutA(HWND_BROADCAST, message, 1, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
    } else if (standin::FindOption(argc, argv, "signal", &value)) {
        HWND target = FindWindowA(nullptr, value.c_str());
        if (target == nullptr)
            return 3;
        PostMessageA(target, message, 0, 0);
    } else if (standin::FindOption(argc, argv, "sendsignal", &value)) {
        HWND target = FindWindowA(nullptr, value.c_str());
        if (target == nullptr)
            return 3;
        SendMessageTimeoutA(target, message, 1, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
    }

    std::string exitCode;
    if (standin::FindOption(argc, argv, "exitcode", &exitCode))
        return static_cast<int>(standin::ParseNumber(exitCode, 0));
    return 0;
}
