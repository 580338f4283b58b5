// A small Windows GUI program that the e2e driver's self-tests drive in place of the launcher. The first
// argument picks what it does; its exit code reports what it saw:
//   messagebox <flags> <caption> <text>   MessageBoxW; exits with the pressed button's ID
//   close <title>                         sends WM_CLOSE to the top-level window with that title; 0, or 3 if
//   none controls                              the controls dialog; exits with the state of its controls (see
//   below) spawn                                 starts "hang" as a child and ends at once hang waits for
//   messages forever version                               exits with major * 100 + minor of GetVersionExW
//   language                              exits with GetUserDefaultLangID()
//   slowbox <ms>                          a message box that closes that long after it was answered
//   (nothing)                             the launcher's first steps on a CD without models: closes the
//   window
//                                         titled with the not-found caption of Model.ini beside it, shows the
//                                         not-found message box when [MODEL] names no folder, and ends
#include "standin_ids.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// "Press" ends the controls dialog with 1000 + 100 (option checked) + 10 (second radio button) + the
// selected list line (9 for none); Cancel, Esc and the close box with IDCANCEL.
constexpr INT_PTR kPressedBase = 1000;

INT_PTR ControlsResult(HWND dialog) {
    const auto line = SendDlgItemMessageW(dialog, IDC_STANDIN_LINES, LB_GETCURSEL, 0, 0);
    return kPressedBase + (IsDlgButtonChecked(dialog, IDC_STANDIN_OPTION) == BST_CHECKED ? 100 : 0) +
           (IsDlgButtonChecked(dialog, IDC_STANDIN_SECOND) == BST_CHECKED ? 10 : 0) +
           (line == LB_ERR ? 9 : line);
}

INT_PTR CALLBACK ControlsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        HWND list = GetDlgItem(dialog, IDC_STANDIN_LINES);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Alpha"));
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Beta \u00c4\u00df"));
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Gamma \u7dda"));
        // The launcher fills its lists with ANSI texts: one line the same way (0xC4 is an A umlaut in 1252).
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Delta \xC4"));
        CheckRadioButton(dialog, IDC_STANDIN_FIRST, IDC_STANDIN_SECOND, IDC_STANDIN_FIRST);
        // A drive with a folder below it, expanded, as a folder browser shows them.
        HWND tree = GetDlgItem(dialog, IDC_STANDIN_TREE);
        wchar_t rootText[] = STANDIN_TREE_ROOT;
        wchar_t childText[] = STANDIN_TREE_CHILD;
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = rootText;
        const auto root = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        insert.hParent = root;
        insert.item.pszText = childText;
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID != IDC_STANDIN_SWATCH)
            return FALSE;
        HBRUSH brush = CreateSolidBrush(RGB(STANDIN_SWATCH_RED, STANDIN_SWATCH_GREEN, STANDIN_SWATCH_BLUE));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_STANDIN_PRESS:
            EndDialog(dialog, ControlsResult(dialog));
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// A message box that stays on screen a while after it was answered: the first button press that reaches it
// is held up for the given time before the box sees it.
DWORD g_holdAnswerMs = 0;

LRESULT CALLBACK HoldAnswer(int code, WPARAM removing, LPARAM message) {
    const auto* msg = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removing == PM_REMOVE && msg->message == WM_COMMAND && g_holdAnswerMs != 0) {
        Sleep(g_holdAnswerMs);
        g_holdAnswerMs = 0;
    }
    return CallNextHookEx(nullptr, code, removing, message);
}

int SlowBox(DWORD holdMs) {
    g_holdAnswerMs = holdMs;
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, HoldAnswer, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(nullptr, L"This box closes late.", L"Slow box", MB_OK);
    UnhookWindowsHookEx(hook);
    return answer;
}

int Hang() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

int Spawn() {
    wchar_t path[MAX_PATH];
    const std::wstring self(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    std::wstring commandLine = L"\"" + self + L"\" hang";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return 4;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return 0;
}

int Version() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version))
        return 0;
    return static_cast<int>(version.dwMajorVersion * 100 + version.dwMinorVersion);
}

std::string ReadProfile(const std::string& file, const char* section, const char* key) {
    std::vector<char> buffer(4096);
    const DWORD length = GetPrivateProfileStringA(section, key, "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    return std::string(buffer.data(), length);
}

bool HasModelFolder(const std::string& file) {
    std::vector<char> keys(32768);
    const DWORD length = GetPrivateProfileStringA("MODEL", nullptr, "", keys.data(),
                                                  static_cast<DWORD>(keys.size()), file.c_str());
    for (DWORD at = 0; at < length;) {
        const std::string key(keys.data() + at);
        at += static_cast<DWORD>(key.size()) + 1;
        if (!key.empty() && !ReadProfile(file, "MODEL", key.c_str()).empty())
            return true;
    }
    return false;
}

int StartWithoutModels() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string modelIni(path, length);
    modelIni = modelIni.substr(0, modelIni.find_last_of('\\') + 1) + "Model.ini";
    char language[16];
    std::snprintf(language, sizeof language, "%.4d", GetUserDefaultLangID());
    const std::string notFound = ReadProfile(modelIni, "SCANNER NOT FOUND", language);
    const auto comma = notFound.find(',');
    const std::string caption = notFound.substr(0, comma);
    const std::string text = comma == std::string::npos ? std::string() : notFound.substr(comma + 1);
    if (!caption.empty())
        if (HWND leftover = FindWindowA(nullptr, caption.c_str()))
            SendMessageA(leftover, WM_CLOSE, 0, 0);
    if (!HasModelFolder(modelIni))
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> args(argv, argv + argc);
    LocalFree(argv);
    const std::wstring mode = args.size() > 1 ? args[1] : std::wstring();

    if (mode.empty())
        return StartWithoutModels();
    if (mode == L"messagebox" && args.size() == 5)
        return MessageBoxW(nullptr, args[4].c_str(), args[3].c_str(),
                           std::wcstoul(args[2].c_str(), nullptr, 0));
    if (mode == L"close" && args.size() == 3) {
        HWND window = FindWindowW(nullptr, args[2].c_str());
        if (!window)
            return 3;
        SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    if (mode == L"controls") {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&classes);
        return static_cast<int>(
            DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_STANDIN_CONTROLS), nullptr, ControlsProcedure, 0));
    }
    if (mode == L"spawn")
        return Spawn();
    if (mode == L"hang")
        return Hang();
    if (mode == L"slowbox" && args.size() == 3)
        return SlowBox(std::wcstoul(args[2].c_str(), nullptr, 0));
    if (mode == L"version")
        return Version();
    if (mode == L"language")
        return GetUserDefaultLangID();
    return 64;
}
