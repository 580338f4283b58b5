// The language code from the user's Windows language, and the reload of
// AP.INI, Language.Dll and Language.ini with the library as resource module.
#include "config/Language.h"
#include "SharedState.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

namespace {

// --- Initial language code --------------------------------------------------

struct InitialCase {
    const char* name;
    uint16_t userLangId;
    const char* modelIni; // null: no Model.ini
    const char* expected;
};

void PrintTo(const InitialCase& row, std::ostream* out) {
    *out << row.name;
}

class InitialLanguage : public testing::TestWithParam<InitialCase> {};

TEST_P(InitialLanguage, SettlesTheUserLanguageAgainstTheModelTable) {
    const InitialCase& row = GetParam();
    AppStateTest test;
    test.host.userLangId = row.userLangId;
    if (row.modelIni != nullptr)
        test.folder.Write("CD/Model.ini", row.modelIni);
    AssignPath(theSetup.m_szProgramDir, HostTest::OnT("CD\\"));

    theApp.DeriveInitialLanguage();
    EXPECT_EQ(theSetup.m_strLangCode, row.expected);
    // The detection writes the code again from the settled identifier.
    theSetup.m_strLangCode = "changed";
    theApp.WriteLanguageCode();
    EXPECT_EQ(theSetup.m_strLangCode, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InitialLanguage,
    testing::Values(
        InitialCase{"Offered", 0x0409, "[SCANNER NOT FOUND]\n1033=Setup,No scanner\n", "1033"},
        InitialCase{"OtherSubLanguageFound", 0x0809, "[Scanner Not Found]\n1033=Setup,No scanner\n", "1033"},
        InitialCase{"OwnSubLanguageWins", 0x0809, "[Scanner Not Found]\n1033=a\n2057=b\n", "2057"},
        InitialCase{"LowestSubLanguageWins", 0x1009, "[Scanner Not Found]\n3081=a\n2057=b\n1033=c\n", "1033"},
        InitialCase{"EmptyTextDoesNotCount", 0x0809, "[Scanner Not Found]\n2057=\n1033=b\n", "1033"},
        InitialCase{"NeutralSubLanguage", 0x0c07, "[Scanner Not Found]\n0007=a\n1031=b\n", "0007"},
        InitialCase{"OtherLanguagesDoNotCount", 0x0407, "[Scanner Not Found]\n1033=a\n1036=b\n", "1031"},
        InitialCase{"OtherSectionsDoNotCount", 0x0809, "[MODEL]\n1033=a\n", "2057"},
        InitialCase{"NoModelTable", 0x0809, nullptr, "2057"},
        InitialCase{"ShortIdentifierIsPadded", 0x0009, "[Scanner Not Found]\n0009=a\n", "0009"}),
    [](const testing::TestParamInfo<InitialCase>& row) { return row.param.name; });

// --- LoadLanguage -----------------------------------------------------------

// A model folder T:\CD\SP2400\ with three languages; each language folder
// holds a Language.ini whose [SYSTEM] TITLE names the language, and a
// Language.Dll unless a test removes it.
class LoadLanguage : public testing::Test {
protected:
    void SetUp() override {
        AssignPath(theSetup.m_szDataDir, HostTest::OnT("CD\\SP2400\\"));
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
    void Remove(const std::string& relative) {
        std::remove((test.folder.path() + "/CD/SP2400/" + relative).c_str());
    }

    std::string ResourceModulePath() { return test.host.ModulePath(test.host.ResourceModule()); }
    std::string Title() { return theSetup.theLanguageIni.Get("SYSTEM", "TITLE"); }
    static std::string Data(const std::string& relative) { return HostTest::OnT("CD\\SP2400\\" + relative); }

    AppStateTest test;
};

TEST_F(LoadLanguage, OfferedCodeLoadsItsLibraryAndTexts) {
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theSetup.m_strLangCode, "1031");
    EXPECT_EQ(theSetup.theApIni.Get("LANGUAGE", "DEFAULT"), "1033");
    ASSERT_NE(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(test.host.ResourceModule(), theApp.m_hLangDll);
    EXPECT_EQ(ResourceModulePath(), Data("GERMAN\\Language.Dll"));
    EXPECT_EQ(Title(), "GERMAN");
}

TEST_F(LoadLanguage, CodeNotOfferedBecomesTheDefault) {
    theSetup.m_strLangCode = "1041";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theSetup.m_strLangCode, "1033");
    EXPECT_EQ(ResourceModulePath(), Data("ENGLISH\\Language.Dll"));
    EXPECT_EQ(Title(), "ENGLISH");
}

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

TEST_F(LoadLanguage, WithoutLibraryTheTextsStayAndTheDefaultLibraryServes) {
    Remove("FRENCH/Language.Dll");
    theSetup.m_strLangCode = "1036";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theSetup.m_strLangCode, "1036");
    EXPECT_EQ(ResourceModulePath(), Data("ENGLISH\\Language.Dll"));
    EXPECT_EQ(Title(), "FRENCH");
    EXPECT_EQ(test.host.loadedLibraries, std::vector<std::string>{Data("ENGLISH\\Language.Dll")});
}

TEST_F(LoadLanguage, WithoutAnyLibraryTheProgramsOwnResourcesServe) {
    Remove("FRENCH/Language.Dll");
    Remove("ENGLISH/Language.Dll");
    theSetup.m_strLangCode = "1036";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(test.host.ResourceModule(), test.host.OwnModule());
    EXPECT_EQ(Title(), "FRENCH");
}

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
    EXPECT_EQ(test.host.openHandles, 1);
    EXPECT_EQ(Title(), "FRENCH");
}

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

TEST_F(LoadLanguage, MissingLanguageIniLeavesNoTexts) {
    Remove("GERMAN/Language.ini");
    theSetup.m_strLangCode = "1033";
    theApp.LoadLanguage(true);
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(ResourceModulePath(), Data("GERMAN\\Language.Dll"));
}

TEST_F(LoadLanguage, MissingDefaultLeavesTheCodeEmpty) {
    WriteApIni("[LANGUAGE]\n1033=ENGLISH,1033\n");
    theSetup.m_strLangCode = "1031";
    theApp.LoadLanguage(true);
    EXPECT_EQ(theSetup.m_strLangCode, "");
    EXPECT_EQ(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(Title(), "");
}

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
