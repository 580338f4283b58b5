// What the window halves of the skinned controls share: the left mouse
// button as they read it (replaceable by tests), the hand cursor, drawing a
// text in a style entry, and repainting the screen under a control.
#pragma once

#include "config/TextStyle.h"
#include "platform/win32/Handles.h"

#include <string>

namespace skin {

// True while the left mouse button is held (the high bit of GetAsyncKeyState
// of VK_LBUTTON), or what a reader set by a test says. Null puts the real one
// back.
bool LeftButtonDown();
void SetLeftButtonReader(bool (*reader)());

// The hand cursor of the skinned controls: "Hand.cur" from the data folder,
// or the system's hand cursor when that file does not load, so that the
// pointer never disappears. The cursor is read once for the controls of a
// data folder and shared by them for the rest of the run: a screen has a
// dozen controls, and reading the same file for each of them was a
// noticeable part of opening the main menu.
HCURSOR HandCursor();

// A font as a style entry holds it: the LOGFONTA layout, its face name in
// UTF-8 (cut at a whole character when it does not fit), as the base font
// of the text styles takes it from the main menu's dialog font.
platform::LogFontA StyleFontOf(HFONT font);

// The font of a style entry. Its face name is UTF-8, as the launcher's
// texts are, so that a template's font of any name is found on any system.
win::UniqueFont CreateStyleFont(const platform::LogFontA& font);

// Keyboard cues: whether the focus is to be seen. Off at the start, so that a
// user of the mouse sees the screens as they are drawn; on for the rest of
// the run once the keyboard moves between controls (Tab, an arrow key, Alt),
// the moment Windows shows its own cues. Turning them on repaints the control
// that has the focus.
bool KeyboardCuesShown();
void ShowKeyboardCues();
// Puts them off again, for tests.
void HideKeyboardCues();

// Draws a text (UTF-8) in the font and colour of a style entry, on a
// transparent background; `format` is a DrawText format. The font lives for
// the call.
void DrawStyledText(HDC dc, const TextStyleEntry& style, const std::string& text, RECT rect, UINT format);

// The keyboard focus rectangle: a dotted frame of one pixel inside `rect`,
// every other pixel in `colour`. Drawn, not inverted as the system's own is,
// so that a control painted again over its old pixels (a transparent one)
// keeps it rather than wiping it out.
void DrawFocusFrame(HDC dc, const RECT& rect, COLORREF colour);

// Invalidates (with erasing) the parent's area under a control and updates
// the parent at once: the parent paints its background there, then the
// control paints over it.
void RepaintBehind(HWND control);
void RepaintBehind(HWND parent, HWND control);

} // namespace skin
