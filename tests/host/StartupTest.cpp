// The start-up sequence end to end on the host: folders, the leftover
// message window, the command-line model, START, the main menu loop with a
// change of language, the device key and the clean-up.
#include "TestSupport.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "skin/InstallIcon.h"
#include "startup/StartupSequence.h"
#include "startup/StartupViews.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Scripted screens: each run of the main menu calls the next script step.
class ScriptedViews : public IStartupViews {
public:
    std::vector<std::function<void()>> menuRuns;
    int menuRunCount = 0;
    std::vector<int> modelDialogs;
    int modelDialogAnswer = 0;
    int modelDialogSelection = 0;

    int RunModelDialog(int templateId) override {
        modelDialogs.push_back(templateId);
        theSetup.m_nSelectedModel = modelDialogSelection;
        return modelDialogAnswer;
    }
    void RunMainMenu() override {
        theSetup.m_nMenuExitCode = 0;
        if (menuRunCount < static_cast<int>(menuRuns.size()))
            menuRuns[menuRunCount]();
        else
            theSetup.m_nMenuExitCode = 1;
        ++menuRunCount;
    }
};

const char kModelIni[] = "[MODEL]\r\nSP2400=SP2400\r\n"
                         "[SP2400]\r\n1033=ScanPro 2400,Vantrel ScanPro 2400\r\n"
                         "[SCANNER NOT FOUND]\r\n1033=Scanner Setup,No scanner was found.\r\n";
const char kApIni[] = "[LANGUAGE]\r\nDEFAULT=1033\r\n1033=ENGLISH,1033\r\n1031=GERMAN,1031\r\n"
                      "[DEVICE]\r\nINSTALL=1,%5\\Software\\Vantrel\\SP2400,0,1,Driver\\Setup.exe,\r\n";

class Startup : public testing::Test {
protected:
    void SetUp() override {
        theSetup = CSetupState();
        theApp = CInstallApp();
        g_hInstallIcon = nullptr;
        test.host.MapDrive('D', test.folder.path());
        test.host.moduleFileName = "D:\\Install.exe";
        test.folder.Write("Model.ini", kModelIni);
        test.folder.Write("SP2400/AP.INI", kApIni);
        test.folder.Write("SP2400/ENGLISH/Language.ini", "[SYSTEM]\r\nSTART=Manuals\r\nTITLE=%2\r\n");
        test.folder.Write("SP2400/ENGLISH/Language.Dll", "stand-in");
        test.folder.Write("SP2400/GERMAN/Language.ini", "[SYSTEM]\r\nTITLE=%2 Installation\r\n");
        test.folder.Write("SP2400/GERMAN/Language.Dll", "stand-in");
        test.folder.Write("SP2400/install.ico", "stand-in");
    }

    bool Run() {
        StartupSequence startup(&views);
        return theApp.InitInstance(startup);
    }

    HostTest test;
    ScriptedViews views;
};

TEST_F(Startup, ProgramFolderIsTheModuleFolderAtTheDriveRoot) {
    EXPECT_FALSE(Run());
    EXPECT_STREQ(theSetup.m_szProgramDir, "D:\\");
    EXPECT_EQ(theSetup.theModelIni.Get("MODEL", "SP2400"), "SP2400"); // read from D:\Model.ini
    EXPECT_EQ(test.host.commonControlsInits, 1);
    EXPECT_EQ(test.host.desktopRepaints, 1);
}

TEST_F(Startup, LeftoverNotFoundWindowIsClosed) {
    test.host.topLevelWindows = {"Other", "Scanner Setup"};
    Run();
    EXPECT_EQ(test.host.closedWindows, std::vector<std::string>{"Scanner Setup"});
}

TEST_F(Startup, EmptyNotFoundCaptionClosesNothing) {
    test.folder.Write("Model.ini", "[MODEL]\r\nSP2400=SP2400\r\n[SCANNER NOT FOUND]\r\n1033=,Text only\r\n");
    test.host.topLevelWindows = {"", "Scanner Setup"};
    Run();
    EXPECT_TRUE(test.host.closedWindows.empty());
}

TEST_F(Startup, CommandLineModelRunsStartThenMenuThenCreatesTheDeviceKey) {
    test.host.commandLine = "SP2400";
    Run();
    ASSERT_EQ(test.host.shellOpens.size(), 1u);
    EXPECT_EQ(test.host.shellOpens[0].file, "D:\\Manuals\\");
    EXPECT_EQ(test.host.waitedProcesses, std::vector<std::string>{"D:\\Manuals\\"});
    EXPECT_EQ(views.menuRunCount, 1);
    EXPECT_TRUE(views.modelDialogs.empty());
    EXPECT_STREQ(theSetup.m_szDataDir, "D:\\SP2400\\");
    EXPECT_TRUE(test.host.RegistryKeyExists(platform::RegRoot::LocalMachine, "Software\\Vantrel\\SP2400"));
    // Icon, language library and registry keys are all given back.
    EXPECT_EQ(g_hInstallIcon, nullptr);
    EXPECT_EQ(test.host.openHandles, 0);
    EXPECT_EQ(test.host.ResourceModule(), test.host.OwnModule());
}

TEST_F(Startup, LanguageChangeRecreatesTheMenuInTheNewLanguage) {
    test.host.commandLine = "SP2400";
    std::vector<std::string> titles;
    views.menuRuns = {
        [&] {
            titles.push_back(theSetup.theLanguageIni.Get("SYSTEM", "TITLE"));
            theSetup.m_strLangCode = "1031";
            theSetup.m_nMenuExitCode = 240;
        },
        [&] {
            titles.push_back(theSetup.theLanguageIni.Get("SYSTEM", "TITLE"));
            EXPECT_EQ(test.host.ModulePath(test.host.ResourceModule()), "D:\\SP2400\\GERMAN\\Language.Dll");
            theSetup.m_nMenuExitCode = 1;
        },
    };
    Run();
    EXPECT_EQ(views.menuRunCount, 2);
    EXPECT_EQ(titles, (std::vector<std::string>{"%2", "%2 Installation"}));
    EXPECT_EQ(test.host.openHandles, 0);
}

TEST_F(Startup, NoStartWithoutCommandLineModelAndNothingWithoutModels) {
    test.folder.Write("Model.ini", "[SCANNER NOT FOUND]\r\n1033=Scanner Setup,No scanner.\r\n");
    Run();
    for (const auto& open : test.host.shellOpens)
        EXPECT_NE(open.file, "D:\\Manuals\\");
    EXPECT_EQ(views.menuRunCount, 0);
    EXPECT_FALSE(test.host.RegistryKeyExists(platform::RegRoot::LocalMachine, "Software\\Vantrel\\SP2400"));
}

// --- Paths that do not fit -------------------------------------------------

// Runs a test inside a folder that holds a whole CD at its root, so that any
// file looked up by a relative name would be found there.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~CurrentFolder() { std::filesystem::current_path(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

class StartupWithLongPaths : public Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        // What a relative lookup would find: AP.INI and a language beside
        // Model.ini, in the current folder.
        test.folder.Write("AP.INI", kApIni);
        test.folder.Write("ENGLISH/Language.ini", "[SYSTEM]\r\nTITLE=found relatively\r\n");
        test.folder.Write("ENGLISH/Language.Dll", "stand-in");
        test.folder.Write("Language.Dll", "stand-in");
    }

    // Nothing was read, loaded, shown or created; one message named the path.
    void ExpectCleanStop(const std::string& path) {
        EXPECT_EQ(views.menuRunCount, 0);
        EXPECT_TRUE(test.host.loadedLibraries.empty());
        EXPECT_EQ(theSetup.theApIni.Get("LANGUAGE", "DEFAULT"), "");
        EXPECT_NE(theSetup.theLanguageIni.Get("SYSTEM", "TITLE"), "found relatively");
        EXPECT_TRUE(test.host.shellOpens.empty());
        EXPECT_FALSE(
            test.host.RegistryKeyExists(platform::RegRoot::LocalMachine, "Software\\Vantrel\\SP2400"));
        EXPECT_EQ(test.host.openHandles, 0);
        ASSERT_EQ(test.host.messageBoxes.size(), 1u);
        const std::string& text = test.host.messageBoxes[0].text;
        EXPECT_EQ(text.rfind("Folder path too long:\n", 0), 0u) << text;
        EXPECT_EQ(PathInMessage(text), path);
        EXPECT_TRUE(LinesWithin(text, 64)) << "the box fits the screen:\n" << text;
        EXPECT_EQ(test.host.messageBoxes[0].caption, "Error");
        EXPECT_EQ(test.host.messageBoxes[0].flags, platform::kMbIconError);
    }
};

TEST_F(StartupWithLongPaths, ALauncherFolderThatDoesNotFitRunsNothing) {
    const std::string folder = "D:\\" + std::string(kMaxLongPath, 'L') + "\\";
    test.host.moduleFileName = folder + "Install.exe";
    test.host.commandLine = "SP2400";
    CurrentFolder here(test.folder.path());
    Run();
    EXPECT_TRUE(theSetup.theModelIni.Sections().empty());
    EXPECT_STREQ(theSetup.m_szProgramDir, "");
    ExpectCleanStop(folder);
}

struct LongFolderCase {
    const char* name;
    const char* commandLine;
    const char* moreModelIni; // added to Model.ini
    int selection;            // what the model dialog selects, when it shows
    bool longIsChosen;        // the chosen model's folder is the long one
};

void PrintTo(const LongFolderCase& row, std::ostream* out) {
    *out << row.name;
}

class LongDataFolder : public StartupWithLongPaths, public testing::WithParamInterface<LongFolderCase> {};

// The launcher lies in a folder of some 32,000 characters, which the wide
// calls still take. [MODEL] holds SP2400 with a folder name that makes its
// data folder too long even for them, and SP1200 with the usual one; which
// of them the start-up gets to depends on the row.
TEST_P(LongDataFolder, StopsThatModelsStartUp) {
    const std::string launcherFolder = "E:\\" + std::string(kMaxLongPath - 200, 'L');
    test.host.MapFolder(launcherFolder, test.folder.path());
    test.host.moduleFileName = launcherFolder + "\\Install.exe";
    const std::string longName = std::string(300, 'F');
    test.folder.Write("Model.ini", "[MODEL]\r\nSP1200=SP2400\r\nSP2400=" + longName + "\r\n" +
                                       "[SCANNER NOT FOUND]\r\n1033=Scanner Setup,No scanner.\r\n" +
                                       GetParam().moreModelIni);
    test.host.commandLine = GetParam().commandLine;
    CurrentFolder here(test.folder.path());
    views.menuRuns = {[&] {
        // Only the model whose folder fits gets a menu.
        EXPECT_EQ(std::string(theSetup.m_szDataDir), launcherFolder + "\\SP2400\\");
        theSetup.m_nMenuExitCode = 1;
    }};
    views.modelDialogSelection = GetParam().selection;
    Run();
    if (GetParam().longIsChosen) {
        ExpectCleanStop(launcherFolder + "\\" + longName + "\\");
        EXPECT_STREQ(theSetup.m_szDataDir, "");
    } else {
        EXPECT_EQ(views.menuRunCount, 1);
        EXPECT_TRUE(test.host.messageBoxes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LongDataFolder,
    testing::Values(LongFolderCase{"NamedOnTheCommandLine", "SP2400", "", 0, true},
                    LongFolderCase{"ChosenInTheModelDialog", "", "[INSTALL]\r\nINSTALL MODE=1\r\n", 1, true},
                    LongFolderCase{"OtherModelChosen", "", "[INSTALL]\r\nINSTALL MODE=1\r\n", 0, false}),
    [](const testing::TestParamInfo<LongFolderCase>& row) { return row.param.name; });

} // namespace
