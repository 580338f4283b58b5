// Opening the install screens from the main menu.
#include "install/InstallScreens_win.h"

#include "config/SetupState.h"
#include "install/InstallKinds.h"
#include "install/SoftwareDlg_win.h"
#include "install/StandardDlg_win.h"
#include "menu/Navigation_win.h"

#include <memory>

void OpenInstallScreens() {
    const InstallScreenChoice choice = ChooseInstallScreen();
    switch (choice.screen) {
    case InstallScreenChoice::Screen::ShowSoftware:
        ShowWindow(static_cast<HWND>(theSetup.m_hSoftwareWnd), SW_SHOW);
        break;
    case InstallScreenChoice::Screen::NewSoftware:
        OpenScreen(std::make_unique<CSoftwareDlg>());
        break;
    case InstallScreenChoice::Screen::NewSelection: {
        // Every press makes a new selection screen, which takes over its
        // kind's slot; an older one stays hidden.
        theSetup.m_nInstallKind = choice.kind;
        auto screen = std::make_unique<CStandardDlg>();
        screen->m_nInstallMode = static_cast<uint16_t>(choice.kind);
        OpenScreen(std::move(screen));
        break;
    }
    }
}
