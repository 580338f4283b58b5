// The skinned controls by keyboard and for a screen reader, on real windows:
// the focus unseen (every pixel as before) until keyboard cues are on, then
// seen in the hover look with a frame; the description asked for on focus;
// Space on a button and on each kind of line; the accessible object that a
// client gets for a button and a line; the announcement of a label's new
// text; and the menu loop handing a screen's keys to the dialog manager.
#include "RowName.h"
#include "SkinTestResource.h"
#include "SkinTestScreen.h"
#include "config/SetupState.h"
#include "skin/ControlSupport_win.h"
#include "startup/MenuLoop_win.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <vector>

namespace {

void OnHover(int code) {
    Trace() += (Trace().empty() ? "" : " ") + std::string("hover(") + std::to_string(code) + ")";
}
void OnClick() {
    Trace() += (Trace().empty() ? "" : " ") + std::string("click()");
}

// A colour no picture of the test skin has: the hover style's, and so the
// focus frame's.
constexpr COLORREF kFrameColour = RGB(255, 0, 255);
constexpr uint32_t kFramePacked = 0xFF00FF;

class KeyboardAccess : public testing::Test {
protected:
    void SetUp() override {
        ResetSharedScreen();
        skin::HideKeyboardCues();
        // No control of the screen has the focus, so that setting it is news.
        SetFocus(nullptr);
        Pump();
        Trace().clear();
    }
    void TearDown() override { skin::HideKeyboardCues(); }

    // The control's rectangle in the screen's client coordinates.
    RECT Place(HWND control) const {
        RECT rect;
        GetWindowRect(control, &rect);
        MapWindowPoints(HWND_DESKTOP, *screen, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    static void Space(HWND window) {
        SendMessageA(window, WM_KEYDOWN, VK_SPACE, 1);
        SendMessageA(window, WM_KEYUP, VK_SPACE, 1 | (1u << 30) | (1u << 31));
    }

    SkinTestScreen* screen = &SharedScreen();
};

// Deliberate: the focus is drawn only once keyboard cues are on.
TEST_F(KeyboardAccess, UnseenFocusChangesNoPixel) {
    IButton& line = screen->AddLine(IBUTTON_TOGGLE_ITEM, 2, "Line", 10, 150);
    for (IButton* button : {&screen->m_btnNormal, &line}) {
        button->m_nHoverCode = 16384;
        button->m_pfnOnHover = OnHover;
    }
    Pump();
    const Capture before = CaptureClient(*screen);
    for (HWND focus : {static_cast<HWND>(screen->m_btnNormal), static_cast<HWND>(line)}) {
        SetFocus(focus);
        Pump();
        const Capture now = CaptureClient(*screen);
        int changed = 0;
        for (size_t i = 0; i < before.pixels.size(); ++i)
            changed += before.pixels[i] != now.pixels[i];
        EXPECT_EQ(changed, 0) << GetDlgCtrlID(focus);
    }
    EXPECT_EQ(Trace(), "") << "no description for a focus nobody sees";
}

// Deliberate: a focused button in its hover look, with a frame.
TEST_F(KeyboardAccess, SeenFocusShowsTheHoverPictureAFrameAndTheDescription) {
    IButton& button = screen->m_btnNormal;
    button.m_styles.entries[2].color = kFrameColour;
    button.m_nHoverCode = 16384;
    button.m_pfnOnHover = OnHover;
    const RECT place = Place(button);
    const int middleX = (place.left + place.right) / 2 + 1;
    const int middleY = place.top + 5;
    skin::ShowKeyboardCues();

    SetFocus(button);
    Pump();
    Capture shown = CaptureClient(*screen);
    EXPECT_TRUE(Near(shown.At(middleX, middleY), Packed(kHover))) << Hex(shown.At(middleX, middleY));
    // The frame: every other pixel three pixels inside the edges, in the
    // hover style's colour; the picture between the dots.
    const int frameX = place.left + kFocusInsetPush;
    const int frameY = place.top + kFocusInsetPush;
    EXPECT_EQ(shown.At(frameX, frameY), kFramePacked) << Hex(shown.At(frameX, frameY));
    EXPECT_EQ(shown.At(frameX + 2, frameY), kFramePacked);
    EXPECT_TRUE(Near(shown.At(frameX + 1, frameY), Packed(kHover))) << Hex(shown.At(frameX + 1, frameY));
    EXPECT_EQ(shown.At(frameX, frameY + 2), kFramePacked);
    EXPECT_TRUE(Near(shown.At(frameX - 1, frameY), Packed(kHover)));
    EXPECT_EQ(Trace(), "hover(16384)") << "the description as on hover, without its sound";

    // Once it has gone, the button is as before.
    SetFocus(screen->m_btnPressed);
    Pump();
    shown = CaptureClient(*screen);
    EXPECT_TRUE(Near(shown.At(middleX, middleY), Packed(kNormal))) << Hex(shown.At(middleX, middleY));
    EXPECT_TRUE(Near(shown.At(frameX, frameY), Packed(kNormal))) << Hex(shown.At(frameX, frameY));
}

TEST_F(KeyboardAccess, TurningCuesOnShowsTheFocusAlreadyThere) {
    IButton& button = screen->m_btnNormal;
    button.m_styles.entries[2].color = kFrameColour;
    SetFocus(button);
    Pump();
    const RECT place = Place(button);
    EXPECT_TRUE(Near(CaptureClient(*screen).At(place.left + 3, place.top + 3), Packed(kNormal)));
    skin::ShowKeyboardCues();
    Pump();
    EXPECT_EQ(CaptureClient(*screen).At(place.left + 3, place.top + 3), kFramePacked);
}

struct SpaceRow {
    const char* name;
    int kind; // IBUTTON_PUSH: the bound button
    int check;
    bool greyed;
    const char* trace;
    int checkAfter;
};

void PrintTo(const SpaceRow& row, std::ostream* out) {
    *out << row.name;
}

class KeyboardSpace : public KeyboardAccess, public testing::WithParamInterface<SpaceRow> {};

// Space as a click: the bound button notifies its screen; a line switches by
// the rules of a click and calls its click callback, which updates the space
// figures on a selection screen.
TEST_P(KeyboardSpace, ActsAsAClick) {
    const SpaceRow& row = GetParam();
    IButton* button = &screen->m_btnNormal;
    if (row.kind != IBUTTON_PUSH) {
        button = &screen->AddLine(row.kind, row.check, "Line", 10, 150);
        for (int i = 0; i < 4; ++i)
            button->m_styles.entries[i].color = row.greyed ? 0x808080 : 0x010101 * static_cast<uint32_t>(i);
        button->m_pfnOnClick = OnClick;
    }
    Pump();
    SetFocus(*button);
    Pump();
    Space(*button);
    Pump();
    EXPECT_EQ(Trace(), row.trace);
    EXPECT_EQ(button->m_nCheck, row.checkAfter);
    EXPECT_EQ(button->m_nState, IBUTTON_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyboardSpace,
                         testing::Values(SpaceRow{"BoundButton", IBUTTON_PUSH, 0, false, "BN_CLICKED(101)",
                                                  0},
                                         SpaceRow{"ToggleOn", IBUTTON_TOGGLE_ITEM, 1, false, "click()", 2},
                                         SpaceRow{"ToggleOff", IBUTTON_TOGGLE_ITEM, 2, false, "click()", 1},
                                         SpaceRow{"Required", IBUTTON_TOGGLE_ITEM, 3, false, "click()", 3},
                                         SpaceRow{"Greyed", IBUTTON_TOGGLE_ITEM, 1, true, "click()", 1},
                                         SpaceRow{"Fixed", IBUTTON_FIXED_ITEM, 2, false, "click()", 2}),
                         RowName());

// The object a client gets through WM_GETOBJECT, asked as a screen reader
// asks it.
struct Accessible {
    explicit Accessible(HWND window) {
        static const IID kIidAccessible = {
            0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
        CoInitialize(nullptr);
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                   reinterpret_cast<void**>(&object));
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
    }
    ~Accessible() {
        if (object != nullptr)
            object->Release();
    }
    std::wstring Name() const {
        BSTR name = nullptr;
        object->get_accName(self, &name);
        std::wstring text = name != nullptr ? name : L"";
        SysFreeString(name);
        return text;
    }
    long Role() const {
        VARIANT role;
        VariantInit(&role);
        object->get_accRole(self, &role);
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    long State() const {
        VARIANT state;
        VariantInit(&state);
        object->get_accState(self, &state);
        return state.vt == VT_I4 ? state.lVal : -1;
    }
    IAccessible* object = nullptr;
    VARIANT self{};
};

TEST_F(KeyboardAccess, ALineIsACheckBoxWhoseStateFollowsIt) {
    IButton& line = screen->AddLine(IBUTTON_TOGGLE_ITEM, 2, "Line", 10, 150);
    line.m_styles.entries[3].color = 0x808080; // not greyed: not installed
    SetWindowTextA(line, "&Photo && Scan");
    line.m_pfnOnClick = OnClick;
    Pump();
    const Accessible accessible(line);
    ASSERT_NE(accessible.object, nullptr);
    EXPECT_EQ(accessible.Role(), ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(accessible.Name(), L"Photo & Scan") << "the mnemonic's mark is not said";
    EXPECT_EQ(accessible.State() & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
    Space(line);
    EXPECT_EQ(accessible.State() & STATE_SYSTEM_CHECKED, 0);
    SetFocus(line);
    EXPECT_EQ(accessible.State() & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);

    // A screen reader's "press" switches it, as Space does.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    EXPECT_EQ(accessible.object->accDoDefaultAction(self), S_OK);
    Pump();
    EXPECT_EQ(line.m_nCheck, 2);
    EXPECT_EQ(Trace(), "click() click()");

    // The object outlives the line: asked then, it says it is gone.
    screen->ClearLines();
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(accessible.object->get_accRole(self, &role), CO_E_OBJNOTCONNECTED);
}

TEST_F(KeyboardAccess, APushButtonIsNamedByItsWindowText) {
    IButton& button = screen->m_btnNone;
    SetWindowTextA(button, "Back to the main menu");
    const Accessible accessible(button);
    ASSERT_NE(accessible.object, nullptr);
    EXPECT_EQ(accessible.Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(accessible.Name(), L"Back to the main menu");
    EXPECT_EQ(accessible.State() & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE),
              STATE_SYSTEM_FOCUSABLE);
    EnableWindow(button, FALSE);
    EXPECT_EQ(accessible.State() & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);
    EnableWindow(button, TRUE);
}

// Events of this process's windows, as an out-of-context hook gets them.
std::vector<std::pair<DWORD, HWND>> g_events;
void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
    g_events.push_back({event, window});
}

TEST_F(KeyboardAccess, ALabelAnnouncesItsNewTextWhileItIsShown) {
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                         RecordEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    g_events.clear();
    HWND label = screen->m_lblText;
    SetWindowTextA(label, "Installs the driver");
    PumpUntilSettled([] { return !g_events.empty(); }, 2000);
    EXPECT_EQ(g_events, (std::vector<std::pair<DWORD, HWND>>{{EVENT_OBJECT_NAMECHANGE, label}}));
    g_events.clear();
    ShowWindow(label, SW_HIDE);
    SetWindowTextA(label, "Hidden");
    Pump();
    ShowWindow(label, SW_SHOW);
    UnhookWinEvent(hook);
    EXPECT_TRUE(g_events.empty()) << "a hidden label said something";
    SetWindowTextA(label, "Text");
}

// The menu loop, on a screen that is a modeless dialog: keys posted to the
// focused control go through the dialog manager.
class KeyboardLoop : public KeyboardAccess {
protected:
    // Runs the loop over what has been posted, then ends it.
    void RunPosted() {
        theSetup.m_nMenuExitCode = 0;
        SetTimer(*screen, kEndTimer, 300, EndLoop);
        RunMenuMessageLoop();
        KillTimer(*screen, kEndTimer);
        theSetup.m_nMenuExitCode = 0;
    }
    static void CALLBACK EndLoop(HWND, UINT, UINT_PTR, DWORD) { theSetup.m_nMenuExitCode = 1; }
    static void Post(HWND to, UINT message, WPARAM key) {
        PostMessageA(to, message, key, message == WM_SYSCHAR ? (1u << 29) : 1);
    }
    static constexpr UINT_PTR kEndTimer = 77;
};

TEST_F(KeyboardLoop, TabMovesTheFocusAndShowsItAltWithALetterPresses) {
    SetWindowTextA(screen->m_btnPressed, "&Pressed");
    SetFocus(screen->m_btnNormal);
    Pump();
    Trace().clear();
    ASSERT_FALSE(skin::KeyboardCuesShown());

    Post(screen->m_btnNormal, WM_KEYDOWN, VK_TAB);
    RunPosted();
    EXPECT_EQ(GetFocus(), static_cast<HWND>(screen->m_btnPressed));
    EXPECT_TRUE(skin::KeyboardCuesShown()) << "Tab shows the focus";

    Post(screen->m_btnPressed, WM_KEYDOWN, VK_DOWN);
    RunPosted();
    EXPECT_EQ(GetFocus(), static_cast<HWND>(screen->m_btnHover)) << "the arrow keys move within the group";

    Post(screen->m_btnHover, WM_SYSCHAR, 'p');
    RunPosted();
    EXPECT_EQ(Trace(), "BN_CLICKED(102)");
    SetWindowTextA(screen->m_btnPressed, "Pressed");
}

} // namespace
