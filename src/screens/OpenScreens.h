// The screens that are open: one window per slot, held by a screen while its
// window exists (FurtherScreen_win.h registers and unregisters them), so that
// a screen is shown again instead of made again, and so that the controls'
// callbacks, which have no context of their own, find the screen to tell.
// Portable: the decisions of where the screens lead ask it too.
#pragma once

#include "platform/Platform.h"

#include <string>

// The slots, by the names of the window handles they replace.
enum class ScreenSlot {
    MainMenu, // m_hMainMenuWnd: the main menu, owner of the others
    Software, // m_hSoftwareWnd: the install-type screen
    Standard, // m_hStandardWnd: the selection screen of each install kind
    Custom,   // m_hCustomWnd
    Compact,  // m_hCompactWnd
    Document, // m_hDocumentWnd: the documents screen
    None,     // no slot: a screen that nothing needs to find
};

// The screens that open from the main menu, in the order they are visited
// when they all go or are all put out of reach.
inline constexpr ScreenSlot kFurtherScreenSlots[] = {ScreenSlot::Software, ScreenSlot::Standard,
                                                     ScreenSlot::Custom, ScreenSlot::Compact,
                                                     ScreenSlot::Document};

class OpenScreens {
public:
    // The window in the slot, or null.
    platform::Handle Window(ScreenSlot slot) const;
    // A screen's window takes the slot (None takes nothing).
    void Register(ScreenSlot slot, platform::Handle window);
    // Empties the slot if it still holds this window: a newer screen of the
    // same slot keeps it.
    void Unregister(ScreenSlot slot, platform::Handle window);
    // Empties the slot whatever it holds.
    void Forget(ScreenSlot slot) { Register(slot, nullptr); }

private:
    platform::Handle windows_[static_cast<int>(ScreenSlot::None)] = {};
};

extern OpenScreens theScreens;

// The launcher's title, on every screen that opens from the main menu and on
// the main menu's questions: Language.ini [SYSTEM] TITLE.
std::string ScreenTitle();
