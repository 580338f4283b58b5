// The installation run: how an install entry is read, and what one press of
// the install button does with the lines, the questions and the registry.
// The outside world is a recording host whose setups write their registry
// keys into the host platform's registry as a real setup would.
#include "install/InstallRun.h"
#include "SharedState.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "platform/RunLog.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::RegRoot;

// An entry as the sample CD writes them: its key is HKCU\Software\Vantrel\<name>.
std::string Entry(const std::string& name, char disc = '1', char mode = '1', char restart = '0') {
    // The fields are disc, registry key, launch mode, restart flag, program and parameters,
    // separated by commas. Entry("A", '2') therefore starts with "2,%4\" and ends with
    // ",1,0,A\setup.exe,/name=A". The disc is turned into a string first, because adding a char to
    // a literal would move a pointer instead of joining text.
    return std::string(1, disc) + ",%4\\Software\\Vantrel\\" + name + "," + mode + "," + restart + "," +
           name + "\\setup.exe,/name=" + name;
}

void SetTexts() {
    CIniStore& ini = theSetup.theLanguageIni;
    ini.Get("SYSTEM", "TITLE") = "Title";
    ini.Get("SOFTWARE", "CHANGCD") = "Insert disc %1";
    ini.Get("STANDARD", "OPTION") = "A,B";
    ini.Get("STANDARD", "DISKNOTENOUGH") = "Not enough space";
    ini.Get("STANDARD", "ALL INSTALLED") = "All installed";
    ini.Get("STANDARD", "MESSAGE A") = "Driver alone?";
    ini.Get("STANDARD", "MESSAGE B") = "Nothing selected";
    ini.Get("STANDARD", "MESSAGE C") = "Nothing more selected";
    AssignPath(theSetup.m_szProgramDir, "D:\\");
}

// Records what the run asks of the outside world as one line each.
class RecordingHost : public InstallRunHost {
public:
    explicit RecordingHost(platform::HostPlatform& platform) : platform_(platform) {}

    std::vector<std::string> log;
    std::deque<int> answers;               // message box answers in order; OK when none is left
    std::vector<std::string> installing;   // names whose setup writes its key
    bool neverSignals = false;             // a mode-0 setup's end message is never seen
    intptr_t startResult = 42;             // what ShellExecuteA returns
    bool shellAccepts = true;              // whether ShellExecuteExA succeeds
    std::optional<unsigned long> exitCode; // what a launch-mode-1 setup ended with

    // Only the text is recorded; the caption and the flags are ignored, so these tests say nothing
    // about them.
    int Message(const std::string& text, const std::string&, unsigned) override {
        log.push_back("box " + text);
        if (answers.empty())
            return platform::kIdOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The waiting flag is logged at the moment of the call, which proves that the run raises it
    // before the screen is put aside and not afterwards.
    void PutAside() override { log.push_back(std::string("aside waiting=") + Waiting()); }
    void BringBack() override { log.push_back("back"); }
    intptr_t StartSetup(const std::string& program, const std::string& parameters) override {
        log.push_back("start " + program + " " + parameters);
        // ShellExecuteA reports success by a value above a threshold and not by zero or nonzero. A
        // refused start writes no key, so the probe that follows finds nothing new.
        if (startResult > kShellStartedAbove)
            Install(program);
        return startResult;
    }
    void WaitForEndMessage() override {
        log.push_back(std::string("wait message waiting=") + Waiting());
        // The flag in theSetup stands for the setup's end message: clearing it here plays the part
        // of that message arriving.
        if (!neverSignals)
            theSetup.m_bWaitingForSetup = 0;
    }
    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override {
        log.push_back("run " + program + " " + parameters);
        // The key is written before this returns, because the run probes the registry right after
        // the wait.
        if (shellAccepts)
            Install(program);
        return shellAccepts;
    }
    std::optional<unsigned long> SetupExitCode() const override { return exitCode; }
    void LineInstalled(int line) override { log.push_back("installed " + std::to_string(line)); }
    void ShowCompletion() override { log.push_back("completion"); }
    void UpdateDiskSpace() override { log.push_back("space"); }

private:
    static const char* Waiting() { return theSetup.m_bWaitingForSetup != 0 ? "1" : "0"; }

    // "D:\<name>\setup.exe" writes HKCU\Software\Vantrel\<name>, with
    // INSTALLED = 1 as the driver's setup does.
    void Install(const std::string& program) {
        // The path is compared in full, so a run that builds a wrong program path leaves the
        // registry untouched and the line stays uninstalled. Names not listed in installing behave
        // like a setup that was cancelled.
        for (const std::string& name : installing) {
            if (program == "D:\\" + name + "\\setup.exe") {
                platform_.SetRegistryDword(RegRoot::CurrentUser, "Software\\Vantrel\\" + name, "INSTALLED",
                                           1);
            }
        }
    }

    // Held by reference: the platform has to outlive the host and must be the one whose registry
    // the run probes.
    platform::HostPlatform& platform_;
};

// --- PlanSetup ---------------------------------------------------------------

struct PlanCase {
    const char* name;
    std::string entry;
    const char* changcd;
    const char* program;
    const char* parameters;
    // Set when the prompt text has no %1 to replace. The rows then expect askDisc to be false and
    // the prompt to be empty.
    bool broken;
    bool askDisc;
    const char* prompt;
    // Tells an absent launch mode from a present one; the row without one expects mode to be -1.
    bool hasMode;
    int mode;
    bool restart;
};

void PrintTo(const PlanCase& row, std::ostream* out) {
    *out << row.name;
}

class PlanSetupTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanSetupTest, ReadsDiscLaunchModeRestartProgramAndParameters) {
    const PlanCase& row = GetParam();
    AppStateTest test;
    SetTexts();
    // This has to follow SetTexts, which would otherwise put its own prompt text back over the
    // row's.
    theSetup.theLanguageIni.Get("SOFTWARE", "CHANGCD") = row.changcd;

    // The first-disc marker says which disc counts as inserted, so an entry for disc 1 asks
    // nothing and entries for other discs build a prompt.
    const SetupPlan plan = PlanSetup(row.entry, kFirstDiscMarker);
    EXPECT_EQ(plan.program, row.program);
    EXPECT_EQ(plan.parameters, row.parameters);
    EXPECT_EQ(plan.discPromptBroken, row.broken);
    EXPECT_EQ(plan.askDisc, row.askDisc);
    EXPECT_EQ(plan.discPrompt, row.prompt);
    EXPECT_EQ(plan.hasLaunchMode, row.hasMode);
    EXPECT_EQ(plan.launchMode, row.mode);
    EXPECT_EQ(plan.restartWhenInstalled, row.restart);
}

// The prompt replaces each %1, so "%1: disc %1" with disc 3 becomes "3: disc 3". Of the mode field
// "12" only the 2 counts. A restart flag of 2 is not taken as a request; only 1 is. An empty entry
// has an empty disc field, which differs from the first disc and so still prompts, and its program
// is just the directory D:\.
INSTANTIATE_TEST_SUITE_P(
    Entries, PlanSetupTest,
    testing::Values(PlanCase{"DiscOneModeOne", Entry("A"), "Insert disc %1", "D:\\A\\setup.exe", "/name=A",
                             false, false, "", true, 1, false},
                    PlanCase{"DiscTwoIsPrompted", Entry("A", '2', '0', '1'), "Insert disc %1",
                             "D:\\A\\setup.exe", "/name=A", false, true, "Insert disc 2", true, 0, true},
                    PlanCase{"EveryPercentOneIsTheDisc", Entry("A", '3'), "%1: disc %1", "D:\\A\\setup.exe",
                             "/name=A", false, true, "3: disc 3", true, 1, false},
                    PlanCase{"PromptWithoutPercentOneIsBroken", Entry("A", '2'), "Insert the disc",
                             "D:\\A\\setup.exe", "/name=A", true, false, "", true, 1, false},
                    PlanCase{"BlanksAroundProgramAndParameters",
                             "1,%4\\Software\\Vantrel\\A,1,0, A\\setup.exe ,\t/q ", "Insert disc %1",
                             "D:\\A\\setup.exe", "/q", false, false, "", true, 1, false},
                    // The marker goes before the field's last character, which
                    // alone is the launch mode.
                    PlanCase{"LaunchModeIsTheFieldsLastCharacter",
                             "1,%4\\Software\\Vantrel\\A,12,0,A\\setup.exe,/q", "Insert disc %1",
                             "D:\\A\\setup.exe", "/q", false, false, "", true, 2, false},
                    PlanCase{"RestartFlagTwoAsksNothing", Entry("A", '1', '1', '2'), "Insert disc %1",
                             "D:\\A\\setup.exe", "/name=A", false, false, "", true, 1, false},
                    PlanCase{"EmptyEntryHasNoLaunchMode", "", "Insert disc %1", "D:\\", "", false, true,
                             "Insert disc ", false, -1, false}),
    [](const testing::TestParamInfo<PlanCase>& row) { return std::string(row.param.name); });

// --- OnInstall ---------------------------------------------------------------

struct AppLine {
    // The defaults describe the plain case: first disc, start and wait by launch mode 1, no
    // restart. Rows spell out further fields only where they depart from that.
    std::string name;
    int state;
    char disc = '1';
    char mode = '1';
    char restart = '0';
};

struct RunCase {
    const char* name;
    float freeMb;
    float neededMb;
    std::vector<AppLine> applications;
    // One number carries two facts: zero makes the driver line installed and greyed, anything else
    // makes it selected with that size.
    int driverSize;                      // the driver line's size; 0 when installed
    char driverRestart;                  // field 4 of the driver's entry
    std::vector<std::string> installing; // setups that write their key
    std::deque<int> answers;
    std::vector<std::string> log;
    std::vector<int> statesAfter; // the applications', then the driver's
    // These two fields have defaults and stand last, so rows that don't need them can leave them
    // out.
    const char* standardOption = "A,B";
    std::vector<std::string> keysBefore = {}; // applications installed by other means before the run
};

void PrintTo(const RunCase& row, std::ostream* out) {
    *out << row.name;
}

class OnInstallTest : public testing::TestWithParam<RunCase> {};

TEST_P(OnInstallTest, RunsSetupsInOrderAsksAndUpdatesLines) {
    const RunCase& row = GetParam();
    AppStateTest test;
    SetTexts();
    theSetup.theLanguageIni.Get("STANDARD", "OPTION") = row.standardOption;
    // The driver's entry is placed both in the INI store and on the device line, so its restart
    // flag is the same wherever the run reads it.
    const std::string driverEntry = Entry("DRV", '1', '1', row.driverRestart);
    theSetup.theApIni.Get("DEVICE", "INSTALL") = driverEntry;

    std::vector<RunLine> lines;
    for (const AppLine& app : row.applications) {
        RunLine line;
        line.state = app.state;
        // The starting lines already obey the rule checked at the end: a line is greyed exactly
        // when its state is installed.
        line.greyed = app.state == kLineInstalled;
        line.sizeMb = 100;
        line.entry = Entry(app.name, app.disc, app.mode, app.restart);
        lines.push_back(line);
    }
    RunLine device;
    device.state = row.driverSize == 0 ? kLineInstalled : kLineSelected;
    device.greyed = row.driverSize == 0;
    device.sizeMb = row.driverSize;
    device.entry = driverEntry;

    // Only the bare key is created, without an INSTALLED value. That is enough for an application,
    // as the probe tests further down show.
    for (const std::string& name : row.keysBefore)
        test.host.SetRegistryKey(RegRoot::CurrentUser, "Software\\Vantrel\\" + name);
    RecordingHost host(test.host);
    // The host must know its answers and its working setups before OnInstall, which runs the whole
    // sequence in one call.
    host.installing = row.installing;
    host.answers = row.answers;
    InstallRun run(host, "STANDARD");
    run.OnInstall(row.freeMb, row.neededMb, lines, &device);

    EXPECT_EQ(host.log, row.log);
    std::vector<int> states;
    for (const RunLine& line : lines)
        states.push_back(line.state);
    // The driver's state goes last, so statesAfter has one element more than the row has
    // applications.
    states.push_back(device.state);
    EXPECT_EQ(states, row.statesAfter);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].greyed, lines[i].state == kLineInstalled) << "line " << i;
        // A size drops to 0 only on a line that this run turned to installed. A line installed
        // from the start keeps its 100, which shows that the run left it alone.
        const bool installedNow =
            row.applications[i].state != kLineInstalled && lines[i].state == kLineInstalled;
        EXPECT_EQ(lines[i].sizeMb, installedNow ? 0 : 100) << "line " << i;
    }
}

// Lets a row put its expected log together from whole setups and single lines, in order, instead
// of listing each step by hand.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Covers launch mode 1, where one "run" line stands for both start and wait. The index is the
// line's position among the applications, or -1 for the driver. Without a key after the setup
// there is no "installed" line, but the screen still comes back.
std::vector<std::string> RunOf(const std::string& name, bool installed, int index) {
    std::vector<std::string> steps = {"aside waiting=1", "run D:\\" + name + "\\setup.exe /name=" + name};
    if (installed)
        steps.push_back("installed " + std::to_string(index));
    steps.push_back("back");
    return steps;
}

constexpr int kOk = platform::kIdOk;
constexpr int kCancel = platform::kIdCancel;

// States 2 and 3 are run, 1 is passed over and 0 is already installed. Free space must exceed the
// need: 1000 against 1000 is refused. The "space" line closes each log, refusals included. With
// nothing to run, the box depends on the mix: all deselected gives message B, some installed gives
// message C, all installed gives its own text. Message A needs a selected driver beside deselected
// applications, and an empty OPTION suppresses it. Completion is offered once however many entries
// ask for it.
INSTANTIATE_TEST_SUITE_P(
    Runs, OnInstallTest,
    testing::Values(
        RunCase{"EqualSpaceIsNotEnough",
                1000.0f,
                1000.0f,
                {{"A", 2}},
                10,
                '0',
                {"A", "DRV"},
                {},
                {"box Not enough space", "space"},
                {2, 2}},
        RunCase{"ApplicationsInIndexOrderThenTheDriver",
                5000.0f,
                300.0f,
                {{"A", 2}, {"B", 1}, {"C", 3}},
                10,
                '0',
                {"A", "C", "DRV"},
                {},
                Join({RunOf("A", true, 0), RunOf("C", true, 2), RunOf("DRV", true, -1), {"space"}}),
                {0, 1, 0, 0}},
        RunCase{"SetupWithoutItsKeyLeavesTheLineSelected",
                5000.0f,
                300.0f,
                {{"A", 2}, {"B", 2}},
                0,
                '0',
                {"B"},
                {},
                Join({RunOf("A", false, 0), RunOf("B", true, 1), {"space"}}),
                {2, 0, 0}},
        RunCase{
            "RestartOfferedOnceAfterAllSetups",
            5000.0f,
            300.0f,
            {{"A", 2, '1', '1', '1'}, {"B", 2, '1', '1', '1'}},
            10,
            '1',
            {"A", "B", "DRV"},
            {},
            Join({RunOf("A", true, 0), RunOf("B", true, 1), RunOf("DRV", true, -1), {"completion", "space"}}),
            {0, 0, 0}},
        RunCase{"RestartOnlyWhenTheAskingEntryIsInstalled",
                5000.0f,
                300.0f,
                {{"A", 2, '1', '1', '1'}},
                0,
                '0',
                {},
                {},
                Join({RunOf("A", false, 0), {"space"}}),
                {2, 0}},
        // A was installed by other means: the probe after the cancelled prompt finds it.
        RunCase{"DiscTwoCancelledIsSkippedButProbed",
                5000.0f,
                300.0f,
                {{"A", 2, '2'}, {"B", 2}},
                0,
                '0',
                {"B"},
                {kCancel},
                Join({{"box Insert disc 2", "aside waiting=1", "installed 0", "back"},
                      RunOf("B", true, 1),
                      {"space"}}),
                {0, 0, 0},
                "A,B",
                {"A"}},
        RunCase{"DiscTwoConfirmedThenDiscOneWithoutPrompt",
                5000.0f,
                300.0f,
                {{"A", 2, '2'}, {"B", 2}},
                0,
                '0',
                {"A", "B"},
                {kOk},
                Join({{"box Insert disc 2"}, RunOf("A", true, 0), RunOf("B", true, 1), {"space"}}),
                {0, 0, 0}},
        RunCase{"MessageAConfirmedInstallsTheDriverAlone",
                5000.0f,
                300.0f,
                {{"A", 1}, {"B", 1}},
                10,
                '0',
                {"A", "DRV"},
                {kOk},
                Join({{"box Driver alone?"}, RunOf("DRV", true, -1), {"space"}}),
                {1, 1, 0}},
        RunCase{"MessageACancelledInstallsNothing",
                5000.0f,
                300.0f,
                {{"A", 1}},
                10,
                '0',
                {"DRV"},
                {kCancel},
                {"box Driver alone?", "space"},
                {1, 2}},
        RunCase{"NoListsNoMessageA",
                5000.0f,
                300.0f,
                {},
                10,
                '0',
                {"DRV"},
                {},
                Join({RunOf("DRV", true, -1), {"space"}}),
                {0},
                ""},
        RunCase{"MessageBNothingInstalledNothingSelected",
                5000.0f,
                300.0f,
                {{"A", 1}, {"B", 1}},
                0,
                '0',
                {},
                {},
                {"box Nothing selected", "space"},
                {1, 1, 0}},
        RunCase{"MessageCSomeInstalledRestDeselected",
                5000.0f,
                300.0f,
                {{"A", 0}, {"B", 1}},
                0,
                '0',
                {},
                {},
                {"box Nothing more selected", "space"},
                {0, 1, 0}},
        RunCase{"AllInstalled",
                5000.0f,
                300.0f,
                {{"A", 0}, {"B", 0}},
                0,
                '0',
                {},
                {},
                {"box All installed", "space"},
                {0, 0, 0}},
        RunCase{"NoApplicationsDriverInstalledIsAllInstalled",
                5000.0f,
                300.0f,
                {},
                0,
                '0',
                {},
                {},
                {"box All installed", "space"},
                {0}},
        // The counts are taken before the setups run: the last selected
        // application installed now does not make it ALL INSTALLED.
        RunCase{"CountsTakenBeforeTheRun",
                5000.0f,
                300.0f,
                {{"A", 0}, {"B", 2}},
                0,
                '0',
                {"B"},
                {},
                Join({RunOf("B", true, 1), {"space"}}),
                {0, 0, 0}}),
    [](const testing::TestParamInfo<RunCase>& row) { return std::string(row.param.name); });

// --- RunInstallEntry: launch modes and failures ------------------------------

class RunInstallEntryTest : public testing::Test {
protected:
    // SetTexts runs for each test, so a test that needs another text changes it in its own body.
    RunInstallEntryTest() : host(test.host) { SetTexts(); }

    // Drives a single entry without the space check and questions of OnInstall. State, size and
    // entry are set anew on each call, but the log keeps growing, so a test that calls this twice
    // clears it in between. Index 4 is arbitrary and reappears in the "installed 4" lines.
    std::vector<std::string> RunOne(const std::string& entry, bool isDriver, bool* result = nullptr) {
        line.state = kLineSelected;
        line.sizeMb = 50;
        line.entry = entry;
        InstallRun run(host, "STANDARD");
        const bool r = run.RunInstallEntry(line, 4, kFirstDiscMarker, isDriver);
        if (result != nullptr)
            *result = r;
        return host.log;
    }

    // The order of these members matters: the host takes a reference into test, and members are
    // constructed in the order they are declared.
    AppStateTest test;
    RecordingHost host;
    RunLine line;
};

TEST_F(RunInstallEntryTest, ModeZeroStartsThenWaitsForTheEndMessage) {
    host.installing = {"A"};
    // Launch mode 0 needs two steps, because the start returns at once. The flag is still raised
    // when the wait begins and the probe comes after it; probing earlier could miss a key the
    // setup has yet to write.
    EXPECT_EQ(RunOne(Entry("A", '1', '0'), false),
              (std::vector<std::string>{"aside waiting=1", "start D:\\A\\setup.exe /name=A",
                                        "wait message waiting=1", "installed 4", "back"}));
    EXPECT_EQ(line.state, kLineInstalled);
    EXPECT_TRUE(line.greyed);
    EXPECT_EQ(line.sizeMb, 0);
    // The flag is shared state, so one left raised would carry over into whatever runs next.
    EXPECT_EQ(theSetup.m_bWaitingForSetup, 0);
}

TEST_F(RunInstallEntryTest, ModeZeroNotStartedDoesNotWait) {
    host.startResult = 2; // ERROR_FILE_NOT_FOUND
    // There is no "wait message" line: a setup that never started sends no end message, and
    // waiting for one would not finish.
    EXPECT_EQ(RunOne(Entry("A", '1', '0'), false),
              (std::vector<std::string>{"aside waiting=1", "start D:\\A\\setup.exe /name=A", "back"}));
    EXPECT_EQ(line.state, kLineSelected);
    EXPECT_EQ(line.sizeMb, 50);
}

TEST_F(RunInstallEntryTest, ModeOneRefusedByTheShellSaysSoAndProbes) {
    host.shellAccepts = false;
    // Installed by other means meanwhile: the probe still finds it.
    test.host.SetRegistryKey(RegRoot::CurrentUser, "Software\\Vantrel\\A");
    // The refusal is reported before the probe, and the line is still marked installed because the
    // probe looks at the registry and not at how the start went.
    EXPECT_EQ(RunOne(Entry("A"), false),
              (std::vector<std::string>{"aside waiting=1", "run D:\\A\\setup.exe /name=A",
                                        "box Execute can't run", "installed 4", "back"}));
}

// Deliberate: a setup whose path does not fit Windows' limit is not started, and a message says so (instead
// of the shell failing without a word, or with "Execute can't run"); its line is still probed.
TEST_F(RunInstallEntryTest, ASetupPathTooLongIsReportedAndNotStarted) {
    const std::string name(250, 'S');
    const int errorsBefore = platform::ConfigurationErrors();
    const std::vector<std::string> log = RunOne(Entry(name, '1', '0'), false);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "aside waiting=1");
    EXPECT_EQ(log[1].rfind("box Path too long:\n", 0), 0u) << log[1];
    EXPECT_EQ(PathInMessage(log[1]), "D:\\" + name + "\\setup.exe");
    EXPECT_TRUE(LinesWithin(log[1], 64)) << "the box fits the screen:\n" << log[1];
    EXPECT_EQ(log[2], "back");
    EXPECT_EQ(platform::ConfigurationErrors(), errorsBefore + 1) << "an unattended run fails for it";
    host.log.clear();
    const std::string fits(240, 'S');
    host.installing = {fits};
    EXPECT_EQ(RunOne(Entry(fits, '1', '1'), false),
              (std::vector<std::string>{"aside waiting=1", "run D:\\" + fits + "\\setup.exe /name=" + fits,
                                        "installed 4", "back"}));
    // The limit counts characters: 240 Cyrillic letters are 480 bytes of UTF-8.
    host.log.clear();
    std::string cyrillic;
    for (int i = 0; i < 240; ++i)
        cyrillic += "\xD0\xB4";
    host.installing = {cyrillic};
    EXPECT_EQ(
        RunOne(Entry(cyrillic, '1', '1'), false),
        (std::vector<std::string>{"aside waiting=1", "run D:\\" + cyrillic + "\\setup.exe /name=" + cyrillic,
                                  "installed 4", "back"}));
}

// Installed by other means meanwhile: the probe after the unknown mode finds it.
TEST_F(RunInstallEntryTest, OtherLaunchModesStartNothingButProbe) {
    test.host.SetRegistryKey(RegRoot::CurrentUser, "Software\\Vantrel\\A");
    // Mode 7 leaves no "start" or "run" line, yet the screen is put aside and brought back as for
    // a real setup.
    EXPECT_EQ(RunOne(Entry("A", '1', '7'), false),
              (std::vector<std::string>{"aside waiting=1", "installed 4", "back"}));
    EXPECT_EQ(line.state, kLineInstalled);
}

// An entry of two fields has a key but no launch-mode marker: nothing is
// started and its key, although it exists, is not probed. An empty entry has
// no disc number either: the prompt asks for the disc without one.
TEST_F(RunInstallEntryTest, EntryWithoutLaunchModeIsNotProbed) {
    test.host.SetRegistryKey(RegRoot::CurrentUser, "Software\\Vantrel\\A");
    // Starting from true makes the later check meaningful: it passes only if the run really
    // returned false.
    bool result = true;
    EXPECT_EQ(RunOne("1,%4\\Software\\Vantrel\\A", false, &result),
              (std::vector<std::string>{"aside waiting=1", "back"}));
    EXPECT_FALSE(result);
    EXPECT_EQ(line.state, kLineSelected);

    // Removes the first call's lines, so the second comparison sees the empty entry alone.
    host.log.clear();
    EXPECT_EQ(RunOne("", false, &result),
              (std::vector<std::string>{"box Insert disc ", "aside waiting=1", "back"}));
    EXPECT_FALSE(result);
    EXPECT_EQ(line.state, kLineSelected);
}

// --- the run's log of a setup ---------------------------------------------------

struct SetupLogCase {
    const char* name;
    char mode;
    intptr_t startResult; // launch mode 0: what ShellExecuteA returns
    bool shellAccepts;    // launch mode 1: whether ShellExecuteExA succeeds
    std::optional<unsigned long> exitCode;
    // Compared as a whole line, without the two leading blanks and the line ending that the test
    // adds.
    const char* ended; // the line the log has once the setup is over
    bool installed;
};

void PrintTo(const SetupLogCase& row, std::ostream* out) {
    *out << row.name;
}

// The plain fixture gains parameters through WithParamInterface, which lets these tests reuse
// RunOne and the recording host.
class SetupLogTest : public RunInstallEntryTest, public testing::WithParamInterface<SetupLogCase> {
protected:
    // The run log is shared by the whole program. Resetting it before and after keeps lines of
    // other tests out of this one and this one's lines out of theirs.
    SetupLogTest() { runlog::Reset(); }
    ~SetupLogTest() override { runlog::Reset(); }
};

// Each setup: its name, launch mode and full command line before it starts,
// how it ended with its exit code when there is one, and the probe; plain
// text, without a placeholder left in it.
TEST_P(SetupLogTest, SaysHowEachSetupStartedAndEnded) {
    const SetupLogCase& row = GetParam();
    // A is listed in every row; where the start is refused the host writes no key, which is why
    // those rows expect "not installed".
    host.installing = {"A"};
    host.startResult = row.startResult;
    host.shellAccepts = row.shellAccepts;
    host.exitCode = row.exitCode;
    // RunOne leaves the name alone, so it can be set beforehand. The log identifies the setup by
    // this name and not by its program path.
    line.name = "A";
    RunOne(Entry("A", '1', row.mode), false);
    // The log has to be flushed before the written file is looked up, or lines still held back
    // would be missing from it.
    runlog::Flush();
    const std::string log = test.host.writtenFiles[runlog::Path()];
    // The search stops at the opening bracket and the next one resumes at the closing one, so the
    // description of the mode between them can be reworded freely.
    const std::string starts = std::string("Setup A starts, launch mode ") + row.mode + " (";
    EXPECT_NE(log.find(starts), std::string::npos) << log;
    EXPECT_NE(log.find("): \"D:\\A\\setup.exe\" /name=A\r\n"), std::string::npos) << log;
    // The indent and the line ending are part of the search, so a longer line that merely contains
    // the text does not pass.
    EXPECT_NE(log.find(std::string("  ") + row.ended + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("Registry probe after setup A: ") +
                       (row.installed ? "installed" : "not installed")),
              std::string::npos)
        << log;
    // None of the texts used here contains a percent sign, so one in the log means a placeholder
    // was not filled in.
    EXPECT_EQ(log.find('%'), std::string::npos) << log;
}

// Only launch mode 1 can give an exit code, and even then there may be no process to ask. A
// refused mode 0 start reports the number that came back, here 2. A nonzero exit code such as 1603
// doesn't count as not installed: the registry probe alone decides that.
INSTANTIATE_TEST_SUITE_P(
    Modes, SetupLogTest,
    testing::Values(
        SetupLogCase{"ModeOneWithItsExitCode", '1', 42, true, 1603, "Setup A ended with exit code 1603",
                     true},
        SetupLogCase{"ModeOneWithoutAProcess", '1', 42, true, std::nullopt,
                     "Setup A ended (no exit code: Windows started it without a process of its own)", true},
        SetupLogCase{"ModeOneRefused", '1', 42, false, std::nullopt, "Setup A could not be started", false},
        SetupLogCase{"ModeZero", '0', 42, true, std::nullopt,
                     "Setup A ended (launch mode 0 gives no exit code)", true},
        SetupLogCase{"ModeZeroNotStarted", '0', 2, true, std::nullopt,
                     "Setup A could not be started (Windows error 2)", false}),
    [](const testing::TestParamInfo<SetupLogCase>& row) { return std::string(row.param.name); });

TEST_F(RunInstallEntryTest, BrokenDiscPromptReportsStartsNothingAndProbes) {
    theSetup.theLanguageIni.Get("SOFTWARE", "CHANGCD") = "Insert the other disc";
    test.host.SetRegistryKey(RegRoot::CurrentUser, "Software\\Vantrel\\A");
    bool result = false;
    EXPECT_EQ(
        RunOne(Entry("A", '1', '1', '1'), false, &result),
        (std::vector<std::string>{"box [SOFTWARE] ChangCD error", "aside waiting=1", "installed 4", "back"}));
    // The entry asks for a restart and the probe found it installed, so the result is true
    // although this run started nothing.
    EXPECT_TRUE(result);
}

struct DriverProbeCase {
    const char* name;
    bool keyExists;
    uint32_t installedValue; // written only when nonzero... or as given with keyExists
    // Separates a value of 0 that exists from a value that was never written; the driver counts as
    // not installed in both cases.
    bool writeValue;
    bool isDriver;
    bool installed;
};

void PrintTo(const DriverProbeCase& row, std::ostream* out) {
    *out << row.name;
}

class InstalledTest : public testing::TestWithParam<DriverProbeCase> {};

TEST_P(InstalledTest, DriverNeedsANonzeroInstalledValueApplicationsOnlyTheKey) {
    const DriverProbeCase& row = GetParam();
    AppStateTest test;
    SetTexts();
    if (row.keyExists)
        test.host.SetRegistryKey(RegRoot::CurrentUser, "Software\\Vantrel\\X");
    if (row.writeValue)
        test.host.SetRegistryDword(RegRoot::CurrentUser, "Software\\Vantrel\\X", "INSTALLED",
                                   row.installedValue);
    RecordingHost host(test.host);
    RunLine line;
    line.state = kLineRequired;
    line.sizeMb = 20;
    // Launch mode 9 starts nothing, so the registry content prepared above is all the probe has to
    // go on.
    line.entry = Entry("X", '1', '9');
    InstallRun run(host, "STANDARD");
    run.RunInstallEntry(line, -1, kFirstDiscMarker, row.isDriver);
    EXPECT_EQ(line.state == kLineInstalled, row.installed);
    // The size goes to 0 together with the installed state; a line that was not found keeps its
    // 20.
    EXPECT_EQ(line.sizeMb, row.installed ? 0 : 20);
}

// The same key with INSTALLED = 0 gives opposite answers: not installed for the driver, installed
// for an application, whose value is not considered.
INSTANTIATE_TEST_SUITE_P(
    Probes, InstalledTest,
    testing::Values(DriverProbeCase{"DriverKeyWithInstalledOne", true, 1, true, true, true},
                    DriverProbeCase{"DriverKeyWithInstalledZero", true, 0, true, true, false},
                    DriverProbeCase{"DriverKeyWithoutValue", true, 0, false, true, false},
                    DriverProbeCase{"DriverWithoutKey", false, 0, false, true, false},
                    DriverProbeCase{"ApplicationKeyWithInstalledZero", true, 0, true, false, true},
                    DriverProbeCase{"ApplicationWithoutKey", false, 0, false, false, false}),
    [](const testing::TestParamInfo<DriverProbeCase>& row) { return std::string(row.param.name); });

// Deliberate: the main menu's confirmed exit during a run stops it: nothing
// further starts, no further line is probed and no completion dialog is
// offered (instead of running the remaining setups and asking about a
// restart of a program that is leaving).
TEST(InstallRunLeaving, ExitConfirmedDuringASetupStopsTheRun) {
    AppStateTest test;
    SetTexts();
    theSetup.theApIni.Get("DEVICE", "INSTALL") = Entry("DRV", '1', '1', '1');

    class LeavingHost : public RecordingHost {
    public:
        using RecordingHost::RecordingHost;
        void WaitForEndMessage() override {
            // The base class runs first, so the wait is logged and the flag cleared as usual. The
            // exit is set only after that, as if it had been confirmed while the setup was
            // running.
            RecordingHost::WaitForEndMessage();
            theSetup.m_nMenuExitCode = kMenuExitLeave;
        }
    } host(test.host);
    // B and the driver are listed although they must not start; if they did, their lines would
    // show up in the log.
    host.installing = {"A", "B", "DRV"};

    std::vector<RunLine> lines(2);
    lines[0].state = lines[1].state = kLineSelected;
    // Mode 0 is needed to reach the overridden wait, and the restart flag would normally lead to
    // the completion dialog, so its absence means something.
    lines[0].entry = Entry("A", '1', '0', '1');
    lines[1].entry = Entry("B");
    RunLine device;
    device.state = kLineSelected;
    device.sizeMb = 10;
    device.entry = theSetup.theApIni.Get("DEVICE", "INSTALL");
    InstallRun run(host, "STANDARD");
    run.OnInstall(5000.0f, 100.0f, lines, &device);
    // The setup in progress is still finished properly: it is probed, marked and the screen
    // brought back. After that even the closing "space" line is missing.
    EXPECT_EQ(host.log, (std::vector<std::string>{"aside waiting=1", "start D:\\A\\setup.exe /name=A",
                                                  "wait message waiting=1", "installed 0", "back"}));
}

// Deliberate, as above: an exit confirmed while the disc prompt was open (from another screen) leaves that
// line's setup unstarted and its line unprobed, although the prompt was answered OK.
TEST(InstallRunLeaving, ExitConfirmedDuringTheDiscPromptStartsNothing) {
    AppStateTest test;
    SetTexts();
    class LeavingHost : public RecordingHost {
    public:
        using RecordingHost::RecordingHost;
        int Message(const std::string& text, const std::string& caption, unsigned flags) override {
            theSetup.m_nMenuExitCode = kMenuExitLeave;
            return RecordingHost::Message(text, caption, flags);
        }
    } host(test.host);
    test.host.SetRegistryKey(RegRoot::CurrentUser, "Software\\Vantrel\\A");
    RunLine line;
    line.state = kLineSelected;
    line.entry = Entry("A", '2');
    InstallRun run(host, "STANDARD");
    EXPECT_FALSE(run.RunInstallEntry(line, 0, kFirstDiscMarker, false));
    EXPECT_EQ(host.log, (std::vector<std::string>{"box Insert disc 2", "aside waiting=1", "back"}));
    EXPECT_EQ(line.state, kLineSelected) << "not probed";
}

// What the run sees of a selection screen's line: an installed line is
// greyed with state 0; a line not installed keeps its state, size and entry
// and is not greyed even in a style whose colours are all black.
TEST(RunLineOf, TakesTheLinesStateGreyingSizeAndEntry) {
    struct Row {
        const char* name;
        bool installed;
        int state;
    };
    for (const Row& row :
         {Row{"installed", true, kLineInstalled}, Row{"required", false, kLineRequired},
          Row{"selected", false, kLineSelected}, Row{"notSelected", false, kLineNotSelected}}) {
        SCOPED_TRACE(row.name);
        ButtonModel line;
        // The line's user value is its size in megabytes. It is still 45 for the installed row,
        // since RunLineOf copies it and leaves zeroing to the run.
        line.m_nUserValue = 45;
        line.m_strInstallEntry = Entry("A");
        // Greying is set through these two functions and not by writing colours here, so the test
        // follows whatever they use to mark a line.
        if (row.installed)
            MarkInstalled(line);
        else
            MarkNotInstalled(line, row.state);
        const RunLine run = RunLineOf(line);
        EXPECT_EQ(run.state, row.state);
        EXPECT_EQ(run.greyed, row.installed);
        EXPECT_EQ(run.sizeMb, 45);
        EXPECT_EQ(run.entry, Entry("A"));
    }
}

} // namespace
