// The language code from the user's Windows language, and the reload of
// AP.INI, Language.Dll and Language.ini with the library as resource module.
#include "config/Language.h"
#include "SharedState.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "config/TextParts.h"

#include <gtest/gtest.h>

namespace {

// --- Initial language code --------------------------------------------------

struct InitialCase {
    // Also becomes the last part of the generated test's name, so it holds letters only and must
    // be unique in the table.
    const char* name;
    // A Windows language identifier. The search splits it into the low byte, the language, and the
    // high byte, the sub-language: 0x0809 is language 0x09 with sub-language 0x08, written 2057 in
    // decimal.
    uint16_t userLangId;
    const char* modelIni; // null: no Model.ini
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and calls it for a failing parameter; without
// it the row would be printed as raw bytes.
void PrintTo(const InitialCase& row, std::ostream* out) {
    *out << row.name;
}

class InitialLanguage : public testing::TestWithParam<InitialCase> {};

// The folder, the user language and the program directory must be in place before
// DeriveInitialLanguage runs, because the call takes its input from them and leaves its answer in
// theSetup.m_strLangCode.
TEST_P(InitialLanguage, SettlesTheUserLanguageAgainstTheModelTable) {
    const InitialCase& row = GetParam();
    AppStateTest test;
    test.host.userLangId = row.userLangId;
    // A null table writes no file at all, which is a different case from a file without the
    // section.
    if (row.modelIni != nullptr)
        test.folder.Write("CD/Model.ini", row.modelIni);
    AssignPath(theSetup.m_szProgramDir, HostTest::OnT("CD\\"));

    theApp.DeriveInitialLanguage();
    EXPECT_EQ(theSetup.m_strLangCode, row.expected);
    // The detection writes the code again from the settled identifier.
    theSetup.m_strLangCode = "changed";
    // The code was overwritten just before, so the next check passes only if this call writes it
    // again. The result can come only from what the derivation kept outside m_strLangCode.
    theApp.WriteLanguageCode();
    EXPECT_EQ(theSetup.m_strLangCode, row.expected);
}

// Keys are decimal. For a user of 0x1009 (4105) the keys 3081, 2057 and 1033 are sub-languages
// 0x0c, 0x08 and 0x04 of language 0x09; 4105 itself is absent, so the lowest, 1033, wins although
// it stands last in the file. At the upper end 65033 is 0xFE09, sub-language 254, the last one
// searched, while 65289 is 0xFF09, sub-language 255, and is passed over.
const InitialCase kInitialCases[] = {
    InitialCase{"Offered", 0x0409, "[SCANNER NOT FOUND]\n1033=Setup,No scanner\n", "1033"},
    InitialCase{"OtherSubLanguageFound", 0x0809, "[Scanner Not Found]\n1033=Setup,No scanner\n", "1033"},
    InitialCase{"OwnSubLanguageWins", 0x0809, "[Scanner Not Found]\n1033=a\n2057=b\n", "2057"},
    InitialCase{"LowestSubLanguageWins", 0x1009, "[Scanner Not Found]\n3081=a\n2057=b\n1033=c\n", "1033"},
    InitialCase{"EmptyTextDoesNotCount", 0x0809, "[Scanner Not Found]\n2057=\n1033=b\n", "1033"},
    InitialCase{"NeutralSubLanguage", 0x0c07, "[Scanner Not Found]\n0007=a\n1031=b\n", "0007"},
    InitialCase{"OtherLanguagesDoNotCount", 0x0407, "[Scanner Not Found]\n1033=a\n1036=b\n", "1031"},
    InitialCase{"OtherSectionsDoNotCount", 0x0809, "[MODEL]\n1033=a\n", "2057"},
    InitialCase{"NoModelTable", 0x0809, nullptr, "2057"},
    InitialCase{"ShortIdentifierIsPadded", 0x0009, "[Scanner Not Found]\n0009=a\n", "0009"},
    // The search answers as the profile function would for each key.
    InitialCase{"NoneFoundKeepsTheUserLanguage", 0x0c0a, "[Scanner Not Found]\n1033=a\n1031=b\n1036=c\n",
                "3082"},
    InitialCase{"EmptyQuotesDoNotCount", 0x0809, "[Scanner Not Found]\n2057=\"\"\n1033=''\n3081=x\n", "3081"},
    InitialCase{"LoneQuoteCounts", 0x0809, "[Scanner Not Found]\n2057=\"\n1033=b\n", "2057"},
    InitialCase{"BlankValueDoesNotCount", 0x0809, "[Scanner Not Found]\n2057=   \n1033=b\n", "1033"},
    InitialCase{"BlanksAroundKeyAndValue", 0x0809, "[Scanner Not Found]\n  2057 =  b  \n1033=a\n", "2057"},
    InitialCase{"KeyWithoutValueHidesALaterOne", 0x0809, "[Scanner Not Found]\n2057\n2057=late\n1033=b\n",
                "1033"},
    InitialCase{"FirstOfRepeatedKeysDecides", 0x0809, "[Scanner Not Found]\n2057=\n1033=b\n2057=late\n",
                "1033"},
    InitialCase{"FirstOfRepeatedSectionsOnly", 0x0409,
                "[Scanner Not Found]\n3081=a\n[MODEL]\nA=B\n[SCANNER NOT FOUND]\n1033=b\n", "3081"},
    InitialCase{"RepeatedSectionAddsNothing", 0x0809,
                "[Scanner Not Found]\n1031=a\n[scanner not found]\n1033=b\n", "2057"},
    InitialCase{"HighestSubLanguage", 0x0809, "[Scanner Not Found]\n65033=a\n", "65033"},
    InitialCase{"SubLanguageAboveTheSearchIsNotAsked", 0x0809, "[Scanner Not Found]\n65289=a\n", "2057"},
};

// The generator turns each row's name into the test's suffix. GoogleTest accepts only unique names
// made of letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Cases, InitialLanguage, testing::ValuesIn(kInitialCases),
                         [](const testing::TestParamInfo<InitialCase>& row) { return row.param.name; });

// The language search as the profile function answers it, one key at a time:
// the user's key, then the same primary language with sub-languages 0 to 254.
std::string SearchKeyByKey(uint16_t userLangId, const std::string& modelIni) {
    // Shared by all lookups through the reference capture; each ProfileString call overwrites the
    // text of the one before.
    char text[500] = {};
    const auto lookup = [&](unsigned id) {
        // The empty fallback makes a missing key and a key with an empty value look the same, and
        // both count as not found.
        platform::Sys().ProfileString("Scanner Not Found", FourDigitCode(id).c_str(), "", text, sizeof text,
                                      modelIni.c_str());
        return text[0] != '\0';
    };
    // The user's own key goes first. With 1033 and 2057 both present, a user of 0x0809 gets 2057
    // here, while the loop below would stop at 1033.
    if (lookup(userLangId))
        return FourDigitCode(userLangId);
    for (unsigned i = 0; i <= 254; ++i) {
        // Keeps the language byte and puts the sub-language above it: for 0x0809 and i = 4 this is
        // 0x09 | 0x0400 = 0x0409, or 1033.
        const unsigned candidate = (userLangId & 0xFFu) | (i << 8);
        if (lookup(candidate))
            return FourDigitCode(candidate);
    }
    // With no text found the user's own code is still the answer, so the result is not a promise
    // that the table has an entry for it.
    return FourDigitCode(userLangId);
}

// Every table above, for users of several languages: the same answer as the
// search one key at a time.
TEST(InitialLanguageEquivalence, AnswersAsTheProfileFunctionKeyByKey) {
    for (const InitialCase& row : kInitialCases) {
        // Without a Model.ini there is no table on which the two searches could differ.
        if (row.modelIni == nullptr)
            continue;
        // Several users share a language byte on purpose: five have 0x09 and two have 0x07, so one
        // table is searched from different starting keys.
        for (uint16_t user : {0x0409, 0x0809, 0x0c09, 0x1009, 0x0009, 0x0407, 0x0807, 0x040c, 0x0c0a}) {
            // Built anew for each pair of table and user. It has to stay alive until the
            // comparison, because the key-by-key search reads the same Model.ini from its folder.
            AppStateTest test;
            test.host.userLangId = user;
            test.folder.Write("CD/Model.ini", row.modelIni);
            AssignPath(theSetup.m_szProgramDir, HostTest::OnT("CD\\"));
            theApp.DeriveInitialLanguage();
            // The expected value is worked out from the same file by the plain search, so a new
            // row in kInitialCases is covered here without further work. A failure prints the user
            // as a decimal number, 2057 for 0x0809.
            EXPECT_EQ(theSetup.m_strLangCode, SearchKeyByKey(user, HostTest::OnT("CD\\Model.ini")))
                << row.name << ", user language " << user;
        }
    }
}

// Counts the profile function's calls.
class CountingHost : public platform::HostPlatform {
public:
    // Both overrides add to one counter and then forward to the real host, so the answers stay the
    // same and a search that changes from one function to the other is still counted.
    uint32_t ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) override {
        ++reads;
        return HostPlatform::ProfileSection(section, buffer, size, path);
    }
    uint32_t ProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                           uint32_t size, const char* path) override {
        ++reads;
        return HostPlatform::ProfileString(section, key, fallback, buffer, size, path);
    }
    int reads = 0;
};

// A user language that the table lacks costs one reading of the section, not
// one per sub-language.
TEST(InitialLanguageCost, ReadsTheSectionOnce) {
    AppStateTest test;
    test.folder.Write("CD/Model.ini", "[Scanner Not Found]\n1033=a\n1031=b\n");
    CountingHost counting;
    // This host is separate from test.host and needs its own mapping of T: to the folder that
    // holds the Model.ini.
    counting.MapDrive('T', test.folder.path());
    // 0x0c0a is 3082. Neither 1033 (0x0409) nor 1031 (0x0407) has the language byte 0x0a, so the
    // search finds nothing, which is the longest case.
    counting.userLangId = 0x0c0a;
    platform::SetPlatform(&counting);
    AssignPath(theSetup.m_szProgramDir, HostTest::OnT("CD\\"));
    theApp.DeriveInitialLanguage();
    // Put back before the checks and before counting is destroyed at the end of the test;
    // otherwise the platform would point to a dead object while test is torn down.
    platform::SetPlatform(&test.host);
    EXPECT_EQ(theSetup.m_strLangCode, "3082");
    // SearchKeyByKey would need 256 reads for this input: one for the user's key and 255 for the
    // sub-languages.
    EXPECT_EQ(counting.reads, 1);
}

// Sections larger than the profile function's usual list buffer (32 KB), and
// one larger than a list read at once (2 MB): the text at their end is found
// all the same.
class InitialLanguageLargeTable : public testing::TestWithParam<int> {};

TEST_P(InitialLanguageLargeTable, TextAfterManyLongEntriesIsFound) {
    AppStateTest test;
    test.host.userLangId = 0x0809;
    std::string table = "[Scanner Not Found]\n";
    // An entry takes a little over 200 bytes, so 400 of them make about 82 KB and 11000 about 2.3
    // MB, past the two sizes named above.
    for (int i = 0; i < GetParam(); ++i)
        table += "X" + std::to_string(i) + "=" + std::string(200, 'a') + "\n";
    // The matching key stands last, so a list cut off at a buffer's end would lose it and the
    // answer would be the user's own 2057.
    table += "1033=found\n";
    test.folder.Write("CD/Model.ini", table);
    AssignPath(theSetup.m_szProgramDir, HostTest::OnT("CD\\"));
    theApp.DeriveInitialLanguage();
    EXPECT_EQ(theSetup.m_strLangCode, "1033");
}

INSTANTIATE_TEST_SUITE_P(Entries, InitialLanguageLargeTable, testing::Values(400, 11000));

// --- LoadLanguage -----------------------------------------------------------

// A model folder T:\CD\SP2400\ with three languages; each language folder
// holds a Language.ini whose [SYSTEM] TITLE names the language, and a
// Language.Dll unless a test removes it.
class LoadLanguage : public testing::Test {
protected:
    // The fixture is built anew for each test, with the member test constructed before this runs.
    // The tests then change single files on top of this common state.
    void SetUp() override {
        AssignPath(theSetup.m_szDataDir, HostTest::OnT("CD\\SP2400\\"));
        // Each value is a folder name, a comma and a number. The comma matters: a value without
        // one leads to the data folder itself.
        WriteApIni("[LANGUAGE]\nDEFAULT=1033\n1033=ENGLISH,1033\n1031=GERMAN,1031\n1036=FRENCH,1036\n");
        for (const char* folder : {"ENGLISH", "GERMAN", "FRENCH"}) {
            Write(std::string(folder) + "/Language.ini", std::string("[SYSTEM]\nTITLE=") + folder + "\n");
            Write(std::string(folder) + "/Language.Dll", "resources");
        }
    }

    void Write(const std::string& relative, const std::string& content) {
        test.folder.Write("CD/SP2400/" + relative, content);
    }
    void WriteApIni(const std::string& content) { Write("AP.INI", content); }
    // The result of std::remove is ignored, so a misspelt name would leave the file in place
    // without any notice.
    void Remove(const std::string& relative) {
        std::remove((test.folder.path() + "/CD/SP2400/" + relative).c_str());
    }

    // Turns the handle that is currently the resource module into its path, so a test can tell
    // which language's library is in use.
    std::string ResourceModulePath() { return test.host.ModulePath(test.host.ResourceModule()); }
    std::string Title() { return theSetup.theLanguageIni.Get("SYSTEM", "TITLE"); }
    // Write takes forward slashes for the folder on disk, whereas this builds the Windows path as
    // the program sees it, with backslashes.
    static std::string Data(const std::string& relative) { return HostTest::OnT("CD\\SP2400\\" + relative); }

    AppStateTest test;
};

TEST_F(LoadLanguage, OfferedCodeLoadsItsLibraryAndTexts) {
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theSetup.m_strLangCode, "1031");
    EXPECT_EQ(theSetup.theApIni.Get("LANGUAGE", "DEFAULT"), "1033");
    // Fatal on failure, because the comparison of handles below would also hold if both were null.
    ASSERT_NE(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(test.host.ResourceModule(), theApp.m_hLangDll);
    EXPECT_EQ(ResourceModulePath(), Data("GERMAN\\Language.Dll"));
    EXPECT_EQ(Title(), "GERMAN");
}

TEST_F(LoadLanguage, CodeNotOfferedBecomesTheDefault) {
    // AP.INI has no key 1041, so the code is replaced by the value of DEFAULT, 1033, and the
    // library and texts then follow from 1033=ENGLISH,1033.
    theSetup.m_strLangCode = "1041";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theSetup.m_strLangCode, "1033");
    EXPECT_EQ(ResourceModulePath(), Data("ENGLISH\\Language.Dll"));
    EXPECT_EQ(Title(), "ENGLISH");
}

// The ENGLISH folder from SetUp still has its own library and texts, so the checks show that the
// name before a missing comma is not used as a folder.
TEST_F(LoadLanguage, ValueWithoutCommaNamesTheDataFolderItself) {
    WriteApIni("[LANGUAGE]\nDEFAULT=1033\n1033=ENGLISH\n");
    Write("Language.Dll", "resources");
    Write("Language.ini", "[SYSTEM]\nTITLE=DATA FOLDER\n");
    theSetup.m_strLangCode = "1033";
    theApp.LoadLanguage(true);
    EXPECT_EQ(ResourceModulePath(), Data("Language.Dll"));
    EXPECT_EQ(Title(), "DATA FOLDER");
    EXPECT_EQ(LanguageFolderOf("1033"), "");
}

// Library and texts are settled separately: the code stays 1036 and the texts are French, while
// only the library falls back to that of DEFAULT.
TEST_F(LoadLanguage, WithoutLibraryTheTextsStayAndTheDefaultLibraryServes) {
    Remove("FRENCH/Language.Dll");
    theSetup.m_strLangCode = "1036";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theSetup.m_strLangCode, "1036");
    EXPECT_EQ(ResourceModulePath(), Data("ENGLISH\\Language.Dll"));
    EXPECT_EQ(Title(), "FRENCH");
    EXPECT_EQ(test.host.loadedLibraries, std::vector<std::string>{Data("ENGLISH\\Language.Dll")});
}

// With the default's library gone as well, the handle is null and the program's own module serves;
// the French texts load all the same.
TEST_F(LoadLanguage, WithoutAnyLibraryTheProgramsOwnResourcesServe) {
    Remove("FRENCH/Language.Dll");
    Remove("ENGLISH/Language.Dll");
    theSetup.m_strLangCode = "1036";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(test.host.ResourceModule(), test.host.OwnModule());
    EXPECT_EQ(Title(), "FRENCH");
}

// The second call releases the library of the first, shown by the handle count going from 1 to 0,
// and keeps the language code and its texts.
TEST_F(LoadLanguage, WithoutTheLibraryFlagTheOwnResourcesComeBack) {
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    ASSERT_EQ(test.host.openHandles, 1);
    theApp.LoadLanguage(false);
    EXPECT_EQ(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(test.host.ResourceModule(), test.host.OwnModule());
    EXPECT_EQ(test.host.openHandles, 0);
    EXPECT_EQ(Title(), "GERMAN");
}

TEST_F(LoadLanguage, EachReloadReplacesTheLibrary) {
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    theSetup.m_strLangCode = "1036";
    theApp.LoadLanguage(true);
    EXPECT_EQ(ResourceModulePath(), Data("FRENCH\\Language.Dll"));
    // One open handle, not two: the German library was freed when the French one took its place.
    EXPECT_EQ(test.host.openHandles, 1);
    EXPECT_EQ(Title(), "FRENCH");
}

// The library is released before AP.INI is read, so a missing file leaves the program on its own
// resources. The code is not replaced by a default and Language.ini is not read again.
TEST_F(LoadLanguage, MissingApIniStopsAfterFreeingTheLibrary) {
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    Remove("AP.INI");
    theSetup.m_strLangCode = "1036";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(test.host.ResourceModule(), test.host.OwnModule());
    EXPECT_TRUE(theSetup.theApIni.Sections().empty());
    EXPECT_EQ(theSetup.m_strLangCode, "1036");
    EXPECT_EQ(Title(), "GERMAN"); // the texts loaded before stay
}

// English is loaded first, so the empty title proves that the old texts were dropped and not that
// none had ever been loaded. This differs from a missing AP.INI, which keeps them.
TEST_F(LoadLanguage, MissingLanguageIniLeavesNoTexts) {
    Remove("GERMAN/Language.ini");
    theSetup.m_strLangCode = "1033";
    theApp.LoadLanguage(true);
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(ResourceModulePath(), Data("GERMAN\\Language.Dll"));
}

// 1031 is not offered and there is no DEFAULT to replace it, so the code becomes empty. SetUp puts
// no library or texts directly into the data folder, hence the null handle and the empty title.
TEST_F(LoadLanguage, MissingDefaultLeavesTheCodeEmpty) {
    WriteApIni("[LANGUAGE]\n1033=ENGLISH,1033\n");
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theSetup.m_strLangCode, "");
    EXPECT_EQ(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(Title(), "");
}

// No such files exist; the path is built from strings alone. A value with a comma adds its folder,
// while a value without one and a code without an entry, 2052, both give the data folder.
TEST(LanguageFilePath, JoinsTheDataFolderTheLanguageFolderAndTheFile) {
    AppStateTest test;
    AssignPath(theSetup.m_szDataDir, "D:\\SP2400\\");
    theSetup.theApIni.Get("LANGUAGE", "1033") = "ENGLISH,1033";
    theSetup.theApIni.Get("LANGUAGE", "1031") = "GERMAN";
    EXPECT_EQ(LanguageFilePath("1033", "Languages.bmp"), "D:\\SP2400\\ENGLISH\\Languages.bmp");
    EXPECT_EQ(LanguageFilePath("1031", "Languages.bmp"), "D:\\SP2400\\Languages.bmp");
    EXPECT_EQ(LanguageFilePath("2052", "Languages.bmp"), "D:\\SP2400\\Languages.bmp");
}

} // namespace
