// What the platform layer answers on the machine the tests run on: 64-bit Windows running this program under
// WOW64, 64-bit Windows running it natively, or 32-bit Windows. The CD's program is 32-bit, so on almost
// every user's machine it runs under WOW64: the native processor is x64 (so the launcher takes the 64-bit
// driver installer), the Program Files folder of its view is "Program Files (x86)", and
// HKEY_LOCAL_MACHINE\Software is the 32-bit view, where a key that a 64-bit setup wrote is not found.
// HKEY_CURRENT_USER\Software is one key for both. Each row holds each machine's answer, so each tier pins
// its own.
#include "RowName.h"
#include "WineSupport.h"
#include "config/InstallApp.h"
#include "platform/win32/Win32Platform.h"
#include "startup/NotFound.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace {

enum class Machine { Windows32, Windows64, Wow64 };

Machine ThisMachine() {
    BOOL wow64 = FALSE;
    if (IsWow64Process(GetCurrentProcess(), &wow64) && wow64)
        return Machine::Wow64;
    return sizeof(void*) == 8 ? Machine::Windows64 : Machine::Windows32;
}

const char* MachineName(Machine machine) {
    return machine == Machine::Wow64 ? "WOW64" : machine == Machine::Windows64 ? "64-bit" : "32-bit";
}

constexpr char kProbeKey[] = "Software\\LauncherMachineFacts";

// Writes the probe key in one view (KEY_WOW64_64KEY, KEY_WOW64_32KEY, or the program's own with 0), and
// answers whether the platform layer opens it, as the launcher's probes do.
std::string FoundAfterWriting(HKEY root, REGSAM view) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, kProbeKey, 0, nullptr, 0, KEY_WRITE | view, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return "not written";
    RegCloseKey(key);
    platform::Platform& sys = platform::TheWin32Platform();
    platform::Handle opened = nullptr;
    const bool found = sys.RegOpen(root == HKEY_CURRENT_USER ? platform::RegRoot::CurrentUser
                                                             : platform::RegRoot::LocalMachine,
                                   kProbeKey, &opened) == ERROR_SUCCESS;
    if (found)
        sys.RegClose(opened);
    for (REGSAM each : {KEY_WOW64_32KEY, KEY_WOW64_64KEY})
        RegDeleteKeyExA(root, kProbeKey, each, 0);
    return found ? "found" : "not found";
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct FactRow {
    const char* name;
    std::function<std::string()> answer;
    const char* onWindows32;
    const char* onWindows64;
    const char* onWow64;
};

void PrintTo(const FactRow& row, std::ostream* out) {
    *out << row.name;
}

class MachineFacts : public testing::TestWithParam<FactRow> {};

TEST_P(MachineFacts, AreTheMachinesOwn) {
    const FactRow& row = GetParam();
    FreshAppState state;
    const Machine machine = ThisMachine();
    const char* expected = machine == Machine::Wow64       ? row.onWow64
                           : machine == Machine::Windows64 ? row.onWindows64
                                                           : row.onWindows32;
    EXPECT_EQ(row.answer(), expected) << MachineName(machine);
}

INSTANTIATE_TEST_SUITE_P(
    Wine, MachineFacts,
    testing::Values(
        FactRow{"NativeProcessor",
                [] { return std::to_string(platform::TheWin32Platform().ProcessorArchitecture()); }, "0", "9",
                "9"},
        // Wine's default, Windows 7 on a workstation, as each machine reports it: 64-bit under WOW64 too.
        FactRow{"WindowsVersionCode", [] { return std::to_string(GetOsCode()); }, "10012", "20006", "20006"},
        FactRow{"ProgramFilesFolder", [] { return theApp.ProgramFilesFolder("C:"); }, "C:\\Program Files",
                "C:\\Program Files", "C:\\Program Files (x86)"},
        // WOW64 redirects the system folder's files, not its name.
        FactRow{"SystemFolder", [] { return Lower(platform::TheWin32Platform().SystemDirectory()); },
                "c:\\windows\\system32", "c:\\windows\\system32", "c:\\windows\\system32"},
        // A 64-bit setup writing HKEY_LOCAL_MACHINE\Software without flags writes the 64-bit view. On 32-bit
        // Windows the view flags change nothing.
        FactRow{"LocalMachineKeyOf64BitView",
                [] { return FoundAfterWriting(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY); }, "found", "found",
                "not found"},
        FactRow{"LocalMachineKeyOf32BitView",
                [] { return FoundAfterWriting(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY); }, "found", "not found",
                "found"},
        FactRow{"CurrentUserKeyOf64BitView",
                [] { return FoundAfterWriting(HKEY_CURRENT_USER, KEY_WOW64_64KEY); }, "found", "found",
                "found"},
        FactRow{"CurrentUserKeyOf32BitView",
                [] { return FoundAfterWriting(HKEY_CURRENT_USER, KEY_WOW64_32KEY); }, "found", "found",
                "found"}),
    RowName());

} // namespace
