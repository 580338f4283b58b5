// The dry run on the sample CD: a golden excerpt of the plan of a standard
// installation (the lines that the end-to-end installation cases see: the
// setups in order with their command lines, the disc prompt, the restart
// offer), the paths where no scanner is found, the machine's registry and
// Windows version as options, and the proof that the plan's setups are the
// ones the installation run itself starts on the same CD. Also the registry
// file's format.
#include "Plan.h"
#include "RegistryFile.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/InstallKinds.h"
#include "install/InstallRun.h"
#include "platform/host/HostPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include <unistd.h>

namespace {

using platform::RegRoot;

PlanOptions SampleOptions(const std::string& model = "SP2400", int language = 1033) {
    PlanOptions options;
    options.cdFolder = PLAN_SAMPLE_CD;
    options.model = model;
    options.language = language;
    return options;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether `excerpt` occurs in the plan's lines in this order (other lines
// may come between); the first line not found in its place otherwise.
std::string MissingFromExcerpt(const std::string& text, const std::vector<std::string>& excerpt) {
    const std::vector<std::string> lines = Lines(text);
    size_t at = 0;
    for (const std::string& wanted : excerpt) {
        while (at < lines.size() && lines[at] != wanted)
            ++at;
        if (at == lines.size())
            return wanted;
        ++at;
    }
    return std::string();
}

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = std::string(PLAN_WORK_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The plan of a standard installation of the ScanPro 2400 in English on a
// machine with nothing installed. The end-to-end case
// StandardInstallationRunsEverySetupThenOffersTheRestart runs the same CD:
// one prompt, for disc 2, after the first two setups; every line installed;
// the completion dialog offered.
TEST(Plan, StandardInstallationOfTheSampleCd) {
    const PlanResult plan = MakePlan(SampleOptions());
    ASSERT_EQ(plan.error, "");
    const std::vector<std::string> excerpt = {
        "  scanner SP2400 connected: its device key HKEY_LOCAL_MACHINE\\Software\\Vantrel\\ScanPro "
        "2400\\Device exists",
        "  Windows version code 20006, language code 1033",
        "  models detected: SP2400",
        "  model: SP2400, data folder D:\\SP2400\\, language folder ENGLISH",
        "Main menu \"Vantrel ScanPro 2400 Setup\"",
        "  button install software: \"Install Software\"",
        "    runs D:\\Acrobat\\AcroRead.exe /delay=3000 /key=HKCU\\Software\\VantrelDemo\\PdfReader and "
        "waits for it",
        "    Acrobat Reader is not installed",
        "  - English (1033), selected",
        "Install type screen",
        "  button COMPACT: \"Compact Installation\"",
        "Selection screen STANDARD",
        "  driver \"ScanPro 2400 driver\": selected, 85 MB",
        "  application \"ScanPro 2400 Scan Manager\": selected, 45 MB",
        "  application \"PaperFile\": selected, 95 MB",
        "  Destination folder: C:\\Program Files\\Vantrel",
        "  Space needed on drive C:     1.0 GB",
        "Selection screen CUSTOM",
        "  driver \"ScanPro 2400 driver\": required, 85 MB",
        "Selection screen COMPACT",
        "  Space needed on drive C:     310 MB",
        "Installation (STANDARD): Install pressed; every question answered OK, every setup assumed to "
        "install its "
        "software",
        "    1. ScanPro 2400 Scan Manager: D:\\Apps\\ScanManager\\Setup.exe /delay=1500 "
        "/key=HKCU\\Software\\VantrelDemo\\ScanManager /installed=1 /dir=C:\\Program Files\\Vantrel",
        "       launch mode 1: waits until its process ends",
        "       then probes HKEY_CURRENT_USER\\Software\\VantrelDemo\\ScanManager",
        "       found installed: the line is greyed",
        "    2. PhotoDesk: D:\\Apps\\PhotoDesk\\Setup.exe /delay=1500 "
        "/key=HKCU\\Software\\VantrelDemo\\PhotoDesk "
        "/installed=1 /dir=C:\\Program Files\\Vantrel",
        "    disc prompt: \"Please insert disc 2 of the setup CD and click OK.\" (OK)",
        "    3. TextReader OCR: D:\\Apps\\TextReader\\Setup.exe /delay=1500 "
        "/key=HKCU\\Software\\VantrelDemo\\TextReader "
        "/installed=1 /broadcast /lang=1033",
        "       launch mode 0: waits until the setup sends \"VantrelInstallation\", then ignores input for "
        "600 ms",
        "    4. PaperFile: D:\\Apps\\PaperFile\\Setup.exe /delay=1500 "
        "/key=HKCU\\Software\\VantrelDemo\\PaperFile "
        "/installed=1 /dir=C:\\Program Files\\Vantrel",
        "    5. driver: D:\\Driver\\Setup.exe /lang=1033 /window /delay=1500 "
        "\"/key=HKLM\\Software\\Vantrel\\ScanPro 2400\\Device\" /installed=1 /broadcast",
        "       then probes HKEY_LOCAL_MACHINE\\Software\\Vantrel\\ScanPro 2400\\Device",
        "       found installed: the line is greyed",
        "    completion dialog \"Vantrel ScanPro 2400 Setup Complete\": offers the restart (Yes, I want to "
        "restart my "
        "computer now. / No, I will restart my computer later.)",
    };
    EXPECT_EQ(MissingFromExcerpt(plan.text, excerpt), "") << plan.text;
    EXPECT_TRUE(plan.modelFound);
    EXPECT_EQ(plan.discPrompts,
              std::vector<std::string>{"Please insert disc 2 of the setup CD and click OK."});
    EXPECT_TRUE(plan.restartOffered);
    ASSERT_EQ(plan.setups.size(), 5u);
    EXPECT_EQ(plan.setups[4].line, "driver");
}

// A copy of the sample CD's text files with the ScanPro 2400 alone in
// Model.ini [MODEL] and a driver package installer at the root.
std::string SingleModelCd() {
    namespace fs = std::filesystem;
    const fs::path cd = fs::path(PLAN_WORK_DIR) / "single-model-cd";
    fs::remove_all(cd);
    fs::copy(PLAN_SAMPLE_CD, cd, fs::copy_options::recursive);
    std::ifstream in(cd / "Model.ini", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find("SP4800=SP4800");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        text.erase(at, text.find('\n', at) + 1 - at);
    std::ofstream(cd / "Model.ini", std::ios::binary) << text;
    std::ofstream(cd / "dpinst64.exe", std::ios::binary) << "MZ";
    return cd.string();
}

// No scanner connected, nothing in the registry: the message box; on
// Windows 7 with two models on the CD the Device Manager and the
// demonstration file (found on the CD: the current folder is the CD's
// root); on Windows 7 with one model and the installer, the installer and
// the launcher started again (the installer is taken to succeed).
TEST(Plan, NoScannerFound) {
    struct Row {
        const char* name;
        int osCode;
        int language;
        std::vector<std::string> excerpt;
        bool singleModelCd = false;
    };
    const Row rows[] = {
        {"WindowsXpGerman",
         10005,
         1031,
         {"  no scanner connected", "  Windows version code 10005, language code 1031",
          "  models detected: none",
          "  message box \"Vantrel Scanner-Installation\": Auf diesem Computer wurde kein Vantrel-Scanner "
          "gefunden.",
          "  no main menu"}},
        {"Windows7English",
         20006,
         1033,
         {"  models detected: none", "  opens devmgmt.msc", "  opens Demo\\Win7Install-EN.txt",
          "  no main menu"}},
        {"Windows7SingleModelPreinstalls",
         20006,
         1033,
         {"  models detected: none", "  opens D:\\dpinst64.exe", "  opens D:\\\\Install.exe",
          "  no main menu"},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlanOptions options = SampleOptions("none", row.language);
        options.osCode = row.osCode;
        if (row.singleModelCd)
            options.cdFolder = SingleModelCd();
        const PlanResult plan = MakePlan(options);
        ASSERT_EQ(plan.error, "");
        EXPECT_EQ(MissingFromExcerpt(plan.text, row.excerpt), "") << plan.text;
        EXPECT_FALSE(plan.modelFound);
        EXPECT_TRUE(plan.setups.empty());
        EXPECT_EQ(plan.text.find("Main menu"), std::string::npos);
    }
}

// The registry file: a second scanner gives the model dialog, an installed
// application is left out of the run, an installed Acrobat Reader shows its
// note, and the program files folder comes from the registry.
TEST(Plan, RegistryFileAndKindChosen) {
    PlanOptions options = SampleOptions("sp2400");
    options.kind = kInstallCustom;
    options.registryFile =
        WriteFile("machine.reg.txt", "# a second scanner, two programs already there\n"
                                     "HKLM\\Software\\Vantrel\\ScanPro 4800\\Device\n"
                                     "HKCU\\Software\\VantrelDemo\\PhotoDesk INSTALLED=1\n"
                                     "HKEY_CURRENT_USER\\Software\\VantrelDemo\\PdfReader\n"
                                     "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion "
                                     "ProgramFilesDir=\"C:\\Program Files (x86)\"\n");
    const PlanResult plan = MakePlan(options);
    ASSERT_EQ(plan.error, "");
    const std::vector<std::string> excerpt = {
        "  models detected: SP2400, SP4800",
        "Model dialog \"Select your scanner\" (two choices)",
        "  - Vantrel ScanPro 2400",
        "  - Vantrel ScanPro 4800",
        "  the user takes Vantrel ScanPro 2400 and presses \"Continue\"",
        "    shows: Acrobat Reader is already installed on this computer.",
        "Selection screen CUSTOM",
        "  application \"PhotoDesk\": installed (greyed), not counted",
        "  Space needed on drive C:     845 MB",
        "  Destination folder: C:\\Program Files (x86)\\Vantrel",
        "Installation (CUSTOM): Install pressed; every question answered OK, every setup assumed to install "
        "its "
        "software",
        "    2. TextReader OCR: D:\\Apps\\TextReader\\Setup.exe /delay=1500 "
        "/key=HKCU\\Software\\VantrelDemo\\TextReader "
        "/installed=1 /broadcast /lang=1033",
    };
    EXPECT_EQ(MissingFromExcerpt(plan.text, excerpt), "") << plan.text;
    ASSERT_EQ(plan.setups.size(), 4u);
    for (const PlannedSetup& setup : plan.setups)
        EXPECT_NE(setup.line, "PhotoDesk");
}

TEST(Plan, WrongOptionsMakeNoPlan) {
    struct Row {
        const char* name;
        std::string model;
        int osCode;
        std::string registry;
        std::string error;
    };
    const Row rows[] = {
        {"UnknownModel", "SP9", -1, "", "the CD's Model.ini [MODEL] has no model SP9"},
        {"UnknownVersionCode", "SP2400", 12345, "", "no Windows version has the version code 12345"},
        {"BadRegistryLine", "SP2400", -1, "HKCU\\A\nHKCR\\B\n", ": line 2: a key begins with"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlanOptions options = SampleOptions(row.model);
        options.osCode = row.osCode;
        if (!row.registry.empty())
            options.registryFile = WriteFile("wrong.reg.txt", row.registry);
        const PlanResult plan = MakePlan(options);
        EXPECT_NE(plan.error.find(row.error), std::string::npos) << plan.error;
        EXPECT_EQ(plan.text, "");
    }
}

// --- the plan's setups are the installation run's ---------------------------

// Records what the run starts and asks; every question answered OK.
class RecordingRunHost : public InstallRunHost {
public:
    int Message(const std::string& text, const std::string&, unsigned flags) override {
        if (flags == (platform::kMbOkCancel | platform::kMbIconQuestion))
            prompts.push_back(text);
        return platform::kIdOk;
    }
    void PutAside() override {}
    void BringBack() override {}
    intptr_t StartSetup(const std::string& program, const std::string& parameters) override {
        started.push_back({"", program, parameters, kLaunchNotifies});
        return kShellStartedAbove + 1;
    }
    void WaitForEndMessage() override { theSetup.m_bWaitingForSetup = 0; }
    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override {
        started.push_back({"", program, parameters, kLaunchWaitProcess});
        return true;
    }
    void LineInstalled(int) override {}
    void ShowCompletion() override { completion = true; }
    void UpdateDiskSpace() override {}

    std::vector<PlannedSetup> started;
    std::vector<std::string> prompts;
    bool completion = false;
};

struct RunCase {
    const char* name;
    const char* model;
    int language;
    int kind;
};

void PrintTo(const RunCase& row, std::ostream* out) {
    *out << row.name;
}

class PlanAndRun : public testing::TestWithParam<RunCase> {};

// The installation run itself, driven here as the selection screen drives
// it, on the sample CD with the scanner's model loaded as the start-up
// loads it; then the plan of the same machine. Both must start the same
// setups in the same order with the same command lines and wait modes, and
// ask the same disc prompts.
TEST_P(PlanAndRun, StartTheSameSetups) {
    const RunCase& row = GetParam();
    RecordingRunHost run;
    {
        platform::HostPlatform host;
        platform::Platform& previous = platform::Sys();
        platform::SetPlatform(&host);
        theSetup = CSetupState();
        theApp = CInstallApp();
        host.MapDrive('D', PLAN_SAMPLE_CD);
        host.userLangId = static_cast<uint16_t>(row.language);
        host.freeDiskBytes["C:"] = 100000ull * 1024 * 1024;
        AssignPath(theSetup.m_szProgramDir, "D:\\");
        theSetup.theModelIni.Load("D:\\Model.ini");
        theSetup.m_bSingleModel = 1;
        theSetup.m_strModelKey = row.model;
        AssignPath(theSetup.m_szDataDir, "D:\\" + theSetup.theModelIni.Get("MODEL", row.model) + "\\");
        theApp.DeriveInitialLanguage();
        theApp.WriteLanguageCode();
        theApp.LoadLanguage(false);
        theApp.ExpandInstallPath();
        theApp.BuildTextStyles();
        const std::string section = SectionOfKind(row.kind);
        theSetup.m_nInstallKind = row.kind;

        ButtonModel device;
        SetUpDeviceLine(device, section, row.kind);
        WindowlessLines lines;
        BuildApplicationLines(theSetup.theLanguageIni.Get(section, "OPTION"), section, row.kind, lines);
        std::vector<RunLine> runLines;
        for (const auto& [index, line] : lines.kept)
            runLines.push_back(RunLineOf(*line));
        RunLine deviceLine = RunLineOf(device);
        InstallRun(run, section).OnInstall(100000.0f, 1.0f, runLines, &deviceLine);
        theSetup = CSetupState();
        theApp = CInstallApp();
        platform::SetPlatform(&previous);
    }

    PlanOptions options = SampleOptions(row.model, row.language);
    options.kind = row.kind;
    const PlanResult plan = MakePlan(options);
    ASSERT_EQ(plan.error, "");
    ASSERT_EQ(plan.setups.size(), run.started.size()) << plan.text;
    ASSERT_FALSE(run.started.empty());
    for (size_t i = 0; i < run.started.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan.setups[i].program, run.started[i].program);
        EXPECT_EQ(plan.setups[i].parameters, run.started[i].parameters);
        EXPECT_EQ(plan.setups[i].launchMode, run.started[i].launchMode);
    }
    EXPECT_EQ(plan.discPrompts, run.prompts);
}

INSTANTIATE_TEST_SUITE_P(SampleCd, PlanAndRun,
                         testing::Values(RunCase{"Sp2400EnglishStandard", "SP2400", 1033, kInstallStandard},
                                         RunCase{"Sp2400FrenchCustom", "SP2400", 1036, kInstallCustom},
                                         RunCase{"Sp4800GermanStandard", "SP4800", 1031, kInstallStandard},
                                         RunCase{"Sp2400GermanCompact", "SP2400", 1031, kInstallCompact}),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

// A copy of the sample CD with a file for every setup it names, as the
// finished CD has them (the sources hold none): the second disc's setup is
// then reachable.
// One copy per test process, made afresh from the sources (ctest runs these
// cases side by side) and removed when the process ends.
std::string SampleCdWithSetups() {
    namespace fs = std::filesystem;
    struct Copy {
        Copy() : folder(fs::path(PLAN_WORK_DIR) / ("cd-with-setups-" + std::to_string(::getpid()))) {
            fs::remove_all(folder);
            fs::copy(PLAN_SAMPLE_CD, folder, fs::copy_options::recursive);
            for (const char* setup : {"Apps/ScanManager", "Apps/PhotoDesk", "Apps/TextReader",
                                      "Apps/PaperFile", "Apps/DocuCapture", "Apps/PdfBinder", "Driver"}) {
                fs::create_directories(folder / setup);
                std::ofstream(folder / setup / "Setup.exe") << "MZ";
            }
        }
        ~Copy() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
        fs::path folder;
    };
    static const Copy copy;
    return copy.folder.string();
}

// The unattended run of a kind starts what Install on that kind's screen
// starts, in the same order, with the same programs and launch modes; the
// parameters are the entry's own except where AP.INI [SILENT] has the
// line's name (on this CD: PHOTODESK of the ScanPro 2400).
TEST_P(PlanAndRun, UnattendedRunStartsTheSameSetups) {
    const RunCase& row = GetParam();
    PlanOptions options = SampleOptions(row.model, row.language);
    options.cdFolder = SampleCdWithSetups();
    options.kind = row.kind;
    const PlanResult screens = MakePlan(options);
    options.commandLine = "/quiet";
    const PlanResult quiet = MakePlan(options);
    ASSERT_EQ(quiet.error, "");
    ASSERT_EQ(quiet.setups.size(), screens.setups.size()) << quiet.text;
    ASSERT_FALSE(quiet.setups.empty());
    for (size_t i = 0; i < quiet.setups.size(); ++i) {
        SCOPED_TRACE(quiet.setups[i].line);
        EXPECT_EQ(quiet.setups[i].program, screens.setups[i].program);
        EXPECT_EQ(quiet.setups[i].launchMode, screens.setups[i].launchMode);
        if (std::string(row.model) == "SP2400" && quiet.setups[i].line == "PHOTODESK")
            EXPECT_EQ(quiet.setups[i].parameters.rfind("/delay=500 ", 0), 0u) << quiet.setups[i].parameters;
        else
            EXPECT_EQ(quiet.setups[i].parameters, screens.setups[i].parameters);
    }
    // Scan Manager asks for a restart in every kind of this CD; quiet leaves it to the caller.
    EXPECT_EQ(quiet.exitCode, 3010) << quiet.text;
    EXPECT_TRUE(quiet.discPrompts.empty()) << "the second disc's setup is reachable: no prompt";
    EXPECT_FALSE(quiet.restartOffered);
}

struct QuietCase {
    const char* name;
    const char* commandLine;
    long long freeMb;
    const char* model;
    int exitCode;
    const char* logSays;
    size_t setups;
    bool setupsOnCd = true; // the second disc's setup reachable
};

void PrintTo(const QuietCase& row, std::ostream* out) {
    *out << row.name;
}

class PlanQuiet : public testing::TestWithParam<QuietCase> {};

TEST_P(PlanQuiet, PrintsTheRunAndItsExitCode) {
    const QuietCase& row = GetParam();
    PlanOptions options = SampleOptions(row.model);
    if (row.setupsOnCd)
        options.cdFolder = SampleCdWithSetups();
    options.commandLine = row.commandLine;
    options.freeMb = row.freeMb;
    const PlanResult plan = MakePlan(options);
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(plan.exitCode, row.exitCode) << plan.text;
    EXPECT_EQ(plan.setups.size(), row.setups) << plan.text;
    EXPECT_NE(plan.text.find(row.logSays), std::string::npos) << plan.text;
    EXPECT_NE(plan.text.find("Exit code " + std::to_string(row.exitCode)), std::string::npos) << plan.text;
    // Plain text for the support desk: every placeholder of the CD's texts replaced.
    for (const std::string& line : plan.log)
        EXPECT_EQ(line.find('%'), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    SampleCd, PlanQuiet,
    testing::Values(
        QuietCase{"Standard", "/quiet", -1, "SP2400", 3010, "Setup DEVICE starts, launch mode 0", 5},
        QuietCase{"SecondDiscMissing", "/quiet", -1, "SP2400", 1603,
                  "not reachable: D:\\Apps\\TextReader\\Setup.exe (Please insert disc 2", 2, false},
        QuietCase{"CustomChoices", "/quiet /type custom /deselect photodesk,textreader /select paperfile", -1,
                  "SP2400", 3010, "Application PHOTODESK deselected", 3},
        QuietCase{"RequiredLineStays", "/quiet /type custom /deselect SCANMANAGER", -1, "SP2400", 3010,
                  "Application SCANMANAGER is required and stays selected", 5},
        QuietCase{"TooLittleSpace", "/quiet", 100, "SP2400", 1603, "not enough space", 0},
        QuietCase{"EqualSpaceIsNotEnough", "/quiet /type compact", 310, "SP2400", 1603, "not enough space",
                  0},
        QuietCase{"UnknownApplication", "/quiet /type custom /select FAXDESK", -1, "SP2400", 87,
                  "unknown application FAXDESK", 0},
        QuietCase{"UnknownModel", "/quiet /model SP9999", -1, "SP2400", 87, "unknown model SP9999", 0},
        QuietCase{"NoScanner", "/quiet", -1, "none", 1603, "No scanner model found", 0},
        QuietCase{"ModelNamed", "/passive /model sp4800", -1, "none", 1641, "Model chosen: SP4800", 6},
        QuietCase{"ForcedRestart", "/quiet /forcerestart", -1, "SP2400", 1641, "Restart: asked of Windows",
                  5},
        QuietCase{"NoRestartInPassiveMode", "/passive /norestart", -1, "SP2400", 3010,
                  "Restart: needed, left to the caller", 5},
        QuietCase{"RestartInPassiveMode", "/passive", -1, "SP2400", 1641, "progress window: ", 5},
        QuietCase{"BadSwitch", "/quiet /bogus", -1, "SP2400", 87, "Bad switches: unknown switch /bogus", 0}),
    [](const testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

// --- the registry file --------------------------------------------------------

TEST(RegistryFile, KeysAndValues) {
    platform::HostPlatform host;
    std::string error;
    ASSERT_TRUE(
        LoadRegistryText("; comment\n"
                         "  # another\n"
                         "\n"
                         "HKEY_LOCAL_MACHINE\\Software\\V\\Scan Pro 2400\\Device INSTALLED=1\r\n"
                         "hkcu\\Software\\A\n"
                         "HKLM\\Software\\B Version=0x10 Path=\"C:\\Program Files (x86)\" Name=plain\n",
                         host, error))
        << error;
    EXPECT_TRUE(host.RegistryKeyExists(RegRoot::LocalMachine, "Software\\V\\Scan Pro 2400\\Device"));
    EXPECT_TRUE(host.RegistryKeyExists(RegRoot::CurrentUser, "Software\\A"));

    const auto dword = [&host](RegRoot root, const char* key, const char* name) {
        platform::Handle handle = nullptr;
        uint32_t value = 0, size = sizeof value, type = 0;
        EXPECT_EQ(host.RegOpen(root, key, &handle), platform::kErrorSuccess);
        EXPECT_EQ(host.RegQuery(handle, name, &type, &value, &size), platform::kErrorSuccess);
        EXPECT_EQ(type, platform::kRegDword);
        host.RegClose(handle);
        return value;
    };
    const auto text = [&host](RegRoot root, const char* key, const char* name) {
        platform::Handle handle = nullptr;
        char value[64] = {};
        uint32_t size = sizeof value, type = 0;
        EXPECT_EQ(host.RegOpen(root, key, &handle), platform::kErrorSuccess);
        EXPECT_EQ(host.RegQuery(handle, name, &type, value, &size), platform::kErrorSuccess);
        EXPECT_EQ(type, platform::kRegSz);
        host.RegClose(handle);
        return std::string(value);
    };
    EXPECT_EQ(dword(RegRoot::LocalMachine, "Software\\V\\Scan Pro 2400\\Device", "INSTALLED"), 1u);
    EXPECT_EQ(dword(RegRoot::LocalMachine, "Software\\B", "VERSION"), 16u);
    EXPECT_EQ(text(RegRoot::LocalMachine, "Software\\B", "Path"), "C:\\Program Files (x86)");
    EXPECT_EQ(text(RegRoot::LocalMachine, "Software\\B", "Name"), "plain");
}

TEST(RegistryFile, LinesItCannotRead) {
    struct Row {
        const char* name;
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"UnknownRoot", "HKCR\\x\n", "line 1: a key begins with"},
        {"NoBackslash", "HKCU\n", "line 1: a key begins with"},
        {"RootAlone", "HKCU\\A\nHKLM\\\\\n", "line 2: a root alone is no key"},
        {"EqualsInTheKey", "HKCU\\A=B\n", "line 1: a key's name holds"},
        {"ValueWithoutName", "HKCU\\A =1\n", "line 1: a value has no name"},
        {"UnclosedQuote", "HKCU\\A N=\"x\n", "line 1: the text of N has no closing quote"},
        {"WordWithoutEquals", "HKCU\\A N=1 loose\n", "line 1: a value is not NAME=VALUE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::HostPlatform host;
        std::string error;
        EXPECT_FALSE(LoadRegistryText(row.text, host, error));
        EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
    }
}

} // namespace
