// The image label's rules without a window: the link's hover state with what
// each event asks the window to do, the click, what is painted, and the
// style it starts with.
#include "skin/LabelModel.h"
#include "RowName.h"
#include "SkinSupport.h"
#include "config/InstallApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Only the addresses of these two are used, as distinct cursor handles that Describe can tell
// apart.
int g_hand, g_arrow;
platform::Handle const kHand = &g_hand;
platform::Handle const kArrow = &g_arrow;

// Turns the effects into one string so that a row can state them all, and an effect nobody
// expected fails the comparison too. Words come out in the order of the ifs, which the rows must
// follow: repaintBehind, trackLeave and the hand cursor give "repaint track cursor:hand".
std::string Describe(const LabelEffects& e) {
    std::ostringstream out;
    if (e.sendLeave)
        out << " leave";
    if (e.repaintBehind)
        out << " repaint";
    if (e.trackLeave)
        out << " track";
    // The handle is looked at only when setCursor is on; one that is neither of the two prints
    // "?".
    if (e.setCursor)
        out << " cursor:" << (e.cursor == kHand ? "hand" : e.cursor == kArrow ? "arrow" : "?");
    if (e.callClick)
        out << " click()";
    // Each word is added with a leading space, which substr(1) cuts off. The empty case has to be
    // caught first, since substr(1) on an empty string throws.
    return out.str().empty() ? "-" : out.str().substr(1);
}

enum class Event { MoveInside, MoveOutside, Leave, Down };

struct LabelCase {
    const char* name;
    int mode;
    int state;
    Event event;
    // Passed on only for the two move events; the Leave and Down rows have no use for it.
    bool leftDown;
    bool callback; // m_pfnOnClick set
    const char* effects;
    int stateAfter;
};

void PrintTo(const LabelCase& row, std::ostream* out) {
    *out << row.name;
}

class LabelTransitions : public testing::TestWithParam<LabelCase> {};

// Only serves as a non-null callback: the click is checked through callClick in the returned
// effects.
void Clicked(int) {}

TEST_P(LabelTransitions, StateAndEffects) {
    SkinTest test;
    const LabelCase& row = GetParam();
    LabelModel label;
    label.m_hHandCursor = kHand;
    label.m_hArrowCursor = kArrow;
    label.m_nMode = row.mode;
    // Setting the state directly lets a row start in mid-hover without replaying the events that
    // lead there.
    label.m_nState = row.state;
    label.m_pfnOnClick = row.callback ? Clicked : nullptr;

    LabelEffects effects;
    switch (row.event) {
    case Event::MoveInside:
        effects = label.OnMouseMove(true, row.leftDown);
        break;
    case Event::MoveOutside:
        effects = label.OnMouseMove(false, row.leftDown);
        break;
    case Event::Leave:
        effects = label.OnMouseLeave();
        break;
    case Event::Down:
        effects = label.OnLButtonDown();
        break;
    }
    EXPECT_EQ(Describe(effects), row.effects);
    EXPECT_EQ(label.m_nState, row.stateAfter);
}

// A link entered in state 0 asks for repaint and tracking and moves to 1; a further move in state
// 1 asks only for the cursor, so the two requests are made once per entry. A held button keeps the
// state at 0. Moving outside only asks for "leave" and stays at 1: it is the Leave event that
// returns the state to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelTransitions,
    testing::Values(
        LabelCase{"LinkEntered", ISTATIC_LINK, 0, Event::MoveInside, false, true, "repaint track cursor:hand",
                  1},
        LabelCase{"LinkEnteredWithButtonHeld", ISTATIC_LINK, 0, Event::MoveInside, true, true, "cursor:hand",
                  0},
        LabelCase{"LinkAlreadyHovering", ISTATIC_LINK, 1, Event::MoveInside, false, true, "cursor:hand", 1},
        LabelCase{"LinkPointerOutside", ISTATIC_LINK, 1, Event::MoveOutside, false, true, "leave cursor:hand",
                  1},
        LabelCase{"TextEntered", ISTATIC_TEXT, 0, Event::MoveInside, false, true, "-", 0},
        LabelCase{"PictureEntered", ISTATIC_PICTURE, 0, Event::MoveInside, false, true, "-", 0},
        LabelCase{"TextPointerOutside", ISTATIC_TEXT, 0, Event::MoveOutside, false, true, "leave", 0},
        LabelCase{"LinkLeft", ISTATIC_LINK, 1, Event::Leave, false, true, "repaint cursor:arrow", 0},
        LabelCase{"LeaveDoesNotLookAtTheMode", ISTATIC_TEXT, 0, Event::Leave, false, true,
                  "repaint cursor:arrow", 0},
        LabelCase{"LinkClicked", ISTATIC_LINK, 1, Event::Down, false, true, "click()", 1},
        LabelCase{"LinkWithoutCallback", ISTATIC_LINK, 1, Event::Down, false, false, "-", 1},
        LabelCase{"TextClicked", ISTATIC_TEXT, 0, Event::Down, false, true, "-", 0}),
    RowName());

// entry is the index in m_styles.entries that the plan must point to.
struct LabelPaintCase {
    const char* name;
    int mode;
    int state;
    bool picture;
    int entry;
};

void PrintTo(const LabelPaintCase& row, std::ostream* out) {
    *out << row.name;
}

class LabelPaintPlan : public testing::TestWithParam<LabelPaintCase> {};

// The plan is checked by address: it points into the label's own image, text and styles, so it
// must not be used after the label is gone.
TEST_P(LabelPaintPlan, PictureOrTextInTheStateEntry) {
    SkinTest test;
    LabelModel label;
    label.m_nMode = GetParam().mode;
    label.m_nState = GetParam().state;
    const LabelPaint plan = label.PaintPlan();
    // Together these two checks demand that exactly one of picture and text points at the label's
    // own member.
    EXPECT_EQ(plan.picture == &label.m_image, GetParam().picture);
    EXPECT_EQ(plan.text == &label.m_strText, !GetParam().picture);
    EXPECT_EQ(plan.style, &label.m_styles.entries[GetParam().entry]);
}

// Hover picks entry 1, but state 7 falls back to entry 0, so the state is not used as an index
// unchecked.
INSTANTIATE_TEST_SUITE_P(Cases, LabelPaintPlan,
                         testing::Values(LabelPaintCase{"Text", ISTATIC_TEXT, 0, false, 0},
                                         LabelPaintCase{"LinkNormal", ISTATIC_LINK, 0, false, 0},
                                         LabelPaintCase{"LinkHover", ISTATIC_LINK, 1, false, 1},
                                         LabelPaintCase{"Picture", ISTATIC_PICTURE, 0, true, 0},
                                         LabelPaintCase{"StrayStateDrawsNormal", ISTATIC_LINK, 7, false, 0}),
                         RowName());

TEST(LabelConstruction, TakesTheBaseFontAsItIsThenInBlack) {
    SkinTest test;
    // The base font has to be set before the label is constructed, because the constructor copies
    // it. The label keeps -13 even after the base changes to -20.
    theApp.m_lfBase.lfHeight = -13;
    std::strcpy(theApp.m_lfBase.lfFaceName, "Tahoma");
    LabelModel label;
    theApp.m_lfBase.lfHeight = -20; // later changes do not reach it
    // Each entry gets the same font and colour 0, so a new label looks the same in each state
    // until a style is applied.
    for (const TextStyleEntry& entry : label.m_styles.entries) {
        EXPECT_EQ(entry.font.lfHeight, -13);
        EXPECT_STREQ(entry.font.lfFaceName, "Tahoma");
        EXPECT_EQ(entry.color, 0u);
    }
}

} // namespace
