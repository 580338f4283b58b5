// The sample CD holds what the configuration operations read: every model's
// languages with their folders and texts, model names in every language, the
// text styles and an install path, and a device entry that expands to a key.
#include "SharedState.h"
#include "config/Language.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

namespace {

class SampleCd : public testing::Test {
protected:
    void SetUp() override {
        test.host.MapDrive('S', LAUNCHER_SAMPLECD_DIR);
        AssignPath(theSetup.m_szProgramDir, "S:\\");
        ASSERT_TRUE(theSetup.theModelIni.Load("S:\\Model.ini"));
    }

    // The model keys and folders of [MODEL].
    std::vector<std::pair<std::string, std::string>> Models() {
        std::vector<std::pair<std::string, std::string>> models(theSetup.theModelIni["MODEL"].begin(),
                                                                theSetup.theModelIni["MODEL"].end());
        return models;
    }

    // The language codes a model's AP.INI offers, DEFAULT left out.
    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& [key, value] : theSetup.theApIni["LANGUAGE"])
            if (key != "DEFAULT")
                codes.push_back(key);
        return codes;
    }

    AppStateTest test;
};

TEST_F(SampleCd, EveryLanguageOfEveryModelHasItsFolderTextsAndNames) {
    ASSERT_GE(Models().size(), 2u);
    for (const auto& [model, folder] : Models()) {
        SCOPED_TRACE(model);
        AssignPath(theSetup.m_szDataDir, "S:\\" + folder + "\\");
        theSetup.m_strLangCode = "1033";
        theApp.LoadLanguage(false);
        const std::string defaultCode = theSetup.theApIni.Get("LANGUAGE", "DEFAULT");
        ASSERT_EQ(theSetup.theApIni.HasKey("LANGUAGE", defaultCode), 1);
        ASSERT_GE(Codes().size(), 3u);

        for (const std::string& code : Codes()) {
            SCOPED_TRACE(code);
            const std::string& value = theSetup.theApIni.Get("LANGUAGE", code);
            EXPECT_NE(LanguageFolderOf(code), "") << "an entry names a folder and a number: " << value;
            theSetup.m_strLangCode = code;
            theApp.LoadLanguage(false);
            EXPECT_EQ(theSetup.m_strLangCode, code);
            EXPECT_NE(theSetup.theLanguageIni.Get("SYSTEM", "TITLE"), "");

            const std::string names = theSetup.theModelIni.Get(model, code);
            EXPECT_NE(names.find(','), std::string::npos) << "first and second name: " << names;
            EXPECT_NE(theSetup.theModelIni.Get("SCANNER NOT FOUND", code), "");
        }
    }
}

TEST_F(SampleCd, DeviceEntryExpandsToAKeyThatCanBeCreated) {
    for (const auto& [model, folder] : Models()) {
        SCOPED_TRACE(model);
        AssignPath(theSetup.m_szDataDir, "S:\\" + folder + "\\");
        theSetup.m_strLangCode = "1031";
        theApp.LoadLanguage(false);
        std::string entry = theSetup.theApIni.Get("DEVICE", "INSTALL");
        EXPECT_EQ(theApp.ExpandInstallEntry(entry), "Driver\\Setup.exe");
        EXPECT_NE(entry.find("/lang=1031"), std::string::npos) << entry;
        EXPECT_EQ(theApp.ProbeInstallKey(entry, 0, 0), 2);
        EXPECT_EQ(theApp.ProbeInstallKey(entry, 0, 1), 0);
        EXPECT_EQ(theApp.ProbeInstallKey(entry, 0, 3), 0);
    }
}

TEST_F(SampleCd, ModelTableGivesStylesAndAnInstallPath) {
    theApp.BuildTextStyles();
    // The main menu shows an Acrobat button without installer in style 8.
    EXPECT_GE(theSetup.m_textStyles.size(), 9u);
    theApp.ExpandInstallPath();
    EXPECT_EQ(theSetup.m_strInstallPath, "C:\\Program Files\\Vantrel");
}

TEST_F(SampleCd, ModelNamesDifferByLanguage) {
    theSetup.m_bSingleModel = 1;
    theSetup.m_strModelKey = "SP2400";
    std::string english = "%2";
    std::string german = "%2";
    theSetup.m_strLangCode = "1033";
    theApp.ExpandModelNames(english);
    theSetup.m_strLangCode = "1031";
    theApp.ExpandModelNames(german);
    EXPECT_NE(english, german);
    EXPECT_NE(german, "");
}

} // namespace
