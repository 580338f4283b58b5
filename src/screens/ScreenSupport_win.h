// What the screens' window halves share: putting a control's text on its
// window, registering tooltips with the base font, loading a button's state
// pictures from the skin folder, and sending a screen a command code.
#pragma once

#include "platform/Platform.h"
#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"

#include <string>

namespace screens {

// The label's text, also as its window text, so that what it shows can be
// read like any other window's text (screen readers, tests).
void ShowLabelText(IStatic& label);
// A button's caption, likewise; a button that shows its pictures only gets
// its tooltip text there, the name a screen reader says for it (the button
// draws its caption, so the text is never seen).
void ShowCaption(IButton& button, const std::string& tip = std::string());
// A new text for the label, shown as ShowLabelText shows it.
void SetLabelText(IStatic& label, const std::string& text);
// The pointer left the controls: the hover label's text goes (its window
// text too when asked) and the dialog is painted again under it. False,
// with nothing done, when the label had no text.
bool ClearHoverText(HWND dialog, IStatic& label, bool clearWindowText);
// A tooltip for a control of the dialog, in the base font and colour 0.
void AddTip(HWND dialog, int controlId, const std::string& text);
// The button's state pictures, named by its screen's model, from the
// current language's skin folder (the default language's when missing there).
void LoadButtonPictures(IButton& button);

// Appends string 101 of the current resource module (IDS_ABOUTBOX) to the
// dialog's system menu, after a separator, as an item with `command` that
// nothing handles; nothing when the string is missing or empty.
void AddAboutItem(HWND dialog, unsigned command);

// The screen the user comes back to after a modal dialog, a message box or a
// wait: active and in the foreground, with the keyboard focus on one of its
// controls (`focus`, the one it had before, where it can take it; else its
// first tab stop), so that the keys reach it without a click. Nothing for a
// screen that is hidden, minimised or disabled: it is not the one the user
// comes back to.
void ReturnTo(HWND screen, HWND focus = nullptr);

// Sends the screen WM_COMMAND with the code (a hover or click code of one of
// its controls) and returns what it answers; 0 without a screen.
LRESULT SendCodeToScreen(platform::Handle screen, int code);

} // namespace screens
