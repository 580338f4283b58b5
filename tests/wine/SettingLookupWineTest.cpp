// The registry probe against the real registry, both roots and all modes,
// and the Program Files folder, the Windows drive and the install path as
// Windows gives them.
#include "WineSupport.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

namespace {

// A key of its own per test run under Software\LauncherTests, removed with
// everything below it at the end.
class RegistryArea {
public:
    explicit RegistryArea(HKEY root) : root_(root) {
        // The process ID keeps test processes running side by side apart, and the tick count
        // separates the areas made within one process over time.
        path_ = "Software\\LauncherTests\\Probe-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(GetTickCount());
    }
    ~RegistryArea() {
        // The order runs from the inside out, because RegDeleteKeyA fails on a key that still has
        // subkeys.
        RegDeleteTreeA(root_, path_.c_str());
        RegDeleteKeyA(root_, path_.c_str());
        RegDeleteKeyA(root_, "Software\\LauncherTests"); // only when nothing else is left in it
    }
    // A copy would hold the same path, and its destructor would remove the keys while the other
    // object still uses them.
    RegistryArea(const RegistryArea&) = delete;
    RegistryArea& operator=(const RegistryArea&) = delete;

    std::string Subkey(const std::string& name) const { return path_ + "\\" + name; }
    // Opens for reading and never creates, so the check can't itself produce the key it looks for.
    // Any failure to open counts as missing.
    bool Exists(const std::string& name) const {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root_, Subkey(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    // Missing parent keys are created along the way. A failed assertion leaves only this helper,
    // not the test that called it.
    void Create(const std::string& name) const {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExA(root_, Subkey(name).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void SetDword(const std::string& name, const char* value, DWORD data) const {
        ASSERT_EQ(RegSetKeyValueA(root_, Subkey(name).c_str(), value, REG_DWORD, &data, sizeof data),
                  ERROR_SUCCESS);
    }

private:
    HKEY root_;
    std::string path_;
};

// None means that the INSTALLED value isn't written at all, which is a different case from a
// stored 0.
enum class Installed { None, Zero, One };

struct ProbeCase {
    const char* name;
    bool keyExists;
    Installed installed;
    InstalledTest requireInstalled;
    ProbeMode mode;
    long expected;
    bool keyExistsAfter;
};

struct Root {
    const char* name;
    HKEY key;
    const char* placeholder;
};

class ProbeInstallKeyOnWindows : public testing::TestWithParam<std::tuple<Root, ProbeCase>> {};

TEST_P(ProbeInstallKeyOnWindows, AnswersFromTheRealRegistry) {
    const Root& root = std::get<0>(GetParam());
    const ProbeCase& row = std::get<1>(GetParam());
    FreshAppState state;
    RegistryArea area(root.key);
    if (row.keyExists)
        area.Create("Tool");
    if (row.installed != Installed::None)
        area.SetDword("Tool", "INSTALLED", row.installed == Installed::One ? 1 : 0);

    // The entry as AP.INI writes it, expanded the way the program does.
    std::string entry =
        std::string("1,") + root.placeholder + "\\" + area.Subkey("Tool") + ",0,0,Setup.exe,/q";
    // This call must come first, because it rewrites entry in place and the probe then gets the
    // expanded form. For the current user, "1,%4\..." turns into "&1,HKEY_CURRENT_USER\...". The
    // returned text is the fifth field.
    EXPECT_EQ(theApp.ExpandInstallEntry(entry), "Setup.exe");
    EXPECT_EQ(theApp.ProbeInstallKey(entry, row.requireInstalled, row.mode), row.expected);
    EXPECT_EQ(area.Exists("Tool"), row.keyExistsAfter);
}

// The placeholders stand for the root's name inside an entry. The local machine rows need an
// account that may write below HKEY_LOCAL_MACHINE\Software.
const Root kRoots[] = {{"CurrentUser", HKEY_CURRENT_USER, "%4"}, {"LocalMachine", HKEY_LOCAL_MACHINE, "%5"}};

const ProbeCase kProbeCases[] = {
    {"Mode0Present", true, Installed::None, kKeyOnly, kProbeExists, ERROR_SUCCESS, true},
    {"Mode0Missing", false, Installed::None, kKeyOnly, kProbeExists, ERROR_FILE_NOT_FOUND, false},
    {"Mode0InstalledAskedButAbsent", true, Installed::None, kAskInstalled, kProbeExists,
     ERROR_BAD_ENVIRONMENT, true},
    {"Mode0InstalledZero", true, Installed::Zero, kAskInstalled, kProbeExists, ERROR_BAD_ENVIRONMENT, true},
    {"Mode0InstalledOne", true, Installed::One, kAskInstalled, kProbeExists, ERROR_SUCCESS, true},
    {"Mode1CreatesTheMissingKey", false, Installed::None, kKeyOnly, kProbeCreate, ERROR_SUCCESS, true},
    {"Mode1Present", true, Installed::None, kKeyOnly, kProbeCreate, ERROR_SUCCESS, true},
    {"Mode2ReadsInstalledUnasked", true, Installed::None, kKeyOnly, kProbeInstalled, ERROR_BAD_ENVIRONMENT,
     true},
    {"Mode2Installed", true, Installed::One, kKeyOnly, kProbeInstalled, ERROR_SUCCESS, true},
    {"Mode2Missing", false, Installed::None, kKeyOnly, kProbeInstalled, ERROR_FILE_NOT_FOUND, false},
    {"Mode3Present", true, Installed::None, kKeyOnly, kProbeLeaveAlone, ERROR_SUCCESS, true},
    {"Mode3MissingIsNotCreated", false, Installed::None, kKeyOnly, kProbeLeaveAlone, ERROR_FILE_NOT_FOUND,
     false},
};

INSTANTIATE_TEST_SUITE_P(Modes, ProbeInstallKeyOnWindows,
                         testing::Combine(testing::ValuesIn(kRoots), testing::ValuesIn(kProbeCases)),
                         [](const testing::TestParamInfo<std::tuple<Root, ProbeCase>>& row) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, so the root goes in front, as in
                             // CurrentUser_Mode0Present.
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    std::get<1>(row.param).name;
                         });

TEST(ProbeInstallKeyOnWindowsSequence, ModeOneCreatesWhatModeZeroThenFinds) {
    FreshAppState state;
    RegistryArea area(HKEY_LOCAL_MACHINE);
    const std::string entry =
        "&1,HKEY_LOCAL_MACHINE\\" + area.Subkey("Device") + ",@0,#1,Driver\\Setup.exe,/q";
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kKeyOnly, kProbeExists), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kKeyOnly, kProbeCreate), ERROR_SUCCESS);
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kKeyOnly, kProbeExists), ERROR_SUCCESS);
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kAskInstalled, kProbeExists), ERROR_BAD_ENVIRONMENT);
}

// Returns an empty string when the value is missing, isn't a string or doesn't fit into MAX_PATH
// characters, so callers can't tell these cases from an empty value.
std::string RegistryText(HKEY root, const char* subkey, const char* value) {
    char text[MAX_PATH] = {};
    DWORD size = sizeof text;
    if (RegGetValueA(root, subkey, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::string();
    return text;
}

TEST(ProgramFilesFolderOnWindows, IsTheRegistrysFolder) {
    FreshAppState state;
    const std::string expected =
        RegistryText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    // Without this check, a failed registry read would leave an empty text as the expected folder.
    ASSERT_NE(expected, "");
    EXPECT_EQ(theApp.ProgramFilesFolder("X:"), expected);
    // And what the shell calls the Program Files folder.
    char shell[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, shell, CSIDL_PROGRAM_FILES, FALSE));
    // Windows paths ignore case, and the shell may spell the folder differently from the registry.
    EXPECT_EQ(_stricmp(theApp.ProgramFilesFolder("X:").c_str(), shell), 0) << shell;
}

TEST(PlaceholdersOnWindows, WindowsDriveProgramFilesAndInstallPath) {
    FreshAppState state;
    char windows[MAX_PATH] = {};
    char system[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string programFiles =
        RegistryText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");

    std::string entry = "1,%4\\Software\\Example,0,1,Tools\\setup.exe,/dir=%2\\Example";
    EXPECT_EQ(theApp.ExpandInstallEntry(entry), "Tools\\setup.exe");
    // The expansion marks the first, third and fourth fields with &, @ and #, so "1", "0" and "1"
    // become "&1", "@0" and "#1". Placeholders are replaced in the key field and in the arguments
    // alike.
    EXPECT_EQ(entry, "&1,HKEY_CURRENT_USER\\Software\\Example,@0,#1,Tools\\setup.exe,/dir=" + programFiles +
                         "\\Example");

    entry = "1,%4\\K,0,0,a.exe,%6\\Temp %1";
    theApp.ExpandInstallEntry(entry);
    // %6 becomes the first two characters of the Windows folder, such as "C:" from "C:\Windows".
    // %1 stays as it is in an entry, although the install path below does replace it.
    EXPECT_EQ(entry, "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe," + std::string(windows, 2) + "\\Temp %1");

    // In the install path, %1 gives the drive of the system folder, again its first two
    // characters.
    theSetup.theModelIni.Get("INSTALL", "PATH") = "%1\\Vantrel";
    theApp.ExpandInstallPath();
    EXPECT_EQ(theSetup.m_strInstallPath, std::string(system, 2) + "\\Vantrel");
    // The same setting is overwritten and expanded again, so the second call has to replace the
    // earlier result rather than keep it.
    theSetup.theModelIni.Get("INSTALL", "PATH") = "%2\\Vantrel";
    theApp.ExpandInstallPath();
    EXPECT_EQ(theSetup.m_strInstallPath, programFiles + "\\Vantrel");
}

} // namespace
