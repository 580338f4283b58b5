// The unattended run's window and launches on Windows.
#include "install/UnattendedHost_win.h"

#include "config/SetupState.h"
#include "install/ScreenRunHost_win.h"
#include "install/SetupWait_win.h"
#include "platform/win32/WideText.h"
#include "resources/resource.h"

namespace {

// A Unicode window, so that the title and the setups' captions of any
// language show on any system.
constexpr const wchar_t* kClassName = L"LauncherUnattended";
constexpr int kWidth = 380;
constexpr int kHeight = 130;

} // namespace

UnattendedWindowHost::UnattendedWindowHost(bool showProgress, const std::string& title) {
    if (theSetup.m_uInstallationMsg == 0)
        theSetup.m_uInstallationMsg = RegisterWindowMessageA(INSTALLATION_MESSAGE_NAME);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    // A top-level window also in quiet mode, never shown: a setup that
    // broadcasts its end message reaches top-level windows only.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    window_ =
        CreateWindowExW(0, kClassName, platform::WideText(title).get(), WS_POPUP | WS_CAPTION | WS_SYSMENU, x,
                        y, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    if (window_ == nullptr)
        return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (!showProgress)
        return;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    text_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 12, 14, kWidth - 30, 20, window_,
                            nullptr, instance, nullptr);
    HWND cancel =
        CreateWindowExW(0, L"BUTTON", L"Cancel", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, kWidth - 100,
                        kHeight - 70, 80, 24, window_, reinterpret_cast<HMENU>(IDCANCEL), instance, nullptr);
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(cancel, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

// Destroying the window also destroys its text and button. This must happen on the thread that
// created it.
UnattendedWindowHost::~UnattendedWindowHost() {
    if (window_ != nullptr)
        DestroyWindow(window_);
}

LRESULT CALLBACK UnattendedWindowHost::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    NoteSentEndMessage(message, w, l);
    auto* self = reinterpret_cast<UnattendedWindowHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(w) == IDCANCEL))) {
        // Cancel stops the run after the setup that runs now.
        self->cancelled_ = true;
        EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

void UnattendedWindowHost::Progress(const std::string& caption, int number, int count) {
    if (text_ == nullptr)
        return;
    char counts[40];
    wsprintfA(counts, "  (%d of %d)", number, count);
    SetWindowTextW(text_, platform::WideText(caption + counts).get());
    UpdateWindow(window_);
}

intptr_t UnattendedWindowHost::StartSetup(const std::string& program, const std::string& parameters) {
    exitCode_.reset();
    end_ = WaitEnd::Usual;
    // Started counts as any value above 32, as the shell's own.
    return setup_.Start(program, parameters) ? kShellStartedAbove + 1 : 0;
}

void UnattendedWindowHost::WaitForEndMessage() {
    end_ = ::WaitForEndMessage(&setup_, limitMs_);
    exitCode_ = setup_.ExitCode();
}

bool UnattendedWindowHost::RunSetupAndWait(const std::string& program, const std::string& parameters) {
    end_ = WaitEnd::Usual;
    return RunSetupAndWaitForProcess(program, parameters, exitCode_, limitMs_, &end_);
}
