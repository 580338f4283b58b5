// Acting on another program's windows as a user would: clicking buttons, choosing radio buttons and list
// lines, pressing keys and closing windows. Everything is posted, never sent: a click that opens a modal
// dialog must not block the driver, which then has to answer that dialog.
#pragma once

#include <windows.h>

namespace e2e {

enum class ClickHow {
    // BM_CLICK posted to the button: it runs through the button's own mouse handling.
    Message,
    // Real mouse input (SendInput) at the centre of the control, after bringing its window to the front.
    Mouse,
};

bool Click(HWND control, ClickHow how = ClickHow::Message);
// Moves the real pointer (SendInput) to a point of a window's client area.
bool MovePointerTo(HWND window, int x, int y);
// Moves the real pointer onto the centre of the control with this ID below parent, after bringing its
// window to the front; false when there is none.
bool HoverControl(HWND parent, int id);
// Clicks the control with this ID below parent; false when there is none.
bool ClickControl(HWND parent, int id, ClickHow how = ClickHow::Message);
// A radio button is chosen by clicking it.
bool SelectRadio(HWND parent, int id);
// Selects a list-box line and tells the list box's parent, as a user's click would (LBN_SELCHANGE).
bool SelectListLine(HWND parent, int listId, int index);
// Posts a key press (down and up) to the focused control of window's thread, or to window itself.
bool PressKey(HWND window, WORD virtualKey);
// Types a key (down and up) through the input queue (SendInput) after bringing window's top-level window
// to the front: the key reaches the focus the way a user's does. False when the input was not taken.
bool TypeKey(HWND window, WORD virtualKey);
// Keys held down while a key is typed.
enum KeyModifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };
// Types a key through the input queue (SendInput) with the modifiers held, to whichever window has the
// keyboard focus now: nothing is brought to the front first, so a program that leaves no window of its
// own active gets none of it. False when the input was not taken.
bool TypeKeyToFocus(WORD virtualKey, unsigned modifiers = kNoModifier);
// The close box: WM_SYSCOMMAND SC_CLOSE.
bool PressCloseBox(HWND window);
// The pointer in the screen's bottom right corner, away from the launcher's windows: a screen that
// appears under a resting pointer gets a pointer move (on the background that hides descriptions), and a
// screenshot shows no button in its hover state.
void ParkPointer();

} // namespace e2e
