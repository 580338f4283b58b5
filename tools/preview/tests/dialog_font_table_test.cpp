// The CD check measures texts without Windows, from a table of the dialog fonts' metrics. Here, under
// Wine: the table is what the fonts of this prefix measure, and the CD check's rule lays texts out as
// DrawText does.
#include "DialogFontQuery.h"
#include "MeasuredDialogFonts.h"
#include "DialogFonts.h"
#include "TextFit.h"

#include "UniqueHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using preview::DialogBaseUnits;

namespace {

LOGFONTW FontOfSpec(const char* face, int pointSize, int weight) {
    return preview::DialogFontOf(face, pointSize, weight);
}

} // namespace

TEST(DialogFontTable, MatchesTheFontsOfThePrefix) {
    size_t count = 0;
    const cdres::DialogFontMetrics* const* table = cdres::DialogFontTable(count);
    ASSERT_EQ(count, sizeof cdres::kMeasuredDialogFonts / sizeof cdres::kMeasuredDialogFonts[0]);
    e2e::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    for (size_t i = 0; i < count; ++i) {
        const cdres::DialogFontMetrics& metrics = *table[i];
        SCOPED_TRACE(std::string(metrics.face) + " " + std::to_string(metrics.pointSize) + " " +
                     std::to_string(metrics.weight));
        const LOGFONTW logFont = FontOfSpec(metrics.face, metrics.pointSize, metrics.weight);
        e2e::UniqueGdiObject font(CreateFontIndirectW(&logFont));
        const e2e::SelectedObject selected(dc.get(), font.get());
        TEXTMETRICW text{};
        GetTextMetricsW(dc.get(), &text);
        EXPECT_EQ(metrics.height, text.tmHeight);
        EXPECT_EQ(metrics.averageWidth, text.tmAveCharWidth);
        if (metrics.weight < 600) {
            const SIZE base = DialogBaseUnits(metrics.face, metrics.pointSize, 400);
            EXPECT_EQ(metrics.baseX, base.cx);
            EXPECT_EQ(metrics.baseY, base.cy);
        }
        size_t index = 0;
        int wrong = 0;
        for (const cdres::CharRange& range : cdres::kCharRanges)
            for (unsigned c = range.first; c <= range.last; ++c, ++index) {
                INT width = 0;
                GetCharWidth32W(dc.get(), c, c, &width);
                if (width != metrics.widths[index] && ++wrong <= 5)
                    ADD_FAILURE() << "U+" << std::hex << c << ": the table says " << std::dec
                                  << int(metrics.widths[index]) << ", the font " << width
                                  << " (write the table again with font_table.exe)";
            }
    }
}

// The CD check's layout of a text against DrawText's, in the fonts the screens draw in.
TEST(DialogFontTable, TextsAreLaidOutAsDrawTextLaysThemOut) {
    const struct {
        const char* name;
        std::wstring text;
        int width;
        preview::TextLayout layout;
    } rows[] = {
        {"button caption", L"Manuales y preguntas frecuentes", 165, preview::TextLayout::SingleLine},
        {"short caption", L"Instalar", 48, preview::TextLayout::SingleLine},
        {"wrapped label", L"Haga clic aquí para instalar el software del escáner y otras aplicaciones.", 174,
         preview::TextLayout::Wrapped},
        {"wrapped narrow", L"Benutzerdefinierte Installation der Anwendungen", 60,
         preview::TextLayout::Wrapped},
        {"long word", L"Texterkennungsprogramme", 90, preview::TextLayout::Wrapped},
        {"line feeds", L"Zeile eins\nZeile zwei ist länger", 300, preview::TextLayout::Lines},
        {"accents and ampersand", L"Ça &marche && ça coûte", 300, preview::TextLayout::SingleLine},
        {"cyrillic", L"Установить программное обеспечение сканера", 120, preview::TextLayout::Wrapped},
        {"greek", L"Εγχειρίδιο χρήσης", 200, preview::TextLayout::SingleLine},
    };
    const struct {
        const char* face;
        int points;
        int weight;
    } fonts[] = {{"Microsoft Sans Serif", 8, 400}, {"Microsoft Sans Serif", 8, 900}, {"System", 10, 400}};
    for (const auto& font : fonts)
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " in " + font.face + " " + std::to_string(font.weight));
            const LOGFONTW logFont = FontOfSpec(font.face, font.points, font.weight);
            const preview::TextFit windows =
                preview::MeasureText(logFont, row.text, {row.width, 400}, row.layout);
            const cdres::TextLayout layout =
                row.layout == preview::TextLayout::SingleLine ? cdres::TextLayout::SingleLine
                : row.layout == preview::TextLayout::Lines    ? cdres::TextLayout::Lines
                                                              : cdres::TextLayout::Wrapped;
            const std::u16string text(row.text.begin(), row.text.end());
            const cdres::TextFit ours = cdres::MeasureText(
                cdres::FontOf(font.face, font.points, font.weight >= 600), text, {row.width, 400}, layout);
            EXPECT_EQ(ours.needs.height, windows.needs.cy);
            if (row.layout == preview::TextLayout::Wrapped)
                EXPECT_EQ(ours.needs.width > row.width, windows.needs.cx > row.width) << ours.needs.width;
            else
                EXPECT_EQ(ours.needs.width, windows.needs.cx);
        }
}

// Every width from narrow to wide, so that each place where a line breaks is met at its exact pixel.
TEST(DialogFontTable, WrappedTextsBreakWhereDrawTextBreaksThemAtEveryWidth) {
    const std::wstring texts[] = {L"Zeigen Sie auf eine Anwendung, um ihre Beschreibung zu lesen.",
                                  L"Click here to install the scanner software and other applications.",
                                  L"Одна две три четыре пять шесть"};
    for (const int weight : {400, 900})
        for (const std::wstring& text : texts) {
            const LOGFONTW logFont = FontOfSpec("Microsoft Sans Serif", 8, weight);
            const cdres::MeasureFont font = cdres::FontOf("Microsoft Sans Serif", 8, weight >= 600);
            const std::u16string wide(text.begin(), text.end());
            for (int width = 30; width <= 260; ++width) {
                const preview::TextFit windows =
                    preview::MeasureText(logFont, text, {width, 400}, preview::TextLayout::Wrapped);
                const cdres::TextFit ours =
                    cdres::MeasureText(font, wide, {width, 400}, cdres::TextLayout::Wrapped);
                ASSERT_EQ(ours.needs.height, windows.needs.cy) << "width " << width << " weight " << weight;
                ASSERT_EQ(ours.needs.width > width, windows.needs.cx > width) << "width " << width;
            }
        }
}
