// The image button's rules without a window: the state machine with what
// each event asks the window to do, the toggle rule, what is painted, where
// pictures and sounds come from, and the sound switch.
#include "skin/ButtonModel.h"
#include "RowName.h"
#include "SkinSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Stand-ins for cursor handles; only their identity matters here.
int g_hand, g_arrow, g_custom;
platform::Handle const kHand = &g_hand;
platform::Handle const kArrow = &g_arrow;
platform::Handle const kCustom = &g_custom;

// Compares handles by address and never looks behind them. A handle that is none of the three,
// null included, becomes "?", so a wrong cursor shows up as readable text in the failed
// comparison.
std::string CursorName(platform::Handle cursor) {
    if (cursor == kHand)
        return "hand";
    if (cursor == kArrow)
        return "arrow";
    if (cursor == kCustom)
        return "custom";
    return "?";
}

// The effects as a short text, in the order the window performs them.
std::string Describe(const ButtonEffects& e) {
    // Each piece below starts with a space, and the fields are read in one fixed order. The text
    // therefore shows which effects are set, while the order comes from this function and not from
    // the model.
    std::ostringstream out;
    if (e.sendLeave)
        out << " leave";
    if (e.setCursor)
        out << " cursor:" << CursorName(e.cursor);
    if (e.repaintBehind)
        out << " repaint";
    if (e.trackLeave)
        out << " track";
    if (e.callHover)
        out << " hover()";
    if (e.callClick)
        out << " click()";
    if (e.sound == ButtonEffects::Sound::Hover)
        out << " sound:hover";
    if (e.sound == ButtonEffects::Sound::Click)
        out << " sound:click";
    // The substr drops the leading space of the first piece. The empty case needs its own answer,
    // since substr(1) on an empty string throws; "-" then stands for an event that asks nothing of
    // the window.
    return out.str().empty() ? "-" : out.str().substr(1);
}

// MoveInside and MoveOutside both end in OnMouseMove and differ in its first argument; the other
// values each have a handler of their own.
enum class Event { MoveInside, MoveOutside, Leave, Down, Up, SetCursor };

// One step of the state machine: kind and state are set directly on a fresh button, one event is
// sent, and the effects are compared as Describe's text. Two states are expected because an event
// can paint in one state and settle in another.
struct TransitionCase {
    const char* name;
    int kind;
    int state;
    Event event;
    bool leftDown;
    const char* effects;
    int paintedState; // the state while the effects run
    int stateAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const TransitionCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonTransitions : public testing::TestWithParam<TransitionCase> {};

TEST_P(ButtonTransitions, StateAndEffects) {
    SkinTest test;
    const TransitionCase& row = GetParam();
    ButtonModel button;
    // Three handles are set because the model keeps the current cursor apart from the hand and the
    // arrow. With m_hCursor equal to the hand, a hover entry reports "cursor:hand" and a leave
    // reports "cursor:arrow".
    button.m_hHandCursor = kHand;
    button.m_hArrowCursor = kArrow;
    button.m_hCursor = kHand;
    button.m_nKind = row.kind;
    button.m_nState = row.state;

    ButtonEffects effects;
    // Only the moves and the leave receive row.leftDown. For Down, Up and SetCursor the row's
    // value merely describes the situation and cannot change the result.
    switch (row.event) {
    case Event::MoveInside:
        effects = button.OnMouseMove(true, row.leftDown);
        break;
    case Event::MoveOutside:
        effects = button.OnMouseMove(false, row.leftDown);
        break;
    case Event::Leave:
        effects = button.OnMouseLeave(row.leftDown);
        break;
    case Event::Down:
        effects = button.OnLButtonDown();
        break;
    case Event::Up:
        effects = button.OnLButtonUp();
        break;
    case Event::SetCursor:
        effects = button.OnSetCursor();
        break;
    }
    EXPECT_EQ(Describe(effects), row.effects);
    EXPECT_EQ(button.m_nState, row.paintedState);
    // A negative effects.stateAfter means that the state stays as it is; otherwise it is the state
    // to take once the effects have run. FixedEntersWithButtonDown, for example, has m_nState 2
    // during the effects, so the hover picture is painted, and effects.stateAfter must then be 1.
    EXPECT_EQ(effects.stateAfter >= 0 ? effects.stateAfter : button.m_nState, row.stateAfter);
}

constexpr int kPush = IBUTTON_PUSH;
constexpr int kFixed = IBUTTON_FIXED_ITEM;
constexpr int kToggle = IBUTTON_TOGGLE_ITEM;
// The full set of effects for entering the hover state. Rows that share it differ in kind, earlier
// state and final state, not in what the window is asked to do.
constexpr const char* kHoverEntry = "cursor:hand repaint track hover() sound:hover";

// The kinds part ways when the left button is held. A push button moving inside goes to state 1
// without effects, and leaving from there it drops to 0 just as silently. The fixed and toggle
// lines run the whole hover entry first and end in 1, and a fixed line leaving with the button
// down still asks for the arrow and a repaint. A press moves push and toggle to 1 but leaves a
// fixed line in its state. A release clicks and returns to 0 even when no press came before.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTransitions,
    testing::Values(
        // Pointer moves inside.
        TransitionCase{"PushEntersWithButtonUp", kPush, 0, Event::MoveInside, false, kHoverEntry, 2, 2},
        TransitionCase{"PushAlreadyHovering", kPush, 2, Event::MoveInside, false, "-", 2, 2},
        TransitionCase{"PushPressedComesBackIn", kPush, 0, Event::MoveInside, true, "-", 1, 1},
        TransitionCase{"PushHoveringThenPressed", kPush, 2, Event::MoveInside, true, "-", 1, 1},
        TransitionCase{"PushPressedMovesUp", kPush, 1, Event::MoveInside, false, kHoverEntry, 2, 2},
        TransitionCase{"FixedEntersWithButtonDown", kFixed, 0, Event::MoveInside, true, kHoverEntry, 2, 1},
        TransitionCase{"ToggleEntersWithButtonDown", kToggle, 0, Event::MoveInside, true, kHoverEntry, 2, 1},
        TransitionCase{"ToggleEntersWithButtonUp", kToggle, 1, Event::MoveInside, false, kHoverEntry, 2, 2},
        TransitionCase{"PointerOutsideWhileCaptured", kPush, 1, Event::MoveOutside, true, "leave", 1, 1},
        // Pointer leaves.
        TransitionCase{"PushLeavesPressed", kPush, 1, Event::Leave, true, "-", 0, 0},
        TransitionCase{"PushLeavesHovering", kPush, 2, Event::Leave, false, "cursor:arrow repaint", 0, 0},
        TransitionCase{"FixedLeavesWithButtonDown", kFixed, 1, Event::Leave, true, "cursor:arrow repaint", 0,
                       0},
        TransitionCase{"ToggleLeaves", kToggle, 2, Event::Leave, false, "cursor:arrow repaint", 0, 0},
        // Left button.
        TransitionCase{"PushPressed", kPush, 2, Event::Down, true, "sound:click", 1, 1},
        TransitionCase{"FixedKeepsItsState", kFixed, 2, Event::Down, true, "sound:click", 2, 2},
        TransitionCase{"TogglePressed", kToggle, 2, Event::Down, true, "sound:click", 1, 1},
        TransitionCase{"PushReleased", kPush, 1, Event::Up, false, "repaint click()", 0, 0},
        TransitionCase{"FixedReleased", kFixed, 2, Event::Up, false, "repaint click()", 0, 0},
        TransitionCase{"ReleasedWithoutPress", kToggle, 0, Event::Up, false, "repaint click()", 0, 0},
        // Cursor requests.
        TransitionCase{"CursorWhileHovering", kPush, 2, Event::SetCursor, false, "cursor:hand", 2, 2},
        TransitionCase{"CursorWhilePressed", kPush, 1, Event::SetCursor, true, "-", 1, 1},
        TransitionCase{"CursorWhileNormal", kToggle, 0, Event::SetCursor, false, "-", 0, 0}),
    RowName());

TEST(ButtonLeave, PutsBackTheHandCursorAndDropsTheUnderlineOfEntryZero) {
    SkinTest test;
    ButtonModel button;
    button.m_hHandCursor = kHand;
    button.m_hArrowCursor = kArrow;
    button.m_hCursor = kCustom; // replaced by the owner
    // All four entries are underlined first, so that the checks below can tell clearing entry 0
    // from clearing the whole table.
    for (TextStyleEntry& entry : button.m_styles.entries)
        entry.font.lfUnderline = 1;
    button.m_nState = 2;

    // While hovering, the model answers with m_hCursor, not with m_hHandCursor, so a cursor set by
    // the owner takes effect until the pointer leaves.
    EXPECT_EQ(Describe(button.OnSetCursor()), "cursor:custom");
    button.OnMouseLeave(false);
    // The leave resets the member itself, so the owner's cursor lasts for one hover; the next
    // hover entry would ask for the hand again.
    EXPECT_EQ(button.m_hCursor, kHand);
    EXPECT_EQ(button.m_styles.entries[0].font.lfUnderline, 0);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(button.m_styles.entries[i].font.lfUnderline, 1) << i;
}

TEST(ButtonLeave, APressedPushButtonKeepsCursorAndUnderline) {
    SkinTest test;
    ButtonModel button;
    button.m_hHandCursor = kHand;
    button.m_hCursor = kCustom;
    button.m_styles.entries[0].font.lfUnderline = 1;
    button.m_nState = 1;
    // State 1 together with a held left button is the case that the table above lists as
    // PushLeavesPressed with no effects. The clean-up of a normal leave is skipped too, so cursor
    // and underline are still in place if the pointer comes back.
    button.OnMouseLeave(true);
    EXPECT_EQ(button.m_hCursor, kCustom);
    EXPECT_EQ(button.m_styles.entries[0].font.lfUnderline, 1);
}

// The state matters here because the release compares the colour of that state's style entry with
// entry 3, and equal colours mean the line cannot be selected.
struct ToggleCase {
    const char* name;
    int kind;
    int check;
    int state;   // the state when the button is released
    bool greyed; // the colour of that state's entry equals entry 3's
    int checkAfter;
};

void PrintTo(const ToggleCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonToggle : public testing::TestWithParam<ToggleCase> {};

TEST_P(ButtonToggle, ReleaseFlipsOnlySelectableToggleLines) {
    SkinTest test;
    const ToggleCase& row = GetParam();
    ButtonModel button;
    button.m_nKind = row.kind;
    button.m_nCheck = row.check;
    button.m_nState = row.state;
    // Gives the entries 0x101010, 0x202020, 0x303030 and 0x404040. They must differ, because a
    // colour that happened to equal entry 3's would count as greyed and block the flip.
    for (int i = 0; i < 4; ++i)
        button.m_styles.entries[i].color = 0x101010 * (i + 1);
    // With state 1, entry 1 becomes 0x404040 like entry 3, and the release must then leave
    // m_nCheck alone. The colour has to be judged by the state before the release, since
    // OnLButtonUp also puts the state back to 0.
    if (row.greyed)
        button.m_styles.entries[row.state].color = button.m_styles.entries[3].color;
    button.OnLButtonUp();
    EXPECT_EQ(button.m_nCheck, row.checkAfter);
}

// Only check values 1 and 2 swap, and only for the toggle kind; 0 and 3 stay as they are. The flip
// depends on the release alone, so a row that starts in state 0 flips as well.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonToggle,
                         testing::Values(ToggleCase{"NotSelectedBecomesSelected", kToggle, 1, 1, false, 2},
                                         ToggleCase{"SelectedBecomesNotSelected", kToggle, 2, 1, false, 1},
                                         ToggleCase{"ReleasedWithoutPressStillFlips", kToggle, 1, 0, false,
                                                    2},
                                         ToggleCase{"InstalledStays", kToggle, 0, 1, false, 0},
                                         ToggleCase{"RequiredStays", kToggle, 3, 1, false, 3},
                                         ToggleCase{"GreyedPressedEntryStays", kToggle, 1, 1, true, 1},
                                         ToggleCase{"GreyedNormalEntryStays", kToggle, 2, 0, true, 2},
                                         ToggleCase{"FixedLineStays", kFixed, 1, 1, false, 1},
                                         ToggleCase{"PushButtonStays", kPush, 2, 1, false, 2}),
                         RowName());

TEST(ButtonToggle, OnlyThePressedEntryColourCountsNotTheNormalOne) {
    SkinTest test;
    ButtonModel button;
    button.m_nKind = kToggle;
    button.m_nCheck = 1;
    button.m_styles.entries[0].color = 0x123456;
    button.m_styles.entries[1].color = 0x0000FF;
    button.m_styles.entries[3].color = 0x123456; // greyed by its normal colour...
    // The press moves the toggle line to state 1, so the release compares entry 1, 0x0000FF, with
    // entry 3, 0x123456. They differ, and the check goes from 1 to 2 although entry 0 has the
    // greyed colour.
    button.OnLButtonDown();                      // ...but released in the pressed state
    button.OnLButtonUp();
    EXPECT_EQ(button.m_nCheck, 2);
}

// What PaintPlan must choose for one button. Push kinds take their picture by state and ignore the
// check value, while fixed and toggle lines take it by check value; the state still picks the text
// style for both.
struct PaintCase {
    const char* name;
    int kind;
    int state;
    int check;
    const char* picture; // "state N", "check N" or "none"
    bool stretch;
    SkinRect text;
    ButtonPaint::Text layout;
};

void PrintTo(const PaintCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonPaintPlan : public testing::TestWithParam<PaintCase> {};

TEST_P(ButtonPaintPlan, PictureTextAndStyle) {
    SkinTest test;
    const PaintCase& row = GetParam();
    ButtonModel button;
    test.Picture("ENG/c0.bmp", 17);
    // Check picture 0 is the one picture that needs real content, because its width of 17 is the
    // caption's offset. The others may stay unloaded: the plan is judged by which picture it
    // points to, not by whether that picture is valid.
    ASSERT_TRUE(button.m_checkImages[0].LoadFromFile("T:\\DATA\\ENG\\c0.bmp"));
    button.m_nKind = row.kind;
    button.m_nState = row.state;
    button.m_nCheck = row.check;

    // The plan points into the button's own pictures and styles, so the button has to outlive it.
    const ButtonPaint plan = button.PaintPlan(SkinRect{0, 0, 100, 20});
    // Finds the chosen picture by comparing addresses with both arrays. "none" remains when
    // nothing matches, which is what an index out of range must give: state 3 for a push button,
    // check 4 for a toggle line.
    std::string picture = "none";
    for (int i = 0; i < 3; ++i)
        if (plan.picture == &button.m_stateImages[i])
            picture = "state " + std::to_string(i);
    for (int i = 0; i < 4; ++i)
        if (plan.picture == &button.m_checkImages[i])
            picture = "check " + std::to_string(i);
    EXPECT_EQ(picture, row.picture);
    EXPECT_EQ(plan.stretch, row.stretch);
    EXPECT_EQ(plan.textRect.left, row.text.left);
    EXPECT_EQ(plan.textRect.top, row.text.top);
    EXPECT_EQ(plan.textRect.right, row.text.right);
    EXPECT_EQ(plan.textRect.bottom, row.text.bottom);
    EXPECT_EQ(plan.text, row.layout);
    // Compared by address, so an entry with equal contents would not do. This holds for the row
    // with state 3 as well: it has no picture but still gets the style that StyleEntry returns for
    // 3.
    EXPECT_EQ(plan.style, &button.StyleEntry(row.state));
}

constexpr auto kCentred = ButtonPaint::Text::CentredLine;
constexpr auto kTopLeft = ButtonPaint::Text::TopLeft;

// The caption's rectangle is shifted, not shrunk: {0, 0, 100, 20} becomes {17, 3, 117, 23}, still
// 100 by 20, so its right and bottom edges pass those of the button. Push buttons keep the whole
// rectangle, centre the text and stretch the picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPaintPlan,
    testing::Values(
        PaintCase{"PushNormal", kPush, 0, 2, "state 0", true, {0, 0, 100, 20}, kCentred},
        PaintCase{"PushPressed", kPush, 1, 2, "state 1", true, {0, 0, 100, 20}, kCentred},
        PaintCase{"PushHover", kPush, 2, 2, "state 2", true, {0, 0, 100, 20}, kCentred},
        PaintCase{"UnusedKindOneDrawsLikePush", 1, 2, 0, "state 2", true, {0, 0, 100, 20}, kCentred},
        PaintCase{"PushStateOutOfRange", kPush, 3, 0, "none", true, {0, 0, 100, 20}, kCentred},
        // The caption's rectangle moves right by check picture 0's width
        // (17) and down by 3, whatever the check index.
        PaintCase{"FixedShowsItsCheck", kFixed, 0, 2, "check 2", false, {17, 3, 117, 23}, kTopLeft},
        PaintCase{"ToggleHoverShowsItsCheck", kToggle, 2, 3, "check 3", false, {17, 3, 117, 23}, kTopLeft},
        PaintCase{"ToggleCheckOutOfRange", kToggle, 0, 4, "none", false, {17, 3, 117, 23}, kTopLeft}),
    RowName());

// LoadImages. Each file has its own width so that the test can tell which
// one a picture came from; ENG is the current and GER the default folder.
TEST(ButtonImages, StatePicturesFromTheFolderThenTheDefaultLanguage) {
    SkinTest test;
    // The three names cover the three outcomes. b_0 exists in both folders and must come from ENG
    // (10, not 11), b_1 exists only in GER (12), and b_2 exists in neither.
    test.Picture("ENG/b_0.bmp", 10);
    test.Picture("GER/b_0.bmp", 11);
    test.Picture("GER/b_1.bmp", 12);
    ButtonModel button;
    button.m_strFolder = "T:\\DATA\\ENG\\";
    button.m_strImageFile[0] = "b_0.bmp";
    button.m_strImageFile[1] = "b_1.bmp";
    button.m_strImageFile[2] = "b_2.bmp";
    // The result is true although b_2 was not found: a missing picture leaves its slot invalid and
    // does not fail the load.
    EXPECT_TRUE(button.LoadImages());
    EXPECT_EQ(button.m_stateImages[0].m_nWidth, 10);
    EXPECT_EQ(button.m_stateImages[1].m_nWidth, 12);
    EXPECT_EQ(button.m_stateImages[2].m_bValid, 0);
}

struct CheckImagesCase {
    const char* name;
    int kind;
    int widths[4]; // of check pictures 0..3 after LoadImages
};

void PrintTo(const CheckImagesCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonCheckImages : public testing::TestWithParam<CheckImagesCase> {};

// The widths 20 to 24 identify the files. A toggle line uses CustomGarayedout for check 0 and
// CustomTRUE for check 2, where the other kinds use StandardInstall and MustInstall. CustomFALSE
// for check 1 and MustInstall for check 3 are common to the kinds tested, so a non-toggle button
// shows width 24 twice.
TEST_P(ButtonCheckImages, NamesByKind) {
    SkinTest test;
    test.Picture("ENG/CustomGarayedout.bmp", 20);
    test.Picture("GER/StandardInstall.bmp", 21); // only in the default folder
    test.Picture("ENG/CustomFALSE.bmp", 22);
    test.Picture("ENG/CustomTRUE.bmp", 23);
    test.Picture("GER/MustInstall.bmp", 24);
    ButtonModel button;
    button.m_nKind = GetParam().kind;
    button.m_strFolder = "T:\\DATA\\ENG\\";
    button.LoadImages();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(button.m_checkImages[i].m_nWidth, GetParam().widths[i]) << "check picture " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonCheckImages,
                         testing::Values(CheckImagesCase{"Toggle", kToggle, {20, 22, 23, 24}},
                                         CheckImagesCase{"Fixed", kFixed, {21, 22, 24, 24}},
                                         CheckImagesCase{"PushLoadsThemToo", kPush, {21, 22, 24, 24}}),
                         RowName());

TEST(ButtonImages, TheFallbackFolderFollowsTheDefaultLanguageAsItIsNow) {
    SkinTest test;
    test.Picture("GER/b.bmp", 30);
    test.Picture("FRA/b.bmp", 31);
    ButtonModel button;
    button.m_strFolder = "T:\\DATA\\ENG\\";
    button.m_strImageFile[0] = button.m_strImageFile[1] = button.m_strImageFile[2] = "b.bmp";
    // The default language changes after the button was built and given its folder. Width 31 from
    // FRA, not 30 from GER, shows that the fallback is looked up during the load. The folder name
    // is the part of the language entry before the comma.
    theSetup.theApIni.Get("LANGUAGE", "DEFAULT") = "1036";
    theSetup.theApIni.Get("LANGUAGE", "1036") = "FRA,3";
    button.LoadImages();
    EXPECT_EQ(button.m_stateImages[0].m_nWidth, 31);
}

// LoadNormalImageFirst and LoadNextImage: the normal picture at once, the
// others one per call in LoadImages' order, each with its fallback. Every
// file has a width of its own; the widths of states 0..2 and checks 0..3
// after each call.
TEST(ButtonImagesInTwoSteps, NormalFirstThenOnePerCallInLoadImagesOrder) {
    SkinTest test;
    test.Picture("ENG/b_0.bmp", 10);
    test.Picture("ENG/b_1.bmp", 11);
    test.Picture("GER/b_2.bmp", 12); // only in the default folder
    test.Picture("ENG/StandardInstall.bmp", 21);
    test.Picture("ENG/CustomFALSE.bmp", 22);
    test.Picture("ENG/MustInstall.bmp", 24);
    ButtonModel button;
    button.m_strFolder = "T:\\DATA\\ENG\\";
    for (int i = 0; i < 3; ++i)
        button.m_strImageFile[i] = "b_" + std::to_string(i) + ".bmp";
    // Captures the button by reference, so each call reads the widths as they are at that moment.
    // A 0 marks a picture that has not been loaded yet.
    const auto widths = [&button] {
        std::ostringstream out;
        for (const HDib& picture : button.m_stateImages)
            out << picture.m_nWidth << ' ';
        out << '/';
        for (const HDib& picture : button.m_checkImages)
            out << ' ' << picture.m_nWidth;
        return out.str();
    };
    button.LoadNormalImageFirst();
    EXPECT_EQ(widths(), "10 0 0 / 0 0 0 0");
    // The order is states 1 and 2, then checks 3, 0, 2 and 1. The button is of the default push
    // kind, so checks 2 and 3 both come from MustInstall and show 24, yet each takes a call of its
    // own.
    const char* const afterEachCall[] = {"10 11 0 / 0 0 0 0",     "10 11 12 / 0 0 0 0",
                                         "10 11 12 / 0 0 0 24",   "10 11 12 / 21 0 0 24",
                                         "10 11 12 / 21 0 24 24", "10 11 12 / 21 22 24 24"};
    for (const char* expected : afterEachCall) {
        EXPECT_TRUE(button.LoadNextImage());
        EXPECT_EQ(widths(), expected);
    }
    // The sixth call still answered true although it took the last picture. False therefore means
    // that nothing was waiting, and a caller has to make one call more than there are pictures.
    EXPECT_FALSE(button.LoadNextImage());
    // LoadImages leaves nothing waiting.
    ButtonModel whole;
    whole.m_strFolder = button.m_strFolder;
    whole.LoadImages();
    EXPECT_FALSE(whole.LoadNextImage());
}

// An event that shows a state picture still waiting loads it at once, and
// only what it shows; the later calls skip it.
struct ImageAtOnceCase {
    const char* name;
    Event event;
    bool leftDown;
    bool hover;   // the hover picture is loaded after the event
    bool pressed; // the pressed picture is loaded after the event
};

void PrintTo(const ImageAtOnceCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonImageAtOnce : public testing::TestWithParam<ImageAtOnceCase> {};

TEST_P(ButtonImageAtOnce, LoadsWhatTheEventShows) {
    const ImageAtOnceCase& row = GetParam();
    SkinTest test;
    test.Picture("ENG/b_0.bmp", 10);
    test.Picture("ENG/b_1.bmp", 11);
    test.Picture("GER/b_2.bmp", 12);
    ButtonModel button;
    button.m_strFolder = "T:\\DATA\\ENG\\";
    for (int i = 0; i < 3; ++i)
        button.m_strImageFile[i] = "b_" + std::to_string(i) + ".bmp";
    // Loads state 0 alone, so a width of 0 after the event means that the picture is still
    // waiting. The hover picture exists only in GER, hence a width of 12 also proves that loading
    // at once uses the fallback folder.
    button.LoadNormalImageFirst();
    switch (row.event) {
    case Event::MoveInside:
        button.OnMouseMove(true, row.leftDown);
        break;
    case Event::MoveOutside:
        button.OnMouseMove(false, row.leftDown);
        break;
    case Event::Down:
        button.OnLButtonDown();
        break;
    // Stands for Leave, the one other event in the rows. A row with Up or SetCursor would need its
    // own case, as it would run a leave here.
    default:
        button.OnMouseLeave(row.leftDown);
        break;
    }
    EXPECT_EQ(button.m_stateImages[IBUTTON_HOVER].m_nWidth, row.hover ? 12 : 0);
    EXPECT_EQ(button.m_stateImages[IBUTTON_PRESSED].m_nWidth, row.pressed ? 11 : 0);
    const ButtonPaint plan = button.PaintPlan(SkinRect{0, 0, 20, 10});
    // Must be an ASSERT: the next line dereferences the pointer, so the test has to stop here if
    // it is null.
    ASSERT_NE(plan.picture, nullptr);
    EXPECT_EQ(plan.picture->m_bValid, 1) << "the picture of state " << button.m_nState;
    // The rest still comes, once each: pressed or hover (whichever is
    // left), then the four check pictures.
    int calls = 0;
    // No check picture exists as a file in this test, yet each of the four uses up one call. True
    // therefore means that a picture was waiting and was dealt with, not that it was found.
    while (button.LoadNextImage())
        ++calls;
    // HoverEntry gives 4 + 0 + 1 = 5 calls, MoveInWithTheButtonHeld 4, and the rows that load
    // nothing 6. A picture loaded by the event and then again by a later call would make the count
    // too high.
    EXPECT_EQ(calls, 4 + (row.hover ? 0 : 1) + (row.pressed ? 0 : 1));
    EXPECT_EQ(button.m_stateImages[IBUTTON_HOVER].m_nWidth, 12);
    EXPECT_EQ(button.m_stateImages[IBUTTON_PRESSED].m_nWidth, 11);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonImageAtOnce,
    testing::Values(ImageAtOnceCase{"HoverEntry", Event::MoveInside, false, true, false},
                    ImageAtOnceCase{"MoveInWithTheButtonHeld", Event::MoveInside, true, true, true},
                    ImageAtOnceCase{"Press", Event::Down, false, false, true},
                    ImageAtOnceCase{"MoveOutsideLoadsNothing", Event::MoveOutside, false, false, false},
                    ImageAtOnceCase{"LeaveLoadsNothing", Event::Leave, false, false, false}),
    RowName());

struct SoundPathCase {
    const char* name;
    const char* click; // AP.INI [SYSTEM] MOUSECLICK, null: missing
    const char* hover;
    const char* clickPath;
    const char* hoverPath;
};

void PrintTo(const SoundPathCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonSoundPaths : public testing::TestWithParam<SoundPathCase> {};

TEST_P(ButtonSoundPaths, DataFolderPlusSetting) {
    SkinTest test;
    // Written before the button is built, because the constructor takes the paths from the
    // settings. A null row skips the assignment, which keeps a missing setting apart from an empty
    // one.
    if (GetParam().click != nullptr)
        theSetup.theApIni.Get("SYSTEM", "MOUSECLICK") = GetParam().click;
    if (GetParam().hover != nullptr)
        theSetup.theApIni.Get("SYSTEM", "MOUSEOVER") = GetParam().hover;
    ButtonModel button; // reads them when constructed
    EXPECT_EQ(button.m_strClickSound, GetParam().clickPath);
    EXPECT_EQ(button.m_strHoverSound, GetParam().hoverPath);
}

// The path is the data folder with the setting appended as it stands. "\x.wav" therefore yields
// two separators in a row, and a missing or empty setting leaves just the folder, which names no
// file.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonSoundPaths,
                         testing::Values(SoundPathCase{"Both", "Click.wav", "sounds\\Over.wav",
                                                       "T:\\DATA\\Click.wav", "T:\\DATA\\sounds\\Over.wav"},
                                         SoundPathCase{"MissingIsTheDataFolder", nullptr, "", "T:\\DATA\\",
                                                       "T:\\DATA\\"},
                                         SoundPathCase{"NoSeparatorAdded", "\\x.wav", "y.wav",
                                                       "T:\\DATA\\\\x.wav", "T:\\DATA\\y.wav"}),
                         RowName());

struct SoundSwitchCase {
    const char* name;
    const char* sound; // AP.INI [SYSTEM] SOUND, null: missing
    bool plays;
};

void PrintTo(const SoundSwitchCase& row, std::ostream* out) {
    *out << row.name;
}

class ButtonSoundSwitch : public testing::TestWithParam<SoundSwitchCase> {};

// Here the button is built before the setting is written, the reverse of the path test, since the
// switch is read when a sound is played and not in the constructor.
TEST_P(ButtonSoundSwitch, PlaysOnlyWhenTheValueIsOne) {
    SkinTest test;
    ButtonModel button;
    if (GetParam().sound != nullptr)
        theSetup.theApIni.Get("SYSTEM", "SOUND") = GetParam().sound;
    button.PlayButtonSound("T:\\DATA\\Over.wav");
    const std::vector<std::string> expected =
        GetParam().plays ? std::vector<std::string>{"T:\\DATA\\Over.wav"} : std::vector<std::string>{};
    // Compares the whole list, so playing the sound twice fails just like not playing it.
    EXPECT_EQ(test.host.playedSounds, expected);
}

// The value is judged by its leading number, not as text: "01" and "1 (on)" count as 1. A value
// without a number, a missing one and any other number keep the button silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonSoundSwitch,
    testing::Values(SoundSwitchCase{"One", "1", true}, SoundSwitchCase{"LeadingZero", "01", true},
                    SoundSwitchCase{"TrailingText", "1 (on)", true},
                    SoundSwitchCase{"Missing", nullptr, false}, SoundSwitchCase{"Empty", "", false},
                    SoundSwitchCase{"Zero", "0", false}, SoundSwitchCase{"Two", "2", false},
                    SoundSwitchCase{"Word", "yes", false}, SoundSwitchCase{"MinusOne", "-1", false},
                    // 2^32 + 1 is no 1, however a narrowing conversion would wrap it.
                    SoundSwitchCase{"BeyondIntIsNoOne", "4294967297", false}),
    RowName());

TEST(ButtonSoundSwitch, IsReadAgainBeforeEverySound) {
    SkinTest test;
    ButtonModel button;
    theSetup.theApIni.Get("SYSTEM", "SOUND") = "1";
    button.PlayButtonSound("a");
    theSetup.theApIni.Get("SYSTEM", "SOUND") = "0";
    button.PlayButtonSound("b");
    theSetup.theApIni.Get("SYSTEM", "SOUND") = "1";
    button.PlayButtonSound("c");
    // "b" is dropped while the switch is off and is not made up for when it goes back on.
    EXPECT_EQ(test.host.playedSounds, (std::vector<std::string>{"a", "c"}));
}

TEST(ButtonConstruction, StartsEmptyAndPlain) {
    SkinTest test;
    ButtonModel button;
    const TextStyle zero{};
    // Compares the whole block of styles byte by byte, so a field added to TextStyle later is
    // covered without a change here.
    EXPECT_EQ(std::memcmp(&button.m_styles, &zero, sizeof zero), 0);
    EXPECT_EQ(button.m_nKind, IBUTTON_PUSH);
    EXPECT_EQ(button.m_nState, 0);
    EXPECT_EQ(button.m_nCheck, 0);
    EXPECT_EQ(button.m_pfnOnClick, nullptr);
    EXPECT_EQ(button.m_pfnOnHover, nullptr);
    // A new button holds no valid state picture; they arrive through LoadImages, or through
    // LoadNormalImageFirst and the calls that follow it.
    for (const HDib& picture : button.m_stateImages)
        EXPECT_EQ(picture.m_bValid, 0);
}

} // namespace
