// Where skin pictures and screen backgrounds are found: the current
// language's folder, then the default language's, and the message when a
// background is in neither.
#include "skin/SkinFolders.h"
#include "RowName.h"
#include "SkinSupport.h"
#include "skin/Dib.h"

#include <gtest/gtest.h>

namespace {

// Checks how AP.INI language entries turn into folders and how pictures are then looked up in
// them, with a new SkinTest for each test. The first table compares folder names only; the second
// writes intact or broken bitmaps and loads a background. The last test loads a plain skin
// picture, which falls back in the same way but shows no message when the file is missing.
struct FolderCase {
    const char* name;
    const char* current;  // AP.INI [LANGUAGE] 1033
    const char* fallback; // AP.INI [LANGUAGE] 1031, the default language
    const char* currentFolder;
    const char* defaultFolder;
};

void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

class SkinFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(SkinFolder, DataFolderAndLanguageFolder) {
    SkinTest test;
    // SkinTest has already made 1033 the current language and 1031 the default; the row overwrites
    // only their entries, so those roles stay.
    theSetup.theApIni.Get("LANGUAGE", "1033") = GetParam().current;
    theSetup.theApIni.Get("LANGUAGE", "1031") = GetParam().fallback;
    EXPECT_EQ(CurrentSkinFolder(), GetParam().currentFolder);
    EXPECT_EQ(DefaultSkinFolder(), GetParam().defaultFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinFolder,
    testing::Values(FolderCase{"FoldersOfBoth", "ENG,1", "GER,2", "T:\\DATA\\ENG\\", "T:\\DATA\\GER\\"},
                    FolderCase{"NoCommaIsTheDataFolder", "ENG", "GER,2", "T:\\DATA\\", "T:\\DATA\\GER\\"},
                    FolderCase{"EmptyDefault", "ENG,1", "", "T:\\DATA\\ENG\\", "T:\\DATA\\"}),
    RowName());

struct BackgroundCase {
    const char* name;
    std::vector<std::pair<const char*, int>> pictures; // file under T:\DATA\ and its width; 0: broken
    const char* currentEntry;                          // AP.INI [LANGUAGE] 1033
    int width;                                         // 0: none loaded, message shown
};

void PrintTo(const BackgroundCase& row, std::ostream* out) {
    *out << row.name;
}

class ScreenBackground : public testing::TestWithParam<BackgroundCase> {};

TEST_P(ScreenBackground, CurrentThenDefaultFolderElseMessage) {
    SkinTest test;
    theSetup.theApIni.Get("LANGUAGE", "1033") = GetParam().currentEntry;
    for (const auto& [file, width] : GetParam().pictures) {
        // Width 0 writes a file that exists but is no bitmap, so the row tests a failed load
        // rather than a missing file.
        if (width == 0)
            test.folder.Write(std::string("DATA/") + file, "BM not a bitmap");
        else
            test.Picture(file, width);
    }

    HDib background;
    const bool loaded = LoadScreenBackground(background, nullptr, "Warning", platform::kMbIconWarning);
    EXPECT_EQ(loaded, GetParam().width != 0);
    // A failed load must leave the new HDib at width 0, so one expectation serves both outcomes.
    EXPECT_EQ(background.m_nWidth, GetParam().width);
    if (loaded) {
        EXPECT_TRUE(test.host.messageBoxes.empty());
    } else {
        // ASSERT ends the test when no message came, since messageBoxes[0] would then read from an
        // empty vector.
        ASSERT_EQ(test.host.messageBoxes.size(), 1u);
        EXPECT_EQ(test.host.messageBoxes[0].text, "Background.bmp not found");
        EXPECT_EQ(test.host.messageBoxes[0].caption, "Warning");
        EXPECT_EQ(test.host.messageBoxes[0].flags, platform::kMbIconWarning);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenBackground,
    testing::Values(
        BackgroundCase{
            "CurrentLanguage", {{"ENG/BackGround.bmp", 40}, {"GER/BackGround.bmp", 41}}, "ENG,1", 40},
        BackgroundCase{"DefaultLanguage", {{"GER/BackGround.bmp", 41}}, "ENG,1", 41},
        BackgroundCase{
            "BrokenCurrentFallsBack", {{"ENG/BackGround.bmp", 0}, {"GER/BackGround.bmp", 41}}, "ENG,1", 41},
        BackgroundCase{
            "NoCommaMeansTheDataFolder", {{"BackGround.bmp", 42}, {"GER/BackGround.bmp", 41}}, "ENG", 42},
        BackgroundCase{"Neither", {{"FRA/BackGround.bmp", 43}}, "ENG,1", 0}),
    RowName());

TEST(SkinPicture, LoadsFromTheDefaultFolderWithoutAMessage) {
    SkinTest test;
    test.Picture("GER/Languages.bmp", 9);
    HDib picture;
    EXPECT_TRUE(LoadSkinPicture(picture, "Languages.bmp"));
    EXPECT_EQ(picture.m_nWidth, 9);
    EXPECT_FALSE(LoadSkinPicture(picture, "Missing.bmp"));
    EXPECT_TRUE(test.host.messageBoxes.empty());
}

} // namespace
