// The main menu window.
#include "menu/InstallDlg_win.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/InstallScreens_win.h"
#include "resources/resource.h"

CInstallDlg::CInstallDlg() : win::Dialog(IDD_MAIN_MENU) {
    theSetup.m_hMainMenuWnd = nullptr;
    theSetup.m_uInstallationMsg = RegisterWindowMessageA("VantrelInstallation");
    theSetup.m_nMenuExitCode = 0;
}

bool CInstallDlg::OnInit() {
    SetIcons(static_cast<HICON>(g_hInstallIcon));
    theSetup.m_hMainMenuWnd = hwnd();
    return true;
}

bool CInstallDlg::OnCommand(int id, int code, HWND control) {
    if (id == IDC_MENU_EXIT) {
        theSetup.m_nMenuExitCode = 1;
        // The start-up loop looks at the exit code when it takes the next
        // message; make sure there is one.
        Post(WM_NULL);
        return true;
    }
    if (id == IDC_MENU_SOFTWARE && code == BN_CLICKED) {
        OpenInstallScreens();
        Show(SW_HIDE);
        return true;
    }
    return win::Dialog::OnCommand(id, code, control);
}

// The close box leaves like the exit button.
void CInstallDlg::OnCancel() {
    Send(WM_COMMAND, IDC_MENU_EXIT, 0);
}

LRESULT NotifyMainMenu(int code) {
    return SendMessageA(static_cast<HWND>(theSetup.m_hMainMenuWnd), WM_COMMAND, static_cast<WPARAM>(code), 0);
}
