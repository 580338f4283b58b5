// The sample CD holds what the configuration operations read: every model's
// languages with their folders and texts, model names in every language, the
// text styles and an install path, and a device entry that expands to a key.
#include "SharedState.h"
#include "StartupCd.h"
#include "StoreText.h"
#include "config/InstallApp.h"
#include "config/Language.h"
#include "config/SetupState.h"
#include "startup/StartupSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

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

// Each model's device entry names a key of its own under HKEY_LOCAL_MACHINE:
// creating one model's key marks that model and no other, so detection can
// tell the models apart.
TEST_F(SampleCd, EveryModelsDeviceEntryNamesAKeyOfItsOwn) {
    std::vector<std::string> entries;
    for (const auto& [model, folder] : Models()) {
        SCOPED_TRACE(model);
        AssignPath(theSetup.m_szDataDir, "S:\\" + folder + "\\");
        theSetup.m_strLangCode = "1031";
        theApp.LoadLanguage(false);
        std::string entry = theSetup.theApIni.Get("DEVICE", "INSTALL");
        EXPECT_EQ(theApp.ExpandInstallEntry(entry), "Driver\\Setup.exe");
        EXPECT_NE(entry.find("/lang=1031"), std::string::npos) << entry;
        EXPECT_NE(entry.find(",HKEY_LOCAL_MACHINE\\Software\\"), std::string::npos) << entry;
        entries.push_back(entry);
    }
    ASSERT_GE(entries.size(), 2u);
    for (size_t marked = 0; marked < entries.size(); ++marked) {
        SCOPED_TRACE(entries[marked]);
        test.host.ClearRegistry();
        ASSERT_EQ(theApp.ProbeInstallKey(entries[marked], kKeyOnly, kProbeCreate), platform::kErrorSuccess);
        for (size_t other = 0; other < entries.size(); ++other)
            EXPECT_EQ(theApp.ProbeInstallKey(entries[other], kKeyOnly, kProbeExists),
                      other == marked ? platform::kErrorSuccess : platform::kErrorFileNotFound)
                << entries[other];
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

// A CD made from an ISO 9660 image often names every file and folder in
// upper case. Copied that way, the sample CD starts as it does with its own
// names: the same model, the same settings and texts.
struct StartedCd {
    std::vector<std::string> menuDataDirs;
    std::string modelIni, apIni, languageIni;
    std::vector<std::string> shellOpens;
};

StartedCd StartOn(const std::string& cdFolder) {
    AppStateTest test;
    test.host.MapDrive('S', cdFolder);
    test.host.moduleFileName = "S:\\Install.exe";
    test.host.SetRegistryKey(platform::RegRoot::LocalMachine, "Software\\Vantrel\\ScanPro 2400\\Device");
    ScriptedStartupViews views;
    StartupSequence startup(&views);
    theApp.InitInstance(startup);
    StartedCd started{views.menuDataDirs,
                      StoreText(theSetup.theModelIni),
                      StoreText(theSetup.theApIni),
                      StoreText(theSetup.theLanguageIni),
                      {}};
    for (const auto& call : test.host.shellOpens)
        started.shellOpens.push_back(call.file);
    return started;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

TEST(SampleCdWithUpperCaseNames, StartsAsWithItsOwnNames) {
    TempFolder copy;
    const fs::path source = LAUNCHER_SAMPLECD_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path target = fs::path(copy.path()) / Upper(fs::relative(entry.path(), source).string());
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::copy_file(entry.path(), target);
    }
    ASSERT_TRUE(fs::exists(fs::path(copy.path()) / "SP2400" / "ENGLISH" / "LANGUAGE.INI"));

    const StartedCd own = StartOn(LAUNCHER_SAMPLECD_DIR);
    const StartedCd upper = StartOn(copy.path());
    ASSERT_EQ(own.menuDataDirs, std::vector<std::string>{"S:\\SP2400\\"});
    EXPECT_EQ(upper.menuDataDirs, own.menuDataDirs);
    EXPECT_NE(own.languageIni.find("[SYSTEM]"), std::string::npos);
    EXPECT_EQ(upper.modelIni, own.modelIni);
    EXPECT_EQ(upper.apIni, own.apIni);
    EXPECT_EQ(upper.languageIni, own.languageIni);
    EXPECT_EQ(upper.shellOpens, own.shellOpens);
}

} // namespace
