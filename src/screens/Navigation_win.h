// How the screens move between each other: each further screen is a
// modeless top-level window owned by the main menu, opened once and then
// shown and hidden; its exit button and close command ask the main menu's
// exit question, and Back shows the main menu again.
#pragma once

#include "platform/win32/Dialog.h"

#include <memory>

// Creates a screen modeless from its template, owned by the main menu (so
// it stays above the menu and is destroyed with it), and shows it. The
// object deletes itself with its window; the returned pointer is valid
// until then. Null when the window could not be created.
template <class Screen> Screen* OpenScreen(std::unique_ptr<Screen> screen);

// Sends the main menu WM_COMMAND 1005: its exit question, at once.
void ForwardExit();

// Shows the main menu (when there is one) and hides `screen`.
void OnBack(HWND screen);

// The owner of every further screen: the main menu window, or null.
HWND MainMenuWindow();

template <class Screen> Screen* OpenScreen(std::unique_ptr<Screen> screen) {
    if (!screen->Create(MainMenuWindow()))
        return nullptr;
    Screen* opened = screen.release();
    opened->DeleteWithWindow();
    opened->Show(SW_SHOW);
    return opened;
}
