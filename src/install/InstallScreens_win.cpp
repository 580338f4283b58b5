// Opening the install screens from the main menu.
#include "install/InstallScreens_win.h"

#include "config/SetupState.h"
#include "install/SoftwareDlg_win.h"
#include "install/StandardDlg_win.h"
#include "screens/Navigation_win.h"

#include <memory>

void OpenInstallScreen(InstallScreen screen) {
    switch (screen) {
    case InstallScreen::ShowSoftware:
        ShowWindow(static_cast<HWND>(theSetup.m_hSoftwareWnd), SW_SHOW);
        break;
    case InstallScreen::NewSoftware:
        OpenScreen(std::make_unique<CSoftwareDlg>());
        break;
    case InstallScreen::NewSelection: {
        auto selection = std::make_unique<CStandardDlg>();
        selection->m_nInstallMode = static_cast<uint16_t>(theSetup.m_nInstallKind);
        OpenScreen(std::move(selection));
        break;
    }
    }
}
