// The install-type and selection screens' models: which screens the install
// button leads to, the callbacks and pictures each screen takes, and the
// pictures a CD must hold for them.
#include "InstallSupport.h"
#include "RowName.h"
#include "install/InstallKinds.h"
#include "install/InstallTypeScreen.h"
#include "install/SelectionScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Tests compare this function's address with m_pfnOnHover, so it needs no body.
void Notify(int) {}

// One row feeds three language strings to the rule and gives the exact list of kinds expected
// back, order included.
struct KindsCase {
    const char* name;
    const char* standard; // [STANDARD] OPTION
    const char* custom;   // [CUSTOM] OPTION
    const char* compact;  // [SOFTWARE] COMPACT
    // The numbers are the ones SelectionCase uses: 1 goes with STANDARD, 2 with CUSTOM and 3 with
    // COMPACT.
    std::vector<int> kinds;
};

// googletest finds PrintTo through the argument's namespace, so it has to stay beside KindsCase. A
// failing row then shows its name instead of the struct's raw bytes.
void PrintTo(const KindsCase& row, std::ostream* out) {
    *out << row.name;
}

class OfferedKinds : public testing::TestWithParam<KindsCase> {};

TEST_P(OfferedKinds, FollowTheInstallButtonsChoice) {
    InstallTest test;
    test.Language("STANDARD", "OPTION") = GetParam().standard;
    test.Language("CUSTOM", "OPTION") = GetParam().custom;
    test.Language("SOFTWARE", "COMPACT") = GetParam().compact;
    EXPECT_EQ(InstallTypeScreen::OfferedKinds(), GetParam().kinds);
    EXPECT_EQ(theScreens.Window(ScreenSlot::Software), nullptr);
}

// Compact counts only beside both lists: with "A", "B" and "Compact" the result is {1, 2, 3}, but
// an empty STANDARD list gives {2} although the compact text is set. With no list at all the
// result is {1}, not an empty vector.
INSTANTIATE_TEST_SUITE_P(Cases, OfferedKinds,
                         testing::Values(KindsCase{"BothListsAndCompact", "A", "B", "Compact", {1, 2, 3}},
                                         KindsCase{"BothListsNoCompact", "A", "B", "", {1, 2}},
                                         KindsCase{"CompactPrefixAloneIsNoButton", "A", "B", "$1,", {1, 2}},
                                         KindsCase{"OnlyCustom", "", "B", "Compact", {2}},
                                         KindsCase{"OnlyStandard", "A", "", "Compact", {1}},
                                         KindsCase{"Neither", "", "", "", {1}}),
                         RowName());

// Owns the controls that the screen changes through Model(), so it must outlive the screen made
// from it. The braced list goes by position, and five of its members are ButtonModels: swapping
// two would still compile and send pictures and callbacks to the wrong button.
struct InstallTypeControls {
    ButtonModel exit, back, standard, custom, compact;
    LabelModel intro, hoverText;
    InstallTypeScreen Model() {
        return InstallTypeScreen({exit, back, standard, custom, compact, intro, hoverText});
    }
};

TEST(InstallTypeScreen, CallbacksAndPicturesOfTheButtonsItKeeps) {
    InstallTest test;
    test.Language("SOFTWARE", "STANDARD") = "Standard";
    test.Language("SOFTWARE", "CUSTOM") = "Custom";
    test.Language("SOFTWARE", "COMPACT") = "";
    test.Language("SOFTWARE", "CUSTOM TEXT") = "$1,One by one";
    InstallTypeControls c;
    InstallTypeScreen model = c.Model();
    // Initialise comes before Pictures, because the SoftwareSetup it returns is what Pictures
    // takes.
    const SoftwareSetup setup = model.Initialise(Notify);
    EXPECT_EQ(c.standard.m_pfnOnHover, &Notify);
    EXPECT_EQ(c.custom.m_pfnOnHover, &Notify);
    EXPECT_EQ(c.compact.m_pfnOnHover, nullptr) << "no compact button, no callback";
    EXPECT_EQ(c.exit.m_strImageFile[0], "ExitLogo_0.bmp");
    EXPECT_EQ(c.standard.m_strImageFile[2], "InstallSTD_2.bmp");
    // The compact button gets its picture names even when it is not offered; its missing callback
    // and its absence from Pictures are what mark it as left out.
    EXPECT_EQ(c.compact.m_strImageFile[1], "InstallCompact_1.bmp");
    // The "$1," prefix is not part of the text shown.
    EXPECT_EQ(model.HoverText(kHoverCustomButton), "One by one");
    // InstallTest gives entry n of text style 1 the colour 0x101010 * (n + 1), so entry 3 is
    // 0x404040. A label still in its starting black would fail here.
    EXPECT_EQ(c.hoverText.m_styles.entries[3].color, 0x404040u);

    const std::vector<std::string> pictures = model.Pictures(setup);
    // The whole vector is compared, so order matters and an extra name fails: the background plus
    // three pictures for each of four buttons makes 13, with none for compact.
    const std::vector<std::string> expected = {
        "BackGround.bmp",   "ExitLogo_0.bmp",   "ExitLogo_1.bmp",   "ExitLogo_2.bmp",   "BackLogo_0.bmp",
        "BackLogo_1.bmp",   "BackLogo_2.bmp",   "InstallSTD_0.bmp", "InstallSTD_1.bmp", "InstallSTD_2.bmp",
        "InstallCtm_0.bmp", "InstallCtm_1.bmp", "InstallCtm_2.bmp"};
    EXPECT_EQ(pictures, expected);

    test.Language("SOFTWARE", "COMPACT") = "Compact";
    // Fresh controls keep the first half's callbacks and picture names from satisfying the checks
    // below.
    InstallTypeControls withCompact;
    InstallTypeScreen compactModel = withCompact.Model();
    const std::vector<std::string> more = compactModel.Pictures(compactModel.Initialise(Notify));
    EXPECT_EQ(withCompact.compact.m_pfnOnHover, &Notify);
    EXPECT_NE(std::find(more.begin(), more.end(), "InstallCompact_2.bmp"), more.end());
}

struct SelectionCase {
    const char* name;
    int kind;
    const char* section;
    std::vector<std::string> linePictures;
    bool repaintsDeviceLine; // a click on the driver line can change it
};

void PrintTo(const SelectionCase& row, std::ostream* out) {
    *out << row.name;
}

class SelectionPictures : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionPictures, ButtonsThenTheLinesOfTheKind) {
    InstallTest test;
    ButtonModel exit, back, browse, install;
    LabelModel scanner, applications, intro;
    SelectionScreen model(GetParam().kind, {exit, back, browse, install, scanner, applications, intro});
    // The section follows from the kind given to the constructor, so it can be asked for before
    // Initialise.
    EXPECT_EQ(model.Section(), GetParam().section);
    model.Initialise();
    EXPECT_EQ(install.m_strImageFile[1], "Install_1.bmp");
    EXPECT_EQ(browse.m_strImageFile[0], "BrowseIcon_0.bmp");
    std::vector<std::string> expected = {
        "BackGround.bmp",   "ExitLogo_0.bmp",   "ExitLogo_1.bmp",  "ExitLogo_2.bmp", "BackLogo_0.bmp",
        "BackLogo_1.bmp",   "BackLogo_2.bmp",   "Install_0.bmp",   "Install_1.bmp",  "Install_2.bmp",
        "BrowseIcon_0.bmp", "BrowseIcon_1.bmp", "BrowseIcon_2.bmp"};
    expected.insert(expected.end(), GetParam().linePictures.begin(), GetParam().linePictures.end());
    EXPECT_EQ(model.Pictures(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionPictures,
    testing::Values(
        SelectionCase{
            "StandardLinesAreFixed", 1, "STANDARD", {"StandardInstall.bmp", "MustInstall.bmp"}, false},
        SelectionCase{"CustomLinesToggle",
                      2,
                      "CUSTOM",
                      {"CustomGarayedout.bmp", "CustomFALSE.bmp", "CustomTRUE.bmp", "MustInstall.bmp"},
                      true},
        SelectionCase{
            "CompactLinesAreFixed", 3, "COMPACT", {"StandardInstall.bmp", "MustInstall.bmp"}, true}),
    RowName());

// The screen's settings come from its own kind's section, each of the three
// sections holding different ones.
TEST_P(SelectionPictures, SettingsOfItsOwnSection) {
    InstallTest test;
    for (const char* section : {"STANDARD", "CUSTOM", "COMPACT"}) {
        const std::string name = section;
        test.Language(section, "OPTION") = name + " LINES";
        test.Language(section, "BROWSEFORFOLDER") = "Folder for " + name;
    }
    test.Language("STANDARD", "DESCRIPTION WINDOW") = "1,2,3,4,5,6,7,8,9,10,11";
    test.Language("CUSTOM", "DESCRIPTION WINDOW") = "0,0,255,0,255,0,255,0,0,20,30";
    test.Language("COMPACT", "DESCRIPTION WINDOW") = "255,0,0";
    ButtonModel exit, back, browse, install;
    LabelModel scanner, applications, intro;
    const SelectionScreen model(GetParam().kind, {exit, back, browse, install, scanner, applications, intro});
    const std::string section = GetParam().section;
    EXPECT_EQ(model.OptionList(), section + " LINES");
    EXPECT_EQ(model.BrowseTitle(), "Folder for " + section);
    const DescriptionLook look = model.DescriptionWindowLook();
    const DescriptionLook own = ParseDescriptionWindow(test.Language(section, "DESCRIPTION WINDOW"));
    EXPECT_EQ(look.text, own.text);
    EXPECT_EQ(look.fill, own.fill);
    EXPECT_EQ(look.border, own.border);
    EXPECT_EQ(look.cornerWidth, own.cornerWidth);
    EXPECT_EQ(look.cornerHeight, own.cornerHeight);
    EXPECT_EQ(model.RepaintsDeviceLineOnClick(), GetParam().repaintsDeviceLine);
}

// What Install hands the run: only the lines the screen kept, in index
// order, named by their index in the OPTION list (a line past the list's end
// stays unnamed), then the driver line, named also when the screen has none.
TEST(SelectionScreen, RunLinesAreNamedByTheirPlaceInTheList) {
    InstallTest test;
    test.Language("CUSTOM", "OPTION") = "ALPHA, BETA,GAMMA";
    ButtonModel alpha, gamma, extra, device;
    alpha.m_nCheck = 2;
    alpha.m_nUserValue = 10;
    alpha.m_strInstallEntry = "entry-alpha";
    gamma.m_nCheck = 1;
    gamma.m_strInstallEntry = "entry-gamma";
    device.m_strInstallEntry = "entry-device";
    // Index 1 has no line and is dropped, so four pairs give three results. GAMMA lands at
    // position 1 while keeping the name from index 2, which shows that names come from the pair's
    // index and not from the result's position.
    const std::vector<RunLine> lines =
        SelectionScreen::RunLines("CUSTOM", {{0, &alpha}, {1, nullptr}, {2, &gamma}, {5, &extra}});
    // ASSERT ends the test on a wrong count, before the indexing below could run past the vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, "ALPHA");
    EXPECT_EQ(lines[0].entry, "entry-alpha");
    EXPECT_EQ(lines[0].state, 2);
    EXPECT_EQ(lines[0].sizeMb, 10);
    EXPECT_EQ(lines[1].name, "GAMMA");
    EXPECT_EQ(lines[1].entry, "entry-gamma");
    // Index 5 lies beyond the three names in OPTION, yet the line is kept.
    EXPECT_EQ(lines[2].name, "");
    EXPECT_EQ(SelectionScreen::DeviceRunLine(&device).name, "DEVICE");
    EXPECT_EQ(SelectionScreen::DeviceRunLine(&device).entry, "entry-device");
    EXPECT_EQ(SelectionScreen::DeviceRunLine(nullptr).name, "DEVICE");
    EXPECT_EQ(SelectionScreen::DeviceRunLine(nullptr).entry, "");
}

} // namespace
