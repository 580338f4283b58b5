// What the install screens' window halves share: putting a control's text
// on its window, registering tooltips with the base font, and loading a
// button's three state pictures from the skin folder.
#pragma once

#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"

#include <string>

namespace install {

// The label's text, also as its window text, so that what it shows can be
// read like any other window's text (screen readers, tests).
void ShowLabelText(IStatic& label);
// A button's caption, likewise.
void ShowCaption(IButton& button);
// A tooltip for a control of the dialog, in the base font and colour 0.
void AddTip(HWND dialog, int controlId, const std::string& text);
// Pictures <base>_0.bmp, <base>_1.bmp, <base>_2.bmp from the current
// language's skin folder (the default language's when missing there).
void LoadButtonPictures(IButton& button, const std::string& base);

} // namespace install
