// What the install-type and selection screens show, without windows:
// captions, tooltips, the compact button, hover descriptions, headings, the
// description window's look, and where the screens lead.
#include "install/ScreenTexts.h"
#include "InstallSupport.h"
#include "RowName.h"
#include "install/InstallKinds.h"

#include <gtest/gtest.h>

namespace {

// The models live here because SetUpSoftwareControls writes into them and the tests read the
// results back from these members afterwards.
struct SoftwareScreen {
    ButtonModel exit, back, standard, custom, compact;
    LabelModel intro, hoverText;
    SoftwareSetup SetUp() {
        // The braces fill the argument by position. Five neighbours share the type ButtonModel, so
        // two swapped names would still compile and put a caption on the wrong button.
        return SetUpSoftwareControls({exit, back, standard, custom, compact, intro, hoverText});
    }
};

// The two values are the raw [SYSTEM] entries as the language file holds them; the two tips are
// what must be left after the prefix and the cut.
struct TipCase {
    const char* name;
    const char* exitValue;
    const char* backValue;
    const char* exitTip;
    const char* backTip;
};

// gtest finds this overload through the type's namespace and prints the case name in failures.
// Without it the row would appear as raw bytes.
void PrintTo(const TipCase& row, std::ostream* out) {
    *out << row.name;
}

class PictureButtonTips : public testing::TestWithParam<TipCase> {};

// Both values lose a leading "$1," first. The exit tip is then the part before the first comma, so
// "$1,Exit,Leave now?" gives "Exit" and a value without a comma gives no tip. The back tip keeps
// its commas.
TEST_P(PictureButtonTips, ExitCutAtTheFirstCommaBackWhole) {
    InstallTest test;
    test.Language("SYSTEM", "EXIT") = GetParam().exitValue;
    test.Language("SYSTEM", "BACK") = GetParam().backValue;
    SoftwareScreen screen;
    const SoftwareSetup setup = screen.SetUp();
    EXPECT_EQ(setup.exitTip, GetParam().exitTip);
    EXPECT_EQ(setup.backTip, GetParam().backTip);
    // The buttons show their pictures only.
    EXPECT_EQ(screen.exit.m_strCaption, "");
    EXPECT_EQ(screen.back.m_strCaption, "");
}

// The last argument supplies the case names. gtest needs them unique within the suite and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureButtonTips,
    testing::Values(TipCase{"WordCommaQuestion", "Exit,Leave now?", "Back", "Exit", "Back"},
                    TipCase{"PrefixNeverShows", "$1,Exit,Leave now?", "$1,Back, to the menu", "Exit",
                            "Back, to the menu"},
                    TipCase{"NoCommaNoExitTip", "Exit", "Back,to,menu", "", "Back,to,menu"},
                    TipCase{"Empty", "", "", "", ""}),
    RowName());

// STANDARD has the "$1," prefix and CUSTOM has none, so the two captions show that the prefix is
// dropped when present and not needed.
TEST(SoftwareScreen, CaptionsHoverCodesAndTheCompactButton) {
    InstallTest test;
    test.Language("SOFTWARE", "STANDARD") = "$1,Standard";
    test.Language("SOFTWARE", "CUSTOM") = "Custom";
    test.Language("SOFTWARE", "COMPACT") = "$1,Compact";
    test.Language("SOFTWARE", "STATICTEXT") = "$1,Choose";
    SoftwareScreen screen;
    // A text is put in first, so the empty text checked at the end proves that the setup clears
    // the label.
    screen.hoverText.m_strText = "template";
    const SoftwareSetup setup = screen.SetUp();
    EXPECT_EQ(screen.standard.m_strCaption, "Standard");
    EXPECT_EQ(screen.standard.m_styles.entries[3].color, 0x404040u);
    EXPECT_EQ(screen.custom.m_strCaption, "Custom");
    EXPECT_EQ(screen.compact.m_strCaption, "Compact");
    EXPECT_TRUE(setup.compactEnabled);
    // These three codes are the ones SoftwareHoverText takes in the HoverTextsByCode test. Setup
    // and lookup must change together, or a button would show another button's description.
    EXPECT_EQ(screen.standard.m_nHoverCode, 16384);
    EXPECT_EQ(screen.custom.m_nHoverCode, 16385);
    EXPECT_EQ(screen.compact.m_nHoverCode, 16386);
    EXPECT_EQ(screen.intro.m_strText, "Choose");
    EXPECT_EQ(screen.hoverText.m_strText, "");
}

// The caption left after removing the prefix decides whether the compact button is enabled.
// Without one its hover code stays 0 instead of becoming 16386.
TEST(SoftwareScreen, WithoutCompactTextNoCompactButton) {
    InstallTest test;
    test.Language("SOFTWARE", "COMPACT") = "";
    SoftwareScreen screen;
    const SoftwareSetup setup = screen.SetUp();
    EXPECT_FALSE(setup.compactEnabled);
    EXPECT_EQ(screen.compact.m_nHoverCode, 0);
    // A prefix alone leaves an empty caption too.
    test.Language("SOFTWARE", "COMPACT") = "$1,";
    // The same screen is set up a second time, so the language value is read again on each call
    // and not kept from the first.
    EXPECT_FALSE(screen.SetUp().compactEnabled);
}

// The label is passed along because the lookup also sets its style. Commas after the prefix belong
// to the text, and 16387, the first code past the three buttons, gives an empty text.
TEST(SoftwareScreen, HoverTextsByCode) {
    InstallTest test;
    test.Language("SOFTWARE", "STANDARD TEXT") = "$1,All of it";
    test.Language("SOFTWARE", "CUSTOM TEXT") = "You choose, one by one";
    test.Language("SOFTWARE", "COMPACT TEXT") = "Little";
    LabelModel label;
    EXPECT_EQ(SoftwareHoverText(16384, label), "All of it");
    EXPECT_EQ(label.m_styles.entries[3].color, 0x404040u);
    EXPECT_EQ(SoftwareHoverText(16385, label), "You choose, one by one");
    EXPECT_EQ(SoftwareHoverText(16386, label), "Little");
    EXPECT_EQ(SoftwareHoverText(16387, label), "");
}

struct SelectionScreen {
    ButtonModel exit, back, browse, install;
    LabelModel scanner, applications, intro;
    // The section chooses which part of the language file fills the screen, so one setup serves
    // every install kind.
    SelectionSetup SetUp(const std::string& section) {
        return SetUpSelectionControls(section, {exit, back, browse, install, scanner, applications, intro});
    }
};

TEST(SelectionScreen, TextsTooltipsAndHeadings) {
    InstallTest test;
    test.Language("SYSTEM", "EXIT") = "Exit,Sure?";
    test.Language("SYSTEM", "BACK") = "Back, please";
    // The comma inside this text shows that the browse tip is kept whole like the back tip, not
    // cut like the exit tip.
    test.Language("CUSTOM", "BROWSE") = "$1,Another folder, maybe";
    test.Language("CUSTOM", "INSTALL") = "$1,Install";
    test.Language("CUSTOM", "INSTALL TEXT") = "$1,Start it";
    test.Language("CUSTOM", "SCANNER TEXT") = "$1,Driver";
    test.Language("CUSTOM", "APPLICATION TEXT") = "$1,Applications";
    test.Language("CUSTOM", "STATICTEXT") = "Choose";
    // The applications heading appears only when some section has an OPTION list; without this
    // line the heading checked below would be empty.
    test.Language("CUSTOM", "OPTION") = "APP";
    SelectionScreen screen;
    const SelectionSetup setup = screen.SetUp("CUSTOM");
    EXPECT_EQ(setup.exitTip, "Exit");
    EXPECT_EQ(setup.backTip, "Back, please");
    EXPECT_EQ(setup.browseTip, "Another folder, maybe");
    EXPECT_EQ(screen.browse.m_strCaption, "");
    EXPECT_EQ(screen.install.m_strCaption, "Install") << "the install button keeps its caption";
    EXPECT_EQ(setup.installTip, "$1,Start it") << "taken whole, prefix and all";
    EXPECT_EQ(screen.scanner.m_strText, "Driver");
    EXPECT_EQ(screen.applications.m_strText, "Applications");
    EXPECT_EQ(screen.intro.m_strText, "Choose");
}

// Having the heading's text is not enough: with no OPTION in either section the label is emptied,
// and the old "template" text must not remain.
TEST(SelectionScreen, NoApplicationHeadingWithoutAnyList) {
    InstallTest test;
    test.Language("STANDARD", "APPLICATION TEXT") = "Applications";
    SelectionScreen screen;
    screen.applications.m_strText = "template";
    screen.SetUp("STANDARD");
    EXPECT_EQ(screen.applications.m_strText, "");

    // A custom list alone is enough, whatever the section.
    test.Language("CUSTOM", "OPTION") = "APP";
    // The screen is still STANDARD, whose own list is missing, yet the [CUSTOM] list brings the
    // heading back.
    screen.SetUp("STANDARD");
    EXPECT_EQ(screen.applications.m_strText, "Applications");
}

// ---- the description window

struct LookCase {
    const char* name;
    const char* value;
    // Colors are COLORREF values, 0x00BBGGRR, so the numbers 1,2,3 for red, green and blue become
    // 0x030201.
    uint32_t text, fill, border;
    int width, height;
};

void PrintTo(const LookCase& row, std::ostream* out) {
    *out << row.name;
}

class DescriptionWindowLook : public testing::TestWithParam<LookCase> {};

// The eleven numbers are three for text, three for fill, three for border, then corner width and
// height. Each color number keeps its low byte: 256,257,511 become 0x00, 0x01 and 0xFF, which
// gives 0xFF0100.
TEST_P(DescriptionWindowLook, ElevenNumbers) {
    const LookCase& row = GetParam();
    const DescriptionLook look = ParseDescriptionWindow(row.value);
    EXPECT_EQ(look.text, row.text);
    EXPECT_EQ(look.fill, row.fill);
    EXPECT_EQ(look.border, row.border);
    EXPECT_EQ(look.cornerWidth, row.width);
    EXPECT_EQ(look.cornerHeight, row.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionWindowLook,
    testing::Values(
        // Black text on light yellow, a dark blue border, 20 x 20 corners (COLORREF: red in the low byte).
        LookCase{"YellowBox", "0,0,0,255,255,225,0,0,128,20,20", 0x000000, 0xE1FFFF, 0x800000, 20, 20},
        LookCase{"MissingIsBlackAndSquare", "", 0, 0, 0, 0, 0},
        LookCase{"MissingNumbersReadAsZero", "1,2,3", 0x030201, 0, 0, 0, 0},
        LookCase{"LowByteOfEachNumber", "256,257,511,0,0,0,0,0,0,8,6", 0xFF0100, 0, 0, 8, 6},
        LookCase{"TheLastRunsToTheEnd", "0,0,0,0,0,0,0,0,0,10,12,99", 0, 0, 0, 10, 12},
        LookCase{"BlanksBeforeNumbers", " 10, 20, 30,0,0,0,0,0,0, 4, 4", 0x1E140A, 0, 0, 4, 4}),
    RowName());

TEST(DescriptionWindowRects, TextInsetByTheCorners) {
    const int w = 283, h = 159;
    const SkinRect box = DescriptionBox(w, h);
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}), (std::vector<int>{1, 1, w, h}));
    // Left and top are 3 plus a quarter of the corner size: 3 + 20 / 4 = 8.
    const SkinRect text = DescriptionTextRect(w, h, 20, 20);
    EXPECT_EQ((std::vector<int>{text.left, text.top, text.right, text.bottom}),
              (std::vector<int>{8, 8, w - 9, h - 9}));
    // Square corners: 3 pixels in, the box's own right and bottom edges 1 in.
    const SkinRect square = DescriptionTextRect(w, h, 0, 0);
    EXPECT_EQ((std::vector<int>{square.left, square.top, square.right, square.bottom}),
              (std::vector<int>{3, 3, w - 4, h - 4}));
    // The right and bottom edges both move in by half the ellipse's width.
    const SkinRect wide = DescriptionTextRect(w, h, 40, 8);
    EXPECT_EQ((std::vector<int>{wide.left, wide.top, wide.right, wide.bottom}),
              (std::vector<int>{13, 5, w - 1 + 10 - 20 - 3, h - 1 + 2 - 20 - 3}));
}

// ---- kinds and where the screens lead

TEST(InstallKinds, SectionAndSlotOfEachKind) {
    InstallTest test;
    EXPECT_EQ(SectionOfKind(kInstallStandard), "STANDARD");
    EXPECT_EQ(SectionOfKind(kInstallCustom), "CUSTOM");
    EXPECT_EQ(SectionOfKind(kInstallCompact), "COMPACT");
    EXPECT_EQ(SectionOfKind(4), "");
    EXPECT_EQ(SlotOfKind(kInstallCustom), ScreenSlot::Custom);
    EXPECT_EQ(SlotOfKind(0), ScreenSlot::None);

    int standard = 0, custom = 0;
    theScreens.Register(ScreenSlot::Standard, &standard);
    theScreens.Register(ScreenSlot::Custom, &custom);
    theSetup.m_nInstallKind = kInstallCustom;
    EXPECT_EQ(CurrentSelectionScreen(), &custom);
    theSetup.m_nInstallKind = kInstallStandard;
    EXPECT_EQ(CurrentSelectionScreen(), &standard);
    theSetup.m_nInstallKind = 7;
    EXPECT_EQ(CurrentSelectionScreen(), nullptr);
}

struct BackCase {
    const char* name;
    // The lists say which OPTION entries are filled, the screens which window slots are set.
    bool standardList, customList;
    bool standardScreen, customScreen;
    SelectionBack target;
};

void PrintTo(const BackCase& row, std::ostream* out) {
    *out << row.name;
}

class SelectionBackTo : public testing::TestWithParam<BackCase> {};

TEST_P(SelectionBackTo, TheScreenThatOpenedIt) {
    InstallTest test;
    const BackCase& row = GetParam();
    int window = 0;
    test.Language("STANDARD", "OPTION") = row.standardList ? "A" : "";
    test.Language("CUSTOM", "OPTION") = row.customList ? "A" : "";
    theScreens.Register(ScreenSlot::Standard, row.standardScreen ? &window : nullptr);
    theScreens.Register(ScreenSlot::Custom, row.customScreen ? &window : nullptr);
    EXPECT_EQ(SelectionBackTarget(), row.target);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionBackTo,
    testing::Values(BackCase{"BothListsInstallType", true, true, true, true, SelectionBack::Software},
                    BackCase{"OnlyStandardMainMenu", true, false, true, false, SelectionBack::MainMenu},
                    BackCase{"OnlyCustomMainMenu", false, true, false, true, SelectionBack::MainMenu},
                    BackCase{"NoListMainMenu", false, false, true, false, SelectionBack::MainMenu},
                    BackCase{"NoScreenNowhere", true, false, false, false, SelectionBack::Nowhere}),
    RowName());

} // namespace
