// Dialog geometry and text measurement without Windows, as the dialog manager
// and DrawText lay them out at 96 DPI: dialog units to pixels by the base
// units of the template's font, and the room a text needs in the fonts the
// screens draw in. The metrics are those of the Windows dialog fonts as the
// test prefixes measure them (DialogFontTable.inc); a font the table lacks
// is estimated from the nearest one, and says so.
#pragma once

#include "DialogTemplate.h"

#include <cstdint>
#include <string>

namespace cdres {

struct DialogFontMetrics {
    const char* face;
    int pointSize;
    int weight;
    int height;       // of a line
    int averageWidth; // of a character the table lacks
    int baseX;        // dialog base units
    int baseY;
    const uint8_t* widths; // advance widths of the characters of kCharRanges, in their order
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The font a text is measured in: a table's metrics, scaled when the table
// has the face at another size only.
struct MeasureFont {
    const DialogFontMetrics* metrics = nullptr;
    int scaleNumerator = 1;
    int scaleDenominator = 1;
    bool estimated = false; // not the table's font itself
    int Height() const;
    int Width(char16_t c) const;
};

MeasureFont FontOf(const std::string& face, int pointSize, bool bold);
// The table's fonts, for the test that compares them with the system's.
const DialogFontMetrics* const* DialogFontTable(size_t& count);
MeasureFont FontOf(const DialogTemplate& dialog, bool bold = false);

class DialogUnits {
public:
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}
    int X(int units) const;
    int Y(int units) const;
    PixelSize Size(int width, int height) const { return {X(width), Y(height)}; }

private:
    int baseX_;
    int baseY_;
};

// The base units of the template's font (of the dialog manager's default,
// the system font, when it sets none).
DialogUnits UnitsOfFont(const DialogTemplate& dialog);

enum class TextLayout {
    Wrapped,    // broken at blanks to the box's width (DT_WORDBREAK)
    SingleLine, // one line (DT_SINGLELINE)
    Lines,      // broken at line feeds only
};

struct TextFit {
    PixelSize needs;
    PixelSize has;
    bool cut = false;
};

// The room the text needs in the box, with "&" taken as the mark of an
// access key as the controls draw it (no room; "&&" shows one "&").
TextFit MeasureText(const MeasureFont& font, const std::u16string& text, PixelSize box, TextLayout layout);

} // namespace cdres
