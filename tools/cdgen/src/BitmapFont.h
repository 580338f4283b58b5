// A 5 x 7 bitmap font (A-Z, 0-9 and a few signs) drawn as strokes: the lit cells of a glyph become the
// nodes of round-capped lines, so the letters stay smooth at any scale.
#pragma once

#include "Draw.h"

#include <string_view>

namespace cdgen {

struct TextStyle {
    float cell = 2.0f;     // size of one glyph cell in pixels; a glyph is 5 x 7 cells
    float weight = 0.42f;  // stroke radius as a fraction of the cell
    float tracking = 1.0f; // space between glyphs, in cells
    Paint paint = solid(kBlack);
};

// Width in pixels of the text set in the style (lower case is set as upper case).
float textWidth(std::string_view text, const TextStyle& style);
// Height of a line of capitals in pixels.
inline float textHeight(const TextStyle& style) {
    return 7 * style.cell;
}
// Draws the text with the top left corner of its first glyph cell at (x, y).
void drawText(Canvas& canvas, std::string_view text, float x, float y, const TextStyle& style);
// The shape of the text, for shadows and outlines.
Shape textShape(std::string_view text, float x, float y, const TextStyle& style);

} // namespace cdgen
