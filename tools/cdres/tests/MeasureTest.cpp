// Dialog units and text room as the dialog manager and DrawText lay them out (the wine tier compares the
// same rules with Windows' own). Here: the rules themselves, on the table's fonts.
#include "DialogFonts.h"

#include <gtest/gtest.h>

using namespace cdres;

namespace {

int WidthOf(const MeasureFont& font, const std::u16string& text) {
    int width = 0;
    for (char16_t c : text)
        width += font.Width(c);
    return width;
}

} // namespace

TEST(DialogUnitsOfFonts, ShellFontsAreSixByThirteenAndTheSystemFontSevenBySixteen) {
    const struct {
        const char* face;
        int points;
        int x, y;
        bool estimated;
    } rows[] = {
        {"Microsoft Sans Serif", 8, 6, 13, false},  {"MS Shell Dlg", 8, 6, 13, false},
        {"MS Sans Serif", 8, 6, 13, false},         {"System", 10, 7, 16, false},
        {"Microsoft Sans Serif", 16, 12, 26, true}, {"Comic Sans MS", 8, 6, 13, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.face);
        DialogTemplate dialog;
        dialog.hasFont = true;
        dialog.pointSize = static_cast<uint32_t>(row.points);
        for (const char* c = row.face; *c != 0; ++c)
            dialog.face.push_back(static_cast<char16_t>(*c));
        const DialogUnits units = UnitsOfFont(dialog);
        EXPECT_EQ(units.X(4), row.x);
        EXPECT_EQ(units.Y(8), row.y);
        EXPECT_EQ(FontOf(dialog).estimated, row.estimated);
    }
    // The dialog manager rounds each edge and size on its own: 111 x 15 units are 167 x 24 pixels.
    const DialogUnits shell(6, 13);
    EXPECT_EQ(shell.Size(111, 15).width, 167);
    EXPECT_EQ(shell.Size(111, 15).height, 24);
}

TEST(TextRoom, WrapsAtBlanksBreaksAtLineFeedsAndTakesAmpersandsAsMarks) {
    const MeasureFont font = FontOf("Microsoft Sans Serif", 8, false);
    const MeasureFont bold = FontOf("Microsoft Sans Serif", 8, true);
    const int line = font.Height();
    const int twoWords = WidthOf(font, u"Install Software");
    const int longWord = WidthOf(font, u"Texterkennungsprogramme");
    const struct {
        const char* name;
        const MeasureFont& font;
        std::u16string text;
        PixelSize box;
        TextLayout layout;
        PixelSize needs;
        bool cut;
    } rows[] = {
        {"two words fit their exact width",
         font,
         u"Install Software",
         {twoWords, line},
         TextLayout::Wrapped,
         {twoWords, line},
         false},
        {"one pixel less breaks the line",
         font,
         u"Install Software",
         {twoWords - 1, 2 * line},
         TextLayout::Wrapped,
         {WidthOf(font, u"Software"), 2 * line},
         false},
        {"and two lines need their height",
         font,
         u"Install Software",
         {twoWords - 1, 2 * line - 1},
         TextLayout::Wrapped,
         {WidthOf(font, u"Software"), 2 * line},
         true},
        {"a word that fits only without the blank after it goes to the next line",
         font,
         u"Install Software Software",
         {twoWords, 3 * line},
         TextLayout::Wrapped,
         {WidthOf(font, u"Software"), 3 * line},
         false},
        {"a word wider than the box sticks out",
         font,
         u"Texterkennungsprogramme",
         {longWord - 1, 5 * line},
         TextLayout::Wrapped,
         {longWord, line},
         true},
        {"a line feed starts a line",
         font,
         u"One\nTwo",
         {200, 2 * line},
         TextLayout::Wrapped,
         {WidthOf(font, u"One"), 2 * line},
         false},
        {"a single line is not wrapped",
         font,
         u"Install Software",
         {twoWords - 1, line},
         TextLayout::SingleLine,
         {twoWords, line},
         true},
        {"lines break at line feeds only",
         font,
         u"Install Software\nNow",
         {twoWords, 2 * line},
         TextLayout::Lines,
         {twoWords, 2 * line},
         false},
        {"an access key mark takes no room, && shows one",
         font,
         u"&Save && Close",
         {300, line},
         TextLayout::SingleLine,
         {WidthOf(font, u"Save & Close"), line},
         false},
        {"bold is wider",
         bold,
         u"Install Software",
         {twoWords, line},
         TextLayout::SingleLine,
         {WidthOf(bold, u"Install Software"), line},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TextFit fit = MeasureText(row.font, row.text, row.box, row.layout);
        EXPECT_EQ(fit.needs.width, row.needs.width);
        EXPECT_EQ(fit.needs.height, row.needs.height);
        EXPECT_EQ(fit.cut, row.cut);
    }
}
