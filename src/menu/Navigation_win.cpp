// Moving between the screens.
#include "menu/Navigation_win.h"

#include "config/SetupState.h"
#include "resources/resource.h"

// Reaches the main menu through the window handle kept in theSetup, to forward an exit or go back
// to it.
HWND MainMenuWindow() {
    return static_cast<HWND>(theSetup.m_hMainMenuWnd);
}

void ForwardExit() {
    SendMessageA(MainMenuWindow(), WM_COMMAND, IDC_MENU_EXIT, 0);
}

void OnBack(HWND screen) {
    if (HWND menu = MainMenuWindow())
        ShowWindow(menu, SW_SHOW);
    // Runs even without a menu window.
    ShowWindow(screen, SW_HIDE);
}
