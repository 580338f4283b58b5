// Unattended runs of the sample CD from the command line to the exit code:
// what the setups' exit codes make of a run, the waits that end without the
// end message or at a time limit, faults of the CD's configuration and paths
// too long, the slips of a command line, Cancel, the log written line by
// line and where it goes when /log cannot be written, and the result record.
#include "UnattendedRunSupport.h"

#include "config/SetupState.h"
#include "platform/RunLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

namespace {

using platform::RegRoot;

// Whether the log has a line holding `text`.
bool Says(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The programs of the sample CD's setups, as the log and the stand-ins name them.
std::string Program(const char* name) {
    static const std::pair<const char*, const char*> kPrograms[] = {
        {"SCANMANAGER", "Apps\\ScanManager\\Setup.exe"},
        {"PHOTODESK", "Apps\\PhotoDesk\\Setup.exe"},
        {"TEXTREADER", "Apps\\TextReader\\Setup.exe"},
        {"PAPERFILE", "Apps\\PaperFile\\Setup.exe"},
        {"DEVICE", "Driver\\Setup.exe"}};
    for (const auto& [key, program] : kPrograms)
        if (std::string(key) == name)
            return std::string("D:\\") + program;
    return name;
}

std::vector<std::string> Programs(const std::vector<const char*>& names) {
    std::vector<std::string> programs;
    for (const char* name : names)
        programs.push_back(Program(name));
    return programs;
}

std::string RegText(const platform::HostPlatform& host, const std::string& key, const char* name) {
    const platform::HostPlatform::RegValue* value = host.RegistryValue(RegRoot::LocalMachine, key, name);
    if (value == nullptr || value->type != platform::kRegSz || value->data.empty())
        return "(none)";
    return std::string(value->data.begin(), value->data.end() - 1);
}

// The record's lines: "NAME=outcome", in the run's order.
std::vector<std::string> RegLines(const platform::HostPlatform& host, const std::string& key) {
    const platform::HostPlatform::RegValue* value = host.RegistryValue(RegRoot::LocalMachine, key, "Lines");
    std::vector<std::string> lines;
    if (value == nullptr || value->type != 7 || value->data.size() < 2 || value->data.back() != 0 ||
        value->data[value->data.size() - 2] != 0)
        return {"(no list of texts)"};
    for (const char* text = reinterpret_cast<const char*>(value->data.data()); *text != '\0';
         text += std::strlen(text) + 1)
        lines.push_back(text);
    return lines;
}

uint32_t RegNumber(const platform::HostPlatform& host, const std::string& key, const char* name) {
    const platform::HostPlatform::RegValue* value = host.RegistryValue(RegRoot::LocalMachine, key, name);
    uint32_t number = 0xDEAD;
    if (value != nullptr && value->type == platform::kRegDword && value->data.size() == 4)
        std::memcpy(&number, value->data.data(), 4);
    return number;
}

// Before each row: the scanner connected, Scan Manager installed already and the driver's entry asking for
// no restart, so that a run of the standard kind starts PhotoDesk, TextReader, PaperFile and the driver and
// ends with 0 when nothing else asks for a restart.
void Baseline(SampleCdRun& cd) {
    cd.ConnectScanner();
    cd.host.SetRegistryKey(RegRoot::CurrentUser, "Software\\VantrelDemo\\ScanManager");
    cd.SetEntryField("DEVICE", "INSTALL", 4, "0");
}

struct ExitRow {
    const char* name;
    void (*prepare)(SampleCdRun&);
    const char* switches;
    int exitCode;
    std::vector<const char*> started;
    const char* logSays;
    int restartRequests;
};

const std::vector<const char*> kAllFour = {"PHOTODESK", "TEXTREADER", "PAPERFILE", "DEVICE"};
const std::vector<const char*> kFirstTwo = {"PHOTODESK", "TEXTREADER"};

const ExitRow kExitRows[] = {
    {"every_setup_ends_with_zero", nullptr, "/quiet", 0, kAllFour, "Restart: none needed", 0},
    {"restart_needed_goes_on",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "PAPERFILE", 6,
                          "/key=HKCU\\Software\\VantrelDemo\\PaperFile /exitcode=3010");
     },
     "/quiet", 3010, kAllFour, "Setup PAPERFILE asks for a restart (exit code 3010)", 0},
    {"restart_needed_with_forcerestart",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "PAPERFILE", 6,
                          "/key=HKCU\\Software\\VantrelDemo\\PaperFile /exitcode=3010");
     },
     "/quiet /forcerestart", 1641, kAllFour, "Restart: asked of Windows", 1},
    {"restart_needed_passive_restarts",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "PAPERFILE", 6,
                          "/key=HKCU\\Software\\VantrelDemo\\PaperFile /exitcode=3010");
     },
     "/passive", 1641, kAllFour, "Restart: asked of Windows", 1},
    {"restart_needed_passive_norestart",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "PAPERFILE", 6,
                          "/key=HKCU\\Software\\VantrelDemo\\PaperFile /exitcode=3010");
     },
     "/passive /norestart", 3010, kAllFour, "Restart: needed, left to the caller", 0},
    // The setup restarts Windows itself: nothing more runs and the launcher asks for no restart of its own.
    {"restart_started_by_a_setup",
     [](SampleCdRun& cd) {
         cd.SetIni("SP2400\\AP.INI", "SILENT", "PHOTODESK",
                   "/key=HKCU\\Software\\VantrelDemo\\PhotoDesk /exitcode=1641");
     },
     "/passive /forcerestart",
     1641,
     {"PHOTODESK"},
     "Setup PHOTODESK has started a restart of Windows itself (exit code 1641): the run stops here",
     0},
    {"another_installation_in_progress",
     [](SampleCdRun& cd) { cd.SetIni("SP2400\\AP.INI", "SILENT", "PHOTODESK", "/exitcode=1618"); },
     "/quiet",
     1618,
     {"PHOTODESK"},
     "found another installation in progress (exit code 1618)",
     0},
    {"failed_although_its_key_is_there",
     [](SampleCdRun& cd) {
         cd.SetIni("SP2400\\AP.INI", "SILENT", "PHOTODESK",
                   "/key=HKCU\\Software\\VantrelDemo\\PhotoDesk /exitcode=1603");
     },
     "/quiet",
     1603,
     {"PHOTODESK"},
     "Failed: setup PHOTODESK ended with exit code 1603, and the registry probe says installed",
     0},
    {"failed_without_its_key",
     [](SampleCdRun& cd) { cd.SetIni("SP2400\\AP.INI", "SILENT", "PHOTODESK", "/exitcode=1603"); },
     "/quiet",
     1603,
     {"PHOTODESK"},
     "Failed: setup PHOTODESK ended with exit code 1603, and the registry probe says not installed",
     0},
    {"zero_without_its_key",
     [](SampleCdRun& cd) { cd.SetIni("SP2400\\AP.INI", "SILENT", "PHOTODESK", "/exitcode=0"); },
     "/quiet",
     1603,
     {"PHOTODESK"},
     "Failed: the registry probe says setup PHOTODESK did not install its software",
     0},
    {"one_declared_a_success",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "PAPERFILE", 6,
                          "/key=HKCU\\Software\\VantrelDemo\\PaperFile /exitcode=1");
         cd.SetIni("SP2400\\AP.INI", "SILENT", "PAPERFILE SUCCESS CODES", "1");
     },
     "/quiet", 0, kAllFour, "Setup PAPERFILE ended with exit code 1", 0},
    {"one_not_declared",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "PAPERFILE", 6,
                          "/key=HKCU\\Software\\VantrelDemo\\PaperFile /exitcode=1");
     },
     "/quiet",
     1603,
     {"PHOTODESK", "TEXTREADER", "PAPERFILE"},
     "ended with exit code 1, and the registry probe says installed",
     0},
    // Launch mode 0 without its end message: once all of its processes have ended, the run goes on.
    {"no_end_message",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "TEXTREADER", 6, "/key=HKCU\\Software\\VantrelDemo\\TextReader");
     },
     "/quiet", 0, kAllFour,
     "Setup TEXTREADER ended with exit code 0 without sending its end message: all of its processes have "
     "ended, "
     "so the run goes on",
     0},
    {"no_end_message_and_a_failure",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "TEXTREADER", 6,
                          "/key=HKCU\\Software\\VantrelDemo\\TextReader /exitcode=1603");
     },
     "/quiet", 1603, kFirstTwo, "ended with exit code 1603 without sending its end message", 0},
    {"a_setup_that_hangs", [](SampleCdRun& cd) { cd.SetEntryField("APPLICATION", "TEXTREADER", 6, "/hang"); },
     "/quiet", 1603, kFirstTwo,
     "Failed: setup TEXTREADER did not end within 60 minutes, its time limit; it is left running", 0},
    {"a_setup_that_hangs_with_timeout",
     [](SampleCdRun& cd) { cd.SetEntryField("APPLICATION", "TEXTREADER", 6, "/hang"); },
     "/quiet /timeout 0.5", 1603, kFirstTwo, "did not end within 30 seconds, its time limit", 0},
    {"a_mode_1_setup_that_hangs",
     [](SampleCdRun& cd) { cd.SetIni("SP2400\\AP.INI", "SILENT", "PHOTODESK", "/hang"); },
     "/quiet /timeout 5",
     1603,
     {"PHOTODESK"},
     "setup PHOTODESK did not end within 5 minutes, its time limit",
     0},
    {"an_entry's_own_limit",
     [](SampleCdRun& cd) {
         cd.SetEntryField("APPLICATION", "TEXTREADER", 6, "/hang");
         cd.SetIni("SP2400\\AP.INI", "SILENT", "TEXTREADER TIMEOUT", "2");
     },
     "/quiet /timeout 5", 1603, kFirstTwo, "setup TEXTREADER did not end within 2 minutes, its time limit",
     0},
    {"an_entry's_unreadable_limit",
     [](SampleCdRun& cd) { cd.SetIni("SP2400\\AP.INI", "SILENT", "TEXTREADER TIMEOUT", "soon"); },
     "/quiet",
     1603,
     {"PHOTODESK"},
     "AP.INI [SILENT] TEXTREADER TIMEOUT is not a time limit in minutes: soon",
     0},
    // A line whose setup cannot run for a fault of its entry is not installed: the run fails.
    {"an_entry_without_a_launch_mode",
     [](SampleCdRun& cd) {
         cd.SetIni("SP2400\\AP.INI", "APPLICATION", "PAPERFILE", "1,%4\\Software\\VantrelDemo\\PaperFile");
     },
     "/quiet", 1603, kFirstTwo,
     "Failed: the registry probe says setup PAPERFILE did not install its software", 0},
    {"an_unknown_launch_mode", [](SampleCdRun& cd) { cd.SetEntryField("APPLICATION", "PAPERFILE", 3, "7"); },
     "/quiet", 1603, kFirstTwo,
     "Failed: the registry probe says setup PAPERFILE did not install its software", 0},
};

void PrintTo(const ExitRow& row, std::ostream* out) {
    *out << row.name;
}

std::string RowName(const char* name) {
    std::string text = name;
    text.erase(std::remove(text.begin(), text.end(), '\''), text.end());
    return text;
}

class SetupExitCodes : public testing::TestWithParam<ExitRow> {};

TEST_P(SetupExitCodes, GiveTheRunsExitCode) {
    const ExitRow& row = GetParam();
    SampleCdRun cd;
    Baseline(cd);
    if (row.prepare != nullptr)
        row.prepare(cd);
    EXPECT_EQ(cd.Run(row.switches), row.exitCode) << Joined(cd.LogLines());
    EXPECT_EQ(cd.setups.started, Programs(row.started));
    EXPECT_TRUE(Says(cd.LogLines(), row.logSays)) << Joined(cd.LogLines());
    EXPECT_TRUE(Says(cd.LogLines(), "Exit code " + std::to_string(row.exitCode) + " ("));
    EXPECT_EQ(cd.host.restartRequests, row.restartRequests);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupExitCodes, testing::ValuesIn(kExitRows),
                         [](const testing::TestParamInfo<ExitRow>& info) {
                             return RowName(info.param.name);
                         });

TEST(UnattendedTimeLimits, EachSetupGetsTheSwitchsOrItsEntrysOwn) {
    SampleCdRun cd;
    Baseline(cd);
    cd.SetIni("SP2400\\AP.INI", "SILENT", "DEVICE TIMEOUT", "120");
    ASSERT_EQ(cd.Run("/quiet /timeout 0.25"), 0) << Joined(cd.LogLines());
    EXPECT_EQ(cd.setups.limits, (std::vector<unsigned long>{15000, 15000, 15000, 7200000}));
}

struct FaultRow {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* value;
    const char* message; // the fixed message that the screens would show
};

// Each of these the screens report with a fixed message; unattended, the run fails before any setup starts.
const FaultRow kFaultRows[] = {
    {"disk_space_text", "SP2400\\ENGLISH\\Language.ini", "STANDARD", "DISKSPACE", "Free space",
     "[STANDARD] DiskSpace error"},
    {"needed_text", "SP2400\\ENGLISH\\Language.ini", "STANDARD", "NEEDED", "Needed",
     "[STANDARD] Needed error"},
    {"folder_text", "SP2400\\ENGLISH\\Language.ini", "STANDARD", "FOLDER", "Destination",
     "[STANDARD] Folder error"},
    {"disc_prompt", "SP2400\\ENGLISH\\Language.ini", "SOFTWARE", "CHANGCD", "Insert the next disc",
     "[SOFTWARE] ChangCD error"},
    {"text_of_a_listed_application", "SP2400\\ENGLISH\\Language.ini", "STANDARD", "OPTION",
     "PhotoDesk,FaxDesk", "[STANDARD]FAXDESK not found in Language.ini"},
    {"entry_of_a_listed_application", "SP2400\\AP.INI", "APPLICATION", "PHOTODESK", "",
     "[APPLICATION]PHOTODESK not found in ap.ini"},
};

class ConfigurationFaults : public testing::TestWithParam<FaultRow> {};

TEST_P(ConfigurationFaults, FailTheRunWith1603) {
    const FaultRow& row = GetParam();
    SampleCdRun cd;
    Baseline(cd);
    cd.SetIni(row.file, row.section, row.key, row.value);
    EXPECT_EQ(cd.Run("/quiet"), 1603) << Joined(cd.LogLines());
    EXPECT_TRUE(cd.setups.started.empty()) << Joined(cd.LogLines());
    EXPECT_TRUE(Says(cd.LogLines(), std::string("\"") + row.message + "\", not shown"))
        << Joined(cd.LogLines());
}

INSTANTIATE_TEST_SUITE_P(Rows, ConfigurationFaults, testing::ValuesIn(kFaultRows),
                         [](const testing::TestParamInfo<FaultRow>& info) { return info.param.name; });

struct SlipRow {
    const char* name;
    const char* commandLine;
    int exitCode;
    const char* logSays;
};

const SlipRow kSlipRows[] = {
    {"model_key_before_the_switches", "SP2400 /quiet", 87,
     "Bad switches: not a switch: SP2400; to name a model, write /model SP2400"},
    {"quiet_and_passive", "/quiet /passive", 87, "Bad switches: /quiet and /passive together"},
    {"language_the_cd_lacks", "/quiet /language 9999", 87,
     "Bad switches: unknown language 9999: AP.INI [LANGUAGE] of model SP2400 has no such code"},
    {"drive_that_is_not_there", "/quiet /dir Q:\\Scan", 87,
     "Bad switches: not a usable destination folder: Q:\\Scan"},
    {"share_that_is_not_there", "/quiet /dir \\\\nas\\apps\\Scan", 87, "not a usable destination folder"},
    {"share_root_that_is_not_there", "/quiet /dir \\\\nas\\apps", 87, "not a usable destination folder"},
    {"folder_that_is_a_file", "/quiet /dir D:\\Model.ini\\Scan", 87, "not a usable destination folder"},
    {"file_as_the_folder", "/quiet /dir D:\\Model.ini", 87, "not a usable destination folder"},
    {"new_folder_on_a_drive_that_is_there", "/quiet /dir C:\\Scanner\\Software", 0,
     "destination folder C:\\Scanner\\Software"},
    {"language_the_cd_has", "/quiet /language 1031", 0, "language 1031"},
};

class Slips : public testing::TestWithParam<SlipRow> {};

TEST_P(Slips, EndWithTheirCode) {
    const SlipRow& row = GetParam();
    SampleCdRun cd;
    Baseline(cd);
    EXPECT_EQ(cd.Run(row.commandLine), row.exitCode) << Joined(cd.LogLines());
    EXPECT_TRUE(Says(cd.LogLines(), row.logSays)) << Joined(cd.LogLines());
    EXPECT_EQ(cd.setups.started.empty(), row.exitCode != 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, Slips, testing::ValuesIn(kSlipRows),
                         [](const testing::TestParamInfo<SlipRow>& info) { return info.param.name; });

TEST(UnattendedCancel, NothingIsLoggedAsStartedOrEndedAfterIt) {
    SampleCdRun cd;
    Baseline(cd);
    cd.setups.cancelled = [&] { return cd.setups.started.size() == 1; };
    EXPECT_EQ(cd.Run("/passive"), 1602);
    EXPECT_EQ(cd.setups.started, Programs({"PHOTODESK"}));
    const std::vector<std::string> lines = cd.LogLines();
    const auto cancel =
        std::find(lines.begin(), lines.end(), "Cancelled by the user: nothing more is started");
    ASSERT_NE(cancel, lines.end()) << Joined(lines);
    for (auto line = cancel; line != lines.end(); ++line) {
        EXPECT_EQ(line->find("starts"), std::string::npos) << *line;
        EXPECT_EQ(line->find("ended"), std::string::npos) << *line;
        EXPECT_EQ(line->find("Registry probe"), std::string::npos) << *line;
    }
    EXPECT_EQ(RegLines(cd.host, kResultKey),
              (std::vector<std::string>{"SCANMANAGER=installed already", "PHOTODESK=installed",
                                        "TEXTREADER=not run", "PAPERFILE=not run", "DEVICE=not run"}));
}

// Each line is in the file as soon as it is logged: here, before the first setup is started (the screens'
// run writes its log only then).
TEST(UnattendedLog, IsWrittenLineByLine) {
    SampleCdRun cd;
    Baseline(cd);
    std::vector<std::string> before;
    cd.setups.onProgress = [&] {
        if (before.empty())
            before = cd.LogLines();
    };
    ASSERT_EQ(cd.Run("/passive /log E:\\Logs\\scan.log"), 0);
    ASSERT_FALSE(before.empty()) << "nothing was written before the first setup was due";
    EXPECT_EQ(before.front().rfind("Launcher D:\\Install.exe, version ", 0), 0u) << before.front();
    EXPECT_EQ(before.back().rfind("Installation (STANDARD): ", 0), 0u) << before.back();
    EXPECT_EQ(runlog::Path(), "E:\\Logs\\scan.log");
}

TEST(UnattendedLog, ThatCannotBeWrittenWhereAskedGoesToTheTempFolder) {
    SampleCdRun cd;
    Baseline(cd);
    cd.host.unwritableFolder = "E:\\ReadOnly\\";
    ASSERT_EQ(cd.Run("/quiet /log E:\\ReadOnly\\scan.log"), 0);
    EXPECT_EQ(runlog::Path(), "C:\\Windows\\Temp\\Install_2026-01-02_030405.log");
    const std::vector<std::string> lines = cd.LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "The log cannot be written to E:\\ReadOnly\\scan.log; it is written here instead");
    EXPECT_EQ(lines[1].rfind("Launcher D:\\Install.exe", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back(), "Exit code 0 (success)");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lines[0]), 1) << "said once, at the start";
}

TEST(UnattendedDeviceKey, ItsCreationIsLoggedAlsoAfterAFailure) {
    SampleCdRun cd;
    cd.SetIni("SP2400\\AP.INI", "SILENT", "PHOTODESK", "/exitcode=1603");
    EXPECT_EQ(cd.Run("/quiet /model SP2400"), 1603);
    EXPECT_TRUE(Says(cd.LogLines(),
                     "Device key created: HKEY_LOCAL_MACHINE\\Software\\Vantrel\\ScanPro 2400\\Device"))
        << Joined(cd.LogLines());
    EXPECT_TRUE(cd.host.RegistryKeyExists(RegRoot::LocalMachine, kDeviceKey));
}

TEST(UnattendedResultRecord, HoldsTheModelKindLinesVersionAndExitCode) {
    SampleCdRun cd;
    cd.ConnectScanner();
    ASSERT_EQ(cd.Run("/quiet"), 3010);
    const std::string key = kResultKey;
    EXPECT_EQ(RegText(cd.host, key, "Model"), "SP2400");
    EXPECT_EQ(RegText(cd.host, key, "Kind"), "standard");
    EXPECT_EQ(RegText(cd.host, key, "Version"), "1.0.0.0");
    EXPECT_EQ(RegText(cd.host, key, "Time"), "2026-01-02 03:04:05.006");
    EXPECT_EQ(RegNumber(cd.host, key, "ExitCode"), 3010u);
    EXPECT_EQ(RegText(cd.host, key, "Result"), "installed, restart needed");
    EXPECT_EQ(RegNumber(cd.host, key, "Installed"), 1u);
    EXPECT_EQ(RegLines(cd.host, key),
              (std::vector<std::string>{"SCANMANAGER=installed", "PHOTODESK=installed",
                                        "TEXTREADER=installed", "PAPERFILE=installed", "DEVICE=installed"}));
    // In the native view, where a detection rule finds it on any Windows.
    EXPECT_EQ(cd.host.nativeViewKeys, std::vector<std::string>{"HKLM\\SOFTWARE\\VANTREL\\INSTALL\\SP2400"})
        << "as the host names its keys";
}

TEST(UnattendedResultRecord, ANewRunReplacesTheLinesOfTheLast) {
    SampleCdRun cd;
    cd.ConnectScanner();
    ASSERT_EQ(cd.Run("/quiet /type custom /deselect photodesk,textreader,paperfile"), 3010);
    EXPECT_EQ(
        RegLines(cd.host, kResultKey),
        (std::vector<std::string>{"SCANMANAGER=installed", "PHOTODESK=not selected",
                                  "TEXTREADER=not selected", "PAPERFILE=not selected", "DEVICE=installed"}));
    EXPECT_EQ(RegNumber(cd.host, kResultKey, "Installed"), 1u) << "what was not selected takes nothing away";
    runlog::Reset();
    cd.SetIni("SP2400\\AP.INI", "SILENT", "PHOTODESK", "/exitcode=1603");
    ASSERT_EQ(cd.Run("/quiet /type compact"), 1603);
    EXPECT_EQ(RegLines(cd.host, kResultKey),
              (std::vector<std::string>{"SCANMANAGER=installed already", "PHOTODESK=failed",
                                        "DEVICE=installed already"}));
    EXPECT_EQ(RegText(cd.host, kResultKey, "Kind"), "compact");
    EXPECT_EQ(RegNumber(cd.host, kResultKey, "ExitCode"), 1603u);
    EXPECT_EQ(RegNumber(cd.host, kResultKey, "Installed"), 0u);
}

TEST(UnattendedResultRecord, NoneBeforeAModelIsChosen) {
    SampleCdRun cd;
    EXPECT_EQ(cd.Run("/quiet /reboot"), 87);
    EXPECT_FALSE(cd.host.RegistryKeyExists(RegRoot::LocalMachine, kResultKey));
    EXPECT_TRUE(Says(cd.LogLines(), "No result record: no model was chosen"));
}

TEST(UnattendedResultRecord, ThatCannotBeWrittenChangesNoExitCode) {
    SampleCdRun cd;
    Baseline(cd);
    cd.host.DenyKeyCreation(RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\Install");
    EXPECT_EQ(cd.Run("/quiet"), 0);
    EXPECT_TRUE(Says(cd.LogLines(),
                     "The result record cannot be written to "
                     "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Install\\SP2400 (Windows error 5)"))
        << Joined(cd.LogLines());
}

// A CD copied into a folder whose path is 232 characters long ("D:\" and 229 more): the files of its language
// folders lie beyond MAX_PATH, which the wide file calls take. Deliberate: it installs as any other.
TEST(CdBeyondMaxPath, InstallsUnattended) {
    SampleCdRun cd(std::string(229, 'x'));
    Baseline(cd);
    EXPECT_EQ(cd.Run("/quiet"), 0) << Joined(cd.LogLines());
    EXPECT_EQ(cd.setups.started.size(), 4u);
    EXPECT_FALSE(Says(cd.LogLines(), "Path too long")) << Joined(cd.LogLines());
}

// A CD in a folder so deep that Language.ini of the language folder would lie beyond what even the wide
// calls take: "D:\", the folder and "\SP2400\ENGLISH\Language.ini" make 32,767 characters.
constexpr size_t kTooDeep = 32767 - 3 - 28;

class DeepCd : public testing::Test {
protected:
    DeepCd() : cd(std::string(kTooDeep, 'x')) { cd.ConnectScanner(); }
    SampleCdRun cd;
};

TEST_F(DeepCd, FailsAnUnattendedRunWithItsOwnLine) {
    EXPECT_EQ(cd.Run("/quiet"), 1603);
    EXPECT_TRUE(cd.setups.started.empty());
    // The log's lines end at 2 KB: the line names the start of the path.
    EXPECT_TRUE(
        Says(cd.LogLines(), "Path too long for Windows (32,766 characters at most): " + cd.cd.substr(0, 200)))
        << Joined(cd.LogLines()).substr(0, 3000);
    EXPECT_FALSE(Says(cd.LogLines(), "DiskSpace error")) << "no fault that follows from the first";
}

// Deliberate: the screens stop with their message, instead of reading on without the CD's files.
TEST_F(DeepCd, StopsTheScreensWithAMessage) {
    EXPECT_EQ(cd.Run(""), 0);
    ASSERT_EQ(cd.host.messageBoxes.size(), 1u);
    const std::string& text = cd.host.messageBoxes[0].text;
    EXPECT_EQ(text.rfind("Folder path too long:\n", 0), 0u) << text.substr(0, 200);
    EXPECT_EQ(PathInMessage(text), cd.cd + "SP2400\\ENGLISH\\");
    EXPECT_TRUE(LinesWithin(text, 64)) << "the box fits the screen";
    EXPECT_EQ(cd.host.messageBoxes[0].caption, "Error");
}

// One character less, and an unattended run reads everything it needs (only the screens' pictures need the
// room of the longest picture name); the first setup to start, which the shell would start only from a path
// shorter than MAX_PATH, is refused with its own line, and the run fails.
TEST(ShallowerCd, ReadsItsFilesAndRefusesTheSetup) {
    SampleCdRun cd(std::string(kTooDeep - 1, 'x'));
    Baseline(cd);
    EXPECT_EQ(cd.Run("/quiet"), 1603);
    EXPECT_FALSE(Says(cd.LogLines(), "Path too long for Windows (32,766")) << "its files are read";
    EXPECT_TRUE(Says(cd.LogLines(), "Line PHOTODESK \"PhotoDesk\": selected, 180 MB"));
    EXPECT_TRUE(Says(cd.LogLines(), "Path too long for Windows (259 characters at most): D:\\xxx"));
    EXPECT_TRUE(cd.setups.started.empty());
}

} // namespace

namespace {

// The README's example logs are the logs of these runs of the sample CD: each block that follows a line
// "<!-- the log of: NAME -->" holds, line for line and but for the time stamps, what the run of that name
// writes, and every such block has its run here.
struct ReadmeRun {
    const char* name;
    void (*prepare)(SampleCdRun&);
    const char* commandLine;
};

const ReadmeRun kReadmeRuns[] = {
    {"a quiet run", nullptr, "/quiet /model SP2400 /log C:\\Logs\\scanner.log"},
    {"a run that fails",
     [](SampleCdRun& cd) {
         cd.ConnectScanner();
         cd.SetEntryField("APPLICATION", "TEXTREADER", 6,
                          "/key=HKCU\\Software\\VantrelDemo\\TextReader /installed=1");
         cd.SetEntryField("APPLICATION", "PAPERFILE", 6, "/hang");
     },
     "/passive /type custom /deselect photodesk /timeout 30"},
};

std::map<std::string, std::vector<std::string>> ReadmeLogs() {
    std::ifstream in(LAUNCHER_README, std::ios::binary);
    std::map<std::string, std::vector<std::string>> logs;
    const std::string marker = "<!-- the log of: ";
    std::string name;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(marker, 0) == 0) {
            name = line.substr(marker.size(), line.size() - marker.size() - 4);
            logs[name];
        } else if (!name.empty() && line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            if (!inBlock)
                name.clear();
        } else if (inBlock) {
            logs[name].push_back(line);
        }
    }
    return logs;
}

TEST(ReadmeLogs, AreTheLogsOfTheirRuns) {
    std::map<std::string, std::vector<std::string>> logs = ReadmeLogs();
    for (const ReadmeRun& run : kReadmeRuns) {
        SCOPED_TRACE(run.name);
        SampleCdRun cd;
        if (run.prepare != nullptr)
            run.prepare(cd);
        cd.Run(run.commandLine);
        const auto found = logs.find(run.name);
        if (found == logs.end()) {
            ADD_FAILURE() << "the README has no log of " << run.name << ":\n" << cd.Log();
            continue;
        }
        std::vector<std::string> shown;
        for (const std::string& line : found->second) {
            // "2026-01-02 03:04:05.006  ": a time stamp of the launcher's own form.
            EXPECT_TRUE(line.size() > 25 && line[4] == '-' && line[10] == ' ' && line[19] == '.' &&
                        line.compare(23, 2, "  ") == 0)
                << line;
            shown.push_back(line.size() > 25 ? line.substr(25) : line);
        }
        EXPECT_EQ(Joined(shown), Joined(cd.LogLines()));
        logs.erase(found);
    }
    for (const auto& [name, lines] : logs)
        ADD_FAILURE() << "the README shows a log of \"" << name << "\", which no run here writes";
}

} // namespace
