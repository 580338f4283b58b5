// The previews' cut-off rule under Wine: texts measured in a real font against rectangles made from the
// font's own figures, so that the rows hold whatever size the font has.
#include "TextFit.h"

#include "UniqueHandle.h"

#include <gtest/gtest.h>

#include <string>

namespace preview {
namespace {

LOGFONTW TestFont() {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font;
}

// Width and height of one line of text in the test font.
SIZE Extent(const std::wstring& text) {
    const LOGFONTW font = TestFont();
    e2e::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    e2e::UniqueGdiObject created(CreateFontIndirectW(&font));
    const e2e::SelectedObject selected(dc.get(), created.get());
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

struct FitRow {
    const char* name;
    std::wstring text;
    TextLayout layout;
    // The rectangle as a function of the one-line extents of these texts.
    std::wstring widthOf;
    int lines;
    int extraWidth;
    bool cut;
};

void PrintTo(const FitRow& row, std::ostream* out) {
    *out << row.name;
}

class TextFitRule : public ::testing::TestWithParam<FitRow> {};

TEST_P(TextFitRule, CutWhenWiderOrTallerThanTheRectangle) {
    const FitRow& row = GetParam();
    const SIZE line = Extent(row.widthOf);
    const SIZE box{line.cx + row.extraWidth, line.cy * row.lines};
    const TextFit fit = MeasureText(TestFont(), row.text, box, row.layout);
    EXPECT_EQ(fit.cut, row.cut) << "needs " << fit.needs.cx << "x" << fit.needs.cy << ", has " << box.cx
                                << "x" << box.cy;
    EXPECT_EQ(fit.has.cx, box.cx);
    EXPECT_EQ(fit.has.cy, box.cy);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextFitRule,
    ::testing::Values(
        FitRow{"CaptionThatFits", L"Install", TextLayout::SingleLine, L"Install", 1, 4, false},
        FitRow{"CaptionExactlyAsWideFits", L"Install", TextLayout::SingleLine, L"Install", 1, 0, false},
        FitRow{"CaptionWiderIsCut", L"Install Software", TextLayout::SingleLine, L"Install", 1, 4, true},
        FitRow{"LabelWrappedIntoItsLinesFits", L"one two three four", TextLayout::Wrapped, L"one two three",
               2, 2, false},
        FitRow{"LabelWrappingPastItsHeightIsCut", L"one two three four five six seven eight",
               TextLayout::Wrapped, L"one two three", 2, 2, true},
        FitRow{"LabelWithAWordWiderThanItIsCut", L"Installationsprogramm", TextLayout::Wrapped, L"Install", 3,
               0, true},
        FitRow{"LinesBrokenAtLineFeedsOnly", L"one\ntwo", TextLayout::Lines, L"one two three", 2, 0, false},
        FitRow{"LinesNeverWrapAndAreCutByWidth", L"one two three four", TextLayout::Lines, L"one two", 4, 0,
               true}),
    [](const ::testing::TestParamInfo<FitRow>& param) { return std::string(param.param.name); });

} // namespace
} // namespace preview
