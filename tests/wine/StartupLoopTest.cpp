// The main menu's message loop and the closing of a leftover window, with
// real messages.
#include "platform/win32/Win32Platform.h"
#include "config/SetupState.h"
#include "startup/MenuLoop_win.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT> g_dispatched;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM w, LPARAM l) {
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

TEST_F(MenuLoop, QuitDoesNotEndItAndTheExitCodeIsReadWhenAMessageIsTaken) {
    PostQuitMessage(0);
    PostMessageA(window, WM_APP, 0, 0);     // dispatched; sets the exit code
    PostMessageA(window, WM_APP + 1, 0, 0); // taken, then the loop ends without dispatching it
    PostMessageA(window, WM_APP + 2, 0, 0); // still waiting afterwards
    RunMenuMessageLoop();
    EXPECT_EQ(g_dispatched, std::vector<UINT>{WM_APP});
    MSG left;
    ASSERT_TRUE(PeekMessageA(&left, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(left.message, static_cast<UINT>(WM_APP + 2));
}

TEST_F(MenuLoop, AnExitCodeSetBeforehandEndsItAtTheFirstMessage) {
    theSetup.m_nMenuExitCode = 240;
    PostMessageA(window, WM_APP + 3, 0, 0);
    RunMenuMessageLoop();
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
