// IButton on real windows, driven with mouse messages sent straight to
// them: a push button bound to a template button (which holds the mouse
// capture and sends click notifications) and lines created as plain child
// windows (which do neither). Each row is a sequence of messages with the
// state expected after each one, the callbacks and notifications that
// reached the screen, the check index and the cursor at the end.
#include "RowName.h"
#include "SkinTestResource.h"
#include "SkinTestScreen.h"
#include "config/SetupState.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <algorithm>
#include <mutex>

namespace {

void OnHover(int code) {
    Trace() += (Trace().empty() ? "" : " ") + std::string("hover(") + std::to_string(code) + ")";
}
void OnClick() {
    Trace() += (Trace().empty() ? "" : " ") + std::string("click()");
}

enum class Target { BoundPush, ToggleLine, FixedLine };
enum class Msg { Move, Down, Up, Leave };

struct Step {
    Msg msg;
    bool inside;
    bool leftDown;
    int stateAfter;
};

struct SequenceCase {
    const char* name;
    Target target;
    int check;
    bool greyed; // the line's entries 0 to 2 have the colour of entry 3
    std::vector<Step> steps;
    const char* trace;
    int checkAfter;
    const char* cursor; // "hand", "arrow" or "" for not looked at
};

void PrintTo(const SequenceCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonWindow : public testing::TestWithParam<SequenceCase> {
protected:
    void SetUp() override { ResetSharedScreen(); }

    // Sends a mouse message at a point inside the control or just right of
    // it, with the left button as the step says.
    static void Send(HWND window, const Step& step) {
        InjectedLeftButton::down = step.leftDown;
        RECT client;
        GetClientRect(window, &client);
        const int x = step.inside ? client.right / 2 : client.right + 20;
        const LPARAM point = MAKELPARAM(x, client.bottom / 2);
        const WPARAM keys = step.leftDown ? MK_LBUTTON : 0;
        switch (step.msg) {
        case Msg::Move:
            SendMessageA(window, WM_MOUSEMOVE, keys, point);
            break;
        case Msg::Down:
            SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
            break;
        case Msg::Up:
            SendMessageA(window, WM_LBUTTONUP, 0, point);
            break;
        case Msg::Leave:
            SendMessageA(window, WM_MOUSELEAVE, 0, 0);
            break;
        }
    }

    InjectedLeftButton left;
    SkinTestScreen* screen = &SharedScreen();
    const SkinData& data = SharedSkin();
};

TEST_P(ButtonWindow, Sequence) {
    const SequenceCase& row = GetParam();
    IButton* button = &screen->m_btnNormal;
    if (row.target != Target::BoundPush) {
        button = &screen->AddLine(row.target == Target::ToggleLine ? IBUTTON_TOGGLE_ITEM : IBUTTON_FIXED_ITEM,
                                  row.check, "Line", 10, 150);
        for (int i = 0; i < 4; ++i)
            button->m_styles.entries[i].color = row.greyed ? 0x808080 : 0x010101 * i;
    }
    button->m_nHoverCode = row.target == Target::BoundPush ? 16384 : 16385;
    button->m_pfnOnHover = OnHover;
    button->m_pfnOnClick = OnClick;
    Pump();
    Trace().clear();

    for (size_t i = 0; i < row.steps.size(); ++i) {
        Send(*button, row.steps[i]);
        EXPECT_EQ(button->m_nState, row.steps[i].stateAfter) << "after step " << i + 1;
    }
    EXPECT_EQ(Trace(), row.trace);
    EXPECT_EQ(button->m_nCheck, row.checkAfter);
    const std::string cursor = row.cursor;
    if (cursor == "hand") {
        EXPECT_EQ(GetCursor(), static_cast<HCURSOR>(button->m_hHandCursor));
    } else if (cursor == "arrow") {
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    }
}

constexpr Step kEnter{Msg::Move, true, false, 2};
constexpr Step kPress{Msg::Down, true, true, 1};
constexpr Step kRelease{Msg::Up, true, false, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonWindow,
    testing::Values(
        SequenceCase{"HoverEntryAndLeave",
                     Target::BoundPush,
                     0,
                     false,
                     {kEnter, {Msg::Leave, true, false, 0}},
                     "hover(16384)",
                     0,
                     "arrow"},
        SequenceCase{
            "HoverCursorIsTheHand", Target::BoundPush, 0, false, {kEnter}, "hover(16384)", 0, "hand"},
        SequenceCase{"MovingOnIsNoNewEntry",
                     Target::BoundPush,
                     0,
                     false,
                     {kEnter, kEnter, kEnter},
                     "hover(16384)",
                     0,
                     "hand"},
        SequenceCase{"ClickInside",
                     Target::BoundPush,
                     0,
                     false,
                     {kEnter, kPress, kRelease},
                     "hover(16384) click() BN_CLICKED(101)",
                     0,
                     ""},
        SequenceCase{"PressDragOutAndBack",
                     Target::BoundPush,
                     0,
                     false,
                     {kEnter, kPress, {Msg::Move, false, true, 0}, {Msg::Move, true, true, 1}, kRelease},
                     "hover(16384) click() BN_CLICKED(101)",
                     0,
                     ""},
        SequenceCase{"DraggedOutKeepsTheCursor",
                     Target::BoundPush,
                     0,
                     false,
                     {kEnter, kPress, {Msg::Move, false, true, 0}},
                     "hover(16384)",
                     0,
                     "hand"},
        SequenceCase{"ReleaseOutside",
                     Target::BoundPush,
                     0,
                     false,
                     {kEnter, kPress, {Msg::Move, false, true, 0}, {Msg::Up, false, false, 0}},
                     "hover(16384) click()",
                     0,
                     ""},
        SequenceCase{"AfterAClickTheNextMoveIsAnEntry",
                     Target::BoundPush,
                     0,
                     false,
                     {kEnter, kPress, kRelease, kEnter},
                     "hover(16384) click() BN_CLICKED(101) hover(16384)",
                     0,
                     "hand"},
        SequenceCase{"ToggleLineSelects",
                     Target::ToggleLine,
                     1,
                     false,
                     {kEnter, kPress, kRelease},
                     "hover(16385) click()",
                     2,
                     ""},
        SequenceCase{"ToggleLineDeselects",
                     Target::ToggleLine,
                     2,
                     false,
                     {kEnter, kPress, kRelease},
                     "hover(16385) click()",
                     1,
                     ""},
        SequenceCase{"ToggleLineTwiceIsBack",
                     Target::ToggleLine,
                     1,
                     false,
                     {kEnter, kPress, kRelease, kEnter, kPress, kRelease},
                     "hover(16385) click() hover(16385) click()",
                     1,
                     ""},
        SequenceCase{"RequiredToggleLineStays",
                     Target::ToggleLine,
                     3,
                     false,
                     {kEnter, kPress, kRelease},
                     "hover(16385) click()",
                     3,
                     ""},
        SequenceCase{"GreyedToggleLineStays",
                     Target::ToggleLine,
                     1,
                     true,
                     {kEnter, kPress, kRelease},
                     "hover(16385) click()",
                     1,
                     ""},
        SequenceCase{"FixedLineIsNeverPressed",
                     Target::FixedLine,
                     2,
                     false,
                     {kEnter, {Msg::Down, true, true, 2}, kRelease},
                     "hover(16385) click()",
                     2,
                     ""},
        SequenceCase{"LineEnteredWithTheButtonHeld",
                     Target::ToggleLine,
                     1,
                     false,
                     {{Msg::Move, true, true, 1}, {Msg::Leave, true, true, 0}},
                     "hover(16385)",
                     1,
                     "arrow"}),
    RowName());

// Deliberate: the button counts as held only while the high bit of
// GetAsyncKeyState says so, not whenever the result is not 0. A click that no
// control read (here on a disabled window, as on a screen disabled behind the
// exit question) leaves the low bit set, "pressed since
// the last call", and the first hover after it was taken for a drag: the
// pressed state and no hover callback.
TEST_F(ButtonWindow, AClickNobodyReadMakesTheNextMoveAnEntryDeliberate) {
    skin::SetLeftButtonReader(nullptr); // the real button state, not the injected one
    IButton& button = screen->m_btnNormal;
    button.m_nHoverCode = 16384;
    button.m_pfnOnHover = OnHover;
    HWND disabled = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_DISABLED, 0, 0,
                                    40, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(disabled, nullptr);
    Pump();
    Trace().clear();

    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(20, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(20, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    ASSERT_EQ(SendInput(3, inputs, sizeof(INPUT)), 3u);

    // The button's first move after the click, before anything else has asked.
    RECT client;
    GetClientRect(button, &client);
    SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(client.right / 2, client.bottom / 2));
    EXPECT_EQ(button.m_nState, IBUTTON_HOVER);
    EXPECT_EQ(Trace(), "hover(16384)");
    SendMessageA(button, WM_MOUSELEAVE, 0, 0);
    PumpUntilSettled([] { return true; }, 1000);
    DestroyWindow(disabled);
    Pump();
}

// Lines hold no capture: the line under the pointer at the release is the
// one that flips and reports, even when the press was on another.
TEST_F(ButtonWindow, ALineReleasedOnIsTheOneThatFlips) {
    IButton& first = screen->AddLine(IBUTTON_TOGGLE_ITEM, 1, "First", 10, 150);
    IButton& second = screen->AddLine(IBUTTON_TOGGLE_ITEM, 1, "Second", 10, 170);
    for (IButton* line : {&first, &second}) {
        line->m_styles.entries[3].color = 0x0000FF;
        line->m_pfnOnClick = OnClick;
    }
    Pump();
    Trace().clear();

    Send(first, kEnter);
    Send(first, kPress);
    Send(first, {Msg::Leave, true, true, 0});
    Send(second, {Msg::Move, true, true, 1});
    Send(second, {Msg::Up, true, false, 0});
    EXPECT_EQ(first.m_nCheck, 1);
    EXPECT_EQ(second.m_nCheck, 2);
    EXPECT_EQ(Trace(), "click()");
}

// A hover entry repaints the screen under the button at once and the button
// over it; so does a release.
TEST_F(ButtonWindow, PaintsThePictureOfItsState) {
    HWND window = screen->m_btnNormal;
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, *screen, reinterpret_cast<POINT*>(&rect), 2);
    const int x = (rect.left + rect.right) / 2;
    const int y = rect.top + 2; // above the caption
    auto shown = [&] { return CaptureClient(*screen).At(x, y); };

    EXPECT_TRUE(Near(shown(), Packed(kNormal))) << Hex(shown());
    Send(window, kEnter);
    EXPECT_TRUE(Near(shown(), Packed(kHover))) << Hex(shown());
    Send(window, kPress);
    Pump(); // the button's own repaint of its pushed state
    EXPECT_TRUE(Near(shown(), Packed(kPressed))) << Hex(shown());
    Send(window, kRelease);
    EXPECT_TRUE(Near(shown(), Packed(kNormal))) << Hex(shown());
}

// A button without pictures is transparent: the screen shows through it.
TEST_F(ButtonWindow, WithoutPicturesTheBackgroundShowsThrough) {
    HWND window = screen->m_btnNone;
    Send(window, kEnter);
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, *screen, reinterpret_cast<POINT*>(&rect), 2);
    const uint32_t shown = CaptureClient(*screen).At(rect.left + 2, rect.top + 2);
    EXPECT_TRUE(Near(shown, Packed(kBackground))) << Hex(shown);
}

// Lines draw only their check picture and caption; beside them the screen's
// background shows, repainted under them.
TEST_F(ButtonWindow, LinesShowTheBackgroundBesideTheCheckPicture) {
    IButton& line = screen->AddLine(IBUTTON_TOGGLE_ITEM, 2, "", 10, 150);
    Pump();
    Send(line, kEnter);
    const Capture capture = CaptureClient(*screen);
    EXPECT_TRUE(Near(capture.At(15, 155), Packed(kCheckColours[2]))) << Hex(capture.At(15, 155));
    EXPECT_TRUE(Near(capture.At(100, 160), Packed(kBackground))) << Hex(capture.At(100, 160));
}

// The cursor of the buttons and labels: Hand.cur from the data folder, or the
// system's hand when there is none, never a hidden pointer. The file is read
// once: the controls of one data folder share the cursor.
struct CursorCase {
    const char* name;
    bool file;
};

void PrintTo(const CursorCase& row, std::ostream* out) {
    *out << row.name;
}

class HandCursorFile : public testing::TestWithParam<CursorCase> {};

TEST_P(HandCursorFile, LoadedOrTheSystemHand) {
    SkinData data;
    if (GetParam().file)
        data.Write("Hand.cur", testbmp::MakeCursor(3, 2));
    IButton button;
    IStatic label;
    const HCURSOR systemHand = LoadCursorA(nullptr, IDC_HAND);
    ASSERT_NE(systemHand, nullptr);
    for (platform::Handle hand : {button.m_hHandCursor, label.m_hHandCursor}) {
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand == systemHand, !GetParam().file);
    }
    EXPECT_EQ(button.m_hCursor, button.m_hHandCursor);
    EXPECT_EQ(button.m_hArrowCursor, LoadCursorA(nullptr, IDC_ARROW));
    if (GetParam().file) {
        // Deliberate: read once for the controls of a data folder, not once per control.
        EXPECT_EQ(label.m_hHandCursor, button.m_hHandCursor);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(static_cast<HCURSOR>(button.m_hHandCursor), &info));
        EXPECT_EQ(info.xHotspot, 3u);
        EXPECT_EQ(info.yHotspot, 2u);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandCursorFile,
                         testing::Values(CursorCase{"FromTheDataFolder", true},
                                         CursorCase{"MissingGivesTheSystemHand", false}),
                         RowName());

// Sounds: each request starts a worker thread that makes one call with its
// own copy of the path and the asynchronous flags.
struct PlayedSound {
    DWORD thread;
    std::string path;
    DWORD flags;
};

std::mutex g_soundsLock;
std::vector<PlayedSound> g_sounds;
HANDLE g_soundPlayed = nullptr;

BOOL WINAPI RecordSound(LPCWSTR sound, HMODULE, DWORD flags) {
    {
        const std::lock_guard<std::mutex> lock(g_soundsLock);
        g_sounds.push_back(PlayedSound{GetCurrentThreadId(), platform::Utf8Of(sound), flags});
    }
    ReleaseSemaphore(g_soundPlayed, 1, nullptr);
    return TRUE;
}

TEST_F(ButtonWindow, SoundsPlayOnWorkerThreadsWhenSwitchedOn) {
    g_sounds.clear();
    g_soundPlayed = CreateSemaphoreA(nullptr, 0, 100, nullptr);
    platform::SetSoundPlayer(RecordSound);
    theSetup.theApIni.Get("SYSTEM", "MOUSEOVER") = "Over.wav";
    theSetup.theApIni.Get("SYSTEM", "MOUSECLICK") = "Click.wav";
    IButton& button = screen->m_btnNormal;
    button.LoadSounds();

    theSetup.theApIni.Get("SYSTEM", "SOUND") = "0";
    Send(button, kEnter);
    Send(button, {Msg::Leave, true, false, 0});
    theSetup.theApIni.Get("SYSTEM", "SOUND") = "1";
    Send(button, kEnter);
    Send(button, kPress);
    Send(button, kRelease);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(WaitForSingleObject(g_soundPlayed, 10000), WAIT_OBJECT_0);
    platform::SetSoundPlayer(nullptr);
    CloseHandle(g_soundPlayed);

    const std::lock_guard<std::mutex> lock(g_soundsLock);
    ASSERT_EQ(g_sounds.size(), 2u);
    std::vector<std::string> paths;
    for (const PlayedSound& sound : g_sounds) {
        paths.push_back(sound.path);
        EXPECT_NE(sound.thread, GetCurrentThreadId());
        EXPECT_EQ(sound.flags, static_cast<DWORD>(SND_ASYNC | SND_NOWAIT));
    }
    std::sort(paths.begin(), paths.end()); // the workers may finish in any order
    EXPECT_EQ(paths, (std::vector<std::string>{data.Path("Click.wav"), data.Path("Over.wav")}));
}

} // namespace
