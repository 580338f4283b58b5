// The cut-off rule of the screen previews: a text measured in the font it is drawn with against the
// rectangle it is drawn in, the way the controls draw it (DrawText).
#pragma once

#include <windows.h>

#include <string>

namespace preview {

enum class TextLayout {
    // Wrapped at word breaks to the rectangle's width (labels: DT_WORDBREAK).
    Wrapped,
    // One line, never wrapped (button captions: DT_SINGLELINE).
    SingleLine,
    // Broken at line feeds only (the captions of the selection screen's lines).
    Lines,
};

struct TextFit {
    SIZE needs{};
    SIZE has{};
    // Wider than the rectangle, or more lines than its height holds.
    bool cut = false;
};

// Measures text in font within a rectangle of size box. A wrapped text needs the rectangle's width (or
// the width of its longest word, when that is wider) and the height of all its lines.
TextFit MeasureText(const LOGFONTW& font, const std::wstring& text, SIZE box, TextLayout layout);

} // namespace preview
