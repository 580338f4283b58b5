// Which scanner models the start-up sequence detects, with and without a
// model on the command line, and what it leaves in the registry; then the
// model choice that follows.
#include "StartupCd.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

const Strings kFolders = {"F1", "F2", "F3"};

std::vector<std::string> Detected() {
    std::vector<std::string> keys;
    for (const auto& [position, key] : theSetup.m_detectedModels) {
        EXPECT_EQ(position, static_cast<int>(keys.size())) << "positions run 0, 1, 2, ...";
        keys.push_back(key);
    }
    return keys;
}

struct DetectionCase {
    const char* name;
    Strings models;      // [MODEL] lines
    Strings presentKeys; // folders whose device key exists at start
    const char* commandLine;
    const char* installMode;
    Strings detected;
    int singleModel;
    const char* modelKey;
    int dialog;        // template shown, 0 for none
    Strings keysAfter; // folders whose device key exists at the end
};

std::ostream& operator<<(std::ostream& out, const DetectionCase& c) {
    return out << c.name;
}

class Detection : public testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, FindsModelsAndLeavesKeys) {
    const DetectionCase& c = GetParam();
    StartupCd cd;
    cd.host.version = {2, 5, 1, 0, 1, true}; // Windows XP: no driver pre-installation
    cd.WriteModelIni(c.models, std::string("[INSTALL]\r\nINSTALL MODE=") + c.installMode + "\r\n");
    for (const std::string& folder : kFolders)
        cd.WriteModelFolder(folder);
    for (const std::string& folder : c.presentKeys)
        cd.SetDeviceKey(folder);
    cd.host.commandLine = c.commandLine;
    cd.views.modelDialogAnswer = 1; // leave in the dialog: nothing after it

    cd.Run();

    EXPECT_EQ(Detected(), c.detected);
    EXPECT_EQ(theSetup.m_bSingleModel, c.singleModel);
    EXPECT_EQ(theSetup.m_strModelKey, c.modelKey);
    EXPECT_EQ(cd.views.modelDialogs, c.dialog == 0 ? std::vector<int>{} : std::vector<int>{c.dialog});
    EXPECT_EQ(cd.DeviceKeys(kFolders), c.keysAfter);
    EXPECT_EQ(cd.host.messageBoxes.size(), c.detected.empty() ? 1u : 0u);
    EXPECT_EQ(cd.host.openHandles, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, Detection,
    testing::Values(
        // The lookup of the empty command line adds an empty [MODEL] entry:
        // one model makes two entries, which still counts as single.
        DetectionCase{"OneModelFoundByItsKey", {"SP1=F1"}, {"F1"}, "", "", {"SP1"}, 1, "SP1", 0, {"F1"}},
        DetectionCase{"OneModelWithoutKeyIsNotFound", {"SP1=F1"}, {}, "", "", {}, 1, "SP1", 0, {}},
        DetectionCase{"TwoModelsAreNotSingle",
                      {"SP1=F1", "SP2=F2"},
                      {"F1", "F2"},
                      "",
                      "",
                      {"SP1", "SP2"},
                      0,
                      "SP2",
                      184,
                      {"F1", "F2"}},
        DetectionCase{"OnlyModelsWithTheirKeyCount",
                      {"SP1=F1", "SP2=F2", "SP3=F3"},
                      {"F2"},
                      "",
                      "",
                      {"SP2"},
                      0,
                      "SP3",
                      0,
                      {"F2"}},
        // Keys are walked in ascending byte order.
        DetectionCase{"KeysInAscendingOrder",
                      {"MODEL9=F1", "MODEL10=F2", "MODEL2=F3"},
                      {"F1", "F2", "F3"},
                      "",
                      "",
                      {"MODEL10", "MODEL2", "MODEL9"},
                      0,
                      "MODEL9",
                      183,
                      {"F1", "F2", "F3"}},
        // An entry without folder is skipped before it could become the
        // model key.
        DetectionCase{
            "EmptyFolderIsSkipped", {"SP1=F1", "ZZ="}, {"F1"}, "", "", {"SP1"}, 0, "SP1", 0, {"F1"}},
        DetectionCase{"ModelWithoutApIniIsNeverFound",
                      {"SP1=F1", "SP4=F4"},
                      {"F1", "F4"},
                      "",
                      "",
                      {"SP1"},
                      0,
                      "SP4",
                      0,
                      {"F1"}},
        DetectionCase{"InstallModeOneCountsEveryModelWithoutRegistry",
                      {"SP1=F1", "SP2=F2", "SP3=F3", "SP0="},
                      {},
                      "",
                      "1",
                      {"SP1", "SP2", "SP3"},
                      0,
                      "SP3",
                      183,
                      {}},
        DetectionCase{"InstallModeOtherThanOneTestsTheRegistry",
                      {"SP1=F1", "SP2=F2"},
                      {"F2"},
                      "",
                      "2",
                      {"SP2"},
                      0,
                      "SP2",
                      0,
                      {"F2"}},
        // The named model is the only one; its key is created, the others
        // are only opened, and neither the single flag nor the model key
        // is set.
        DetectionCase{"CommandLineModelIsTakenAndItsKeyCreated",
                      {"SP1=F1", "SP2=F2", "SP3=F3"},
                      {"F1", "F3"},
                      "SP2",
                      "",
                      {"SP2"},
                      0,
                      "",
                      0,
                      {"F1", "F2", "F3"}},
        DetectionCase{
            "CommandLineModelLeavesOtherKeysMissing", {"SP1=F1"}, {}, "SP1", "", {"SP1"}, 0, "", 0, {"F1"}},
        DetectionCase{"CommandLineWinsOverInstallModeOne",
                      {"SP1=F1", "SP2=F2"},
                      {},
                      "SP2",
                      "1",
                      {"SP2"},
                      0,
                      "",
                      0,
                      {"F2"}},
        // Stored keys are upper case: a lower-case command line matches
        // nothing, detects as without it, and creates every probed key.
        DetectionCase{"LowerCaseCommandLineCreatesEveryKey",
                      {"SP1=F1", "SP2=F2", "SP3=F3"},
                      {},
                      "sp2",
                      "",
                      {},
                      0,
                      "SP3",
                      0,
                      {"F1", "F2", "F3"}},
        DetectionCase{"LowerCaseCommandLineStillDetectsPresentModels",
                      {"SP1=F1", "SP2=F2", "SP3=F3"},
                      {"F3"},
                      "sp2",
                      "",
                      {"SP3"},
                      0,
                      "SP3",
                      0,
                      {"F1", "F2", "F3"}},
        // The unknown command line's own entry makes one model count as two.
        DetectionCase{"UnknownCommandLineWithOneModel", {"SP1=F1"}, {}, "SP9", "", {}, 1, "SP1", 0, {"F1"}}),
    [](const testing::TestParamInfo<DetectionCase>& row) { return std::string(row.param.name); });

// Each model's AP.INI is read with the user's own language: a model whose
// AP.INI lacks it must not hand its default on to the next model.
TEST(DetectionLanguage, EveryModelIsProbedWithTheUsersLanguage) {
    StartupCd cd;
    cd.host.version = {2, 5, 1, 0, 1, true};
    cd.host.userLangId = 1031;
    cd.WriteModelIni({"SP1=F1", "SP2=F2"}, "[SCANNER NOT FOUND]\r\n1031=Kein Scanner,Text\r\n");
    // F1 offers English only, so its probe falls back to 1033.
    cd.test.folder.Write("CD/F1/AP.INI", "[LANGUAGE]\r\nDEFAULT=1033\r\n1033=ENGLISH,1033\r\n"
                                         "[DEVICE]\r\nINSTALL=1,%5\\Software\\F1\\%DT,0,1,s.exe,/l=%DT\r\n");
    cd.test.folder.Write("CD/F2/AP.INI",
                         "[LANGUAGE]\r\nDEFAULT=1033\r\n1033=ENGLISH,1033\r\n1031=GERMAN,1031\r\n"
                         "[DEVICE]\r\nINSTALL=1,%5\\Software\\F2\\%DT,0,1,s.exe,/l=%DT\r\n");
    cd.host.SetRegistryKey(platform::RegRoot::LocalMachine, "Software\\F1\\1033");
    cd.host.SetRegistryKey(platform::RegRoot::LocalMachine, "Software\\F2\\1031");
    cd.views.modelDialogAnswer = 1;

    cd.Run();

    EXPECT_EQ(Detected(), (Strings{"SP1", "SP2"}));
    EXPECT_EQ(theSetup.m_strLangCode, "1031");
}

struct ChoiceCase {
    const char* name;
    int models;        // SP1=F1 ... with INSTALL MODE 1
    int answer;        // of the model dialog
    int selection;     // m_nSelectedModel the dialog leaves
    int dialog;        // template shown
    Strings menuDirs;  // data folders the main menu ran with
    Strings keysAfter; // device keys at the end
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
    return out << c.name;
}

class ModelChoiceRun : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ModelChoiceRun, LoadsTheChosenModel) {
    const ChoiceCase& c = GetParam();
    StartupCd cd;
    Strings lines;
    for (int i = 1; i <= c.models; ++i)
        lines.push_back("SP" + std::to_string(i) + "=F" + std::to_string(i));
    cd.WriteModelIni(lines, "[INSTALL]\r\nINSTALL MODE=1\r\n");
    for (const std::string& folder : kFolders)
        cd.WriteModelFolder(folder);
    cd.views.modelDialogAnswer = c.answer;
    cd.views.modelDialogSelection = c.selection;

    cd.Run();

    EXPECT_EQ(cd.views.modelDialogs, std::vector<int>{c.dialog});
    // The dialog runs with the first model's folder as data folder.
    EXPECT_EQ(cd.views.dialogDataDirs, Strings{"T:\\CD\\F1\\"});
    EXPECT_EQ(cd.views.menuDataDirs, c.menuDirs);
    if (!c.menuDirs.empty())
        EXPECT_EQ(cd.host.loadedLibraries.front(), c.menuDirs.front() + "ENGLISH\\Language.Dll");
    EXPECT_EQ(cd.DeviceKeys(kFolders), c.keysAfter);
    EXPECT_EQ(cd.host.openHandles, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ModelChoiceRun,
    testing::Values(ChoiceCase{"SecondOfTwoConfirmed", 2, 0, 1, 184, {"T:\\CD\\F2\\"}, {"F2"}},
                    ChoiceCase{"FirstOfTwoConfirmed", 2, 0, 0, 184, {"T:\\CD\\F1\\"}, {"F1"}},
                    ChoiceCase{"ThirdOfThreeConfirmed", 3, 0, 2, 183, {"T:\\CD\\F3\\"}, {"F3"}},
                    // The second button leaves: no menu, no key.
                    ChoiceCase{"LeftWithTheSecondButton", 3, 1, 2, 183, {}, {}},
                    // Deliberate: closed with Esc or the close box, no menu,
                    // but the model the dialog had selected is marked, not
                    // the one probed last.
                    ChoiceCase{"ClosedMarksTheSelectedModelDeliberate", 3, 2, 0, 183, {}, {"F1"}}),
    [](const testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

} // namespace
