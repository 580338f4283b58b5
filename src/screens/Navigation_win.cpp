// Moving between the screens.
#include "screens/Navigation_win.h"

#include "resources/resource.h"
#include "screens/OpenScreens.h"
#include "screens/ScreenSupport_win.h"

HWND MainMenuWindow() {
    return static_cast<HWND>(theScreens.Window(ScreenSlot::MainMenu));
}

void ForwardExit() {
    screens::SendCodeToScreen(MainMenuWindow(), IDC_MENU_EXIT);
}

void OnBack(HWND screen) {
    // The menu appears before the screen goes, so one window stays in view.
    if (HWND menu = MainMenuWindow())
        ShowWindow(menu, SW_SHOW);
    ShowWindow(screen, SW_HIDE);
}
