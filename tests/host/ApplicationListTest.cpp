// The application list's rules without windows: the names of a list, what
// each line shows and whether it is installed, the greyed rule, the space it
// counts, its descriptions, and how a failure stops the building.
#include "install/ApplicationList.h"
#include "InstallSupport.h"
#include "RowName.h"
#include "install/InstallKinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Names = std::vector<std::string>;

// ---- the names of a list

struct ListCase {
    const char* name;
    const char* list;
    Names names;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const ListCase& row, std::ostream* out) {
    *out << row.name;
}

class ApplicationListNames : public testing::TestWithParam<ListCase> {};

TEST_P(ApplicationListNames, UpperCaseSplitAtCommasTrimmed) {
    HostTest test;
    EXPECT_EQ(SplitApplicationList(GetParam().list), GetParam().names);
}

// A comma ends a field even when the field is empty, but nothing after the last comma adds no
// name: "word,,pdf" gives three names and "word,pdf," two. Blanks count as a field before they are
// trimmed, so " \t " gives one empty name while "" gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationListNames,
    testing::Values(ListCase{"BlanksAroundTheMiddleName", "word, Excel \t,pdf", {"WORD", "EXCEL", "PDF"}},
                    ListCase{"TrailingCommaAddsNoName", "word,pdf,", {"WORD", "PDF"}},
                    ListCase{"EmptyList", "", {}},
                    ListCase{"EmptyFieldIsAnEmptyName", "word,,pdf", {"WORD", "", "PDF"}},
                    ListCase{"OnlyBlanks", " \t ", {""}}),
    RowName());

// ---- building the lines

class BuildLines : public testing::Test {
protected:
    InstallTest test;
    // Stands in for the dialog's windows. It records the IDs asked for, the lines kept and the
    // lines destroyed, and goes on owning the line objects, so the tests can compare pointers
    // after a failed build.
    RecordedLines windows;

    // Returns the count of lines built. Mode and section are separate arguments and have to be
    // passed as a matching pair, as BuildStops does with kInstallCustom and "CUSTOM".
    int Build(const std::string& list, int mode = kInstallStandard, const std::string& section = "STANDARD") {
        return BuildApplicationLines(list, section, mode, windows);
    }
};

TEST_F(BuildLines, OneLinePerNameWithItsIdHoverCodeSizeAndEntry) {
    for (const char* name : {"WORD", "EXCEL", "PDF"}) {
        test.App(name, 10);
        test.Language("STANDARD", name) = std::string(name) + " caption,about " + name;
    }
    // A "<name> SIZES" value overrides the size of 10 given above for this one application, which
    // shows that each line reads its own size.
    test.Ap("APPLICATION", "EXCEL SIZES") = "250";
    EXPECT_EQ(Build("word, Excel ,pdf"), 3);
    // Control IDs and hover codes both rise with the position in the list: index 0 has 8193 and
    // 16385, index 2 has 8195 and 16387.
    EXPECT_EQ(windows.createdIds, (std::vector<int>{8193, 8194, 8195}));
    // Must be an ASSERT: the loop below indexes kept and would read past its end if a line were
    // lacking.
    ASSERT_EQ(windows.kept.size(), 3u);
    for (int index = 0; index < 3; ++index) {
        // The kept lines are the very objects created, in the order of the list.
        EXPECT_EQ(windows.kept[index], windows.lines[index].get());
        EXPECT_EQ(windows.kept[index]->m_nHoverCode, 16385 + index);
        EXPECT_EQ(windows.kept[index]->m_nKind, IBUTTON_FIXED_ITEM);
        EXPECT_EQ(windows.kept[index]->m_nCheck, kLineSelected);
    }
    EXPECT_EQ(windows.kept[1]->m_strCaption, "EXCEL caption");
    EXPECT_EQ(windows.kept[1]->m_nUserValue, 250);
    EXPECT_EQ(windows.kept[1]->m_strInstallEntry, InstallTest::Entry("EXCEL"));
    EXPECT_EQ(windows.kept[1]->m_strFolder, "T:\\DATA\\ENG\\");
    EXPECT_TRUE(test.host.messageBoxes.empty());
}

TEST_F(BuildLines, TwelveApplicationsGiveTwelveLines) {
    std::string list;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "APP" + std::to_string(i);
        test.App(name, 1);
        test.Language("STANDARD", name) = "App,Text";
        // The list ends in a comma, which must not produce a thirteenth line.
        list += name + ",";
    }
    EXPECT_EQ(Build(list), 12);
    // The twelfth line has index 11: 8193 + 11 = 8204, and its hover code is 16385 + 11 = 16396.
    EXPECT_EQ(windows.createdIds.back(), 8204);
    EXPECT_EQ(windows.kept[11]->m_nHoverCode, 16396);
}

struct FailureCase {
    const char* name;
    bool textMissing; // else the AP.INI entry is missing
    const char* message;
};

void PrintTo(const FailureCase& row, std::ostream* out) {
    *out << row.name;
}

// BuildLines already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BuildStops : public BuildLines, public testing::WithParamInterface<FailureCase> {};

// The middle one of three names fails, so the test can tell apart the line before it, which stays,
// the failing line, which is destroyed, and the line after it, which is never created.
TEST_P(BuildStops, WithAMessageAndTheLinesBeforeStay) {
    for (const char* name : {"WORD", "EXCEL", "PDF"}) {
        test.App(name, 1);
        test.Language("CUSTOM", name) = "Caption,Text";
    }
    // The value is emptied, not removed; an empty value has to be reported as not found as well.
    if (GetParam().textMissing)
        test.Language("CUSTOM", "EXCEL").clear();
    else
        test.Ap("APPLICATION", "EXCEL").clear();

    // The result counts finished lines, so the one that failed is left out although its window had
    // been created.
    EXPECT_EQ(Build("word,excel,pdf", kInstallCustom, "CUSTOM"), 1);
    EXPECT_EQ(windows.createdIds, (std::vector<int>{8193, 8194})) << "building stops at the failing line";
    // A line is created before its texts are read, so the failing one exists by then and has to be
    // taken down again.
    ASSERT_EQ(windows.destroyed.size(), 1u);
    EXPECT_EQ(windows.destroyed[0], windows.lines[1].get());
    EXPECT_EQ(windows.kept.size(), 1u);
    ASSERT_EQ(test.host.messageBoxes.size(), 1u);
    EXPECT_EQ(test.host.messageBoxes[0].text, GetParam().message);
    // The application's name: the launcher's file name without ".exe".
    EXPECT_EQ(test.host.messageBoxes[0].caption, "Install");
    EXPECT_EQ(test.host.messageBoxes[0].flags, platform::kMbOk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildStops,
    testing::Values(FailureCase{"NoText", true, "[CUSTOM]EXCEL not found in Language.ini"},
                    FailureCase{"NoInstallEntry", false, "[APPLICATION]EXCEL not found in ap.ini"}),
    RowName());

// ---- what a line shows

struct LineCase {
    const char* name;
    // The rows use 1 for standard, 2 for custom and 3 for compact; SectionOfKind turns the mode
    // into the section the text is stored under.
    int mode;
    const char* text; // Language.ini value of the application
    int kind;
    const char* caption;
    // 2 is kLineSelected: no row registers an installed application, so each line starts out
    // selected.
    int check;
    const char* picture0; // check picture 0 loaded for the kind
};

void PrintTo(const LineCase& row, std::ostream* out) {
    *out << row.name;
}

class LineShows : public testing::TestWithParam<LineCase> {};

TEST_P(LineShows, KindCaptionAndState) {
    InstallTest test;
    RecordedLines windows;
    const LineCase& row = GetParam();
    const std::string section = SectionOfKind(row.mode);
    test.App("APP", 5);
    test.Language(section, "APP") = row.text;
    // The two pictures differ in width, 7 against 9, so the width of the loaded image tells which
    // file was chosen.
    for (const char* file : {"StandardInstall.bmp", "CustomGarayedout.bmp"})
        test.Picture(std::string("ENG\\") + file, file[0] == 'S' ? 7 : 9);

    ASSERT_EQ(BuildApplicationLines("app", section, row.mode, windows), 1);
    const ButtonModel& line = *windows.kept[0];
    EXPECT_EQ(line.m_nKind, row.kind);
    EXPECT_EQ(line.m_strCaption, row.caption);
    EXPECT_EQ(line.m_nCheck, row.check);
    EXPECT_EQ(line.m_checkImages[0].m_nWidth, std::string(row.picture0) == "StandardInstall.bmp" ? 7 : 9);
}

// In custom mode a first field of one character is a flag and is dropped from the caption: "1"
// makes the line fixed, "0" or "x" leaves it a toggle. "12" is longer and so is the caption
// itself. Standard mode knows no flag, so there "1" is shown. A style prefix such as "$1," comes
// off before the flag is looked at, and a text without a comma yields an empty caption.
INSTANTIATE_TEST_SUITE_P(Cases, LineShows,
                         testing::Values(LineCase{"StandardIsFixed", 1, "Caption,Text", IBUTTON_FIXED_ITEM,
                                                  "Caption", 2, "StandardInstall.bmp"},
                                         LineCase{"CompactIsFixed", 3, "Caption,Text", IBUTTON_FIXED_ITEM,
                                                  "Caption", 2, "StandardInstall.bmp"},
                                         LineCase{"CustomIsToggle", 2, "Caption,Text", IBUTTON_TOGGLE_ITEM,
                                                  "Caption", 2, "CustomGarayedout.bmp"},
                                         LineCase{"CustomFlag1IsFixed", 2, "1,Caption,Text",
                                                  IBUTTON_FIXED_ITEM, "Caption", 2, "StandardInstall.bmp"},
                                         LineCase{"CustomFlag0IsToggle", 2, "0,Caption,Text",
                                                  IBUTTON_TOGGLE_ITEM, "Caption", 2, "CustomGarayedout.bmp"},
                                         LineCase{"CustomFlagAfterStylePrefix", 2, "$1,1,Caption,Text",
                                                  IBUTTON_FIXED_ITEM, "Caption", 2, "StandardInstall.bmp"},
                                         LineCase{"CustomOtherFlagIsDropped", 2, "x,Caption,Text",
                                                  IBUTTON_TOGGLE_ITEM, "Caption", 2, "CustomGarayedout.bmp"},
                                         LineCase{"CustomLongFirstFieldIsTheCaption", 2, "12,Caption,Text",
                                                  IBUTTON_TOGGLE_ITEM, "12", 2, "CustomGarayedout.bmp"},
                                         LineCase{"StandardShowsTheFlagAsCaption", 1, "1,Caption,Text",
                                                  IBUTTON_FIXED_ITEM, "1", 2, "StandardInstall.bmp"},
                                         LineCase{"NoCommaGivesNoCaption", 1, "Caption", IBUTTON_FIXED_ITEM,
                                                  "", 2, "StandardInstall.bmp"},
                                         LineCase{"ModelNamesInTheCaption", 1, "Setup for %1 (%2),Text %1",
                                                  IBUTTON_FIXED_ITEM, "Setup for A100 (Series A)", 2,
                                                  "StandardInstall.bmp"}),
                         RowName());

// ---- installed, greyed, counted

TEST(LineState, AnApplicationWhoseKeyExistsIsInstalledWhateverItsInstalledValue) {
    InstallTest test;
    RecordedLines windows;
    for (const char* name : {"ZERO", "NONE", "MISSING"}) {
        test.App(name, 30);
        test.Language("CUSTOM", name) = "$1,Caption,Text";
    }
    // Three states: a key whose value is 0, a key without the value, and no key for MISSING. For
    // applications the key alone decides, unlike the driver in DeviceLine below, which needs a
    // nonzero value.
    test.Installed("ZERO", 0);
    test.Installed("NONE");
    ASSERT_EQ(BuildApplicationLines("zero,none,missing", "CUSTOM", kInstallCustom, windows), 3);
    for (int index : {0, 1}) {
        const ButtonModel& line = *windows.kept[index];
        EXPECT_EQ(line.m_nCheck, kLineInstalled) << index;
        EXPECT_TRUE(IsGreyed(line)) << index;
        EXPECT_EQ(line.m_nUserValue, 30) << "an installed application keeps its size";
        EXPECT_FALSE(TakesPart(line));
    }
    // The "$1" style gives the normal and disabled entries different colours, so marking the line
    // as not installed has no need to change either.
    const ButtonModel& missing = *windows.kept[2];
    EXPECT_EQ(missing.m_nCheck, kLineSelected);
    EXPECT_FALSE(IsGreyed(missing));
    EXPECT_EQ(missing.m_styles.entries[3].color, 0x404040u) << "distinct colours stay as they are";
    EXPECT_TRUE(TakesPart(missing));
}

struct DeviceCase {
    const char* name;
    // The mode decides the state of a driver that is not installed: 2 (selected) in standard mode,
    // 3 (required) in custom mode.
    int mode;
    int installedValue; // -2: no key; -1: key without INSTALLED
    int check;
    bool greyed;
    int size;
};

void PrintTo(const DeviceCase& row, std::ostream* out) {
    *out << row.name;
}

class DeviceLine : public testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceLine, InstalledOnlyWithANonzeroInstalledValue) {
    InstallTest test;
    const DeviceCase& row = GetParam();
    // The driver's entry and size sit under fixed keys of [DEVICE], not under an application name
    // in [APPLICATION].
    test.Ap("DEVICE", "INSTALL") = InstallTest::Entry("DRIVER");
    test.Ap("DEVICE", "SIZES") = "85";
    test.Language(SectionOfKind(row.mode), "DEVICE") = "$1,Driver of %1,The driver";
    // -2 skips the call, so that no key exists at all; -1 and above create one.
    if (row.installedValue > -2)
        test.Installed("DRIVER", row.installedValue);

    ButtonModel line;
    // The driver's line is set up in place on an object the caller owns, so no RecordedLines is
    // needed here.
    SetUpDeviceLine(line, SectionOfKind(row.mode), row.mode);
    EXPECT_EQ(line.m_nKind, row.mode == kInstallCustom ? IBUTTON_TOGGLE_ITEM : IBUTTON_FIXED_ITEM);
    // The driver takes the hover code just below the first application's 16385, so the two ranges
    // do not meet.
    EXPECT_EQ(line.m_nHoverCode, 16384);
    // The main menu has put the model names into the stored text already.
    EXPECT_EQ(line.m_strCaption, "Driver of %1");
    EXPECT_EQ(line.m_nCheck, row.check);
    EXPECT_EQ(IsGreyed(line), row.greyed);
    // An installed driver loses its size, whereas an installed application keeps it and is left
    // out of the sum by TakesPart.
    EXPECT_EQ(line.m_nUserValue, row.size);
    EXPECT_EQ(line.m_strInstallEntry, InstallTest::Entry("DRIVER"));
}

// INSTALLED=0 behaves like no key (state 2, size 85), while INSTALLED=1 gives state 0, greyed,
// size 0 in both modes.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceLine,
                         testing::Values(DeviceCase{"NoKeyStandard", 1, -2, 2, false, 85},
                                         DeviceCase{"NoKeyCustomIsRequired", 2, -2, 3, false, 85},
                                         DeviceCase{"KeyWithoutInstalled", 2, -1, 3, false, 85},
                                         DeviceCase{"InstalledZero", 1, 0, 2, false, 85},
                                         DeviceCase{"InstalledOne", 1, 1, 0, true, 0},
                                         DeviceCase{"InstalledOneCustom", 2, 1, 0, true, 0}),
                         RowName());

TEST(LineState, WithoutStylePrefixTheDisabledColourMovesSoTheLineIsNotGreyed) {
    InstallTest test;
    ButtonModel line; // all-zero style: black in all four entries
    ASSERT_TRUE(IsGreyed(line));
    // Equal colours in entries 0 and 3 read as greyed, so a line that is not installed must have
    // them differ. Entry 3 is moved to 0xFFFFFFFF, which leaves the visible colour in entry 0
    // alone.
    MarkNotInstalled(line, kLineSelected);
    EXPECT_EQ(line.m_styles.entries[3].color, 0xFFFFFFFFu);
    EXPECT_FALSE(IsGreyed(line));
    EXPECT_TRUE(TakesPart(line));

    ButtonModel installed;
    // The reverse direction: MarkInstalled copies the disabled colour of entry 3 into entry 0,
    // which makes the two equal and the line greyed.
    installed.m_styles.entries[3].color = 0x808080;
    MarkInstalled(installed);
    EXPECT_EQ(installed.m_styles.entries[0].color, 0x808080u);
    EXPECT_EQ(installed.m_nCheck, kLineInstalled);
}

TEST(LineState, ClicksFlipOnlyLinesThatAreNotGreyedBetweenOneAndTwo) {
    InstallTest test;
    struct Row {
        const char* name;
        int kind;
        int check;
        // When set, the row's check value is not used, because MarkInstalled sets the state
        // itself; that is why the installed row starts with kLineSelected and ends with
        // kLineInstalled.
        bool installed;
        int after;
    } rows[] = {{"SelectedToggleDeselects", IBUTTON_TOGGLE_ITEM, kLineSelected, false, kLineNotSelected},
                {"DeselectedToggleSelects", IBUTTON_TOGGLE_ITEM, kLineNotSelected, false, kLineSelected},
                {"InstalledDoesNotFlip", IBUTTON_TOGGLE_ITEM, kLineSelected, true, kLineInstalled},
                {"RequiredDoesNotFlip", IBUTTON_TOGGLE_ITEM, kLineRequired, false, kLineRequired},
                {"FixedDoesNotFlip", IBUTTON_FIXED_ITEM, kLineSelected, false, kLineSelected}};
    // Each row gets a fresh line, so no hover, press or colour state carries over from the row
    // before.
    for (const Row& row : rows) {
        ButtonModel line;
        line.m_nKind = row.kind;
        if (row.installed)
            MarkInstalled(line);
        else
            MarkNotInstalled(line, row.check);
        // A whole click in the order a window would deliver it: the pointer enters, then the
        // button goes down and up.
        line.OnMouseMove(true, false);
        line.OnLButtonDown();
        line.OnLButtonUp();
        EXPECT_EQ(line.m_nCheck, row.after) << row.name;
    }
}

TEST(NeededSpace, DriverAlwaysApplicationsThatTakePart) {
    InstallTest test;
    ButtonModel device, selected, deselected, required, installed;
    device.m_nUserValue = 85;
    MarkNotInstalled(device, kLineRequired);
    selected.m_nUserValue = 100;
    MarkNotInstalled(selected, kLineSelected);
    deselected.m_nUserValue = 1000;
    MarkNotInstalled(deselected, kLineNotSelected);
    required.m_nUserValue = 10;
    MarkNotInstalled(required, kLineRequired);
    installed.m_nUserValue = 5000;
    MarkInstalled(installed);
    // 85 for the driver, 100 selected and 10 required make 195. The 1000 of the deselected line
    // and the 5000 of the installed one are left out.
    EXPECT_EQ(NeededMegabytes(&device, {&selected, &deselected, &required, &installed}), 195);
    // A null device is allowed and adds nothing.
    EXPECT_EQ(NeededMegabytes(nullptr, {&selected}), 100);

    // A selected line whose style is greyed does not count either.
    ButtonModel greyedSelected;
    greyedSelected.m_nUserValue = 7;
    // The state is set directly, without MarkNotInstalled, so the all-zero style stays and the
    // line still reads as greyed.
    greyedSelected.m_nCheck = kLineSelected;
    EXPECT_EQ(NeededMegabytes(nullptr, {&greyedSelected}), 0);

    // Sizes from the CD may be absurd: the sum stops at the largest int.
    ButtonModel huge;
    huge.m_nUserValue = 2000000000;
    MarkNotInstalled(huge, kLineSelected);
    // The same line serves as driver and application: 2000000000 twice is 4000000000, above
    // 2147483647, where a plain int sum would overflow.
    EXPECT_EQ(NeededMegabytes(&huge, {&huge}), 2147483647);
}

// ---- descriptions

struct DescriptionCase {
    const char* name;
    int mode;
    const char* text;
    const char* description;
};

void PrintTo(const DescriptionCase& row, std::ostream* out) {
    *out << row.name;
}

class ItemDescriptions : public testing::TestWithParam<DescriptionCase> {};

TEST_P(ItemDescriptions, FromTheTextOfTheFirstKeyWithTheEntry) {
    InstallTest test;
    const DescriptionCase& row = GetParam();
    const std::string section = SectionOfKind(row.mode);
    test.App("APP", 1);
    test.Language(section, "APP") = row.text;
    std::string description;
    // The lookup goes by install entry, not by key: it finds the key in [APPLICATION] that holds
    // this entry, then reads that key's text from the section. It is an ASSERT because a failed
    // lookup leaves no description to compare.
    ASSERT_TRUE(ItemDescription(section, InstallTest::Entry("APP"), row.mode, description));
    EXPECT_EQ(description, row.description);
}

// In each of these rows the description is what follows the last comma, with its leading blank
// kept, as " second" shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemDescriptions,
    testing::Values(DescriptionCase{"CaptionAndDescription", 1, "Caption,About it", "About it"},
                    DescriptionCase{"StylePrefix", 1, "$1,Caption,About it", "About it"},
                    DescriptionCase{"CustomFlag", 2, "1,Caption,About it", "About it"},
                    DescriptionCase{"CustomFlagAndPrefix", 2, "$1,0,Caption,About it", "About it"},
                    DescriptionCase{"CustomWithoutFlag", 2, "Caption,About it", "About it"},
                    // Descriptions are read afresh, without the model names.
                    DescriptionCase{"ModelNamesStay", 1, "Caption,About %1", "About %1"},
                    // The format cannot tell a comma of the description from a field's.
                    DescriptionCase{"CommaInTheDescriptionCutsIt", 1, "Caption,First, second", " second"}),
    RowName());

TEST(ItemDescription, SharedEntryShowsTheFirstKeysText) {
    InstallTest test;
    // BETA is written before ALPHA, yet ALPHA's text is expected, so the first match follows the
    // store's order of keys and not the order of writing.
    test.Ap("APPLICATION", "BETA") = InstallTest::Entry("SHARED");
    test.Ap("APPLICATION", "ALPHA") = InstallTest::Entry("SHARED");
    test.Language("STANDARD", "ALPHA") = "A,First in the store";
    test.Language("STANDARD", "BETA") = "B,Second";
    std::string description;
    ASSERT_TRUE(ItemDescription("STANDARD", InstallTest::Entry("SHARED"), 1, description));
    EXPECT_EQ(description, "First in the store");
    // An entry that no key holds makes the lookup return false.
    EXPECT_FALSE(ItemDescription("STANDARD", InstallTest::Entry("OTHER"), 1, description));
}

// Unlike an application's description, the driver's may contain commas: after "$1," is removed,
// just the first comma separates, so "Makes it work, really" stays whole. A text without a comma
// is returned in full.
TEST(DeviceDescription, AfterThePrefixAndTheFirstComma) {
    InstallTest test;
    const std::pair<const char*, const char*> rows[] = {
        {"$1,Driver,Makes it work, really", "Makes it work, really"},
        {"Driver,Makes it work", "Makes it work"},
        {"Just a text", "Just a text"},
        {"", ""}};
    for (const auto& [text, description] : rows) {
        // Every row overwrites the same value, so the rows share one InstallTest.
        test.Language("STANDARD", "DEVICE") = text;
        EXPECT_EQ(DeviceDescription("STANDARD"), description) << text;
    }
}

} // namespace
