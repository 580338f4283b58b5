// End-to-end cases of the unattended installation on the sample CD: /quiet for each kind with no window of
// the launcher ever visible, the setups in list order and then the driver, the exit codes 0 and 3010 and a
// log that names every setup; the failures (a setup on a disc that is not there, too little space, a setup
// that cannot start, bad switches and their slips, a fault of the CD, a second launcher); the setups' own
// exit codes, a setup of launch mode 0 that never sends its end message and one that hangs; /passive, which
// shows its progress window only, and its Cancel; a CD folder too deep for Windows' paths; the log of a run
// ended from outside, the log that cannot go where /log says; and the result record.
#include "InstallCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

namespace e2e {
namespace {

// Five setups of 1.5 s each and the launcher's own start stay well within this.
constexpr Millis kRunLimit{120000};

struct Unattended {
    std::optional<DWORD> exitCode;
    std::set<std::wstring> visibleWindows; // titles of the launcher's visible top-level windows, ever
    std::string log;
};

// The launcher's record of a model's last unattended run, in the 64-bit view on 64-bit Windows.
inline const RegKeyPath kResultRecord{HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vantrel\\Install\\SP2400",
                                      RegView::Bits64};

using Wide = std::vector<std::wstring>;

std::string ReadWholeFile(const std::wstring& path) {
    std::string text;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

class UnattendedCase : public InstallCase {
protected:
    void SetUp() override {
        InstallCase::SetUp();
        recordRemoval_ = std::make_unique<ScopedKeyRemoval>(kResultRecord);
    }

    std::wstring LogPath() const { return m_cd->Path(L"unattended.log"); }

    // Scan Manager installed already and the driver asking for no restart: a standard run starts PhotoDesk,
    // TextReader, PaperFile and the driver, and ends with 0 unless a setup asks for a restart.
    void Baseline() {
        ASSERT_TRUE(CreateKey(ApplicationKey(L"SCANMANAGER")));
        SetEntryField(L"INSTALL", 4, L"0", L"DEVICE");
    }
    // The parameters that an unattended run gives a setup (AP.INI [SILENT]).
    void SetSilent(const std::wstring& name, const std::wstring& parameters) {
        ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"SILENT", name, parameters));
    }

    // What a case does while the launcher runs, with its visible windows; true ends the watch.
    using During = std::function<bool(const std::vector<HWND>& windows)>;

    // Starts the launcher with these switches (and /log, unless `ownLog` is false) and watches its windows
    // until it ends.
    Unattended Run(const std::wstring& switches, bool shoot = false, const During& during = {},
                   bool ownLog = true, const std::wstring& program = {}) {
        Unattended run;
        ParkPointer();
        m_launcher =
            std::make_unique<JobProcess>(program.empty() ? m_cd->Path(kInstallExe) : program,
                                         ownLog ? switches + L" /log \"" + LogPath() + L"\"" : switches);
        const DWORD launcher = m_launcher->ProcessId();
        bool shot = false;
        PumpUntil(
            kRunLimit,
            [&] {
                const std::vector<HWND> windows = TopLevelWindows(std::vector<DWORD>{launcher});
                for (HWND window : windows) {
                    run.visibleWindows.insert(WindowTitle(window));
                    if (shoot && !shot) {
                        WaitUntilSettled(window, Millis(500));
                        shot = !SaveStepShot(window, "progress").empty();
                    }
                }
                return (during && during(windows)) || m_launcher->HasExited();
            },
            Millis(20));
        run.exitCode = m_launcher->ExitCode();
        run.log = ReadWholeFile(LogPath());
        return run;
    }

    // The setups the log says were started, in order: the AP.INI names.
    static std::vector<std::string> StartedSetups(const std::string& log) {
        std::vector<std::string> names;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find("  Setup ");
            const size_t starts = line.find(" starts, launch mode");
            if (at != std::string::npos && starts != std::string::npos)
                names.push_back(line.substr(at + 8, starts - at - 8));
        }
        return names;
    }

    bool Installed(const std::wstring& name) const { return KeyExists(ApplicationKey(name)); }
    bool DriverInstalledValue() const {
        return ReadDwordValue(DeviceKey(m_model), L"INSTALLED").value_or(0) != 0;
    }
    void SetEntryField(const std::wstring& name, size_t field, const std::wstring& value,
                       const std::wstring& section = L"APPLICATION") {
        Texts fields = SplitAtCommas(Ap(section, name));
        ASSERT_GT(fields.size(), field);
        fields[field - 1] = value;
        std::wstring entry;
        for (size_t i = 0; i < fields.size(); ++i)
            entry += (i ? L"," : L"") + fields[i];
        ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", section, name, entry));
    }

    std::unique_ptr<ScopedKeyRemoval> recordRemoval_;
};

struct KindRow {
    const char* name;
    const wchar_t* switches;
    std::vector<std::string> setups; // in the order started
    DWORD exitCode;
    // Before the run: Scan Manager installed (its line is skipped) and the driver's entry asking for no
    // restart, so that no installed entry asks for one.
    bool scanManagerInstalled;
};

class UnattendedKinds : public UnattendedCase, public ::testing::WithParamInterface<KindRow> {};

// SCANMANAGER and the driver ask for a restart once installed: a quiet run leaves it to the caller (3010).
TEST_P(UnattendedKinds, QuietRunInstallsTheKindWithoutAWindow) {
    const KindRow& row = GetParam();
    Use(kFirst);
    if (row.scanManagerInstalled) {
        ASSERT_TRUE(CreateKey(ApplicationKey(L"SCANMANAGER")));
        SetEntryField(L"INSTALL", 4, L"0", L"DEVICE");
    }
    const Unattended run = Run(row.switches);
    ASSERT_TRUE(run.exitCode.has_value()) << "the launcher did not end";
    EXPECT_EQ(*run.exitCode, row.exitCode) << run.log;
    EXPECT_TRUE(run.visibleWindows.empty())
        << "a window of the launcher showed: " << ToUtf8(*run.visibleWindows.begin());
    EXPECT_EQ(StartedSetups(run.log), row.setups) << run.log;
    for (const std::string& setup : row.setups) {
        if (setup != "DEVICE") {
            EXPECT_TRUE(Installed(std::wstring(setup.begin(), setup.end()))) << setup;
        }
    }
    EXPECT_TRUE(DriverInstalledValue()) << "the driver's setup did not run";
    EXPECT_NE(run.log.find("Exit code " + std::to_string(row.exitCode)), std::string::npos) << run.log;
    // PhotoDesk has silent parameters of its own in AP.INI [SILENT].
    EXPECT_NE(run.log.find("Setup.exe\" /delay=500 /key=HKCU\\Software\\VantrelDemo\\PhotoDesk"),
              std::string::npos)
        << run.log;
}

const KindRow kKindRows[] = {
    {"standard", L"/quiet", {"SCANMANAGER", "PHOTODESK", "TEXTREADER", "PAPERFILE", "DEVICE"}, 3010, false},
    {"standard_without_a_restart",
     L"/quiet /type standard",
     {"PHOTODESK", "TEXTREADER", "PAPERFILE", "DEVICE"},
     0,
     true},
    // Scan Manager is required in custom mode: deselecting it keeps it.
    {"custom",
     L"/QUIET /type custom /deselect scanmanager,textreader,paperfile",
     {"SCANMANAGER", "PHOTODESK", "DEVICE"},
     3010,
     false},
    {"compact", L"-quiet /type:compact", {"SCANMANAGER", "PHOTODESK", "DEVICE"}, 3010, false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, UnattendedKinds, ::testing::ValuesIn(kKindRows), RowName<KindRow>);

struct FailureRow {
    const char* name;
    const wchar_t* switches;
    void (*prepare)(UnattendedCase&);
    DWORD exitCode;
    const char* logSays;
    bool anySetup; // whether a setup may have run before the fault
};

class UnattendedFailures : public UnattendedCase, public ::testing::WithParamInterface<FailureRow> {
public:
    void RemoveDiscTwoSetup() { ASSERT_TRUE(m_cd->RemoveFile(L"Apps\\TextReader\\Setup.exe")); }
    void NeedTooMuchSpace() {
        ASSERT_TRUE(
            m_cd->SetIniValue(m_model + L"\\AP.INI", L"APPLICATION", L"PAPERFILE SIZES", L"900000000"));
    }
    void MissingProgram() { SetEntryField(L"PHOTODESK", 5, L"Apps\\Missing\\Setup.exe"); }
    void BreakSpaceText() {
        ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"STANDARD", L"DISKSPACE", L"Free space:"));
    }
};

TEST_P(UnattendedFailures, EndWithTheirCodeAndSayWhy) {
    const FailureRow& row = GetParam();
    Use(kFirst);
    if (row.prepare != nullptr)
        row.prepare(*this);
    const Unattended run = Run(row.switches);
    ASSERT_TRUE(run.exitCode.has_value()) << "the launcher did not end";
    EXPECT_EQ(*run.exitCode, row.exitCode) << run.log;
    EXPECT_TRUE(run.visibleWindows.empty()) << ToUtf8(*run.visibleWindows.begin());
    EXPECT_NE(run.log.find(row.logSays), std::string::npos) << run.log;
    if (!row.anySetup) {
        EXPECT_TRUE(StartedSetups(run.log).empty()) << run.log;
    }
}

const FailureRow kFailureRows[] = {
    {"disc_two_missing", L"/quiet",
     [](UnattendedCase& c) { static_cast<UnattendedFailures&>(c).RemoveDiscTwoSetup(); }, 1603,
     "TextReader\\Setup.exe", true},
    {"not_enough_space", L"/quiet",
     [](UnattendedCase& c) { static_cast<UnattendedFailures&>(c).NeedTooMuchSpace(); }, 1603,
     "not enough space", false},
    {"setup_cannot_start", L"/quiet",
     [](UnattendedCase& c) { static_cast<UnattendedFailures&>(c).MissingProgram(); }, 1603,
     "could not be started", true},
    {"unknown_switch", L"/quiet /reboot", nullptr, 87, "unknown switch /reboot", false},
    {"unknown_model", L"/quiet /model SP9999", nullptr, 87, "unknown model SP9999", false},
    {"unknown_application", L"/quiet /type custom /select FAXDESK", nullptr, 87,
     "unknown application FAXDESK", false},
    {"relative_folder", L"/quiet /dir Vantrel", nullptr, 87, "not a usable destination folder", false},
    // The slips of a command line.
    {"drive_that_is_not_there", L"/quiet /dir Q:\\Vantrel", nullptr, 87,
     "not a usable destination folder: Q:\\Vantrel", false},
    {"language_the_cd_lacks", L"/quiet /language 9999", nullptr, 87, "unknown language 9999", false},
    {"quiet_and_passive", L"/quiet /passive", nullptr, 87, "/quiet and /passive together", false},
    {"model_key_before_the_switches", L"SP2400 /quiet", nullptr, 87, "to name a model, write /model SP2400",
     false},
    // A fault that the screens report with a fixed message.
    {"space_text_without_its_placeholder", L"/quiet",
     [](UnattendedCase& c) { static_cast<UnattendedFailures&>(c).BreakSpaceText(); }, 1603,
     "\"[STANDARD] DiskSpace error\", not shown", false},
};

INSTANTIATE_TEST_SUITE_P(Faults, UnattendedFailures, ::testing::ValuesIn(kFailureRows), RowName<FailureRow>);

TEST_F(UnattendedCase, SecondLauncherWhileOneRunsEndsWith1618) {
    Use(kFirst);
    m_launcher = std::make_unique<JobProcess>(m_cd->Path(kInstallExe), L"");
    ASSERT_NE(WaitForScreen(IDC_MENU_LANGUAGE_ICON), nullptr) << "no main menu";
    std::unique_ptr<JobProcess> interactive = std::move(m_launcher);
    const Unattended run = Run(L"/quiet");
    ASSERT_TRUE(run.exitCode.has_value());
    EXPECT_EQ(*run.exitCode, 1618u) << run.log;
    EXPECT_TRUE(StartedSetups(run.log).empty()) << run.log;
    interactive->KillAll();
}

TEST_F(UnattendedCase, PassiveShowsOnlyItsProgressWindow) {
    Use(kFirst);
    const Unattended run = Run(L"/passive /norestart", true);
    ASSERT_TRUE(run.exitCode.has_value());
    EXPECT_EQ(*run.exitCode, 3010u) << run.log;
    const std::wstring title = WithModelNames(Lang(L"SYSTEM", L"TITLE"));
    EXPECT_EQ(run.visibleWindows, std::set<std::wstring>{title});
    EXPECT_EQ(StartedSetups(run.log).size(), 5u) << run.log;
}

// The setups' own exit codes, a setup of launch mode 0 that never sends its end message, and one that
// hangs. Each setup's parameters are AP.INI [SILENT]'s: what an unattended run gives it.
struct ExitCodeRow {
    const char* name;
    const wchar_t* setup; // the AP.INI key of the setup whose parameters the row sets
    const wchar_t* parameters;
    const wchar_t* switches;
    DWORD exitCode;
    std::vector<std::string> setups; // in the order started
    const char* logSays;
};

const ExitCodeRow kExitCodeRows[] = {
    {"restart_needed",
     L"PAPERFILE",
     L"/delay=200 /key=HKCU\\Software\\VantrelDemo\\PaperFile /installed=1 /exitcode=3010",
     L"/quiet",
     3010,
     {"PHOTODESK", "TEXTREADER", "PAPERFILE", "DEVICE"},
     "Setup PAPERFILE asks for a restart (exit code 3010)"},
    {"restart_started_by_the_setup",
     L"PHOTODESK",
     L"/delay=200 /key=HKCU\\Software\\VantrelDemo\\PhotoDesk /installed=1 /exitcode=1641",
     L"/quiet",
     1641,
     {"PHOTODESK"},
     "has started a restart of Windows itself (exit code 1641): the run stops here"},
    {"another_installation_in_progress",
     L"PHOTODESK",
     L"/delay=200 /exitcode=1618",
     L"/quiet",
     1618,
     {"PHOTODESK"},
     "found another installation in progress (exit code 1618)"},
    {"failed_with_its_key",
     L"PHOTODESK",
     L"/delay=200 /key=HKCU\\Software\\VantrelDemo\\PhotoDesk /installed=1 /exitcode=1603",
     L"/quiet",
     1603,
     {"PHOTODESK"},
     "ended with exit code 1603, and the registry probe says installed"},
    {"failed_without_its_key",
     L"PHOTODESK",
     L"/delay=200 /exitcode=1603",
     L"/quiet",
     1603,
     {"PHOTODESK"},
     "ended with exit code 1603, and the registry probe says not installed"},
    // The run ends, with the next setups run, although TextReader never reports its end.
    {"launch_mode_0_without_its_end_message",
     L"TEXTREADER",
     L"/delay=300 /key=HKCU\\Software\\VantrelDemo\\TextReader /installed=1",
     L"/quiet",
     0,
     {"PHOTODESK", "TEXTREADER", "PAPERFILE", "DEVICE"},
     "Setup TEXTREADER ended with exit code 0 without sending its end message"},
    {"a_setup_that_hangs",
     L"TEXTREADER",
     L"/delay=600000",
     L"/quiet /timeout 0.05",
     1603,
     {"PHOTODESK", "TEXTREADER"},
     "Failed: setup TEXTREADER did not end within 3 seconds, its time limit"},
};

class UnattendedExitCodes : public UnattendedCase, public ::testing::WithParamInterface<ExitCodeRow> {};

TEST_P(UnattendedExitCodes, GiveTheRunsCodeAndTheLogSaysWhy) {
    const ExitCodeRow& row = GetParam();
    Use(kFirst);
    Baseline();
    SetSilent(row.setup, row.parameters);
    const Unattended run = Run(row.switches);
    ASSERT_TRUE(run.exitCode.has_value()) << "the launcher did not end\n" << run.log;
    EXPECT_EQ(*run.exitCode, row.exitCode) << run.log;
    EXPECT_EQ(StartedSetups(run.log), row.setups) << run.log;
    EXPECT_NE(run.log.find(row.logSays), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Exit code " + std::to_string(row.exitCode) + " ("), std::string::npos) << run.log;
    EXPECT_TRUE(run.visibleWindows.empty()) << ToUtf8(*run.visibleWindows.begin());
}

INSTANTIATE_TEST_SUITE_P(Setups, UnattendedExitCodes, ::testing::ValuesIn(kExitCodeRows),
                         RowName<ExitCodeRow>);

// Cancel while the first setup runs: it ends, nothing more starts, and the log says nothing of a setup
// started or ended after it.
TEST_F(UnattendedCase, CancelInThePassiveWindowLogsNothingMoreAsStarted) {
    Use(kFirst);
    Baseline();
    bool pressed = false;
    const Unattended run = Run(L"/passive", false, [&](const std::vector<HWND>& windows) {
        if (!pressed && !windows.empty() &&
            ReadWholeFile(LogPath()).find("Setup PHOTODESK starts") != std::string::npos) {
            HWND cancel = FindWindowExW(windows.front(), nullptr, L"Button", L"Cancel");
            if (cancel != nullptr) {
                SaveStepShot(windows.front(), "passive_before_cancel");
                pressed = PostMessageW(windows.front(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                       reinterpret_cast<LPARAM>(cancel)) != FALSE;
            }
        }
        return false;
    });
    ASSERT_TRUE(pressed) << run.log;
    ASSERT_TRUE(run.exitCode.has_value()) << run.log;
    EXPECT_EQ(*run.exitCode, 1602u) << run.log;
    EXPECT_EQ(StartedSetups(run.log), std::vector<std::string>{"PHOTODESK"}) << run.log;
    const size_t cancelled = run.log.find("Cancelled by the user: nothing more is started");
    ASSERT_NE(cancelled, std::string::npos) << run.log;
    const std::string after = run.log.substr(cancelled);
    EXPECT_EQ(after.find(" starts"), std::string::npos) << after;
    EXPECT_EQ(after.find(" ended"), std::string::npos) << after;
    const std::vector<std::wstring> lines = ReadMultiStringValue(kResultRecord, L"Lines").value_or(Wide());
    EXPECT_EQ(lines, (Wide{L"SCANMANAGER=installed already", L"PHOTODESK=installed", L"TEXTREADER=not run",
                           L"PAPERFILE=not run", L"DEVICE=not run"}));
}

// A deployment tool that ends the launcher at its own limit still finds a log up to that moment: here a
// run with switches but without /quiet, ended while a message box of a fault of the CD waits for an answer,
// before any setup.
TEST_F(UnattendedCase, ALauncherEndedFromOutsideLeavesItsLog) {
    Use(kFirst);
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"STANDARD", L"DISKSPACE", L"Free space:"));
    m_launcher =
        std::make_unique<JobProcess>(m_cd->Path(kInstallExe), L"/model SP2400 /log \"" + LogPath() + L"\"");
    const std::optional<MessageBoxInfo> box = WaitForMessageBox(*m_launcher, kLimit);
    ASSERT_TRUE(box.has_value()) << "no message box";
    EXPECT_EQ(box->text, L"[STANDARD] DiskSpace error");
    m_launcher->KillAll();
    const std::string log = ReadWholeFile(LogPath());
    EXPECT_LT(log.find("Launcher "), log.find('\n')) << "the first line\n" << log;
    EXPECT_NE(log.find("Model chosen: SP2400"), std::string::npos) << log;
    EXPECT_NE(log.find("Line PHOTODESK"), std::string::npos) << log;
    EXPECT_EQ(log.find(" starts"), std::string::npos) << log;
    EXPECT_EQ(log.find("Exit code"), std::string::npos) << log;
}

// A /log that cannot be written: the log goes to the default file in the temporary folder, which says so.
TEST_F(UnattendedCase, ALogThatCannotBeWrittenGoesToTheTemporaryFolder) {
    Use(kFirst);
    Baseline();
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const auto logsThere = [&] {
        std::set<std::wstring> names;
        WIN32_FIND_DATAW found{};
        HANDLE find = FindFirstFileW((std::wstring(temp) + L"Install_*.log").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do
                names.insert(found.cFileName);
            while (FindNextFileW(find, &found));
            FindClose(find);
        }
        return names;
    };
    const std::set<std::wstring> before = logsThere();
    const std::wstring wanted = m_cd->Path(L"no such folder\\scanner.log");
    const Unattended run = Run(L"/quiet /log \"" + wanted + L"\"", false, {}, false);
    ASSERT_TRUE(run.exitCode.has_value());
    EXPECT_EQ(*run.exitCode, 0u);
    std::vector<std::wstring> made;
    for (const std::wstring& name : logsThere())
        if (before.count(name) == 0)
            made.push_back(name);
    ASSERT_EQ(made.size(), 1u) << "one new log in " << ToUtf8(temp);
    const std::wstring path = std::wstring(temp) + made[0];
    const std::string log = ReadWholeFile(path);
    DeleteFileW(path.c_str());
    const std::string note =
        "The log cannot be written to " + ToUtf8(wanted) + "; it is written here instead";
    EXPECT_LT(log.find(note), log.find('\n')) << "the first line\n" << log;
    EXPECT_NE(log.find("Exit code 0 (success)"), std::string::npos) << log;
}

TEST_F(UnattendedCase, TheResultRecordSaysWhatTheRunLeft) {
    Use(kFirst);
    Baseline();
    const Unattended run = Run(L"/quiet /type custom /deselect paperfile");
    ASSERT_TRUE(run.exitCode.has_value());
    ASSERT_EQ(*run.exitCode, 0u) << run.log;
    EXPECT_EQ(ReadDwordValue(kResultRecord, L"ExitCode"), std::optional<DWORD>(0));
    EXPECT_EQ(ReadDwordValue(kResultRecord, L"Installed"), std::optional<DWORD>(1));
    EXPECT_EQ(ReadStringValue(kResultRecord, L"Model"), std::optional<std::wstring>(L"SP2400"));
    EXPECT_EQ(ReadStringValue(kResultRecord, L"Kind"), std::optional<std::wstring>(L"custom"));
    EXPECT_TRUE(ReadStringValue(kResultRecord, L"Version").has_value());
    EXPECT_EQ(ReadMultiStringValue(kResultRecord, L"Lines"),
              std::optional<Wide>({L"SCANMANAGER=installed already", L"PHOTODESK=installed",
                                   L"TEXTREADER=installed", L"PAPERFILE=not selected", L"DEVICE=installed"}));
}

// A CD copied to a folder whose path is 240 characters long: the files of its language folders lie beyond
// MAX_PATH, which the wide file calls take (the screens from there: CdFolderOfAnyName in
// launcher_languages_test.cpp); its setups in their folders too, where the shell starts no program. A clear
// failure, never a silent run that installs nothing.
class UnattendedDeepCd : public UnattendedCase {
protected:
    void SetUp() override {
        UnattendedCase::SetUp();
        if (IsSkipped())
            return;
        deep_ = m_cd->Dir() + L"\\";
        deep_ += std::wstring(240 - deep_.size(), L'd');
        ASSERT_TRUE(CopyTree(Session().cdDir, deep_));
    }

    std::wstring deep_;
};

TEST_F(UnattendedDeepCd, RefusesASetupBeyondMaxPathWithItsOwnLine) {
    Use(kFirst);
    const Unattended run = Run(L"/quiet", false, {}, true, deep_ + L"\\" + kInstallExe);
    ASSERT_TRUE(run.exitCode.has_value());
    EXPECT_EQ(*run.exitCode, 1603u) << run.log;
    EXPECT_EQ(run.log.find("Path too long for Windows (32,766"), std::string::npos) << "its files are read\n"
                                                                                    << run.log;
    EXPECT_NE(
        run.log.find("Path too long for Windows (259 characters at most): " + ToUtf8(deep_) + "\\Apps\\"),
        std::string::npos)
        << run.log;
    EXPECT_TRUE(StartedSetups(run.log).empty()) << run.log;
}

} // namespace
} // namespace e2e
