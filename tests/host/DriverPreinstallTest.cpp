// What the launcher does when it finds no scanner: the message box, the
// driver pre-installation on Windows 7 with its restart, or the Device
// Manager with the demonstration file.
#include "StartupCd.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using platform::HostPlatform;

// The second and third fields hold the version number, here 6.1. Server 2008 R2 below has the same
// number, so the version alone can't decide whether the driver is installed; the two constants
// differ in the fourth and fifth fields.
const platform::OsVersion kWin7{2, 6, 1, 0x100, 1, true};
const platform::OsVersion kXp{2, 5, 1, 0x100, 1, true};
const platform::OsVersion kWin8{2, 6, 2, 0x100, 1, true};
const platform::OsVersion kServer2008R2{2, 6, 1, 0x110, 3, true};

// Opened files are compared as exact text, so the doubled backslash is part of the expected value.
// The installer paths below have a single one.
const char kRestart[] = "T:\\CD\\\\Install.exe";
const char kDpinst[] = "T:\\CD\\dpinst.exe";
const char kDpinst64[] = "T:\\CD\\dpinst64.exe";
// The same path appears in kDemoLines, and the test writes the file as CD/Demo/English.txt. All
// three must agree, or the demonstration rows fail.
const char kDemo[] = "T:\\CD\\Demo\\English.txt";

// Each language line holds a caption and a text, split at the comma. DEFAULT names the line to use
// when the user's language has none: 1036 is not listed, so it gets the line of 1033. The closing
// line break matters, because a row's demonstration section is appended directly behind it.
const char kNotFound[] = "[SCANNER NOT FOUND]\r\nDEFAULT=1033\r\n"
                         "1033=No scanner,Connect the scanner.\r\n"
                         "1031=Kein Scanner,Scanner anschliessen.\r\n";

// The fields are whether the program started, whether there is a process to wait on, and its exit
// code. An installation succeeds only if the first two are true and the code is not the failure
// code.
const HostPlatform::ShellOutcome kSucceeds{true, true, 0};
const HostPlatform::ShellOutcome kFails{true, true, 0x80000000u};
// Not zero, yet expected to count as success. A check for "exit code is not 0" would break the row
// that uses it.
const HostPlatform::ShellOutcome kOtherHighCode{true, true, 0x40000001u};
const HostPlatform::ShellOutcome kNotStarted{false, false, 0};
// Started, but with nothing to wait on, so no exit code can be read. The 0 here must not be taken
// for success.
const HostPlatform::ShellOutcome kNoProcess{true, false, 0};

// There is no line for 1031, so a German user gets the file of the default language. The section
// can be present while the file is missing; demoFile decides that separately.
const char kDemoLines[] = "[WIN7 INSTALL DEMO]\r\nDEFAULT=1033\r\n1033=T:\\CD\\Demo\\English.txt\r\n";
const Strings kEnglishBox = {"No scanner", "Connect the scanner."};
const int kX64 = platform::kProcessorAmd64;
const int kX86 = platform::kProcessorX86;

// A computer without a detected scanner, its CD, and what the launcher should
// do there. A row starts as Case(name) with the usual computer (Windows XP,
// 32-bit, English), one model SP1 in folder F1 and nothing else, and
// expects nothing to happen; each call changes one thing.
struct NotFoundCase {
    const char* name;
    platform::OsVersion version = kXp;
    int processor = kX86;
    uint16_t language = 1033;
    Strings models = {"SP1=F1"}; // [MODEL] lines; no device key exists
    Strings installers;          // files placed in the launcher folder
    HostPlatform::ShellOutcome installer = kSucceeds;
    const char* demoSection = ""; // [WIN7 INSTALL DEMO] lines
    bool demoFile = false;        // the demonstration file exists
    Strings windows;              // top-level window titles that exist
    // Expected:
    Strings shellOpens;
    Strings waited;
    unsigned slept = 0;
    Strings messageBox;     // caption, text; empty for none
    bool deviceKey = false; // F1's device key at the end

    NotFoundCase& On(const platform::OsVersion& system, int cpu) {
        version = system;
        processor = cpu;
        return *this;
    }
    NotFoundCase& Language(uint16_t id) {
        language = id;
        return *this;
    }
    NotFoundCase& Models(const Strings& lines) {
        models = lines;
        return *this;
    }
    NotFoundCase& Installers(const Strings& files) {
        installers = files;
        return *this;
    }
    NotFoundCase& InstallerEnds(const HostPlatform::ShellOutcome& outcome) {
        installer = outcome;
        return *this;
    }
    NotFoundCase& DemoListed() {
        demoSection = kDemoLines;
        return *this;
    }
    NotFoundCase& DemoFile() {
        demoFile = true;
        return *this;
    }
    NotFoundCase& Windows(const Strings& titles) {
        windows = titles;
        return *this;
    }
    NotFoundCase& Opens(const Strings& files) {
        shellOpens = files;
        return *this;
    }
    NotFoundCase& WaitsFor(const Strings& files) {
        waited = files;
        return *this;
    }
    NotFoundCase& Sleeps(unsigned milliseconds) {
        slept = milliseconds;
        return *this;
    }
    NotFoundCase& Shows(const Strings& captionAndText) {
        messageBox = captionAndText;
        return *this;
    }
    NotFoundCase& MarksTheDevice() {
        deviceKey = true;
        return *this;
    }
};

NotFoundCase Case(const char* name) {
    NotFoundCase row;
    row.name = name;
    return row;
}

// GoogleTest uses this to print the row by its name when a check fails.
std::ostream& operator<<(std::ostream& out, const NotFoundCase& c) {
    return out << c.name;
}

class NotFound : public testing::TestWithParam<NotFoundCase> {};

// Builds the CD and the machine from the row, runs the launcher once, and compares what the host
// recorded. All settings must be in place before Run, since the launcher reads them while it runs.
TEST_P(NotFound, Handling) {
    const NotFoundCase& c = GetParam();
    StartupCd cd;
    cd.host.version = c.version;
    cd.host.processor = c.processor;
    cd.host.userLangId = c.language;
    cd.WriteModelIni(c.models, std::string(kNotFound) + c.demoSection);
    // Both folders exist in every row, also where Model.ini lists just F1. The number of models is
    // therefore decided by the [MODEL] lines, not by the folders on the CD.
    cd.WriteModelFolder("F1");
    cd.WriteModelFolder("F2");
    for (const std::string& file : c.installers)
        cd.test.folder.Write("CD/" + file, "installer");
    if (c.demoFile)
        cd.test.folder.Write("CD/Demo/English.txt", "demo");
    cd.host.topLevelWindows = c.windows;
    const HostPlatform::ShellOutcome installer = c.installer;
    // The row's outcome applies to the installers alone. The restart, the Device Manager and the
    // demonstration file get a default outcome, so a failing installer row cannot disturb those
    // calls. The outcome is captured by value, so the callback does not depend on this function's
    // locals.
    cd.host.onShellOpen = [installer](const HostPlatform::ShellCall& call) {
        if (call.file == kDpinst || call.file == kDpinst64)
            return installer;
        return HostPlatform::ShellOutcome{};
    };

    cd.Run();

    // Compared as a whole list, which checks the order as well as the content: the installer comes
    // before the restart, and the Device Manager before the demonstration file.
    Strings opened;
    for (const auto& call : cd.host.shellOpens)
        opened.push_back(call.file);
    EXPECT_EQ(opened, c.shellOpens);
    EXPECT_EQ(cd.host.waitedProcesses, c.waited);
    EXPECT_EQ(cd.host.sleptMilliseconds, c.slept);
    // Holds the last box shown and stays empty when there was none, which matches a row that
    // expects none. The size check after the loop is needed because a first, unexpected box would
    // otherwise be overwritten unnoticed.
    Strings box;
    for (const auto& call : cd.host.messageBoxes) {
        box = {call.caption, call.text};
        EXPECT_EQ(call.flags, platform::kMbIconExclamation);
    }
    EXPECT_LE(cd.host.messageBoxes.size(), 1u);
    EXPECT_EQ(box, c.messageBox);
    // Asked after the run, so it shows what a newly started launcher would find.
    EXPECT_EQ(cd.HasDeviceKey("F1"), c.deviceKey);
    // The new launcher is started without arguments. In rows without a restart the condition is
    // never met and nothing is checked.
    for (const auto& call : cd.host.shellOpens)
        if (call.file == kRestart)
            EXPECT_EQ(call.parameters, "");
    // No menu opens in this run, not even after a successful installation that created the device
    // key; the menu is left to the restarted launcher.
    EXPECT_TRUE(cd.views.menuDataDirs.empty());
    // Holds for every outcome, including a failed installer whose process had been started and
    // waited for.
    EXPECT_EQ(cd.host.openHandles, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, NotFound,
    testing::Values(
        Case("XpShowsOnlyTheMessage")
            .Installers({"dpinst.exe", "dpinst64.exe"})
            .DemoListed()
            .DemoFile()
            .Shows(kEnglishBox),
        Case("XpMessageInTheUsersLanguage").Language(1031).Shows({"Kein Scanner", "Scanner anschliessen."}),
        Case("UnknownLanguageTakesTheDefault").Language(1036).Shows(kEnglishBox),
        Case("Windows8ShowsOnlyTheMessage")
            .On(kWin8, kX64)
            .Installers({"dpinst64.exe"})
            .DemoListed()
            .DemoFile()
            .Shows(kEnglishBox),
        Case("Server2008R2IsNotWindows7")
            .On(kServer2008R2, kX64)
            .Installers({"dpinst64.exe"})
            .Shows(kEnglishBox),
        // Windows 7 with one model: install, mark the model, start again.
        Case("Win7x64InstallsAndRestarts")
            .On(kWin7, kX64)
            .Installers({"dpinst.exe", "dpinst64.exe"})
            .Opens({kDpinst64, kRestart})
            .WaitsFor({kDpinst64})
            .MarksTheDevice(),
        Case("Win7x86UsesThe32BitInstaller")
            .On(kWin7, kX86)
            .Installers({"dpinst.exe", "dpinst64.exe"})
            .Opens({kDpinst, kRestart})
            .WaitsFor({kDpinst})
            .MarksTheDevice(),
        Case("OnlyTheExactFailureCodeFails")
            .On(kWin7, kX64)
            .Installers({"dpinst64.exe"})
            .InstallerEnds(kOtherHighCode)
            .Opens({kDpinst64, kRestart})
            .WaitsFor({kDpinst64})
            .MarksTheDevice(),
        Case("InstallerFailureLeavesNoKeyAndNoRestart")
            .On(kWin7, kX64)
            .Installers({"dpinst64.exe"})
            .InstallerEnds(kFails)
            .DemoListed()
            .DemoFile()
            .Opens({kDpinst64})
            .WaitsFor({kDpinst64}),
        Case("InstallerThatCannotStartCountsAsFailure")
            .On(kWin7, kX64)
            .Installers({"dpinst64.exe"})
            .InstallerEnds(kNotStarted)
            .Opens({kDpinst64}),
        Case("InstallerWithoutProcessCountsAsFailure")
            .On(kWin7, kX64)
            .Installers({"dpinst64.exe"})
            .InstallerEnds(kNoProcess)
            .Opens({kDpinst64}),
        // The menu's title with the model's names is already on screen.
        Case("OpenLauncherWindowPreventsTheRestart")
            .On(kWin7, kX64)
            .Installers({"dpinst64.exe"})
            .Windows({"SP1 second Setup"})
            .Opens({kDpinst64})
            .WaitsFor({kDpinst64})
            .MarksTheDevice(),
        Case("ModelWithoutFolderInstallsButMarksNothing")
            .On(kWin7, kX64)
            .Models({"SP1="})
            .Installers({"dpinst64.exe"})
            .Opens({kDpinst64})
            .WaitsFor({kDpinst64}),
        // The 64-bit system needs dpinst64.exe; without it the Device
        // Manager opens.
        Case("MissingInstallerOpensTheDeviceManager")
            .On(kWin7, kX64)
            .Installers({"dpinst.exe"})
            .DemoListed()
            .DemoFile()
            .Opens({"devmgmt.msc", kDemo})
            .Sleeps(1000),
        Case("TwoModelsOpenTheDeviceManagerAndTheDemo")
            .On(kWin7, kX64)
            .Models({"SP1=F1", "SP2=F2"})
            .Installers({"dpinst64.exe"})
            .DemoListed()
            .DemoFile()
            .Opens({"devmgmt.msc", kDemo})
            .Sleeps(1000),
        Case("DemoOfTheDefaultLanguage")
            .On(kWin7, kX64)
            .Language(1031)
            .Models({"SP1=F1", "SP2=F2"})
            .DemoListed()
            .DemoFile()
            .Opens({"devmgmt.msc", kDemo})
            .Sleeps(1000),
        Case("MissingDemoFileShowsTheMessage")
            .On(kWin7, kX64)
            .Models({"SP1=F1", "SP2=F2"})
            .DemoListed()
            .Opens({"devmgmt.msc"})
            .Sleeps(1000)
            .Shows(kEnglishBox),
        Case("NoDemoConfiguredShowsTheMessage")
            .On(kWin7, kX64)
            .Models({"SP1=F1", "SP2=F2"})
            .Opens({"devmgmt.msc"})
            .Sleeps(1000)
            .Shows(kEnglishBox)),
    [](const testing::TestParamInfo<NotFoundCase>& row) { return std::string(row.param.name); });

// Deliberate: the restart is only worth it when the next run can find the
// model. Without a device entry in AP.INI no key can be created, and a new
// launcher would install and start itself again without end.
TEST(NotFoundRestart, DeliberateNoDeviceEntryNoRestart) {
    // Neither the system nor the installer's outcome is set here or in the tests below. They rely
    // on the defaults of StartupCd and its host, which must amount to a 64-bit Windows 7 and a
    // successful installation; otherwise dpinst64.exe would not be opened.
    StartupCd cd;
    cd.WriteModelIni({"SP1=F1"}, kNotFound);
    cd.WriteModelFolder("F1", "");
    // Has a language but names no device, so the model can be read and the installer runs, yet
    // there is no key to create afterwards.
    cd.test.folder.Write("CD/F1/AP.INI", "[LANGUAGE]\r\nDEFAULT=1033\r\n1033=ENGLISH,1033\r\n");
    cd.test.folder.Write("CD/dpinst64.exe", "installer");

    cd.Run();

    // ASSERT and not EXPECT, because the next line reads element 0, which does not exist if
    // nothing was opened. Exactly one call also means that no restart followed.
    ASSERT_EQ(cd.host.shellOpens.size(), 1u);
    EXPECT_EQ(cd.host.shellOpens[0].file, kDpinst64);
    // An installation that was carried out is not followed by the not-found message, even when no
    // restart comes after it.
    EXPECT_TRUE(cd.host.messageBoxes.empty());
}

// Without a title in Language.ini no menu can be recognised: the lookup of an
// empty title would find any window without one (a tooltip, say), and no
// launcher would start.
TEST(NotFoundRestart, AnEmptyTitleIsNoOpenMenu) {
    // Three ways to have no title: the section without the key, the key in another section, and an
    // empty file. All must be treated alike.
    for (const char* language : {"[SYSTEM]\r\nSTART=x\r\n", "[OTHER]\r\nTITLE=x\r\n", ""}) {
        // The checks are the same for each text, so a failure names the one it belongs to.
        SCOPED_TRACE(language);
        // Made anew for each text, so a device key or recorded call from one round cannot carry
        // over to the next.
        StartupCd cd;
        cd.WriteModelIni({"SP1=F1"}, kNotFound);
        cd.WriteModelFolder("F1");
        // Written after the model folder is set up, so that this is the text the launcher reads.
        cd.test.folder.Write("CD/F1/ENGLISH/Language.ini", language);
        cd.test.folder.Write("CD/dpinst64.exe", "installer");
        // The window with the empty title is the trap: a search for "" would match it, and the
        // launcher would take it for an open menu and not restart.
        cd.host.topLevelWindows = {"Other", ""};

        cd.Run();

        // Shows that the key was made, so a missing restart could only come from the window
        // search.
        EXPECT_TRUE(cd.HasDeviceKey("F1"));
        Strings opened;
        for (const auto& call : cd.host.shellOpens)
            opened.push_back(call.file);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // argument at the comma inside the braces.
        EXPECT_EQ(opened, (Strings{kDpinst64, kRestart}));
    }
}

// Deliberate: a device key that cannot be created (no rights to write there)
// means no restart, since the new run would not find the model either.
TEST(NotFoundRestart, DeliberateNoRestartWhenTheDeviceKeyCannotBeCreated) {
    StartupCd cd;
    cd.WriteModelIni({"SP1=F1"}, kNotFound);
    cd.WriteModelFolder("F1");
    cd.test.folder.Write("CD/dpinst64.exe", "installer");
    // The denial is set on a path above the device key, so the key can't be created although
    // AP.INI names it. This is the difference from the test without a device entry, where no
    // creation is possible at all.
    cd.host.DenyKeyCreation(platform::RegRoot::LocalMachine, "Software\\Vantrel");

    cd.Run();

    // Makes sure the denial took effect; without this the missing restart could have another
    // cause.
    EXPECT_FALSE(cd.HasDeviceKey("F1"));
    ASSERT_EQ(cd.host.shellOpens.size(), 1u);
    EXPECT_EQ(cd.host.shellOpens[0].file, kDpinst64);
    // The failed key creation is not reported in a message box.
    EXPECT_TRUE(cd.host.messageBoxes.empty());
    // The failed creation must not leave a handle open, nor must the installer that ran before it.
    EXPECT_EQ(cd.host.openHandles, 0);
}

// The title in the stored Language.ini is expanded in place, with the names
// of the model probed last, in the language settled for it.
TEST(NotFoundRestart, TitleGetsTheModelNamesInTheLanguage) {
    StartupCd cd;
    // German for the user, so both the language folder and the model names must follow it.
    cd.host.userLangId = 1031;
    cd.WriteModelIni({"SP1=F1"}, kNotFound);
    cd.WriteModelFolder("F1");
    cd.test.folder.Write("CD/dpinst64.exe", "installer");

    cd.Run();

    // Read from the global setup after the run, which shows that the expanded text replaced the
    // stored one. The English counterpart is "SP1 second Setup", the window title that holds back
    // the restart in the table above; the search for an open menu needs the expanded form to
    // match.
    EXPECT_EQ(theSetup.theLanguageIni.Get("SYSTEM", "TITLE"), "SP1 zweiter Installation");
    EXPECT_EQ(cd.host.ModulePath(cd.host.ResourceModule()), ""); // given back at the end
    // Exactly one library, loaded once and from the GERMAN folder; an English one loaded first and
    // then replaced would fail here.
    EXPECT_EQ(cd.host.loadedLibraries, Strings{"T:\\CD\\F1\\GERMAN\\Language.Dll"});
}

} // namespace
