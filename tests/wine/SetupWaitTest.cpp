// The waits for setups on the user-interface thread: the process wait of
// launch mode 1, the end-message wait of launch mode 0 (posted, sent, or
// ended by the main menu's exit), and the input thrown away afterwards.
// The setups are the setup stand-in of the build tree.
#include "WineSupport.h"
#include "config/SetupState.h"
#include "install/ScreenRunHost_win.h"
#include "install/SetupWait_win.h"
#include "platform/win32/MessageWait.h"
#include "resources/resource.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kTestMessage = WM_USER + 7;
constexpr char kTargetTitle[] = "Setup wait target";
constexpr char kTestKey[] = "Software\\LauncherSetupWaitTest";

std::string SetupStandin() {
    return BuildFolder() + "tools\\standins\\setup_standin.exe";
}

// A top-level window that records what is dispatched to it and, like the
// selection screen, lets a sent end message end the wait.
struct Target {
    Target();
    ~Target() { DestroyWindow(window); }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);

    HWND window = nullptr;
    static std::vector<std::string> seen;
};

std::vector<std::string> Target::seen;

LRESULT CALLBACK Target::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == kTestMessage || message == WM_KEYDOWN)
        seen.push_back("message " + std::to_string(message));
    if (message == WM_PAINT) {
        seen.push_back("paint");
        ValidateRect(window, nullptr);
        return 0;
    }
    if (theSetup.m_uInstallationMsg != 0 && message == theSetup.m_uInstallationMsg) {
        NoteSentEndMessage(message, w, l);
        seen.push_back("end " + std::to_string(w) +
                       " waiting=" + std::to_string(theSetup.m_bWaitingForSetup));
    }
    return DefWindowProcA(window, message, w, l);
}

Target::Target() {
    seen.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SetupWaitTarget";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, wc.lpszClassName, kTargetTitle, WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                             wc.hInstance, nullptr);
}

class SetupWaitTest : public testing::Test {
protected:
    SetupWaitTest() {
        theSetup.m_uInstallationMsg = RegisterWindowMessageA(INSTALLATION_MESSAGE_NAME);
        RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
    }
    ~SetupWaitTest() override { RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey); }

    static bool KeyExists() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    FreshAppState state;
    Target target;
};

TEST_F(SetupWaitTest, ProcessWaitDispatchesUntilTheSetupEnds) {
    ASSERT_NE(target.window, nullptr);
    PostMessageA(target.window, kTestMessage, 0, 0);
    // The key is written at the very end of the setup's run.
    std::optional<unsigned long> exitCode;
    EXPECT_TRUE(RunSetupAndWaitForProcess(
        SetupStandin(), "/window /delay=400 /exitcode=7 /key=HKCU\\" + std::string(kTestKey), exitCode));
    EXPECT_TRUE(KeyExists());
    EXPECT_EQ(Target::seen, std::vector<std::string>{"message " + std::to_string(kTestMessage)});
    EXPECT_EQ(exitCode, std::optional<unsigned long>(7)) << "the setup's exit code, for the run's log";
}

// Timer procedures are named functions: a lambda converts only to a function of the compiler's default
// calling convention, which on i686 is not the stdcall that Windows calls a timer procedure with.
VOID CALLBACK LeaveTheProgram(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    theSetup.m_nMenuExitCode = kMenuExitLeave;
}

TEST_F(SetupWaitTest, ProcessWaitEndsWhenTheProgramIsLeaving) {
    SetTimer(nullptr, 0, 200, LeaveTheProgram);
    const DWORD start = GetTickCount();
    std::optional<unsigned long> exitCode = 3;
    EXPECT_TRUE(RunSetupAndWaitForProcess(SetupStandin(), "/delay=5000", exitCode));
    EXPECT_LT(GetTickCount() - start, 4000u);
    EXPECT_FALSE(exitCode.has_value()) << "no exit code for a setup that was not waited for to its end";
}

struct EndCase {
    const char* name;
    const char* arguments; // the stand-in's end report
    const char* lastSeen;  // what the target saw last
};

void PrintTo(const EndCase& row, std::ostream* out) {
    *out << row.name;
}

class EndMessageTest : public SetupWaitTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndMessageTest, EndsTheWaitAndDispatchesIt) {
    const EndCase& row = GetParam();
    ASSERT_NE(target.window, nullptr);
    theSetup.m_bWaitingForSetup = 1;
    const std::string arguments = std::string("/window /delay=300 ") + row.arguments;
    ASSERT_GT(StartNotifyingSetup(SetupStandin(), arguments), 32);
    WaitForEndMessage();
    EXPECT_EQ(theSetup.m_bWaitingForSetup, 0);
    ASSERT_FALSE(Target::seen.empty());
    EXPECT_EQ(Target::seen.back(), row.lastSeen);
}

INSTANTIATE_TEST_SUITE_P(Wine, EndMessageTest,
                         testing::Values(
                             // A posted one ends the wait in the loop, whatever its parameters,
                             // and is still dispatched.
                             EndCase{"Posted", "\"/signal=Setup wait target\"", "end 0 waiting=0"},
                             // A sent one reaches the window procedure, which ends the wait.
                             EndCase{"Sent", "\"/sendsignal=Setup wait target\"", "end 1 waiting=0"},
                             EndCase{"PostedToEveryWindow", "/broadcast", "end 0 waiting=0"},
                             EndCase{"SentToEveryWindow", "/sendbroadcast", "end 1 waiting=0"}),
                         [](const testing::TestParamInfo<EndCase>& row) {
                             return std::string(row.param.name);
                         });

// A sent end message with other parameters is not the end.
TEST_F(SetupWaitTest, SentEndMessageNeedsWParamOneAndLParamZero) {
    ASSERT_NE(target.window, nullptr);
    theSetup.m_bWaitingForSetup = 1;
    struct Sender {
        static DWORD WINAPI Run(void* window) {
            Sleep(100);
            const UINT message = RegisterWindowMessageA(INSTALLATION_MESSAGE_NAME);
            SendMessageA(static_cast<HWND>(window), message, 0, 0);
            SendMessageA(static_cast<HWND>(window), message, 1, 5);
            SendMessageA(static_cast<HWND>(window), message, 1, 0);
            return 0;
        }
    };
    HANDLE thread = CreateThread(nullptr, 0, Sender::Run, target.window, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForEndMessage();
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    EXPECT_EQ(Target::seen,
              (std::vector<std::string>{"end 0 waiting=1", "end 1 waiting=1", "end 1 waiting=0"}));
}

struct ExitCase {
    const char* name;
    int* field;
    int value;
};

void PrintTo(const ExitCase& row, std::ostream* out) {
    *out << row.name;
}

class ExitDuringWaitTest : public SetupWaitTest, public testing::WithParamInterface<ExitCase> {};

ExitCase g_exit{};

VOID CALLBACK AnswerTheExitQuestion(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    *g_exit.field = g_exit.value;
}

// A setup that never reports its end: the main menu's exit question clears
// the flag, a confirmed exit sets the exit code; either ends the wait.
// Deliberate: the confirmed exit ends it too (the ExitConfirmed row), not
// only the end message.
TEST_P(ExitDuringWaitTest, EndsAWaitThatNoMessageEnds) {
    g_exit = GetParam();
    theSetup.m_bWaitingForSetup = 1;
    ASSERT_GT(StartNotifyingSetup(SetupStandin(), "/delay=100"), 32);
    SetTimer(nullptr, 0, 800, AnswerTheExitQuestion);
    const DWORD start = GetTickCount();
    WaitForEndMessage();
    EXPECT_GE(GetTickCount() - start, 700u);
    EXPECT_EQ(*g_exit.field, g_exit.value);
}

INSTANTIATE_TEST_SUITE_P(
    Wine, ExitDuringWaitTest,
    testing::Values(ExitCase{"ExitQuestion", &theSetup.m_bWaitingForSetup, 0},
                    ExitCase{"ExitConfirmed", &theSetup.m_nMenuExitCode, kMenuExitLeave}),
    [](const testing::TestParamInfo<ExitCase>& row) { return std::string(row.param.name); });

TEST_F(SetupWaitTest, DiscardThrowsInputAwayForItsWholeTime) {
    ASSERT_NE(target.window, nullptr);
    PostMessageA(target.window, kTestMessage, 0, 0);
    PostMessageA(target.window, WM_KEYDOWN, VK_RETURN, 0);
    struct LatePoster {
        static DWORD WINAPI Run(void* window) {
            Sleep(300);
            PostMessageA(static_cast<HWND>(window), kTestMessage, 1, 0);
            return 0;
        }
    };
    HANDLE thread = CreateThread(nullptr, 0, LatePoster::Run, target.window, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    const DWORD start = GetTickCount();
    DiscardInput(kDiscardInputMs);
    EXPECT_GE(GetTickCount() - start, kDiscardInputMs);
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    MSG left{};
    EXPECT_FALSE(PeekMessageA(&left, target.window, kTestMessage, kTestMessage, PM_NOREMOVE));
    EXPECT_TRUE(Target::seen.empty());
}

// Deliberate: the 600 ms in which input is thrown away still dispatch paint messages, so that the screens
// repaint as they come back from a setup (instead of throwing every message away).
TEST_F(SetupWaitTest, DiscardStillPaintsDeliberate) {
    ASSERT_NE(target.window, nullptr);
    ShowWindow(target.window, SW_SHOWNA);
    ValidateRect(target.window, nullptr);
    Target::seen.clear();
    InvalidateRect(target.window, nullptr, TRUE);
    PostMessageA(target.window, WM_KEYDOWN, VK_RETURN, 0);
    DiscardInput(kDiscardInputMs);
    EXPECT_EQ(Target::seen, std::vector<std::string>{"paint"});
}

// Deliberate: while the folder of the CD opens, the wait for the shell's process lets the windows repaint
// and answer sent messages (instead of blocking without dispatching), but leaves input and posted messages
// queued until it is over.
TEST_F(SetupWaitTest, BrowseWaitPaintsButKeepsInputQueuedDeliberate) {
    ASSERT_NE(target.window, nullptr);
    ShowWindow(target.window, SW_SHOWNA);
    ValidateRect(target.window, nullptr);
    Target::seen.clear();
    const std::string program = SetupStandin();
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = program.c_str();
    info.lpParameters = "/delay=600";
    info.nShow = SW_SHOW;
    ASSERT_TRUE(ShellExecuteExA(&info));
    ASSERT_NE(info.hProcess, nullptr);
    // Asked for from another thread while the wait is on: a repaint, a posted message and a key.
    struct Asker {
        static DWORD WINAPI Run(void* window) {
            Sleep(200);
            InvalidateRect(static_cast<HWND>(window), nullptr, TRUE);
            PostMessageA(static_cast<HWND>(window), kTestMessage, 0, 0);
            PostMessageA(static_cast<HWND>(window), WM_KEYDOWN, VK_RETURN, 0);
            return 0;
        }
    };
    HANDLE thread = CreateThread(nullptr, 0, Asker::Run, target.window, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    win::WaitRepainting(info.hProcess);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    EXPECT_EQ(Target::seen, std::vector<std::string>{"paint"});
    MSG left{};
    EXPECT_TRUE(PeekMessageA(&left, target.window, kTestMessage, kTestMessage, PM_REMOVE));
    EXPECT_TRUE(PeekMessageA(&left, target.window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
}

} // namespace
