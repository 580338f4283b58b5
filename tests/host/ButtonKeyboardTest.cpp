// The image button's and the label's keyboard rules without a window: what
// the focus shows and asks for, Space as a press and a release of the left
// mouse button, and what a screen reader is told of a button or a line.
#include "RowName.h"
#include "SkinSupport.h"
#include "skin/ButtonModel.h"
#include "skin/LabelModel.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPush = IBUTTON_PUSH;
constexpr int kFixed = IBUTTON_FIXED_ITEM;
constexpr int kToggle = IBUTTON_TOGGLE_ITEM;

// The effects of the keyboard events as a short text.
std::string Describe(const ButtonEffects& e) {
    std::string text;
    const auto add = [&text](bool on, const char* word) {
        if (on)
            text += (text.empty() ? "" : " ") + std::string(word);
    };
    add(e.repaintBehind, "repaint");
    add(e.callHover, "hover()");
    add(e.callClick, "click()");
    add(e.sound == ButtonEffects::Sound::Hover, "sound:hover");
    add(e.sound == ButtonEffects::Sound::Click, "sound:click");
    add(e.setCursor || e.trackLeave || e.sendLeave, "pointer");
    return text.empty() ? "-" : text;
}

TEST(ButtonFocus, ShowsTheDescriptionOnlyOnceTheFocusIsSeenAndNeverSounds) {
    ButtonModel button;
    button.m_nState = IBUTTON_NORMAL;
    EXPECT_EQ(Describe(button.OnFocus(false)), "-") << "a mouse user's focus";
    EXPECT_EQ(Describe(button.OnFocus(true)), "repaint hover()");
    EXPECT_EQ(Describe(button.OnFocusLost()), "repaint");
    EXPECT_EQ(button.m_nState, IBUTTON_NORMAL) << "the focus is no pointer";
}

struct SpaceCase {
    const char* name;
    int kind;
    int check;
    bool greyed; // the line's colours are its disabled colour
    const char* downEffects;
    int stateWhileHeld;
    const char* upEffects;
    int checkAfter;
};

void PrintTo(const SpaceCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonSpace : public testing::TestWithParam<SpaceCase> {};

// Space is a press and a release: the click sound on the press, the pressed
// look while it is held, the toggle rule and the click callback on the
// release, each as a click of the mouse does them.
TEST_P(ButtonSpace, PressesAndReleasesAsTheMouseDoes) {
    SkinTest test;
    const SpaceCase& row = GetParam();
    ButtonModel button;
    button.m_nKind = row.kind;
    button.m_nCheck = row.check;
    for (int i = 0; i < 4; ++i)
        button.m_styles.entries[i].color = row.greyed ? 0x808080 : 0x010101 * static_cast<uint32_t>(i);

    EXPECT_EQ(Describe(button.OnSpaceDown()), row.downEffects);
    EXPECT_EQ(button.m_nState, row.stateWhileHeld);
    EXPECT_EQ(Describe(button.OnSpaceUp()), row.upEffects);
    EXPECT_EQ(button.m_nState, IBUTTON_NORMAL);
    EXPECT_EQ(button.m_nCheck, row.checkAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonSpace,
    testing::Values(
        SpaceCase{"PushButton", kPush, 0, false, "repaint sound:click", 1, "repaint click()", 0},
        SpaceCase{"ToggleSelectedGoesOff", kToggle, 2, false, "repaint sound:click", 1, "repaint click()", 1},
        SpaceCase{"ToggleOffGoesOn", kToggle, 1, false, "repaint sound:click", 1, "repaint click()", 2},
        SpaceCase{"ToggleRequiredStays", kToggle, 3, false, "repaint sound:click", 1, "repaint click()", 3},
        SpaceCase{"ToggleInstalledStays", kToggle, 0, false, "repaint sound:click", 1, "repaint click()", 0},
        SpaceCase{"ToggleGreyedStays", kToggle, 1, true, "repaint sound:click", 1, "repaint click()", 1},
        // A fixed line keeps its look when pressed, as it does under the mouse.
        SpaceCase{"FixedStays", kFixed, 2, false, "repaint sound:click", 0, "repaint click()", 2}),
    RowName());

struct FocusPaintCase {
    const char* name;
    int kind;
    int state;
    bool focusShown;
    const char* picture; // "state N", "check N"
    int styleEntry;
    bool focusRect;
    SkinRect focus;
};

void PrintTo(const FocusPaintCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonFocusPaint : public testing::TestWithParam<FocusPaintCase> {};

TEST_P(ButtonFocusPaint, HoverLookAndAFrameInsideOnlyWhenTheFocusIsSeen) {
    const FocusPaintCase& row = GetParam();
    ButtonModel button;
    button.m_nKind = row.kind;
    button.m_nState = row.state;
    button.m_nCheck = 2;
    SkinTest test;
    test.Picture("ENG/c0.bmp", 17);
    ASSERT_TRUE(button.m_checkImages[0].LoadFromFile("T:\\DATA\\ENG\\c0.bmp"));
    const ButtonPaint plan = button.PaintPlan(SkinRect{0, 0, 100, 20}, row.focusShown);
    std::string picture = "none";
    for (int i = 0; i < 3; ++i)
        if (plan.picture == &button.m_stateImages[i])
            picture = "state " + std::to_string(i);
    for (int i = 0; i < 4; ++i)
        if (plan.picture == &button.m_checkImages[i])
            picture = "check " + std::to_string(i);
    EXPECT_EQ(picture, row.picture);
    EXPECT_EQ(plan.style, &button.m_styles.entries[row.styleEntry]);
    EXPECT_EQ(plan.focusRect, row.focusRect);
    if (row.focusRect) {
        EXPECT_EQ(plan.focus.left, row.focus.left);
        EXPECT_EQ(plan.focus.top, row.focus.top);
        EXPECT_EQ(plan.focus.right, row.focus.right);
        EXPECT_EQ(plan.focus.bottom, row.focus.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonFocusPaint,
    testing::Values(
        FocusPaintCase{"PushUnseenFocusIsTodaysLook", kPush, 0, false, "state 0", 0, false, {}},
        FocusPaintCase{"PushAtRestShowsHover", kPush, 0, true, "state 2", 2, true, {3, 3, 97, 17}},
        FocusPaintCase{"PushHeldStaysPressed", kPush, 1, true, "state 1", 1, true, {3, 3, 97, 17}},
        FocusPaintCase{"PushUnderThePointer", kPush, 2, true, "state 2", 2, true, {3, 3, 97, 17}},
        FocusPaintCase{"LineUnseenFocus", kToggle, 0, false, "check 2", 0, false, {}},
        FocusPaintCase{"LineInHoverStyle", kToggle, 0, true, "check 2", 2, true, {15, 1, 99, 19}},
        FocusPaintCase{"FixedLineInHoverStyle", kFixed, 0, true, "check 2", 2, true, {15, 1, 99, 19}}),
    RowName());

struct AccessibleCase {
    const char* name;
    int kind;
    int state;
    int check;
    bool greyed;
    int role;
    unsigned bits;
};

void PrintTo(const AccessibleCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonAccessible : public testing::TestWithParam<AccessibleCase> {};

// A line is checked when the run installs it (the rule of the space needed),
// unavailable when greyed, and read-only when a click cannot switch it.
TEST_P(ButtonAccessible, RoleAndState) {
    const AccessibleCase& row = GetParam();
    ButtonModel button;
    button.m_nKind = row.kind;
    button.m_nState = row.state;
    button.m_nCheck = row.check;
    button.m_styles.entries[0].color = row.greyed ? 0x808080 : 0;
    button.m_styles.entries[3].color = 0x808080;
    EXPECT_EQ(button.AccessibleRole(), row.role);
    EXPECT_EQ(button.AccessibleState(), row.bits);
}

constexpr int kPushRole = kAccessibleRolePushButton;
constexpr int kCheckRole = kAccessibleRoleCheckButton;
constexpr unsigned kChecked = kAccessibleChecked;
constexpr unsigned kReadOnly = kAccessibleReadOnly;

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonAccessible,
    testing::Values(
        AccessibleCase{"PushAtRest", kPush, 0, 0, false, kPushRole, 0},
        AccessibleCase{"PushHeld", kPush, 1, 0, false, kPushRole, kAccessiblePressed},
        AccessibleCase{"ToggleSelected", kToggle, 0, 2, false, kCheckRole, kChecked},
        AccessibleCase{"ToggleNotSelected", kToggle, 0, 1, false, kCheckRole, 0},
        AccessibleCase{"ToggleRequired", kToggle, 0, 3, false, kCheckRole, kChecked | kReadOnly},
        AccessibleCase{"ToggleInstalled", kToggle, 0, 0, true, kCheckRole,
                       kAccessibleUnavailable | kReadOnly},
        AccessibleCase{"ToggleGreyedSelected", kToggle, 0, 2, true, kCheckRole, kAccessibleUnavailable},
        AccessibleCase{"FixedSelected", kFixed, 0, 2, false, kCheckRole, kChecked | kReadOnly},
        AccessibleCase{"FixedInstalled", kFixed, 0, 0, true, kCheckRole, kAccessibleUnavailable | kReadOnly}),
    RowName());

TEST(LabelFocus, OnlyALinkShowsTheFocusInItsHoverStyle) {
    const struct {
        const char* name;
        int mode;
        bool focusShown;
        int entry;
        bool frame;
    } rows[] = {{"LinkSeen", ISTATIC_LINK, true, 1, true},
                {"LinkUnseen", ISTATIC_LINK, false, 0, false},
                {"TextSeen", ISTATIC_TEXT, true, 0, false}};
    for (const auto& row : rows) {
        LabelModel label;
        label.m_nMode = row.mode;
        const LabelPaint plan = label.PaintPlan(row.focusShown);
        EXPECT_EQ(plan.style, &label.m_styles.entries[row.entry]) << row.name;
        EXPECT_EQ(plan.focusRect, row.frame) << row.name;
    }
}

} // namespace
