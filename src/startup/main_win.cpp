// The program's entry: the application object runs the whole program, with
// the Windows screens as the windows of its start-up sequence. This is the
// one place that knows every layer.
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/UnattendedHost_win.h"
#include "menu/InstallDlg_win.h"
#include "platform/win32/Win32Platform.h"
#include "screens/OpenScreens.h"
#include "screens/ScreenTable_win.h"
#include "startup/MenuLoop_win.h"
#include "startup/ModelDlg_win.h"
#include "startup/StartupSequence.h"

#include <memory>

namespace {

class Win32StartupViews : public IStartupViews {
public:
    int RunModelDialog(int templateId) override {
        ModelDlg dialog(templateId);
        return static_cast<int>(dialog.DoModal(nullptr));
    }

    void RunMainMenu() override {
        auto menu = std::make_unique<CInstallDlg>();
        if (!menu->Create(nullptr)) {
            theSetup.m_nMenuExitCode = kMenuExitLeave;
            return;
        }
        menu->Show(SW_SHOW);
        SetForegroundWindow(menu->hwnd());
        BringWindowToTop(menu->hwnd());
        RunMenuMessageLoop();
        // Destroyed while the object is whole, so that its destruction
        // handling runs and takes the further screens with it.
        menu->Destroy();
        win::Dialog::DeleteClosed();
    }

    RunOutcome RunUnattended(const Switches& switches) override {
        // The start-up has given the title its model names.
        UnattendedWindowHost host(switches.ui == UiLevel::Passive, ScreenTitle());
        return RunUnattendedInstall(switches, host);
    }
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    screens::UseScreenTable();
    Win32StartupViews views;
    StartupSequence startup(&views);
    theApp.InitInstance(startup);
    return startup.ExitCode();
}
