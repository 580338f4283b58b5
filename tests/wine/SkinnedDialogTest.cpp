// What every skinned screen does alike, on the test screen: the background
// and its message, the white brush of the dialog itself, moving the window
// by its background, Enter and Esc, the drag icon, tooltips in one shared
// window.
#include "RowName.h"
#include "SkinTestResource.h"
#include "SkinTestScreen.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Window.h"
#include "skin/InstallIcon.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <vector>

namespace {

// Mouse input at points of the screen, as real input: a move to each point,
// the left button going down at the first and up at the last, as asked.
void SendMouse(const std::vector<POINT>& points, bool downAtFirst, bool upAtLast) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> inputs;
    for (size_t i = 0; i < points.size(); ++i) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Absolute coordinates run from 0 to 65535 across the screen.
        input.mi.dx = MulDiv(points[i].x, 65535, width - 1);
        input.mi.dy = MulDiv(points[i].y, 65535, height - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        inputs.push_back(input);
        const DWORD down = i == 0 && downAtFirst ? MOUSEEVENTF_LEFTDOWN : 0;
        const DWORD up = i + 1 == points.size() && upAtLast ? MOUSEEVENTF_LEFTUP : 0;
        if ((down | up) != 0) {
            input.mi.dwFlags = down | up | MOUSEEVENTF_ABSOLUTE;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The Win32 platform with message boxes recorded instead of shown.
class RecordingPlatform : public platform::Win32Platform {
public:
    RecordingPlatform() : Win32Platform(GetModuleHandleA(nullptr)) {}
    int ShowMessage(platform::Handle owner, const char* text, const char* caption, unsigned flags) override {
        shown.push_back({owner, text, caption, flags});
        return IDOK;
    }
    struct Shown {
        platform::Handle owner;
        std::string text, caption;
        unsigned flags;
    };
    std::vector<Shown> shown;
};

class SkinnedScreen : public testing::Test {
protected:
    void SetUp() override { ResetSharedScreen(); }
    void TearDown() override {
        platform::SetPlatform(nullptr);
        SetWindowPos(*screen, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ResetSharedScreen();
    }

    // Left button down and up at a point of the screen, as real input.
    static void RealClick(POINT inScreen) { SendMouse({inScreen}, true, true); }

    static POINT CentreOf(HWND control) {
        RECT rect;
        GetWindowRect(control, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    InjectedLeftButton left;
    SkinTestScreen* screen = &SharedScreen();
};

TEST_F(SkinnedScreen, BackgroundCoversTheClientArea) {
    const Capture capture = CaptureClient(*screen);
    for (const POINT& p :
         {POINT{1, 1}, POINT{capture.width - 2, capture.height - 2}, POINT{capture.width / 2, 130}})
        EXPECT_TRUE(Near(capture.At(p.x, p.y), Packed(kBackground))) << p.x << "," << p.y;
}

TEST_F(SkinnedScreen, WithoutBackgroundItSaysSoAndShowsWhite) {
    RecordingPlatform recording;
    platform::SetPlatform(&recording);
    SkinData empty; // no pictures at all
    // Empty the picture first: a missing file would keep the old one.
    empty.Write("ENG\\BackGround.bmp", "not a bitmap");
    EXPECT_FALSE(screen->ReloadBackground());
    ASSERT_EQ(recording.shown.size(), 1u);
    EXPECT_EQ(recording.shown[0].owner, static_cast<HWND>(*screen));
    EXPECT_EQ(recording.shown[0].text, "Background.bmp not found");
    EXPECT_EQ(recording.shown[0].caption, "Error");
    EXPECT_EQ(recording.shown[0].flags, static_cast<unsigned>(MB_ICONERROR));

    RedrawWindow(*screen, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(Near(CaptureClient(*screen).At(2, 2), 0xFFFFFF)) << Hex(CaptureClient(*screen).At(2, 2));

    SharedSkin().Activate();
    EXPECT_TRUE(screen->ReloadBackground());
    EXPECT_EQ(recording.shown.size(), 1u);
}

TEST_F(SkinnedScreen, WhiteBrushOnlyForTheDialogItself) {
    HDC dc = GetDC(*screen);
    const auto own =
        reinterpret_cast<HBRUSH>(SendMessageA(*screen, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                              reinterpret_cast<LPARAM>(static_cast<HWND>(*screen))));
    const auto button =
        reinterpret_cast<HBRUSH>(SendMessageA(*screen, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                              reinterpret_cast<LPARAM>(screen->Item(IDC_TEST_NO_PICTURE))));
    ReleaseDC(*screen, dc);
    LOGBRUSH brush{};
    ASSERT_EQ(GetObjectA(own, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));
    EXPECT_NE(button, own);
    // Made once, not at every request.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageA(*screen, WM_CTLCOLORDLG, 0,
                                                    reinterpret_cast<LPARAM>(static_cast<HWND>(*screen)))),
              own);
}

// Deliberate: the caption press carries the point in screen coordinates, as
// the system's move loop reads it, not the client coordinates received.
TEST_F(SkinnedScreen, PressOnTheBackgroundPostsACaptionPressInScreenCoordinatesDeliberate) {
    SetWindowPos(*screen, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(*screen, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
    Pump();
    POINT client{0, 0};
    ClientToScreen(*screen, &client);
    EXPECT_EQ(Trace(), "drag(" + std::to_string(client.x + 5) + "," + std::to_string(client.y + 7) + ")");
}

// Feeds the rest of a drag once this thread runs the system's move loop:
// moves to the points and lets the button go up at the last. The loop reads
// where the drag started from the cursor when it begins, so the rest of the
// input must not come before. Should the loop not end, Esc ends it.
class MoveLoopFeeder {
public:
    MoveLoopFeeder(HWND window, std::vector<POINT> rest)
        : window_(window), rest_(std::move(rest)), loopThread_(GetCurrentThreadId()) {
        thread_ = CreateThread(nullptr, 0, Feed, this, 0, nullptr);
    }
    ~MoveLoopFeeder() {
        SetEvent(done_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(done_);
    }
    MoveLoopFeeder(const MoveLoopFeeder&) = delete;
    MoveLoopFeeder& operator=(const MoveLoopFeeder&) = delete;

    bool LoopSeen() const { return loopSeen_; }
    bool EndedByEsc() const { return endedByEsc_; }

private:
    static DWORD WINAPI Feed(void* self) {
        auto* feeder = static_cast<MoveLoopFeeder*>(self);
        for (int waited = 0; waited < 10000 && !feeder->loopSeen_; waited += 10) {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            if (GetGUIThreadInfo(feeder->loopThread_, &info) && (info.flags & GUI_INMOVESIZE) != 0)
                feeder->loopSeen_ = true;
            else if (WaitForSingleObject(feeder->done_, 10) == WAIT_OBJECT_0)
                return 0;
        }
        SendMouse(feeder->rest_, false, true);
        if (WaitForSingleObject(feeder->done_, 10000) == WAIT_TIMEOUT) {
            feeder->endedByEsc_ = true;
            PostMessageA(feeder->window_, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        return 0;
    }

    HWND window_;
    std::vector<POINT> rest_;
    DWORD loopThread_;
    HANDLE done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread_ = nullptr;
    volatile bool loopSeen_ = false;
    volatile bool endedByEsc_ = false;
};

// Dragged by its background with real input, the window follows the pointer.
TEST_F(SkinnedScreen, DraggingTheBackgroundMovesTheWindow) {
    SetWindowPos(*screen, HWND_TOP, 100, 50, 0, 0, SWP_NOSIZE);
    screen->recordCaptionPress = false;
    RECT spot{20, 130, 20, 130}; // dialog units: background below the buttons, away from every control
    MapDialogRect(*screen, &spot);
    POINT start{spot.left, spot.top};
    ClientToScreen(*screen, &start);
    const HWND under = WindowFromPoint(start);
    char className[64] = {};
    GetClassNameA(under, className, sizeof className);
    ASSERT_EQ(under, static_cast<HWND>(*screen))
        << "under the point: " << className << " \"" << win::WindowText(under) << "\"";
    const auto at = [this] {
        RECT rect;
        GetWindowRect(*screen, &rect);
        return POINT{rect.left, rect.top};
    };
    {
        MoveLoopFeeder feeder(*screen,
                              {POINT{start.x + 15, start.y + 10}, POINT{start.x + 30, start.y + 20}});
        SendMouse({start}, true, false);
        const bool moved = PumpUntilSettled([&] { return at().x == 130 && at().y == 70; });
        EXPECT_TRUE(feeder.LoopSeen()) << "no move loop began";
        EXPECT_FALSE(feeder.EndedByEsc()) << "the move loop did not end by itself";
        EXPECT_TRUE(moved) << "window at " << at().x << "," << at().y;
    }
}

// Real clicks, hit-tested by the system: a plain static text lets them
// through to the screen, the skinned controls take them.
struct ClickCase {
    const char* name;
    int control;
    bool drags;
    const char* notification; // null: none at all
};

void PrintTo(const ClickCase& row, std::ostream* out) {
    *out << row.name;
}

class SkinnedScreenClicks : public SkinnedScreen, public testing::WithParamInterface<ClickCase> {};

TEST_P(SkinnedScreenClicks, DragOrNot) {
    const ClickCase& row = GetParam();
    RealClick(CentreOf(screen->Item(row.control)));
    // What the click ends with has come, and the button's release with it.
    const char* awaited = row.notification != nullptr ? row.notification : "drag(";
    EXPECT_TRUE(PumpUntilSettled([&] { return Trace().find(awaited) != std::string::npos; })) << Trace();
    EXPECT_EQ(Trace().find("drag(") != std::string::npos, row.drags) << Trace();
    if (row.notification == nullptr) {
        EXPECT_EQ(Trace().find("_CLICKED("), std::string::npos) << Trace();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SkinnedScreenClicks,
                         testing::Values(ClickCase{"PlainStaticText", IDC_TEST_PLAIN, true, nullptr},
                                         ClickCase{"ImageLabel", IDC_TEST_TEXT, false, "STN_CLICKED(201)"},
                                         ClickCase{"ImageButton", IDC_TEST_NORMAL, false, "BN_CLICKED(101)"}),
                         RowName());

TEST_F(SkinnedScreen, EnterEscAndCloseDoNotEndIt) {
    for (const auto& [message, w] :
         {std::pair<UINT, WPARAM>{WM_COMMAND, IDOK}, {WM_COMMAND, IDCANCEL}, {WM_CLOSE, 0}})
        SendMessageA(*screen, message, w, 0);
    Pump();
    EXPECT_TRUE(IsWindow(*screen));
    EXPECT_TRUE(IsWindowVisible(*screen));
}

TEST_F(SkinnedScreen, DragIconAndWindowIconsAreTheLaunchersIcon) {
    const HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    g_hInstallIcon = icon;
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(*screen, WM_QUERYDRAGICON, 0, 0)), icon);
    SkinTestScreen hidden; // a second screen, never shown
    ASSERT_TRUE(hidden.Create(nullptr));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(hidden, WM_GETICON, ICON_BIG, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(hidden, WM_GETICON, ICON_SMALL, 0)), icon);
    g_hInstallIcon = nullptr;
}

// Tooltips.
ToolTipText Tip(const std::string& text, BYTE charSet) {
    ToolTipText tip;
    tip.text = text;
    tip.font.lfHeight = -15;
    tip.font.lfCharSet = charSet;
    std::strcpy(tip.font.lfFaceName, "Tahoma");
    return tip;
}

class ToolTips : public SkinnedScreen {
protected:
    void SetUp() override {
        SkinnedScreen::SetUp();
        CloseSharedToolTip();
    }
};

TEST_F(ToolTips, OneWindowForAllScreens) {
    AddToolTip(*screen, IDC_TEST_NORMAL, Tip("Install the software", ANSI_CHARSET));
    const HWND tooltip = SharedToolTip();
    ASSERT_NE(tooltip, nullptr);
    char name[64] = {};
    GetClassNameA(tooltip, name, sizeof name);
    EXPECT_STREQ(name, TOOLTIPS_CLASSA);
    EXPECT_NE(GetWindowLongPtrA(tooltip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_NE(GetWindowLongPtrA(tooltip, GWL_STYLE) & TTS_NOPREFIX, 0);

    SkinTestScreen second; // another screen, never shown
    ASSERT_TRUE(second.Create(nullptr));
    AddToolTip(second, IDC_TEST_HOVER, Tip("Leave", ANSI_CHARSET));
    AddToolTip(*screen, IDC_TEST_NO_PICTURE, Tip("Exit", ANSI_CHARSET));
    EXPECT_EQ(SharedToolTip(), tooltip);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
    EXPECT_EQ(ToolText(tooltip, screen->Item(IDC_TEST_NORMAL)), "Install the software");
    EXPECT_EQ(ToolText(tooltip, second.Item(IDC_TEST_HOVER)), "Leave");
    EXPECT_EQ(ToolText(tooltip, screen->Item(IDC_TEST_NO_PICTURE)), "Exit");
}

TEST_F(ToolTips, TextIsCutAt259Characters) {
    AddToolTip(*screen, IDC_TEST_NORMAL, Tip(std::string(300, 'x'), ANSI_CHARSET));
    EXPECT_EQ(ToolText(SharedToolTip(), screen->Item(IDC_TEST_NORMAL)), std::string(259, 'x'));
    // Characters, not bytes: 259 Cyrillic letters are 518 bytes of UTF-8.
    std::string cyrillic;
    for (int i = 0; i < 300; ++i)
        cyrillic += "\xd0\x96"; // Ж
    AddToolTip(*screen, IDC_TEST_HOVER, Tip(cyrillic, ANSI_CHARSET));
    EXPECT_EQ(ToolText(SharedToolTip(), screen->Item(IDC_TEST_HOVER)), cyrillic.substr(0, 2 * 259));
}

TEST_F(ToolTips, ABaseFontOfAnotherCharacterSetIsHandedToTheTooltip) {
    AddToolTip(*screen, IDC_TEST_NORMAL, Tip("own font", ANSI_CHARSET));
    const HWND tooltip = SharedToolTip();
    const auto ownFont = reinterpret_cast<HFONT>(SendMessageA(tooltip, WM_GETFONT, 0, 0));
    AddToolTip(*screen, IDC_TEST_HOVER, Tip("base font", EASTEUROPE_CHARSET));
    const auto baseFont = reinterpret_cast<HFONT>(SendMessageA(tooltip, WM_GETFONT, 0, 0));
    ASSERT_NE(baseFont, ownFont);
    LOGFONTA font{};
    ASSERT_EQ(GetObjectA(baseFont, sizeof font, &font), static_cast<int>(sizeof font));
    EXPECT_EQ(font.lfCharSet, EASTEUROPE_CHARSET);
    EXPECT_EQ(font.lfHeight, -15);
}

// Deliberate: the tools of a screen that is gone are dropped when the next screen registers its own, so
// the shared tooltip window does not collect two more tools with every change of language.
TEST_F(ToolTips, ToolsOfScreensThatAreGoneAreDroppedDeliberate) {
    AddToolTip(*screen, IDC_TEST_NORMAL, Tip("stays", ANSI_CHARSET));
    const HWND tooltip = SharedToolTip();
    for (int round = 0; round < 3; ++round) {
        SkinTestScreen gone;
        ASSERT_TRUE(gone.Create(nullptr));
        AddToolTip(gone, IDC_TEST_HOVER, Tip("Leave", ANSI_CHARSET));
        AddToolTip(gone, IDC_TEST_NO_PICTURE, Tip("Exit", ANSI_CHARSET));
        gone.Destroy();
    }
    SkinTestScreen live;
    ASSERT_TRUE(live.Create(nullptr));
    AddToolTip(live, IDC_TEST_HOVER, Tip("Leave", ANSI_CHARSET));
    EXPECT_EQ(SharedToolTip(), tooltip);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(ToolText(tooltip, screen->Item(IDC_TEST_NORMAL)), "stays");
    EXPECT_EQ(ToolText(tooltip, live.Item(IDC_TEST_HOVER)), "Leave");
}

TEST_F(ToolTips, AToolTipWindowThatHasGoneIsMadeAgain) {
    AddToolTip(*screen, IDC_TEST_NORMAL, Tip("first", ANSI_CHARSET));
    DestroyWindow(SharedToolTip());
    AddToolTip(*screen, IDC_TEST_NORMAL, Tip("second", ANSI_CHARSET));
    const HWND tooltip = SharedToolTip();
    ASSERT_TRUE(IsWindow(tooltip));
    EXPECT_EQ(ToolText(tooltip, screen->Item(IDC_TEST_NORMAL)), "second");
}

} // namespace
