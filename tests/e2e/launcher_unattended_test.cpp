// End-to-end cases of the unattended installation on the sample CD: /quiet for each kind with no window of
// the launcher ever visible, the setups in list order and then the driver, the exit codes 0 and 3010 and a
// log that names every setup; the failures (a setup on a disc that is not there, too little space, a setup
// that cannot start, bad switches, a second launcher); and /passive, which shows its progress window only.
#include "InstallCase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

namespace e2e {
namespace {

// Five setups of 1.5 s each and the launcher's own start stay well within this.
constexpr Millis kRunLimit{120000};

struct Unattended {
    std::optional<DWORD> exitCode;
    std::set<std::wstring> visibleWindows; // titles of the launcher's visible top-level windows, ever
    std::string log;
};

class UnattendedCase : public InstallCase {
protected:
    std::wstring LogPath() const { return m_cd->Path(L"unattended.log"); }

    // Starts the launcher with these switches (and /log) and watches its windows until it ends.
    Unattended Run(const std::wstring& switches, bool shoot = false) {
        Unattended run;
        ParkPointer();
        m_launcher =
            std::make_unique<JobProcess>(m_cd->Path(kInstallExe), switches + L" /log \"" + LogPath() + L"\"");
        const DWORD launcher = m_launcher->ProcessId();
        bool shot = false;
        PumpUntil(
            kRunLimit,
            [&] {
                for (HWND window : TopLevelWindows(std::vector<DWORD>{launcher})) {
                    run.visibleWindows.insert(WindowTitle(window));
                    if (shoot && !shot) {
                        WaitUntilSettled(window, Millis(500));
                        shot = !SaveStepShot(window, "progress").empty();
                    }
                }
                return m_launcher->HasExited();
            },
            Millis(20));
        run.exitCode = m_launcher->ExitCode();
        if (FILE* file = _wfopen(LogPath().c_str(), L"rb")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                run.log.append(buffer, n);
            std::fclose(file);
        }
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

} // namespace
} // namespace e2e
