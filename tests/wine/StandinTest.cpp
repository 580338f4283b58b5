// The stand-ins that the end-to-end tests put in place of the Driver Package
// Installer and of setups: the exit code and record files of the installer
// stand-in, and the registry key, value and end message of the setup one.
#include "WineSupport.h"
#include "resources/resource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The stand-ins are built beside the tests: tools\standins of the build tree.
std::string Standin(const char* name) {
    // The parts are joined as they are, so BuildFolder() has to end in a backslash.
    return BuildFolder() + "tools\\standins\\" + name;
}

// The tests here share this one folder, and nothing empties it. A failed CreateDirectoryA is
// ignored because the folder is usually there from an earlier call; each test therefore deletes
// the files it is about to check.
std::string TempFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "launcher-standin-test\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Starts a program and waits for its end; returns its exit code.
DWORD RunProgram(const std::string& program, const std::string& arguments) {
    // The program path is quoted so that a space in it does not split it. The arguments go in
    // verbatim, so callers put their own quotes round those with spaces.
    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "cannot start " << program;
        return 0xFFFFFFFF;
    }
    // After 30 seconds the program counts as hung. TerminateProcess only starts the ending, hence
    // the second wait: without it GetExitCodeProcess could still report a running process.
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << program << " did not end";
        TerminateProcess(process.hProcess, 0xFFFFFFFF);
        WaitForSingleObject(process.hProcess, 5000);
    }
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// A file that cannot be opened gives an empty string, so a search for the expected text fails the
// test without a check of its own.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

struct InstallerCase {
    const char* name;
    const char* copyAs;
    const char* exitCodeFile; // nullptr: no file
    const char* arguments;
    DWORD exitCode;
};

class InstallerStandin : public testing::TestWithParam<InstallerCase> {};

TEST_P(InstallerStandin, EndsWithTheCodeItIsToldAndRecordsItsRun) {
    const InstallerCase& c = GetParam();
    const std::string folder = TempFolder();
    const std::string program = folder + c.copyAs + ".exe";
    const std::string base = folder + c.copyAs;
    ASSERT_TRUE(CopyFileA(Standin("dpinst_standin.exe").c_str(), program.c_str(), FALSE));
    // Several rows use the same copyAs, so an old .exitcode would decide the result of a row
    // without one, and an old .ran would pass for the record of this run.
    DeleteFileA((base + ".ran").c_str());
    DeleteFileA((base + ".exitcode").c_str());
    if (c.exitCodeFile != nullptr)
        WriteFile(base + ".exitcode", c.exitCodeFile);

    EXPECT_EQ(RunProgram(program, c.arguments), c.exitCode);
    EXPECT_NE(ReadFile(base + ".ran").find(c.copyAs), std::string::npos);
}

// The rows cover hexadecimal with a line end, decimal (1073741825 is 0x40000001) and text that is
// no number, which counts as 0. In the last row the file says 5 and the argument 7, and 7 is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Wine, InstallerStandin,
    testing::Values(InstallerCase{"NoFileSucceeds", "dpinst", nullptr, "", 0},
                    InstallerCase{"FailureCode", "dpinst64", "0x80000000\r\n", "", 0x80000000},
                    InstallerCase{"DecimalCode", "dpinst", "1073741825", "", 0x40000001},
                    InstallerCase{"UnreadableFileSucceeds", "dpinst", "fail", "", 0},
                    InstallerCase{"ArgumentWins", "dpinst64", "5", "/exitcode=7", 7}),
    [](const testing::TestParamInfo<InstallerCase>& row) { return std::string(row.param.name); });

const char kTestKey[] = "Software\\LauncherStandinTest\\Scan Pro";

// Tells three states apart: no key gives 0 with *present false, a key whose value cannot be read
// gives 0xFFFFFFFF with *present true, and otherwise the stored number is returned.
DWORD InstalledValue(bool* present) {
    HKEY key = nullptr;
    *present = RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (*present) {
        if (RegQueryValueExA(key, "INSTALLED", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS)
            value = 0xFFFFFFFF;
        RegCloseKey(key);
    }
    return value;
}

TEST(SetupStandin, WritesTheKeyAndTheInstalledValue) {
    RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
    const std::string record = TempFolder() + "setup.record";
    DeleteFileA(record.c_str());
    EXPECT_EQ(RunProgram(Standin("setup_standin.exe"),
                         "\"/key=HKCU\\Software\\LauncherStandinTest\\Scan Pro\" /installed=1 /exitcode=4 "
                         "/record=" +
                             record),
              4u);
    bool present = false;
    EXPECT_EQ(InstalledValue(&present), 1u);
    EXPECT_TRUE(present);
    EXPECT_NE(ReadFile(record).find("/installed=1"), std::string::npos);

    // Removes the 1 written by the first run, so the second run, which passes no /installed, has
    // to create the key afresh.
    RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
    // Here the quotes enclose just the space, as in Scan" "Pro, and the root has its long name;
    // both spellings must lead to the same key as before.
    EXPECT_EQ(RunProgram(Standin("setup_standin.exe"),
                         "/key=HKEY_CURRENT_USER\\Software\\LauncherStandinTest\\Scan"
                         "\" \"Pro"),
              0u);
    EXPECT_EQ(InstalledValue(&present), 0xFFFFFFFFu); // key without the value
    EXPECT_TRUE(present);
    // RegDeleteKeyA refuses a key that has subkeys, so the inner key goes first and its parent
    // after it.
    RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\LauncherStandinTest");
}

TEST(SetupStandin, RejectsAnUnknownRoot) {
    EXPECT_EQ(RunProgram(Standin("setup_standin.exe"), "/key=HKXX\\Software\\X"), 1u);
}

TEST(SetupStandin, PostsTheEndMessageToTheTitledWindow) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "StandinSignalTest";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "StandinSignalTest", "Standin signal target", WS_OVERLAPPED, 0, 0, 10,
                                  10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const UINT message = RegisterWindowMessageA(INSTALLATION_MESSAGE_NAME);

    EXPECT_EQ(RunProgram(Standin("setup_standin.exe"), "\"/signal=Standin signal target\" /delay=100"), 0u);
    MSG taken{};
    // The message was posted, so it waits in this thread's queue although nothing pumped messages
    // while RunProgram blocked. The filter from message to message ignores whatever else the
    // window received.
    EXPECT_TRUE(PeekMessageA(&taken, window, message, message, PM_REMOVE));

    EXPECT_EQ(RunProgram(Standin("setup_standin.exe"), "\"/signal=No such window\""), 3u);
    DestroyWindow(window);
}

} // namespace
