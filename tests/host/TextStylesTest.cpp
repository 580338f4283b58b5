// The text style table from Model.ini [COLOR] and the style prefix of texts.
#include "SharedState.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "config/TextStyle.h"
#include "startup/StartupSequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iomanip>
#include <sstream>

namespace {

// The braces zero the whole struct, including the bytes behind the face name, so fonts can be
// compared with memcmp. The weight of 400 is what entries without the bold flag show in the
// expected strings.
platform::LogFontA BaseFont() {
    platform::LogFontA font{};
    font.lfHeight = -11;
    font.lfWeight = 400;
    font.lfCharSet = 1;
    std::strcpy(font.lfFaceName, "Microsoft Sans Serif");
    return font;
}

// "weight/italic/underline #bbggrr" for one entry; the rest of its font
// must be the base font.
std::string Describe(const TextStyleEntry& entry) {
    std::ostringstream out;
    // The int casts print byte-sized flags as numbers, not characters. Red is the lowest byte of
    // the colour, so a pure red of 255 comes out as "#0000ff".
    out << entry.font.lfWeight << "/" << int(entry.font.lfItalic) << "/" << int(entry.font.lfUnderline)
        << " #" << std::hex << std::setw(6) << std::setfill('0') << entry.color;
    return out.str();
}

// The font is passed by value: the three fields a style may change are reset in the copy, and one
// memcmp then covers all the others.
bool FontIsBaseApartFromFlags(platform::LogFontA font) {
    const platform::LogFontA base = BaseFont();
    font.lfWeight = base.lfWeight;
    font.lfItalic = base.lfItalic;
    font.lfUnderline = base.lfUnderline;
    return std::memcmp(&font, &base, sizeof font) == 0;
}

struct ParseCase {
    const char* name;
    const char* value;
    const char* entries[4];
};

// GoogleTest finds this overload by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const ParseCase& row, std::ostream* out) {
    *out << row.name;
}

class ColorValue : public testing::TestWithParam<ParseCase> {};

TEST_P(ColorValue, FillsAllFourEntries) {
    const ParseCase& row = GetParam();
    AppStateTest test;
    theApp.m_lfBase = BaseFont();
    theSetup.theModelIni.Get("COLOR", "STYLE") = row.value;
    theApp.BuildTextStyles();

    // One key gives two styles: number 0 for the base font and number 1 for the key.
    ASSERT_EQ(theSetup.m_textStyles.size(), 2u);
    const TextStyle& style = *theSetup.m_textStyles.at(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Describe(style.entries[i]), row.entries[i]) << "entry " << i;
        EXPECT_TRUE(FontIsBaseApartFromFlags(style.entries[i].font)) << "entry " << i;
    }
}

// Sixteen numbers make four entries of flags, red, green and blue. Flag 1 gives weight 900, 2
// italic and 4 underline, so 7 sets all three and 8 none. Colours keep the low byte: 256, 257 and
// -1 become 00, 01 and ff, shown in reverse as "#ff0100". In "1,255" the flags are 1, red finds no
// comma and reads 0, then green and blue take 1 and 255 from the start again, the same for each
// entry. A clamped huge number has all its low bits set, hence all three flags and ff.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorValue,
    testing::Values(
        ParseCase{"BoldRedPlainItalicBlueUnderlinedGreen",
                  "1,255,0,0,0,0,0,0,2,0,0,255,4,0,128,0",
                  {"900/0/0 #0000ff", "400/0/0 #000000", "400/1/0 #ff0000", "400/0/1 #008000"}},
        ParseCase{"FlagsCombine",
                  "7,1,2,3,6,0,0,0,5,0,0,0,8,0,0,0",
                  {"900/1/1 #030201", "400/1/1 #000000", "900/0/1 #000000", "400/0/0 #000000"}},
        ParseCase{"ColoursTakeTheLowByte",
                  "0,256,257,-1,0,511,0,0,0,0,0,0,0,0,0,0",
                  {"400/0/0 #ff0100", "400/0/0 #0000ff", "400/0/0 #000000", "400/0/0 #000000"}},
        ParseCase{"SeventeenthNumberIgnored",
                  "0,1,1,1,0,2,2,2,0,3,3,3,0,4,4,4,99",
                  {"400/0/0 #010101", "400/0/0 #020202", "400/0/0 #030303", "400/0/0 #040404"}},
        // A missing comma reads as 0 and sends reading back to the start.
        ParseCase{"FifteenNumbers",
                  "0,1,1,1,0,2,2,2,0,3,3,3,0,4,4",
                  {"400/0/0 #010101", "400/0/0 #020202", "400/0/0 #030303", "400/0/0 #000004"}},
        ParseCase{"TwoNumbers",
                  "1,255",
                  {"900/0/0 #ff0100", "900/0/0 #ff0100", "900/0/0 #ff0100", "900/0/0 #ff0100"}},
        ParseCase{"Empty", "", {"400/0/0 #000000", "400/0/0 #000000", "400/0/0 #000000", "400/0/0 #000000"}},
        ParseCase{"NotNumbers",
                  "x,y,z,w,x,y,z,w,x,y,z,w,x,y,z,w",
                  {"400/0/0 #000000", "400/0/0 #000000", "400/0/0 #000000", "400/0/0 #000000"}},
        ParseCase{"LeadingBlanksAndTrailingLetters",
                  " 1, 2,3x, 4y,0,0,0,0,0,0,0,0,0,0,0,0",
                  {"900/0/0 #040302", "400/0/0 #000000", "400/0/0 #000000", "400/0/0 #000000"}},
        ParseCase{"HugeNumbersAreClamped",
                  "99999999999,99999999999,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
                  {"900/1/1 #0000ff", "400/0/0 #000000", "400/0/0 #000000", "400/0/0 #000000"}}),
    [](const testing::TestParamInfo<ParseCase>& row) { return row.param.name; });

TEST(BuildTextStyles, StyleZeroIsTheBaseFontInBlack) {
    AppStateTest test;
    theApp.m_lfBase = BaseFont();
    theApp.BuildTextStyles();
    // Style zero exists even with no [COLOR] keys, so texts without a prefix still have a style to
    // take.
    ASSERT_EQ(theSetup.m_textStyles.size(), 1u);
    for (const TextStyleEntry& entry : theSetup.m_textStyles.at(0)->entries) {
        EXPECT_EQ(std::memcmp(&entry.font, &theApp.m_lfBase, sizeof entry.font), 0);
        EXPECT_EQ(entry.color, 0u);
    }
    // The missing section was created by the count.
    EXPECT_EQ(theSetup.theModelIni.Sections().count("COLOR"), 1u);
}

TEST(BuildTextStyles, StylesAreNumberedInKeyOrder) {
    AppStateTest test;
    theSetup.theModelIni.Get("COLOR", "1") = "0,1,0,0";
    theSetup.theModelIni.Get("COLOR", "2") = "0,2,0,0";
    theSetup.theModelIni.Get("COLOR", "10") = "0,10,0,0";
    theApp.BuildTextStyles();
    ASSERT_EQ(theSetup.m_textStyles.size(), 4u);
    // The second number of a value is red, the low byte, so color tells which key a style came
    // from.
    EXPECT_EQ(theSetup.m_textStyles.at(1)->entries[0].color, 1u);
    EXPECT_EQ(theSetup.m_textStyles.at(2)->entries[0].color, 10u); // "10" sorts before "2"
    EXPECT_EQ(theSetup.m_textStyles.at(3)->entries[0].color, 2u);
}

TEST(BuildTextStyles, RebuildReplacesTheTableAndReleaseEmptiesIt) {
    AppStateTest test;
    for (const char* key : {"A", "B", "C"})
        theSetup.theModelIni.Get("COLOR", key) = "0,5,0,0";
    theApp.BuildTextStyles();
    EXPECT_EQ(theSetup.m_textStyles.size(), 4u);
    theSetup.theModelIni["COLOR"].erase("B");
    // Changing the base font between the builds shows that style zero is made anew too, not kept
    // from the first build.
    theApp.m_lfBase.lfWeight = 700;
    theApp.BuildTextStyles();
    ASSERT_EQ(theSetup.m_textStyles.size(), 3u);
    EXPECT_EQ(theSetup.m_textStyles.at(0)->entries[3].font.lfWeight, 700);
    theApp.FreeTextStyles();
    EXPECT_TRUE(theSetup.m_textStyles.empty());
}

TEST(BuildTextStyles, TheProgramsEndFreesTheTable) {
    AppStateTest test;
    theSetup.theModelIni.Get("COLOR", "1") = "0,5,0,0";
    theApp.BuildTextStyles();
    ASSERT_EQ(theSetup.m_textStyles.size(), 2u);
    StartupSequence startup(nullptr);
    EXPECT_FALSE(theApp.InitInstance(startup));
    EXPECT_TRUE(theSetup.m_textStyles.empty());
}

// --- The style prefix -------------------------------------------------------

struct ApplyCase {
    const char* name;
    const char* text;
    const char* display;
    int style; // the style the target gets; -1: the target is not touched
};

void PrintTo(const ApplyCase& row, std::ostream* out) {
    *out << row.name;
}

class ApplyTextStyle : public testing::TestWithParam<ApplyCase> {};

// Twelve [COLOR] keys, "01" to "12", so that style k has colour k.
TEST_P(ApplyTextStyle, CopiesTheNamedStyleAndRemovesThePrefix) {
    const ApplyCase& row = GetParam();
    AppStateTest test;
    theApp.m_lfBase = BaseFont();
    for (int k = 1; k <= 12; ++k) {
        char key[8];
        // The leading zero makes key order match number order; with plain numbers "10" would sort
        // before "2" and style 2 would have colour 10.
        std::snprintf(key, sizeof key, "%02d", k);
        // Four numbers are enough for all four entries: no comma follows blue, so each entry
        // starts reading at the beginning again. That is why entries[3] can be checked for colour
        // k below.
        theSetup.theModelIni.Get("COLOR", key) = "0," + std::to_string(k) + ",0,0";
    }
    theApp.BuildTextStyles();

    TextStyle target;
    // The fill pattern makes a write to the target visible. Filling and comparing by bytes needs
    // TextStyle to stay plain data, without members such as std::string.
    std::memset(&target, 0xAB, sizeof target);
    EXPECT_EQ(theApp.ApplyTextStyle(target, row.text), row.display);
    if (row.style < 0) {
        TextStyle untouched;
        std::memset(&untouched, 0xAB, sizeof untouched);
        EXPECT_EQ(std::memcmp(&target, &untouched, sizeof target), 0);
    } else {
        EXPECT_EQ(std::memcmp(&target, theSetup.m_textStyles.at(row.style).get(), sizeof target), 0);
        EXPECT_EQ(target.entries[3].color, static_cast<uint32_t>(row.style));
    }
    // Twelve keys and style zero make 13; a lookup that inserted the missing number 13 would leave
    // 14.
    EXPECT_EQ(theSetup.m_textStyles.size(), 13u);
}

// The style number comes from at most two characters after the dollar, wherever it stands, and the
// display text is what follows the first comma. "$123,Text" therefore reads 12, and "A,B $2" takes
// style 2 but shows "B $2". Without a comma the whole text stays, and without a number the style
// is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyTextStyle,
    testing::Values(
        ApplyCase{"Prefix", "$2,Install", "Install", 2},
        ApplyCase{"NoPrefixIsStyleZero", "Install", "Install", 0},
        ApplyCase{"DollarInsideTheText", "Save $5, now", " now", 5},
        ApplyCase{"TwoDigits", "$12,Text", "Text", 12},
        ApplyCase{"OnlyTwoDigitsCount", "$123,Text", "Text", 12},
        ApplyCase{"LeadingZero", "$03,Text", "Text", 3}, ApplyCase{"DigitThenLetter", "$1x,Text", "Text", 1},
        ApplyCase{"BlankAfterDollar", "$ 4,Text", "Text", 4},
        // Deliberate: a number without a style is not entered
        // into the table (it stays at 13 styles).
        ApplyCase{"StyleBeyondTheTableIsNotEnteredDeliberate", "$13,Text", "Text", -1},
        ApplyCase{"NegativeStyleIsNotEnteredDeliberate", "$-1,Text", "Text", -1},
        ApplyCase{"PrefixWithoutComma", "$3", "$3", 3}, ApplyCase{"DollarAtTheEnd", "Total $", "Total $", 0},
        ApplyCase{"CommaBeforeTheDollar", "A,B $2", "B $2", 2}, ApplyCase{"OnlyThePrefix", "$2,", "", 2},
        ApplyCase{"EmptyTextTouchesNothing", "", "", -1}),
    [](const testing::TestParamInfo<ApplyCase>& row) { return row.param.name; });

TEST(ApplyTextStyleWithoutTable, LeavesTheTargetAlone) {
    AppStateTest test;
    TextStyle target;
    std::memset(&target, 0x5A, sizeof target);
    EXPECT_EQ(theApp.ApplyTextStyle(target, "$1,Text"), "Text");
    // With no table even style zero is missing, so plain text leaves the target alone as well.
    EXPECT_EQ(theApp.ApplyTextStyle(target, "Text"), "Text");
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&target)[100], 0x5A);
    EXPECT_TRUE(theSetup.m_textStyles.empty());
}

} // namespace
