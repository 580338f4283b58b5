// The unattended run's waits on Windows: a setup of launch mode 0 followed
// with every process it starts, to the end message, to the end of its last
// process when the message never comes, or to its time limit; the process
// wait of launch mode 1 with a limit; and the launcher's mark, which lies in
// the global namespace. The setups are the setup stand-in of the build tree.
#include "WineSupport.h"
#include "config/SetupState.h"
#include "install/ScreenRunHost_win.h"
#include "install/SetupWait_win.h"
#include "platform/win32/FollowedProcess.h"
#include "platform/win32/Win32Platform.h"
#include "resources/resource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string SetupStandin() {
    return BuildFolder() + "tools\\standins\\setup_standin.exe";
}

// A top-level window, as the unattended run's own, that a broadcast end message reaches; a sent one ends
// the wait there.
class Receiver {
public:
    Receiver() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "FollowedSetupReceiver";
        RegisterClassA(&wc);
        window_ = CreateWindowExA(0, wc.lpszClassName, "Followed setup receiver", WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~Receiver() { DestroyWindow(window_); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        NoteSentEndMessage(message, w, l);
        return DefWindowProcA(window, message, w, l);
    }

    HWND window_ = nullptr;
};

struct FollowRow {
    const char* name;
    const char* arguments;
    DWORD limitMs;
    WaitEnd end;
    std::optional<unsigned long> exitCode;
    DWORD atLeastMs; // the wait lasted at least this long
};

const FollowRow kFollowRows[] = {
    // Ends without the message: the wait ends with its process, within moments.
    {"NoEndMessage", "/delay=200 /exitcode=5", INFINITE, WaitEnd::NoEndMessage, 5ul, 150},
    // Its work handed to a second process: the wait lasts until that one has ended too.
    {"ItsSecondProcessIsFollowed", "/child=1500", INFINITE, WaitEnd::NoEndMessage, 0ul, 1400},
    // The message, then the end of the process: its exit code counts.
    {"EndMessageAndExitCode", "/delay=200 /broadcast /exitcode=3010", INFINITE, WaitEnd::Usual, 3010ul, 150},
    {"SentEndMessage", "/delay=200 /sendbroadcast", INFINITE, WaitEnd::Usual, 0ul, 150},
    {"TimeLimit", "/delay=8000", 500, WaitEnd::TimeLimit, std::nullopt, 500},
};

class FollowedSetupWait : public testing::TestWithParam<FollowRow> {
protected:
    FollowedSetupWait() { theSetup.m_uInstallationMsg = RegisterWindowMessageA(INSTALLATION_MESSAGE_NAME); }
    FreshAppState state;
    Receiver receiver;
};

TEST_P(FollowedSetupWait, EndsAsItsSetupDoes) {
    const FollowRow& row = GetParam();
    win::FollowedProcess setup;
    ASSERT_TRUE(setup.Start(SetupStandin(), row.arguments));
    theSetup.m_bWaitingForSetup = 1;
    const DWORD start = GetTickCount();
    EXPECT_EQ(WaitForEndMessage(&setup, row.limitMs), row.end);
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, row.atLeastMs);
    EXPECT_LT(took, row.atLeastMs + 4000);
    EXPECT_EQ(setup.ExitCode(), row.exitCode);
    EXPECT_EQ(theSetup.m_bWaitingForSetup, row.end == WaitEnd::TimeLimit ? 1 : 0);
    if (setup.Process() != nullptr && !setup.AllEnded())
        TerminateProcess(setup.Process(), 1); // the setup left running at the limit
}

INSTANTIATE_TEST_SUITE_P(Wine, FollowedSetupWait, testing::ValuesIn(kFollowRows),
                         [](const testing::TestParamInfo<FollowRow>& row) { return row.param.name; });

TEST(FollowedSetupStart, AProgramThatIsNotThereStartsNothing) {
    // As in an unattended run: the shell shows no message of its own.
    platform::SetMessagesUnattended(true);
    win::FollowedProcess setup;
    EXPECT_FALSE(setup.Start(BuildFolder() + "tools\\standins\\missing_setup.exe", ""));
    EXPECT_EQ(setup.Process(), nullptr);
    platform::SetMessagesUnattended(false);
}

TEST(ProcessWaitWithALimit, EndsAtTheLimitWithoutAnExitCode) {
    FreshAppState state;
    std::optional<unsigned long> exitCode = 3;
    WaitEnd end = WaitEnd::Usual;
    const DWORD start = GetTickCount();
    EXPECT_TRUE(RunSetupAndWaitForProcess(SetupStandin(), "/delay=2500", exitCode, 300, &end));
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_EQ(end, WaitEnd::TimeLimit);
    EXPECT_FALSE(exitCode.has_value());
}

// The mark lies in the global namespace, where a launcher run as SYSTEM in session 0 and a user's launcher
// both find it.
TEST(LauncherMark, IsGlobal) {
    platform::Win32Platform& platform = platform::TheWin32Platform();
    if (!platform.ClaimLauncherMark())
        GTEST_SKIP() << "a launcher runs in this prefix";
    HANDLE global = OpenMutexA(SYNCHRONIZE, FALSE, "Global\\VantrelLauncherRunning");
    EXPECT_NE(global, nullptr) << GetLastError();
    if (global != nullptr)
        CloseHandle(global);
    EXPECT_FALSE(platform.ClaimLauncherMark()) << "a second claim finds the mark";
}

} // namespace
