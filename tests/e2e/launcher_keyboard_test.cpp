// End-to-end cases of the launcher driven by the keyboard alone, with real keys through the input queue
// (SendInput) and nothing brought to the front by the driver: the Tab order of every screen, the focus
// seen once a key has moved it, a journey through every screen and each install kind (a line switched off,
// Install, the disc prompt and the completion dialog answered by keys, the documents, Back, Exit answered
// both ways), the foreground after each box, dialog and wait, and the names, roles and states that a
// screen reader reads from another process. Deliberate, all of it: the dialog manager on the modeless
// screens, the lines and the web link as tab stops, the focus drawn, the picture-only buttons named by their
// tooltips, the completion dialog's choices as one group, the screen given the keys back (docs/decisions.md).
#include "Accessible.h"
#include "InstallCase.h"

#include <gtest/gtest.h>

#include <oleacc.h>

namespace e2e {
namespace {

// A run of the sample's setups with their pauses cut short stays well within this.
constexpr Millis kRunLimit{120000};

std::string Named(HWND window) {
    return window == nullptr
               ? "(none)"
               : std::to_string(GetDlgCtrlID(window)) + " \"" + ToUtf8(WindowTitle(window)) + "\"";
}

class KeyboardCase : public InstallCase {
protected:
    // The setups' pauses, 1.5 s each in the sample, cut to 0.1 s.
    void ShortenSetups() {
        for (const wchar_t* name : {L"SCANMANAGER", L"PHOTODESK", L"TEXTREADER", L"PAPERFILE"}) {
            const std::wstring entry = Ap(L"APPLICATION", name);
            ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"APPLICATION", name,
                                          Replace(entry, L"/delay=1500", L"/delay=100")));
        }
        ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"DEVICE", L"INSTALL",
                                      Replace(Ap(L"DEVICE", L"INSTALL"), L"/delay=1500", L"/delay=100")));
    }

    // The main menu, shown as the launcher starts; nothing of it has been touched.
    HWND StartMenu() {
        Start();
        HWND menu = WaitForScreen(IDC_MENU_LANGUAGE_ICON);
        EXPECT_NE(menu, nullptr) << "no main menu";
        if (menu != nullptr) {
            EXPECT_TRUE(WaitForFocusIn(menu)) << "the main menu has no focus: " << Named(FocusOf(menu).focus);
        }
        return menu;
    }

    // Whether the screen comes to be the foreground window, holding the keyboard focus, once the program
    // has done what it was doing.
    static bool WaitForFocusIn(HWND screen) {
        const auto holds = [screen] {
            const FocusInfo focus = FocusOf(screen);
            return focus.foreground == screen && focus.active == screen && focus.focus != nullptr &&
                   IsChild(screen, focus.focus);
        };
        return PumpUntil(kShowLimit, holds) && WaitUntilSettled(screen, kShowLimit) && holds();
    }

    static int FocusedId(HWND screen) {
        const HWND focus = FocusOf(screen).focus;
        return focus != nullptr && IsChild(screen, focus) ? GetDlgCtrlID(focus) : 0;
    }

    // Types a key and waits until the program has taken it.
    static void Type(HWND screen, WORD key, unsigned modifiers = kNoModifier) {
        ASSERT_TRUE(TypeKeyToFocus(key, modifiers));
        PumpFor(Millis(50));
        WaitUntilSettled(screen, Millis(3000));
    }

    // Tab until the control with this ID has the focus; false when a whole round of the screen's tab stops
    // passed without it.
    static bool TabTo(HWND screen, int id) {
        for (int i = 0; i < 24 && FocusedId(screen) != id; ++i)
            Type(screen, VK_TAB);
        return FocusedId(screen) == id;
    }

    // Tab to the control and press it with Space; the screen that shows then, found by one of its controls.
    HWND Press(HWND screen, int id, int nextScreenControl) {
        EXPECT_TRUE(TabTo(screen, id)) << "control " << id << " cannot be reached";
        Type(screen, VK_SPACE);
        HWND next = WaitForScreen(nextScreenControl);
        EXPECT_NE(next, nullptr) << "no screen with control " << nextScreenControl << " after " << id;
        if (next != nullptr) {
            EXPECT_TRUE(WaitForFocusIn(next))
                << "screen with " << nextScreenControl << ": focus on " << Named(FocusOf(next).focus);
        }
        return next;
    }

    // The controls that Tab visits from the focus as it is, in order, until the focus comes back.
    static std::vector<int> TabCycle(HWND screen) {
        std::vector<int> ids{FocusedId(screen)};
        for (int i = 0; i < 24; ++i) {
            Type(screen, VK_TAB);
            if (FocusedId(screen) == ids.front())
                break;
            ids.push_back(FocusedId(screen));
        }
        return ids;
    }

    // The exit question, which Exit asks from any screen; its answer by key (Esc: Cancel, Enter: OK).
    bool AnswerExitQuestion(WORD key) {
        std::optional<MessageBoxInfo> box = WaitForMessageBox(*m_launcher, kShowLimit);
        if (!box) {
            ADD_FAILURE() << "no exit question";
            return false;
        }
        EXPECT_EQ(ToUtf8(box->text), ToUtf8(AfterFirstComma(Lang(L"SYSTEM", L"EXIT"))));
        EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return FocusOf(box->hwnd).foreground == box->hwnd; }))
            << "the question is not where the keys go";
        Type(box->hwnd, key);
        return PumpUntil(kShowLimit, [&] { return MessageBoxesOf(*m_launcher).empty(); });
    }

    // Install pressed by keyboard on a selection screen: the disc prompt answered with Enter, the
    // completion dialog with Down (restart later) and Enter. True once the screen is back with the focus.
    bool InstallByKeys(HWND screen, bool& completionShown) {
        if (!TabTo(screen, IDC_STANDARD_INSTALL)) {
            ADD_FAILURE() << "Install cannot be reached";
            return false;
        }
        Type(screen, VK_SPACE);
        completionShown = false;
        return PumpUntil(
            kRunLimit,
            [&] {
                for (HWND box : MessageBoxesOf(*m_launcher)) {
                    if (FocusOf(box).foreground != box)
                        return false;
                    SaveStepShot(box, "disc-prompt");
                    Type(box, VK_RETURN);
                    return false;
                }
                for (HWND window : TopLevelWindows(*m_launcher)) {
                    if (IsMessageBox(window) || !FindControl(window, IDC_COMPLETE_RESTART_LATER))
                        continue;
                    if (!WaitForFocusIn(window)) {
                        ADD_FAILURE() << "the completion dialog does not take the keys";
                        return false;
                    }
                    completionShown = true;
                    Type(window, VK_DOWN);
                    EXPECT_EQ(SendMessageW(FindControl(window, IDC_COMPLETE_RESTART_LATER)->hwnd, BM_GETCHECK,
                                           0, 0),
                              BST_CHECKED)
                        << "Down does not choose \"later\"";
                    SaveStepShot(window, "completion-later");
                    Type(window, VK_RETURN);
                    return false;
                }
                return m_launcher->ActiveProcesses() == 1 && IsWindowEnabled(screen) && !IsIconic(screen) &&
                       FocusOf(screen).foreground == screen && FocusedId(screen) != 0;
            },
            Millis(200));
    }
};

// ---- Tab order, per screen

struct TabRow {
    const char* name;
    const wchar_t* model;
    std::vector<std::pair<int, int>>
        path;               // from the main menu: press control, wait for a screen with control
    std::vector<int> cycle; // from the focus on arrival, in order
};

void PrintTo(const TabRow& row, std::ostream* out) {
    *out << row.name;
}

class KeyboardTabOrder : public KeyboardCase, public ::testing::WithParamInterface<TabRow> {};

TEST_P(KeyboardTabOrder, VisitsEveryControlInTemplateOrder) {
    const TabRow& row = GetParam();
    Use(row.model);
    HWND screen = StartMenu();
    ASSERT_NE(screen, nullptr);
    for (const auto& [press, next] : row.path) {
        screen = Press(screen, press, next);
        ASSERT_NE(screen, nullptr);
    }
    EXPECT_EQ(TabCycle(screen), row.cycle);
    // Shift+Tab goes the other way.
    Type(screen, VK_TAB, kShift);
    EXPECT_EQ(FocusedId(screen), row.cycle.back());
    SaveStepShot(screen, "last");
}

constexpr int kLine0 = IDC_STANDARD_FIRST_ITEM_LINE;

INSTANTIATE_TEST_SUITE_P(
    Screens, KeyboardTabOrder,
    ::testing::Values(TabRow{"MainMenu",
                             kFirst,
                             {},
                             {IDC_MENU_SOFTWARE, IDC_MENU_ACROBAT, IDC_MENU_BROWSE_CD, IDC_MENU_DOCUMENTS,
                              IDC_MENU_EXIT, IDC_MENU_LANGUAGE_LIST, IDC_MENU_WEB_LINK}},
                      // Without an Acrobat Reader setup its button is disabled, and left out.
                      TabRow{"MainMenuWithoutAcrobat",
                             kSecond,
                             {},
                             {IDC_MENU_SOFTWARE, IDC_MENU_BROWSE_CD, IDC_MENU_DOCUMENTS, IDC_MENU_EXIT,
                              IDC_MENU_LANGUAGE_LIST, IDC_MENU_WEB_LINK}},
                      TabRow{"Documents",
                             kFirst,
                             {{IDC_MENU_DOCUMENTS, IDC_DOCUMENT_HOVER_TEXT}},
                             {IDC_DOCUMENT_MANUAL, IDC_DOCUMENT_FAQ, IDC_DOCUMENT_BACK, IDC_DOCUMENT_EXIT}},
                      TabRow{"InstallType",
                             kFirst,
                             {{IDC_MENU_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT}},
                             {IDC_SOFTWARE_STANDARD, IDC_SOFTWARE_CUSTOM, IDC_SOFTWARE_COMPACT,
                              IDC_SOFTWARE_BACK, IDC_SOFTWARE_EXIT}},
                      // The lines in list order, between the headings' places, then the buttons.
                      TabRow{"StandardSelection",
                             kFirst,
                             {{IDC_MENU_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT},
                              {IDC_SOFTWARE_STANDARD, IDC_STANDARD_DESCRIPTION}},
                             {kDeviceLine, kLine0, kLine0 + 1, kLine0 + 2, kLine0 + 3, IDC_STANDARD_BROWSE,
                              IDC_STANDARD_INSTALL, IDC_STANDARD_BACK, IDC_STANDARD_EXIT}},
                      TabRow{"CompactSelection",
                             kFirst,
                             {{IDC_MENU_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT},
                              {IDC_SOFTWARE_COMPACT, IDC_STANDARD_DESCRIPTION}},
                             {kDeviceLine, kLine0, kLine0 + 1, IDC_STANDARD_BROWSE, IDC_STANDARD_INSTALL,
                              IDC_STANDARD_BACK, IDC_STANDARD_EXIT}}),
    RowName<TabRow>);

// ---- the focus seen

TEST_F(KeyboardCase, TheFocusShowsOnceAKeyHasMovedIt) {
    Use(kFirst);
    HWND menu = StartMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(FocusedId(menu), IDC_MENU_SOFTWARE);
    const HWND button = FindControl(menu, IDC_MENU_SOFTWARE)->hwnd;
    WaitUntilSettled(menu, Millis(2000));
    const std::optional<Image> unseen = CaptureWindow(button);
    ASSERT_TRUE(unseen);
    SaveStepShot(menu, "unseen");

    // Away and back: the same button with the same focus, now seen.
    Type(menu, VK_TAB);
    Type(menu, VK_TAB, kShift);
    ASSERT_EQ(FocusedId(menu), IDC_MENU_SOFTWARE);
    const std::optional<Image> seen = CaptureWindow(button);
    ASSERT_TRUE(seen);
    SaveStepShot(menu, "seen");
    ASSERT_EQ(seen->rgb.size(), unseen->rgb.size());
    size_t changed = 0;
    for (size_t i = 0; i < seen->rgb.size(); i += 3)
        changed += seen->rgb[i] != unseen->rgb[i] || seen->rgb[i + 1] != unseen->rgb[i + 1] ||
                   seen->rgb[i + 2] != unseen->rgb[i + 2];
    EXPECT_GT(changed, seen->rgb.size() / 3 / 10) << "the focused button looks as before";
    // And its description, as the pointer shows it.
    EXPECT_EQ(ToUtf8(TextOf(menu, IDC_MENU_HOVER_TEXT)),
              ToUtf8(WithoutStylePrefix(Lang(L"INSTALL", L"SOFTWARE TEXT"))));
}

// ---- the journey

struct JourneyRow {
    const char* name;
    int kindButton;           // on the install-type screen
    const wchar_t* section;   // of the selection screen
    const wchar_t* switchOff; // an application switched off first, or null
};

void PrintTo(const JourneyRow& row, std::ostream* out) {
    *out << row.name;
}

class KeyboardJourney : public KeyboardCase, public ::testing::WithParamInterface<JourneyRow> {};

TEST_P(KeyboardJourney, InstallsAndLeavesWithoutAMouse) {
    const JourneyRow& row = GetParam();
    Use(kFirst);
    ShortenSetups();
    HWND menu = StartMenu();
    ASSERT_NE(menu, nullptr);

    // The documents screen and back.
    HWND documents = Press(menu, IDC_MENU_DOCUMENTS, IDC_DOCUMENT_HOVER_TEXT);
    ASSERT_NE(documents, nullptr);
    SaveStepShot(documents, "documents");
    // The manuals' menu opens on Space and goes with Esc; the screen keeps the keys.
    ASSERT_TRUE(TabTo(documents, IDC_DOCUMENT_MANUAL));
    Type(documents, VK_SPACE);
    const auto popup = [&] {
        for (HWND window : TopLevelWindows(*m_launcher))
            if (WindowClass(window) == L"#32768")
                return window;
        return HWND{};
    };
    EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return popup() != nullptr; })) << "no menu of the manuals";
    SaveStepShot(documents, "manuals-menu");
    Type(documents, VK_ESCAPE);
    EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return popup() == nullptr; }));
    EXPECT_TRUE(WaitForFocusIn(documents));
    ASSERT_EQ(Press(documents, IDC_DOCUMENT_BACK, IDC_MENU_LANGUAGE_ICON), menu);

    // Install type, the kind, and the selection screen.
    HWND installType = Press(menu, IDC_MENU_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT);
    ASSERT_NE(installType, nullptr);
    HWND selection = Press(installType, row.kindButton, IDC_STANDARD_DESCRIPTION);
    ASSERT_NE(selection, nullptr);
    const std::wstring section = row.section;
    const Texts names = Option(section);
    if (row.switchOff != nullptr) {
        const int line = kFirstItemLine + IndexOf(section, row.switchOff);
        ASSERT_TRUE(TabTo(selection, line));
        // The focused line describes itself, as under the pointer.
        EXPECT_TRUE(PumpUntil(kShowLimit, [&] {
            return TextOf(selection, IDC_STANDARD_DESCRIPTION) ==
                   Description(Lang(section, row.switchOff), section == L"CUSTOM");
        })) << ToUtf8(TextOf(selection, IDC_STANDARD_DESCRIPTION));
        const std::wstring neededBefore = TextOf(selection, IDC_STANDARD_NEEDED);
        Type(selection, VK_SPACE);
        // Seen with the focus gone on: its picture alone, without the frame.
        SaveStepShot(selection, "switched-off");
        Type(selection, VK_TAB);
        EXPECT_TRUE(WaitForPicture(selection, line, kNotSelected));
        EXPECT_NE(TextOf(selection, IDC_STANDARD_NEEDED), neededBefore) << "the space needed stays";
    }
    SaveStepShot(selection, "selection");
    bool completion = false;
    ASSERT_TRUE(InstallByKeys(selection, completion)) << "the run did not end on the screen with the focus";
    EXPECT_TRUE(completion);
    for (const std::wstring& name : names) {
        const bool off = row.switchOff != nullptr && name == row.switchOff;
        EXPECT_EQ(KeyExists(ApplicationKey(name)), !off) << ToUtf8(name);
    }
    SaveStepShot(selection, "after-run");

    // Back twice to the main menu; Exit, Cancel, and the menu takes the keys again; Exit, OK.
    installType = Press(selection, IDC_STANDARD_BACK, IDC_SOFTWARE_HOVER_TEXT);
    ASSERT_NE(installType, nullptr);
    ASSERT_EQ(Press(installType, IDC_SOFTWARE_BACK, IDC_MENU_LANGUAGE_ICON), menu);
    ASSERT_TRUE(TabTo(menu, IDC_MENU_EXIT));
    Type(menu, VK_SPACE);
    ASSERT_TRUE(AnswerExitQuestion(VK_ESCAPE));
    EXPECT_TRUE(WaitForFocusIn(menu)) << Named(FocusOf(menu).focus);
    EXPECT_EQ(FocusedId(menu), IDC_MENU_EXIT);
    Type(menu, VK_SPACE);
    ASSERT_TRUE(AnswerExitQuestion(VK_RETURN));
    EXPECT_TRUE(m_launcher->WaitForExit(kLimit));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyboardJourney,
    ::testing::Values(JourneyRow{"CustomWithALineSwitchedOff", IDC_SOFTWARE_CUSTOM, L"CUSTOM", L"PHOTODESK"},
                      JourneyRow{"Standard", IDC_SOFTWARE_STANDARD, L"STANDARD", nullptr},
                      JourneyRow{"Compact", IDC_SOFTWARE_COMPACT, L"COMPACT", nullptr}),
    RowName<JourneyRow>);

// ---- the foreground after a box, a dialog or a wait

TEST_F(KeyboardCase, ExitCancelledOnAFurtherScreenGivesItTheKeysBack) {
    Use(kFirst);
    HWND menu = StartMenu();
    ASSERT_NE(menu, nullptr);
    HWND installType = Press(menu, IDC_MENU_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT);
    ASSERT_NE(installType, nullptr);
    ASSERT_TRUE(TabTo(installType, IDC_SOFTWARE_EXIT));
    Type(installType, VK_SPACE);
    ASSERT_TRUE(AnswerExitQuestion(VK_ESCAPE));
    EXPECT_TRUE(WaitForFocusIn(installType)) << "active " << Named(FocusOf(installType).active);
    EXPECT_FALSE(IsWindowVisible(menu));
    // The keys act there.
    Type(installType, VK_TAB);
    EXPECT_EQ(FocusedId(installType), IDC_SOFTWARE_STANDARD);
}

TEST_F(KeyboardCase, TheAcrobatSetupsWaitGivesTheMenuTheKeysBack) {
    Use(kFirst);
    HWND menu = StartMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(TabTo(menu, IDC_MENU_ACROBAT));
    Type(menu, VK_SPACE);
    // The reader's setup stand-in runs, and the menu comes back when it ends.
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return m_launcher->ActiveProcesses() > 1; }));
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return m_launcher->ActiveProcesses() == 1; }));
    EXPECT_TRUE(WaitForFocusIn(menu)) << "active " << Named(FocusOf(menu).active);
    EXPECT_EQ(FocusedId(menu), IDC_MENU_ACROBAT);
}

// A language chosen on the list by keyboard: the menu made again in it has the keys on its list, so the
// next language is one key further.
TEST_F(KeyboardCase, TheLanguageListKeepsTheKeysThroughAChangeOfLanguage) {
    Use(kFirst);
    HWND menu = StartMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(TabTo(menu, IDC_MENU_LANGUAGE_LIST));
    const HWND list = FindControl(menu, IDC_MENU_LANGUAGE_LIST)->hwnd;
    const LRESULT before = SendMessageW(list, CB_GETITEMDATA, SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
    Type(menu, VK_DOWN);
    HWND remade = nullptr;
    ASSERT_TRUE(PumpUntil(kLimit, [&] {
        remade = IsWindow(menu) ? nullptr : WaitForScreen(IDC_MENU_LANGUAGE_ICON, Millis(0));
        return remade != nullptr;
    })) << "no main menu in another language";
    ASSERT_TRUE(WaitForFocusIn(remade));
    EXPECT_EQ(FocusedId(remade), IDC_MENU_LANGUAGE_LIST);
    const HWND newList = FindControl(remade, IDC_MENU_LANGUAGE_LIST)->hwnd;
    EXPECT_NE(SendMessageW(newList, CB_GETITEMDATA, SendMessageW(newList, CB_GETCURSEL, 0, 0), 0), before);
    SaveStepShot(remade, "remade");
}

// ---- what a screen reader reads

TEST_F(KeyboardCase, EveryActionableControlHasANameAndTheLinesAndChoicesTheirStates) {
    Use(kFirst);
    ShortenSetups();
    HWND menu = StartMenu();
    ASSERT_NE(menu, nullptr);
    const auto expectNamed = [](HWND screen, std::initializer_list<int> ids) {
        for (int id : ids) {
            const auto control = FindControl(screen, id);
            ASSERT_TRUE(control) << id;
            const AccessibleInfo info = ReadAccessible(control->hwnd);
            EXPECT_TRUE(info.read) << id;
            EXPECT_FALSE(info.name.empty()) << "control " << id << " has no name";
        }
    };
    expectNamed(menu, {IDC_MENU_SOFTWARE, IDC_MENU_ACROBAT, IDC_MENU_BROWSE_CD, IDC_MENU_DOCUMENTS,
                       IDC_MENU_EXIT, IDC_MENU_WEB_LINK});
    HWND installType = Press(menu, IDC_MENU_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT);
    ASSERT_NE(installType, nullptr);
    expectNamed(installType, {IDC_SOFTWARE_STANDARD, IDC_SOFTWARE_CUSTOM, IDC_SOFTWARE_COMPACT,
                              IDC_SOFTWARE_BACK, IDC_SOFTWARE_EXIT});
    // The picture-only buttons are named by their tooltips.
    EXPECT_EQ(ToUtf8(ReadAccessible(FindControl(installType, IDC_SOFTWARE_BACK)->hwnd).name),
              ToUtf8(WithoutStylePrefix(Lang(L"SYSTEM", L"BACK"))));
    HWND selection = Press(installType, IDC_SOFTWARE_CUSTOM, IDC_STANDARD_DESCRIPTION);
    ASSERT_NE(selection, nullptr);
    expectNamed(selection, {IDC_STANDARD_BROWSE, IDC_STANDARD_INSTALL, IDC_STANDARD_BACK, IDC_STANDARD_EXIT});
    EXPECT_EQ(ToUtf8(ReadAccessible(FindControl(selection, IDC_STANDARD_BROWSE)->hwnd).name),
              ToUtf8(WithoutStylePrefix(Lang(L"CUSTOM", L"BROWSE"))));

    // Each line is a check box, checked when it is to be installed; switched off, it says so.
    const Texts names = Option(L"CUSTOM");
    for (size_t i = 0; i < names.size(); ++i) {
        const HWND line = FindControl(selection, kFirstItemLine + static_cast<int>(i))->hwnd;
        const AccessibleInfo info = ReadAccessible(line);
        EXPECT_EQ(info.role, ROLE_SYSTEM_CHECKBUTTON) << ToUtf8(names[i]);
        EXPECT_EQ(ToUtf8(info.name), ToUtf8(Caption(Lang(L"CUSTOM", names[i]), true)));
        EXPECT_EQ(info.state & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED) << ToUtf8(names[i]);
    }
    const int photoDesk = kFirstItemLine + IndexOf(L"CUSTOM", L"PHOTODESK");
    ASSERT_TRUE(TabTo(selection, photoDesk));
    AccessibleEvents events(m_launcher->ProcessId());
    Type(selection, VK_SPACE);
    const AccessibleInfo off = ReadAccessible(FindControl(selection, photoDesk)->hwnd);
    EXPECT_EQ(off.state & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED), STATE_SYSTEM_FOCUSED);
    // The description of the line the focus goes to is announced.
    Type(selection, VK_TAB);
    const HWND description = FindControl(selection, IDC_STANDARD_DESCRIPTION)->hwnd;
    EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return events.Seen(EVENT_OBJECT_NAMECHANGE, description); }));
    EXPECT_TRUE(events.Seen(EVENT_OBJECT_FOCUS, FocusOf(selection).focus));

    // The completion dialog's choices: radio buttons, one checked, Down moving the check.
    ASSERT_TRUE(TabTo(selection, IDC_STANDARD_INSTALL));
    Type(selection, VK_SPACE);
    HWND completion = nullptr;
    ASSERT_TRUE(PumpUntil(kRunLimit, [&] {
        for (HWND box : MessageBoxesOf(*m_launcher))
            PressMessageBoxButton(box, IDOK);
        completion = WaitForScreen(IDC_COMPLETE_RESTART_LATER, Millis(0));
        return completion != nullptr;
    }));
    ASSERT_TRUE(WaitForFocusIn(completion));
    const HWND now = FindControl(completion, IDC_COMPLETE_RESTART_NOW)->hwnd;
    const HWND later = FindControl(completion, IDC_COMPLETE_RESTART_LATER)->hwnd;
    for (const auto& [choice, checked] : {std::make_pair(now, true), std::make_pair(later, false)}) {
        const AccessibleInfo info = ReadAccessible(choice);
        EXPECT_EQ(info.role, ROLE_SYSTEM_RADIOBUTTON);
        EXPECT_FALSE(info.name.empty());
        EXPECT_EQ((info.state & STATE_SYSTEM_CHECKED) != 0, checked);
    }
    ASSERT_TRUE(TabTo(completion, IDC_COMPLETE_RESTART_NOW));
    Type(completion, VK_DOWN);
    EXPECT_EQ(ReadAccessible(later).state & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
    EXPECT_EQ(ReadAccessible(now).state & STATE_SYSTEM_CHECKED, 0);
    Type(completion, VK_ESCAPE);
    EXPECT_TRUE(WaitForFocusIn(selection));
}

} // namespace
} // namespace e2e
