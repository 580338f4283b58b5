// The start-up sequence's windows.
#include "startup/StartupViews_win.h"

#include "menu/InstallDlg_win.h"
#include "startup/ModelDlg_win.h"
#include "startup/SetupState.h"

#include <memory>

// Runs the start-up windows, each call blocking until its window is done: the model dialog hands
// back its result directly, the main menu through theSetup.m_nMenuExitCode.
int Win32StartupViews::RunModelDialog(int templateId) {
    ModelDlg dialog(templateId);
    return static_cast<int>(dialog.DoModal(nullptr));
}

void Win32StartupViews::RunMainMenu() {
    auto menu = std::make_unique<CInstallDlg>();
    if (!menu->Create(nullptr)) {
        // Leaves a code other than 0, as a finished menu run does, since the loop that waits for
        // one is skipped.
        theSetup.m_nMenuExitCode = 1;
        return;
    }
    menu->Show(SW_SHOW);
    SetForegroundWindow(menu->hwnd());
    BringWindowToTop(menu->hwnd());
    RunMenuMessageLoop();
}

void RunMenuMessageLoop() {
    MSG message;
    for (;;) {
        const BOOL taken = GetMessageA(&message, nullptr, 0, 0);
        if (taken == 0)
            continue;
        if (theSetup.m_nMenuExitCode != 0)
            break;
        // GetMessageA gives -1 on failure, with no message to dispatch. The exit code is tested
        // first, so failing calls cannot keep the loop alive once it is set.
        if (taken == -1)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
