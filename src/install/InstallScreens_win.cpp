// Opening the install screens from the main menu.
#include "install/InstallScreens_win.h"

#include "config/SetupState.h"
#include "install/InstallKinds.h"
#include "install/SoftwareDlg_win.h"
#include "install/StandardDlg_win.h"
#include "screens/Navigation_win.h"

#include <memory>

bool OpenInstallScreen(InstallScreen screen) {
    switch (screen) {
    case InstallScreen::ShowSoftware:
        ShowWindow(static_cast<HWND>(theScreens.Window(ScreenSlot::Software)), SW_SHOW);
        return true;
    case InstallScreen::NewSoftware:
        return OpenScreen(std::make_unique<CSoftwareDlg>()) != nullptr;
    case InstallScreen::NewSelection: {
        // The menu opens a new selection screen at every press; the one made
        // before can no longer be reached, so it goes with its lines,
        // pictures and tooltip tools.
        if (platform::Handle older = theScreens.Window(SlotOfKind(theSetup.m_nInstallKind)))
            DestroyWindow(static_cast<HWND>(older));
        auto selection = std::make_unique<CStandardDlg>();
        selection->m_nInstallMode = static_cast<uint16_t>(theSetup.m_nInstallKind);
        return OpenScreen(std::move(selection)) != nullptr;
    }
    }
    return false;
}
