// What the skinned screens of one language give a user who sees poorly or
// listens to a screen reader: every text whose colour stands out too little
// from the picture under it, and every button that would have no name.
//
// A text's colour comes from its text style (the entry of the state it is
// drawn in: normal, pressed, hover); the pixels under it are those of the
// picture the launcher draws there, the screen's background stretched over
// the screen or a button's state picture stretched over the button, at the
// control's place in the language's dialog template. Where the glyphs fall
// is measured in the font the text is drawn in, as the text-fit check
// measures it. A text is reported when its contrast
// is below 4.5:1 (WCAG 2.x, for text of this size) against a tenth or more of
// the pixels under it. Texts of controls that are shown disabled are left
// out, as WCAG leaves them out.
//
// A button that shows a picture only (exit, back, browse) is named by its
// tooltip text; one without a caption and without a tooltip has no name, and
// a screen reader can say nothing of it.
#pragma once

#include "CheckSink.h"
#include "ScreenLibrary.h"

#include <cstdint>

// The relative luminance of a COLORREF colour (red in the low byte) and the
// contrast ratio of two colours, 1 to 21, as WCAG 2.x defines them.
double RelativeLuminance(uint32_t colour);
double ContrastRatio(uint32_t first, uint32_t second);

// The smallest contrast a text of the screens' size must have.
constexpr double kMinimumTextContrast = 4.5;

// Checks the screens of a language (theSetup's stores loaded for it, the host
// platform in place) in the templates the launcher takes for it, and reports
// at the settings of its Language.ini.
void CheckScreenAccess(CheckSink& sink, const LanguageFiles& language, const ScreenLibrary& library);
