// The space figures and the destination folder without windows: the number
// formats, where the drive letter goes, when a figure is rebuilt, the
// messages for texts without their placeholder, the folder label and what
// the folder browser's answer makes of the destination folder.
#include "install/DiskSpace.h"
#include "InstallSupport.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

namespace {

// 64 bits wide, so that products such as 123456789 * kMB do not overflow.
constexpr uint64_t kMB = 1024 * 1024;

struct FreeCase {
    const char* name;
    uint64_t bytes;
    const char* text;
    const char* shown;
};

void PrintTo(const FreeCase& row, std::ostream* out) {
    *out << row.name;
}

class FreeSpaceFigure : public testing::TestWithParam<FreeCase> {};

// The drive is passed without a colon; a colon in the result comes from the text. found starts as
// false, so the true must have been set by the call, even for a percent sign that ends the text.
TEST_P(FreeSpaceFigure, LetterForTheConversionFigureAppended) {
    const FreeCase& row = GetParam();
    bool found = false;
    EXPECT_EQ(FreeSpaceText(row.text, FreeMegabytes(row.bytes), "C", &found), row.shown);
    EXPECT_TRUE(found);
}

// The first percent sign and the character after it give way to the letter, and the figure goes to
// the end of the text. Figures are cut twice in whole numbers: 1535 MB gives 15350 / 1024 = 14,
// shown as 1.4, where rounding would show 1.5. Below 1024 MB the decimal is always 0, because
// parts of a megabyte are dropped first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeSpaceFigure,
    testing::Values(
        // 1464.84 MB: ten times 1464 divided by 1024 is 14, a tenth of that 1.4.
        FreeCase{"GigabytesCutToOneDecimal", 1536000000, "Free on %c:", "Free on C:     1.4GB"},
        FreeCase{"GigabytesCutNotRounded", 1535 * kMB, "%c", "C     1.4GB"},
        FreeCase{"MegabytesBelow1024", 512 * kMB, "Free on %c:", "Free on C:   512.0MB"},
        FreeCase{"Exactly1024MBIsOneGigabyte", 1024 * kMB, "%c", "C     1.0GB"},
        FreeCase{"PartsOfAMegabyteAreCut", 512 * kMB + kMB / 2, "%c", "C   512.0MB"},
        FreeCase{"NothingFree", 0, "%c", "C     0.0MB"},
        FreeCase{"WideFiguresAreNotCut", 123456789 * kMB, "%c", "C120563.2GB"},
        FreeCase{"AnyConversionLetterWorks", 512 * kMB, "%dfree", "Cfree   512.0MB"},
        FreeCase{"DoublePercentLaterShowsOne", 512 * kMB, "%c: 100%% sure,", "C: 100% sure,   512.0MB"},
        // The text is never a format of its own: a second conversion shows as it is.
        FreeCase{"SecondConversionStaysTextDeliberate", 512 * kMB, "%c %s %n", "C %s %n   512.0MB"},
        FreeCase{"PercentAtTheEndStandsAlone", 512 * kMB, "Drive %", "Drive C   512.0MB"}),
    RowName());

struct NeededCase {
    const char* name;
    int megabytes;
    const char* shown;
};

void PrintTo(const NeededCase& row, std::ostream* out) {
    *out << row.name;
}

class NeededSpaceFigure : public testing::TestWithParam<NeededCase> {};

// Unlike the free figure, this one has a space before the unit and shows megabytes without a
// decimal.
TEST_P(NeededSpaceFigure, SpaceBeforeTheUnit) {
    EXPECT_EQ(NeededSpaceText("Needed on %c:", GetParam().megabytes, "D"), GetParam().shown);
}

// The largest value times ten needs 64 bits: 21474836470 / 1024 = 20971519, shown as 2097151.9.
// That is nine characters, so the width of 8 is a minimum and cuts nothing. Negative sizes never
// reach the gigabyte form, and -2147483647 must keep its last digit, which a float would round to
// 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeededSpaceFigure,
    testing::Values(NeededCase{"TwoGigabytes", 2048, "Needed on D:     2.0 GB"},
                    NeededCase{"JustBelowAGigabyte", 1023, "Needed on D:    1023 MB"},
                    NeededCase{"Nothing", 0, "Needed on D:       0 MB"},
                    NeededCase{"GigabytesCut", 1535, "Needed on D:     1.4 GB"},
                    NeededCase{"LargestFillsTheWidth", 2147483647, "Needed on D:2097151.9 GB"},
                    // Sizes that add up below zero print as "%8.0f" prints them.
                    NeededCase{"Negative", -5, "Needed on D:      -5 MB"},
                    NeededCase{"NegativeBeyondTheWidth", -2147483647, "Needed on D:-2147483647 MB"}),
    RowName());

// The figures are written without printf; they must read as its formats would.
TEST(SpaceFigure, WrittenAsPrintfWouldWriteThem) {
    // The values lie on both sides of the change of unit at 1024 and of the step to two digits
    // before the point: 10239 gives 9.9 and 10240 gives 10.0.
    for (int n : {-2048, -1500, -5, 0, 1, 9, 999, 1023, 1024, 1025, 10239, 10240, 99999999, 2147483647}) {
        char figure[64];
        if (static_cast<float>(n) / 1024 >= 1)
            std::snprintf(figure, sizeof figure, "%8.1f GB",
                          static_cast<double>(int64_t{n} * 10 / 1024) / 10.0);
        else
            std::snprintf(figure, sizeof figure, "%8.0f MB", static_cast<double>(n));
        EXPECT_EQ(NeededSpaceText("%c", n, "C"), std::string("C") + figure) << n;
    }
    for (uint64_t megabytes :
         {0ull, 1ull, 1023ull, 1024ull, 1535ull, 1536ull, 10239ull, 123456ull, 99999999ull}) {
        const float free = FreeMegabytes(megabytes * kMB);
        // Starts from the float and not from megabytes, because a float has 24 significant bits:
        // 99999999 becomes 100000000. Both sides must work from the same rounded value.
        const int64_t n = static_cast<int64_t>(free);
        char figure[64];
        if (free / 1024 >= 1)
            std::snprintf(figure, sizeof figure, "%8.1fGB", static_cast<double>(n * 10 / 1024) / 10.0);
        else
            std::snprintf(figure, sizeof figure, "%8.1fMB", static_cast<double>(n * 10) / 10.0);
        EXPECT_EQ(FreeSpaceText("%c", free, "C"), std::string("C") + figure) << megabytes;
    }
}

TEST(SpaceFigure, TextWithoutConversionGetsTheLetterAtItsEnd) {
    // Starts as true, so that the false has to come from the call.
    bool found = true;
    EXPECT_EQ(FreeSpaceText("Free ", 512.0f, "C", &found), "Free C   512.0MB");
    EXPECT_FALSE(found);
    // An empty drive adds no letter, and the figure still takes its 8 places.
    EXPECT_EQ(NeededSpaceText("Needed ", 10, "", &found), "Needed       10 MB");
    EXPECT_FALSE(found);
}

// Only the first character counts and its case is kept. An empty folder gives an empty text and
// not a lone colon.
TEST(SpaceFigure, DriveOfAFolder) {
    EXPECT_EQ(DriveText("C:\\Program Files\\Vantrel"), "C:");
    EXPECT_EQ(DriveText("d"), "d:");
    EXPECT_EQ(DriveText(""), "");
}

// ---- updating the figures of a screen

class SpaceFigures : public testing::Test {
protected:
    // The "$1," in front is a style prefix: it selects the label's style and does not appear in
    // the shown text. The label starts with a text of its own so that a test can tell whether it
    // was rebuilt.
    SpaceFigures() {
        theSetup.m_strInstallPath = "C:\\Program Files\\Vantrel";
        test.Language("STANDARD", "DISKSPACE") = "$1,Free on %c:";
        test.Language("STANDARD", "NEEDED") = "Needed on %c:";
        freeLabel.m_strText = "template";
    }

    // freeMB and neededShownMB are updated by the call and carry the last figures into the next
    // one, so the result depends on the calls before it within a test.
    SpaceRepaint Update(int neededMB) {
        return UpdateSpaceFigures("STANDARD", neededMB, freeMB, neededShownMB, neededLabel, freeLabel,
                                  &owner);
    }

    InstallTest test;
    LabelModel neededLabel;
    LabelModel freeLabel;
    // Both figures start at 0, so a first result of 0 does not count as a change.
    float freeMB = 0;
    float neededShownMB = 0;
    int owner = 0;
};

TEST_F(SpaceFigures, FreeFigureRebuiltOnlyWhenItChanged) {
    // The very first figure 0 equals the initial one: the label keeps its text.
    SpaceRepaint repaint = Update(0);
    EXPECT_FALSE(repaint.free);
    EXPECT_EQ(freeLabel.m_strText, "template");
    // The drive is asked even when the label is left alone; the answer is what decides about
    // rebuilding.
    EXPECT_EQ(test.host.freeSpaceQueries, (std::vector<std::string>{"C:"}));

    test.host.freeDiskBytes["C:"] = 1536000000;
    repaint = Update(0);
    EXPECT_TRUE(repaint.free);
    EXPECT_EQ(freeLabel.m_strText, "Free on C:     1.4GB");
    EXPECT_EQ(freeLabel.m_styles.entries[3].color, 0x404040u) << "the prefix's style";
    EXPECT_FLOAT_EQ(freeMB, 1464.84375f);

    // A marker that a rebuild would overwrite. The free space is still the same, so it must
    // survive.
    freeLabel.m_strText = "unchanged";
    EXPECT_FALSE(Update(0).free);
    EXPECT_EQ(freeLabel.m_strText, "unchanged");
}

// The text is written on each call, but a repaint is asked for only when the number differs from
// the one before. The free label differs in that its text is left alone too.
TEST_F(SpaceFigures, NeededFigureRebuiltEveryTimeRepaintedWhenItChanged) {
    SpaceRepaint repaint = Update(0);
    EXPECT_FALSE(repaint.needed);
    EXPECT_EQ(neededLabel.m_strText, "Needed on C:       0 MB");

    repaint = Update(2048);
    EXPECT_TRUE(repaint.needed);
    EXPECT_EQ(neededLabel.m_strText, "Needed on C:     2.0 GB");
    EXPECT_EQ(neededShownMB, 2048.0f);

    // The cleared text must come back although the figure is the same and no repaint is reported.
    neededLabel.m_strText.clear();
    repaint = Update(2048);
    EXPECT_FALSE(repaint.needed);
    EXPECT_EQ(neededLabel.m_strText, "Needed on C:     2.0 GB");

    // Off and on again: back to the former figure.
    EXPECT_TRUE(Update(1000).needed);
    // The comparison is with the last figure only: 2048 was shown before, but 1000 came in
    // between.
    EXPECT_TRUE(Update(2048).needed);
    EXPECT_EQ(neededLabel.m_strText, "Needed on C:     2.0 GB");
    EXPECT_TRUE(test.host.messageBoxes.empty());
}

TEST_F(SpaceFigures, TheDriveIsTheFirstCharacterOfTheFolder) {
    theSetup.m_strInstallPath = "E:";
    test.host.freeDiskBytes["E:"] = 512 * kMB;
    Update(5);
    EXPECT_EQ(freeLabel.m_strText, "Free on E:   512.0MB");
    EXPECT_EQ(neededLabel.m_strText, "Needed on E:       5 MB");

    theSetup.m_strInstallPath.clear();
    Update(5);
    // Without a folder the query goes out with an empty name, not with ":". The colon in the
    // needed text belongs to the language text.
    EXPECT_EQ(test.host.freeSpaceQueries.back(), "");
    EXPECT_EQ(neededLabel.m_strText, "Needed on :       5 MB");
}

TEST_F(SpaceFigures, TextsWithoutPercentAreReported) {
    test.Language("STANDARD", "DISKSPACE") = "Free";
    test.Language("STANDARD", "NEEDED") = "Needed";
    // Free space other than 0 is needed here. The free text is built only when its figure changes,
    // so with 0 its message would not appear.
    test.host.freeDiskBytes["C:"] = 512 * kMB;
    Update(3);
    EXPECT_EQ(freeLabel.m_strText, "FreeC   512.0MB");
    EXPECT_EQ(neededLabel.m_strText, "NeededC       3 MB");
    // The free figure reports first, then the needed one. The check stops the test because both
    // boxes are indexed below.
    ASSERT_EQ(test.host.messageBoxes.size(), 2u);
    EXPECT_EQ(test.host.messageBoxes[0].text, "[STANDARD] DiskSpace error");
    EXPECT_EQ(test.host.messageBoxes[1].text, "[STANDARD] Needed error");
    for (const auto& box : test.host.messageBoxes) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.flags, platform::kMbIconError);
    }
}

// ---- the folder

TEST(FolderLabel, FirstPlaceholderReplacedByTheFolder) {
    InstallTest test;
    theSetup.m_strInstallPath = "C:\\Apps";
    LabelModel label;
    test.Language("CUSTOM", "FOLDER") = "$1,Into %1 (not %1)";
    EXPECT_TRUE(UpdateFolderText("CUSTOM", label, nullptr));
    EXPECT_EQ(label.m_strText, "Into C:\\Apps (not %1)");
    EXPECT_EQ(label.m_styles.entries[3].color, 0x404040u);
    EXPECT_TRUE(test.host.messageBoxes.empty());
}

TEST(FolderLabel, WithoutPlaceholderReportedAndShownAsItIs) {
    InstallTest test;
    theSetup.m_strInstallPath = "C:\\Apps";
    LabelModel label;
    test.Language("COMPACT", "FOLDER") = "Destination";
    // The false result and the message go together, yet the label still gets the text.
    EXPECT_FALSE(UpdateFolderText("COMPACT", label, nullptr));
    EXPECT_EQ(label.m_strText, "Destination");
    ASSERT_EQ(test.host.messageBoxes.size(), 1u);
    // The message names STANDARD in every mode.
    EXPECT_EQ(test.host.messageBoxes[0].text, "[STANDARD] Folder error");
    EXPECT_EQ(test.host.messageBoxes[0].caption, "Error");
}

// attributes is what the file system says about path. Only the folder bit decides: set, the path
// is taken as the folder itself; clear, as a file inside the folder wanted.
struct BrowseCase {
    const char* name;
    const char* path;
    uint32_t attributes;
    const char* folder;
};

void PrintTo(const BrowseCase& row, std::ostream* out) {
    *out << row.name;
}

class BrowsedFolder : public testing::TestWithParam<BrowseCase> {};

TEST_P(BrowsedFolder, BecomesTheDestination) {
    EXPECT_EQ(BrowsedInstallPath(GetParam().path, GetParam().attributes), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrowsedFolder,
    testing::Values(BrowseCase{"DriveRoot", "C:\\", kFileAttributeDirectory, "C:"},
                    BrowseCase{"Folder", "C:\\Program Files\\Apps", kFileAttributeDirectory,
                               "C:\\Program Files\\Apps"},
                    BrowseCase{"OneBackslashGoes", "C:\\Apps\\\\", kFileAttributeDirectory, "C:\\Apps\\"},
                    // A failed query answers all ones, which has the folder bit.
                    BrowseCase{"FailedQueryCountsAsFolder", "C:\\New\\", 0xFFFFFFFF, "C:\\New"},
                    BrowseCase{"FileGivesItsFolder", "C:\\Apps\\readme.txt", 0x20, "C:\\Apps"},
                    BrowseCase{"FileWithoutFolder", "readme.txt", 0x20, ""}),
    RowName());

} // namespace
