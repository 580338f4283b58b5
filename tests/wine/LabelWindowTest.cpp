// IStatic on real windows: link labels driven with mouse messages (hover
// state, cursor, click callback), and what text, link and picture labels
// draw: word-wrapped and clipped text, mnemonic ampersands, the hover style
// that comes and goes, a stretched picture. Also the text styles applied to
// both kinds of control.
#include "RowName.h"
#include "SkinTestResource.h"
#include "SkinTestScreen.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Normal and hover ink lie 200 apart in red, far beyond the tolerance of 40 in InkIn, so no pixel
// near one colour is counted for the other.
constexpr COLORREF kInk = RGB(20, 20, 20);
constexpr COLORREF kHoverInk = RGB(220, 0, 0);

// Appends to the trace with a space only between entries, so a click on an empty trace gives
// "link(24576)" and whatever is added later follows in order of arrival.
void OnLink(int code) {
    Trace() += (Trace().empty() ? "" : " ") + std::string("link(") + std::to_string(code) + ")";
}

TextStyleEntry Style(COLORREF colour, bool underline = false) {
    TextStyleEntry entry{};
    // A negative height asks GDI for a character height of 13 pixels; a positive one would mean
    // the cell height, leading included.
    entry.font.lfHeight = -13;
    entry.font.lfWeight = 400;
    entry.font.lfUnderline = underline ? 1 : 0;
    std::strcpy(entry.font.lfFaceName, "Tahoma");
    entry.color = colour;
    return entry;
}

// The control's rectangle in the screen's client coordinates.
RECT InScreen(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // The two points are the rectangle's top left and bottom right corners, converted in one call
    // because a RECT has the layout of two POINTs.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Pixels of a part of the screen that are not its background: where a
// control drew ink. `colour` given: only pixels near that colour count.
int InkIn(const Capture& capture, const RECT& area, int colour = -1) {
    int count = 0;
    // The area is clamped to the capture, so a strip that reaches past the window's edge reads no
    // pixel outside it and simply counts fewer.
    for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, capture.height); ++y)
        for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, capture.width); ++x) {
            const uint32_t p = capture.At(x, y);
            // Without a colour, a pixel counts once it differs from the background by more than
            // 24, which also takes in the blended edges of smoothed glyphs.
            if (colour >= 0 ? Near(p, static_cast<uint32_t>(colour), 40) : !Near(p, Packed(kBackground), 24))
                ++count;
        }
    return count;
}

// A COLORREF keeps red in its lowest byte, captured pixels keep it in the third: RGB(220, 0, 0) is
// 0x0000DC as a COLORREF and becomes 0xDC0000 here.
uint32_t Rgb0(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class LabelWindow : public testing::Test {
protected:
    void SetUp() override {
        // The screen outlives the single test and tests write straight into its controls, so each
        // one starts by undoing what the last one left.
        ResetSharedScreen();
        IStatic& link = screen->m_lblLink;
        link.m_nMode = ISTATIC_LINK;
        link.m_strText = "www.example.com";
        // Entry 0 is the style drawn at rest, entry 1 the one drawn while the pointer is over the
        // link.
        link.m_styles.entries[0] = Style(kInk);
        link.m_styles.entries[1] = Style(kHoverInk, true);
        link.m_pfnOnClick = OnLink;
        link.m_nClickArg = 24576;
        for (IStatic* label : {&screen->m_lblText, &screen->m_lblRight})
            label->m_styles.entries[0] = Style(kInk);
        Repaint();
        // Cleared last, so that the trace holds only what a test's own steps cause.
        Trace().clear();
    }

    void Repaint() {
        // RDW_ERASE removes the ink of the previous text, and RDW_UPDATENOW paints before the call
        // returns, so a capture taken afterwards shows the current fields.
        RedrawWindow(*screen, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
    }

    static void Move(HWND label, bool inside, bool leftDown) {
        // The injected button state is set before the message goes out, so it agrees with the
        // MK_LBUTTON flag while the label handles the move.
        InjectedLeftButton::down = leftDown;
        RECT client;
        GetClientRect(label, &client);
        // The outside point is 30 pixels right of the client area, yet the message still goes to
        // the label, as it would under mouse capture.
        const int x = inside ? 2 : client.right + 30;
        SendMessageA(label, WM_MOUSEMOVE, leftDown ? MK_LBUTTON : 0, MAKELPARAM(x, 2));
    }

    InjectedLeftButton left;
    SkinTestScreen* screen = &SharedScreen();
};

enum class Msg { MoveIn, MoveInHeld, MoveOut, Leave, Down };

struct LabelCase {
    const char* name;
    int control;
    std::vector<std::pair<Msg, int>> steps; // message, state afterwards
    const char* trace;
    const char* cursor; // "hand", "arrow" (as set before the steps)
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the row.
void PrintTo(const LabelCase& row, std::ostream* out) {
    *out << row.name;
}

class LabelSequence : public LabelWindow, public testing::WithParamInterface<LabelCase> {};

TEST_P(LabelSequence, StateTraceCursor) {
    const LabelCase& row = GetParam();
    IStatic& label = row.control == IDC_TEST_LINK ? screen->m_lblLink : screen->m_lblText;
    // A known starting cursor: rows that expect "arrow" without a leave step pass only if the
    // label never changed it.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    for (size_t i = 0; i < row.steps.size(); ++i) {
        switch (row.steps[i].first) {
        case Msg::MoveIn:
            Move(label, true, false);
            break;
        case Msg::MoveInHeld:
            Move(label, true, true);
            break;
        case Msg::MoveOut:
            Move(label, false, false);
            break;
        case Msg::Leave:
            SendMessageA(label, WM_MOUSELEAVE, 0, 0);
            break;
        case Msg::Down:
            SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            break;
        }
        // Checked after every step, not just at the end, so a wrong state in between is reported
        // with its step number, counted from 1.
        EXPECT_EQ(label.m_nState, row.steps[i].second) << "after step " << i + 1;
    }
    EXPECT_EQ(Trace(), row.trace);
    // Handles are compared, not images; this works for the arrow because LoadCursor returns the
    // same shared handle for a system cursor each time.
    const HCURSOR expected = std::string(row.cursor) == "hand" ? static_cast<HCURSOR>(label.m_hHandCursor)
                                                               : LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_EQ(GetCursor(), expected);
}

// The link rows separate state from cursor. WM_MOUSELEAVE resets both, a move outside resets the
// state but keeps the hand, and entering with the button held shows the hand without the hover
// state. A click runs the callback before the notification, which the order in the trace proves,
// and leaves the state at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSequence,
    testing::Values(
        LabelCase{"LinkHovered", IDC_TEST_LINK, {{Msg::MoveIn, 1}, {Msg::MoveIn, 1}}, "", "hand"},
        LabelCase{"LinkLeft", IDC_TEST_LINK, {{Msg::MoveIn, 1}, {Msg::Leave, 0}}, "", "arrow"},
        LabelCase{"LinkPointerOutside", IDC_TEST_LINK, {{Msg::MoveIn, 1}, {Msg::MoveOut, 0}}, "", "hand"},
        LabelCase{"LinkEnteredWithButtonHeld", IDC_TEST_LINK, {{Msg::MoveInHeld, 0}}, "", "hand"},
        LabelCase{"LinkClicked",
                  IDC_TEST_LINK,
                  {{Msg::MoveIn, 1}, {Msg::Down, 1}},
                  "link(24576) STN_CLICKED(202)",
                  "hand"},
        LabelCase{"TextHasNoHover", IDC_TEST_TEXT, {{Msg::MoveIn, 0}}, "", "arrow"},
        LabelCase{"TextClickedOnlyNotifies", IDC_TEST_TEXT, {{Msg::Down, 0}}, "STN_CLICKED(201)", "arrow"}),
    RowName());

TEST_F(LabelWindow, TheHoverStyleComesAndGoes) {
    HWND link = screen->m_lblLink;
    const RECT area = InScreen(link);
    // The baseline: the link is visibly drawn and has no hover ink yet, so the red found later
    // must come from the move.
    EXPECT_GT(InkIn(CaptureClient(*screen), area, Rgb0(kInk)), 0);
    EXPECT_EQ(InkIn(CaptureClient(*screen), area, Rgb0(kHoverInk)), 0);

    Move(link, true, false);
    Pump();
    EXPECT_GT(InkIn(CaptureClient(*screen), area, Rgb0(kHoverInk)), 0);

    // Leaving repaints the screen under the label first: no red pixel and no
    // underline of the hover style may stay behind.
    SendMessageA(link, WM_MOUSELEAVE, 0, 0);
    Pump();
    EXPECT_EQ(InkIn(CaptureClient(*screen), area, Rgb0(kHoverInk)), 0);
}

TEST_F(LabelWindow, LongTextWrapsAtWordsAndIsClippedAtTheBottom) {
    IStatic& label = screen->m_lblText;
    const RECT area = InScreen(label);
    // One line of the 13 pixel font fits in the first 16 rows, so ink below them means a second
    // line.
    const int lineHeight = 16;
    label.m_strText = "one";
    Repaint();
    const int oneLine =
        InkIn(CaptureClient(*screen), RECT{area.left, area.top + lineHeight, area.right, area.bottom});
    // Shows that the limit is right for this font: if a single short line reached below it, the
    // wrapping check further down would prove nothing.
    EXPECT_EQ(oneLine, 0);

    label.m_strText =
        "Words that go on and on, far beyond the width of this label, so that they have to wrap "
        "onto the lines below and at last run out of room at its bottom edge where they stop.";
    Repaint();
    const Capture capture = CaptureClient(*screen);
    EXPECT_GT(InkIn(capture, RECT{area.left, area.top + lineHeight, area.right, area.bottom}), 0);
    // Nothing beyond the label's edges (the screen has no other control there).
    EXPECT_EQ(InkIn(capture, RECT{area.left, area.bottom, area.right, area.bottom + 8}), 0);
    EXPECT_EQ(InkIn(capture, RECT{area.right, area.top, area.right + 8, area.bottom}), 0);
}

TEST_F(LabelWindow, AmpersandsAreMnemonicMarkers) {
    IStatic& label = screen->m_lblText;
    const RECT area = InScreen(label);
    // Font and label stay the same between calls, so the counts differ only by what the text adds.
    auto inkFor = [&](const char* text) {
        label.m_strText = text;
        Repaint();
        return InkIn(CaptureClient(*screen), area);
    };
    const int plain = inkFor("Save");
    const int marked = inkFor("&Save");   // the S underlined, the & not shown
    const int doubled = inkFor("&&Save"); // one & shown
    EXPECT_GT(marked, plain);
    // Underlining the S adds a few pixels, a drawn ampersand adds more than 20; the limit tells
    // the two apart.
    EXPECT_LT(marked, plain + 20);
    EXPECT_GT(doubled, plain + 20);
}

TEST_F(LabelWindow, PictureIsStretchedOverTheLabel) {
    IStatic& label = screen->m_lblPicture;
    SharedSkin().Picture("wide.bmp", 40, 4, testbmp::Rgb{250, 180, 0});
    ASSERT_TRUE(label.m_image.LoadFromFile(SharedSkin().Path("wide.bmp")));
    label.m_nMode = ISTATIC_PICTURE;
    Repaint();
    const RECT area = InScreen(label);
    const Capture capture = CaptureClient(*screen);
    // One point just inside two opposite corners and one in the middle. Right and bottom are
    // exclusive, so right - 2 is one pixel in from the last column. The expected 0xFAB400 is the
    // picture's 250, 180, 0.
    for (const POINT& p : {POINT{area.left + 1, area.top + 1}, POINT{area.right - 2, area.bottom - 2},
                           POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2}})
        EXPECT_TRUE(Near(capture.At(p.x, p.y), 0xFAB400))
            << p.x << "," << p.y << " " << Hex(capture.At(p.x, p.y));
    label.m_image.LoadFromFile(SharedSkin().Path("none.bmp")); // a missing file keeps the picture
    EXPECT_EQ(label.m_image.m_bValid, 1);
}

TEST_F(LabelWindow, BindingMakesItOwnerDrawnNotifyingAndTakesTheTemplateText) {
    const LONG_PTR style = GetWindowLongPtrA(screen->m_lblRight, GWL_STYLE);
    // The type bits hold one number rather than separate flags, so they are masked and compared
    // whole; SS_NOTIFY is a flag of its own and is tested alone.
    EXPECT_EQ(style & SS_TYPEMASK, SS_OWNERDRAW);
    EXPECT_NE(style & SS_NOTIFY, 0);
    EXPECT_EQ(screen->m_lblRight.m_strText, "Right");
    const LONG_PTR buttonStyle = GetWindowLongPtrA(screen->m_btnNone, GWL_STYLE);
    EXPECT_EQ(buttonStyle & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_NE(buttonStyle & BS_NOTIFY, 0);
    EXPECT_NE(GetWindowLongPtrA(screen->m_btnNone, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
}

TEST_F(LabelWindow, TextStylesReachButtonsAndLabels) {
    auto record = std::make_unique<TextStyle>();
    for (TextStyleEntry& entry : record->entries)
        entry = Style(RGB(1, 2, 3), true);
    theSetup.m_textStyles[2] = std::move(record);

    EXPECT_EQ(theApp.ApplyTextStyle(screen->m_lblText.m_styles, "$2,Label"), "Label");
    EXPECT_EQ(screen->m_lblText.m_styles.entries[3].color, RGB(1, 2, 3));
    EXPECT_EQ(theApp.ApplyTextStyle(screen->m_btnNone.m_styles, "$2,Button"), "Button");
    EXPECT_EQ(screen->m_btnNone.m_styles.entries[1].font.lfUnderline, 1);
    theSetup.m_textStyles.clear();
}

} // namespace
