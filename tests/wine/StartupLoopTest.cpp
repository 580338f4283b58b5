// The main menu's message loop and the closing of a leftover window, with
// real messages.
#include "config/SetupState.h"
#include "platform/win32/Win32Platform.h"
#include "startup/MenuLoop_win.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT> g_dispatched;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_TIMER) {
        g_dispatched.push_back(message);
        theSetup.m_nMenuExitCode = 1;
        return 0;
    }
    if (message == WM_APP + 5) {
        // A change of language inside a nested loop (a message box, say),
        // which takes every message, the main menu's wake-up message too.
        g_dispatched.push_back(message);
        theSetup.m_nMenuExitCode = 240;
        PostMessageA(window, WM_NULL, 0, 0);
        MSG nested;
        while (PeekMessageA(&nested, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&nested);
        return 0;
    }
    if (message >= WM_APP && message < WM_APP + 16) {
        g_dispatched.push_back(message);
        if (message == WM_APP)
            theSetup.m_nMenuExitCode = 1;
        return 0;
    }
    if (message == WM_CLOSE) {
        g_dispatched.push_back(message);
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

HWND CreateRecordingWindow(const char* title) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "LauncherLoopTest";
        RegisterClassA(&wc);
        registered = true;
    }
    return CreateWindowExA(0, "LauncherLoopTest", title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

class MenuLoop : public testing::Test {
protected:
    void SetUp() override {
        g_dispatched.clear();
        theSetup.m_nMenuExitCode = 0;
        window = CreateRecordingWindow("loop");
        ASSERT_NE(window, nullptr);
        // Nothing of an earlier test may still wait in the queue.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    void TearDown() override { DestroyWindow(window); }
    HWND window = nullptr;
};

// Ends a loop that the test's own messages failed to end: after the limit it
// posts what ends it, and the test fails.
class LoopWatchdog {
public:
    explicit LoopWatchdog(HWND window) : window_(window) {
        thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
    }
    ~LoopWatchdog() {
        SetEvent(done_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(done_);
        EXPECT_FALSE(fired_) << "the loop did not end by itself";
    }
    LoopWatchdog(const LoopWatchdog&) = delete;
    LoopWatchdog& operator=(const LoopWatchdog&) = delete;

private:
    static DWORD WINAPI Watch(void* self) {
        auto* watchdog = static_cast<LoopWatchdog*>(self);
        if (WaitForSingleObject(watchdog->done_, 10000) == WAIT_TIMEOUT) {
            watchdog->fired_ = true;
            PostMessageA(watchdog->window_, WM_APP, 0, 0);
            PostMessageA(watchdog->window_, WM_APP + 15, 0, 0);
        }
        return 0;
    }

    HWND window_;
    HANDLE done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread_ = nullptr;
    volatile bool fired_ = false;
};

// PostQuitMessage hands WM_QUIT out only once the posted messages are
// taken, and before any timer: here the queue holds nothing else, so the
// loop takes WM_QUIT first and must go on to the timer's messages.
TEST_F(MenuLoop, GoesOnAfterTakingQuit) {
    PostQuitMessage(0);
    SetTimer(window, 1, 20, nullptr); // the first tick sets the exit code, the second ends the loop
    {
        LoopWatchdog watchdog(window);
        RunMenuMessageLoop();
    }
    KillTimer(window, 1);
    EXPECT_EQ(g_dispatched, std::vector<UINT>{WM_TIMER});
    MSG left;
    EXPECT_FALSE(PeekMessageA(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT was never taken";
}

// A WM_QUIT posted among other messages is taken in its turn.
TEST_F(MenuLoop, QuitInTheQueueIsTakenAndPassed) {
    PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0, 0);
    PostMessageA(window, WM_APP + 4, 0, 0); // dispatched after WM_QUIT was taken
    PostMessageA(window, WM_APP, 0, 0);     // dispatched; sets the exit code
    PostMessageA(window, WM_APP + 1, 0, 0); // taken, then the loop ends without dispatching it
    PostMessageA(window, WM_APP + 2, 0, 0); // still waiting afterwards
    {
        LoopWatchdog watchdog(window);
        RunMenuMessageLoop();
    }
    EXPECT_EQ(g_dispatched, (std::vector<UINT>{WM_APP + 4, WM_APP}));
    MSG left;
    ASSERT_TRUE(PeekMessageA(&left, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(left.message, static_cast<UINT>(WM_APP + 2));
}

// The exit code set inside a nested loop of a dispatched message, which took
// the message meant to end the loop: the loop ends all the same, with
// nothing more arriving from outside.
TEST_F(MenuLoop, EndsAfterAnExitCodeSetInANestedLoop) {
    PostMessageA(window, WM_APP + 5, 0, 0);
    {
        LoopWatchdog watchdog(window);
        RunMenuMessageLoop();
    }
    EXPECT_EQ(g_dispatched, std::vector<UINT>{WM_APP + 5});
}

TEST_F(MenuLoop, AnExitCodeSetBeforehandEndsItAtTheFirstMessage) {
    theSetup.m_nMenuExitCode = 240;
    PostMessageA(window, WM_APP + 3, 0, 0);
    {
        LoopWatchdog watchdog(window);
        RunMenuMessageLoop();
    }
    EXPECT_TRUE(g_dispatched.empty());
}

TEST(LeftoverWindow, FoundByExactTitleAndSentClose) {
    g_dispatched.clear();
    HWND window = CreateRecordingWindow("Vantrel Scanner Setup");
    platform::Platform& sys = platform::TheWin32Platform();
    EXPECT_EQ(sys.FindTopLevelWindow("Vantrel Scanner"), nullptr);
    platform::Handle found = sys.FindTopLevelWindow("Vantrel Scanner Setup");
    ASSERT_EQ(found, window);
    sys.SendClose(found);
    EXPECT_EQ(g_dispatched, std::vector<UINT>{WM_CLOSE});
    DestroyWindow(window);
}

} // namespace
