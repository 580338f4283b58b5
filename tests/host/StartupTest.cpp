// The start-up sequence end to end on the host: folders, the leftover
// message window, the command-line model, START, the main menu loop with a
// change of language, the device key and the clean-up.
#include "TestSupport.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "startup/StartupViews.h"

#include <gtest/gtest.h>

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

    int RunModelDialog(int templateId) override {
        modelDialogs.push_back(templateId);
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
        theApp.SetViews(&views);
    }

    bool Run() { return theApp.InitInstance(); }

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

} // namespace
