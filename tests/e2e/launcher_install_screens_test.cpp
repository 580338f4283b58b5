// End-to-end cases of the install screens on the sample CD: the install-type screen in each language, with
// and without its compact button; the standard, custom and compact selection screens with their lines, check
// pictures, headings, space figures and folder; the descriptions in the rounded window; custom lines clicked
// off and on, installed and required lines that do not react; Back to whichever screen opened the selection;
// the folder browser chosen and cancelled; and a CD whose list names an application it does not describe.
#include "InstallCase.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// ---- the install-type screen

struct InstallTypeRow {
    // Becomes part of failure output through PrintTo below, so it should say both the language and
    // whether the compact button is expected.
    const char* name;
    const wchar_t* model;
    Language language;
    // Expected presence of the compact button. The case first compares it with [SOFTWARE] COMPACT
    // on the CD, so a row that no longer fits the sample data fails there and not later on a
    // missing button.
    bool compact;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its row type. Without it a failing case would print the struct as raw bytes.
void PrintTo(const InstallTypeRow& row, std::ostream* out) {
    *out << row.name;
}

class InstallTypeScreen : public InstallCase, public ::testing::WithParamInterface<InstallTypeRow> {};

TEST_P(InstallTypeScreen, ShowsTheKindsAndTheirDescriptions) {
    const InstallTypeRow& row = GetParam();
    Use(row.model, row.language);
    ASSERT_EQ(!Lang(L"SOFTWARE", L"COMPACT").empty(), row.compact) << "[SOFTWARE] COMPACT of the CD";
    HWND screen = OpenInstallType();
    ASSERT_NE(screen, nullptr);
    SaveStepShot(screen, "install-type");

    EXPECT_EQ(ToUtf8(WindowTitle(screen)), ToUtf8(WithModelNames(Lang(L"SYSTEM", L"TITLE"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_SOFTWARE_STANDARD)),
              ToUtf8(WithoutStylePrefix(Lang(L"SOFTWARE", L"STANDARD"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_SOFTWARE_CUSTOM)),
              ToUtf8(WithoutStylePrefix(Lang(L"SOFTWARE", L"CUSTOM"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_SOFTWARE_INTRO)),
              ToUtf8(WithoutStylePrefix(Lang(L"SOFTWARE", L"STATICTEXT"))));
    EXPECT_EQ(TextOf(screen, IDC_SOFTWARE_HOVER_TEXT), L"");
    EXPECT_EQ(FindControl(screen, IDC_SOFTWARE_COMPACT).has_value(), row.compact);
    if (row.compact) {
        EXPECT_EQ(ToUtf8(TextOf(screen, IDC_SOFTWARE_COMPACT)),
                  ToUtf8(WithoutStylePrefix(Lang(L"SOFTWARE", L"COMPACT"))));
    }

    // Each kind's description while the pointer rests on its button; none on the background.
    struct Hover {
        int id;
        const wchar_t* key;
        const char* step;
    };
    std::vector<Hover> hovers = {{IDC_SOFTWARE_STANDARD, L"STANDARD TEXT", "hover-standard"},
                                 {IDC_SOFTWARE_CUSTOM, L"CUSTOM TEXT", "hover-custom"}};
    if (row.compact)
        hovers.push_back({IDC_SOFTWARE_COMPACT, L"COMPACT TEXT", "hover-compact"});
    for (const Hover& hover : hovers) {
        ASSERT_TRUE(HoverControl(screen, hover.id));
        const std::wstring expected = WithoutStylePrefix(Lang(L"SOFTWARE", hover.key));
        EXPECT_TRUE(WaitForText(screen, IDC_SOFTWARE_HOVER_TEXT, expected))
            << hover.step << ": " << ToUtf8(TextOf(screen, IDC_SOFTWARE_HOVER_TEXT));
        SaveStepShot(screen, hover.step);
    }
    ASSERT_TRUE(MovePointerTo(screen, 10, 10));
    EXPECT_TRUE(WaitForText(screen, IDC_SOFTWARE_HOVER_TEXT, L""))
        << "the description stays on the background";
}

// Two models in three languages: kFirst carries the compact kind, kSecond does not, so both shapes
// of the screen are seen with each language.
INSTANTIATE_TEST_SUITE_P(Languages, InstallTypeScreen,
                         ::testing::Values(InstallTypeRow{"EnglishWithCompact", kFirst, kEnglish, true},
                                           InstallTypeRow{"GermanWithCompact", kFirst, kGerman, true},
                                           InstallTypeRow{"FrenchWithCompact", kFirst, kFrench, true},
                                           InstallTypeRow{"EnglishWithoutCompact", kSecond, kEnglish, false},
                                           InstallTypeRow{"GermanWithoutCompact", kSecond, kGerman, false},
                                           InstallTypeRow{"FrenchWithoutCompact", kSecond, kFrench, false}),
                         RowName<InstallTypeRow>);

// Enter and Esc leave the screen as it is: typed as a user types them, and as the IDOK and IDCANCEL commands
// that a dialog manager makes of them (the launcher's loop has none, so the typed keys alone would pass
// even if the screen ended itself on those commands).
void ExpectEnterAndEscDoNothing(JobProcess& launcher, HWND screen) {
    for (WORD key : {VK_RETURN, VK_ESCAPE})
        ASSERT_TRUE(TypeKey(screen, key)) << key;
    for (int command : {IDOK, IDCANCEL})
        ASSERT_TRUE(PostMessageW(screen, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0)) << command;
    PumpFor(Millis(500));
    EXPECT_TRUE(IsWindow(screen)) << "the screen was closed";
    EXPECT_TRUE(IsWindowVisible(screen)) << "the screen was hidden";
    EXPECT_TRUE(IsWindowEnabled(screen));
    EXPECT_TRUE(MessageBoxesOf(launcher).empty());
}

TEST_F(InstallCase, InstallTypeExitAndCloseAskTheMainMenusQuestion) {
    Use(kFirst);
    HWND screen = OpenInstallType();
    ASSERT_NE(screen, nullptr);

    // Exit, answered Cancel: everything stays.
    ASSERT_TRUE(ClickControl(screen, IDC_SOFTWARE_EXIT));
    std::optional<MessageBoxInfo> box = WaitForMessageBox(*m_launcher, kShowLimit);
    ASSERT_TRUE(box) << "no exit question";
    const std::wstring question = AfterFirstComma(Lang(L"SYSTEM", L"EXIT"));
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(question));
    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, IDCANCEL));
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return MessageBoxesOf(*m_launcher).empty(); }));
    EXPECT_TRUE(IsWindowVisible(screen));

    // Enter and Esc do nothing.
    ExpectEnterAndEscDoNothing(*m_launcher, screen);

    // The close command asks the same; OK leaves the program.
    ASSERT_TRUE(PressCloseBox(screen));
    box = WaitForMessageBox(*m_launcher, kShowLimit);
    ASSERT_TRUE(box) << "no exit question after the close command";
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(question));
    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, IDOK));
    EXPECT_TRUE(RunAnsweringMessageBoxes(*m_launcher, kLimit).ended);
}

// ---- the selection screens

struct SelectionRow {
    const char* name;
    const wchar_t* model;
    int button; // on the install-type screen
    // Section of the language file that supplies the screen's headings, its OPTION list and its
    // lines. The value CUSTOM also switches the expected captions and check pictures.
    const wchar_t* section;
};

void PrintTo(const SelectionRow& row, std::ostream* out) {
    *out << row.name;
}

class SelectionScreen : public InstallCase, public ::testing::WithParamInterface<SelectionRow> {};

TEST_P(SelectionScreen, ShowsItsLinesFiguresAndFolder) {
    const SelectionRow& row = GetParam();
    const std::wstring section = row.section;
    const bool custom = section == L"CUSTOM";
    Use(row.model);
    // PaperFile, where listed, is installed already.
    const Texts names = Option(section);
    Texts installed;
    for (const std::wstring& name : names)
        if (name == L"PAPERFILE")
            installed.push_back(name);
    for (const std::wstring& name : installed)
        MarkInstalled(name);

    HWND screen = OpenSelection(row.button);
    ASSERT_NE(screen, nullptr);
    SaveStepShot(screen, "selection");

    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_INTRO)),
              ToUtf8(WithoutStylePrefix(Lang(section, L"STATICTEXT"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_SCANNER_HEADING)),
              ToUtf8(WithoutStylePrefix(Lang(section, L"SCANNER TEXT"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_APPLICATION_HEADING)),
              ToUtf8(WithoutStylePrefix(Lang(section, L"APPLICATION TEXT"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_INSTALL)),
              ToUtf8(WithoutStylePrefix(Lang(section, L"INSTALL"))));
    // Until the pointer rests on a line, the description window shows its template's text.
    const auto description = FindControl(screen, IDC_STANDARD_DESCRIPTION);
    ASSERT_TRUE(description);
    EXPECT_TRUE(description->visible);
    EXPECT_FALSE(description->text.empty());

    // The driver line: required in custom mode, part of the set otherwise; never installed here.
    EXPECT_EQ(ToUtf8(TextOf(screen, kDeviceLine)),
              ToUtf8(Caption(WithModelNames(Lang(section, L"DEVICE")), false)));
    EXPECT_EQ(ToUtf8(PictureOf(screen, kDeviceLine)), ToUtf8(kRequired));

    ASSERT_FALSE(names.empty());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::wstring value = Lang(section, names[i]);
        const int id = kFirstItemLine + static_cast<int>(i);
        EXPECT_EQ(ToUtf8(TextOf(screen, id)), ToUtf8(Caption(value, custom))) << ToUtf8(names[i]);
        std::wstring picture = custom ? kSelected : kRequired;
        if (Required(value, custom))
            picture = kRequired;
        for (const std::wstring& name : installed)
            if (name == names[i])
                picture = custom ? kInstalledToggle : kInstalledFixed;
        EXPECT_EQ(ToUtf8(PictureOf(screen, id)), ToUtf8(picture)) << ToUtf8(names[i]);
    }
    EXPECT_FALSE(FindControl(screen, kFirstItemLine + static_cast<int>(names.size())));

    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)),
              ToUtf8(NeededText(section, NeededAtStart(section, installed))));
    const std::wstring free = TextOf(screen, IDC_STANDARD_DISK_SPACE);
    EXPECT_EQ(free.rfind(FreeTextStart(section), 0), 0u) << ToUtf8(free);
    EXPECT_TRUE(free.size() > 2 &&
                (free.substr(free.size() - 2) == L"GB" || free.substr(free.size() - 2) == L"MB"))
        << ToUtf8(free);
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER)), ToUtf8(FolderText(section, InstallPath())));
}

// The second model has no compact row, as its CD offers no compact button to open that screen
// with.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SelectionScreen,
    ::testing::Values(SelectionRow{"Standard2400", kFirst, IDC_SOFTWARE_STANDARD, L"STANDARD"},
                      SelectionRow{"Custom2400", kFirst, IDC_SOFTWARE_CUSTOM, L"CUSTOM"},
                      SelectionRow{"Compact2400", kFirst, IDC_SOFTWARE_COMPACT, L"COMPACT"},
                      SelectionRow{"Standard4800", kSecond, IDC_SOFTWARE_STANDARD, L"STANDARD"},
                      SelectionRow{"Custom4800", kSecond, IDC_SOFTWARE_CUSTOM, L"CUSTOM"}),
    RowName<SelectionRow>);

TEST_F(InstallCase, DescriptionsInTheRoundedWindow) {
    Use(kFirst, kGerman);
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);
    SaveStepShot(screen, "template-description");

    ASSERT_TRUE(HoverControl(screen, kDeviceLine));
    const std::wstring device =
        AfterFirstComma(WithoutStylePrefix(WithModelNames(Lang(L"CUSTOM", L"DEVICE"))));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_DESCRIPTION, device))
        << ToUtf8(TextOf(screen, IDC_STANDARD_DESCRIPTION));
    SaveStepShot(screen, "driver-description");

    const Texts names = Option(L"CUSTOM");
    for (size_t i : {size_t(0), names.size() - 1}) {
        ASSERT_TRUE(HoverControl(screen, kFirstItemLine + static_cast<int>(i)));
        const std::wstring expected = Description(Lang(L"CUSTOM", names[i]), true);
        EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_DESCRIPTION, expected))
            << ToUtf8(names[i]) << ": " << ToUtf8(TextOf(screen, IDC_STANDARD_DESCRIPTION));
        EXPECT_TRUE(FindControl(screen, IDC_STANDARD_DESCRIPTION)->visible);
        SaveStepShot(screen, "description-" + ToUtf8(names[i]));
    }

    // On the background the description window goes.
    ASSERT_TRUE(MovePointerTo(screen, 10, 10));
    EXPECT_TRUE(
        PumpUntil(kShowLimit, [&] { return !FindControl(screen, IDC_STANDARD_DESCRIPTION)->visible; }));
    EXPECT_EQ(TextOf(screen, IDC_STANDARD_DESCRIPTION), L"");
}

TEST_F(InstallCase, CustomLineClickedOffAndOnMovesTheNeededFigureOnly) {
    Use(kFirst);
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);
    const int line = kFirstItemLine + IndexOf(L"CUSTOM", L"PHOTODESK");
    const int atStart = NeededAtStart(L"CUSTOM", {});
    const int without = atStart - Size(L"APPLICATION", L"PHOTODESK SIZES");
    ASSERT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)), ToUtf8(NeededText(L"CUSTOM", atStart)));

    // Each click reads the drive's free space again, and the machine's other programs move it: the label
    // must show the drive's own figure of that moment, never one moved by the application's size.
    int64_t before = FreeMegabytesOnC();
    ASSERT_TRUE(Click(FindControl(screen, line)->hwnd, ClickHow::Mouse));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_NEEDED, NeededText(L"CUSTOM", without)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED));
    EXPECT_TRUE(WaitForPicture(screen, line, kNotSelected)) << ToUtf8(PictureOf(screen, line));
    EXPECT_TRUE(ShowsTheDrivesFreeSpace(L"CUSTOM", TextOf(screen, IDC_STANDARD_DISK_SPACE), before,
                                        FreeMegabytesOnC()));
    SaveStepShot(screen, "deselected");

    before = FreeMegabytesOnC();
    ASSERT_TRUE(Click(FindControl(screen, line)->hwnd, ClickHow::Mouse));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_NEEDED, NeededText(L"CUSTOM", atStart)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED));
    EXPECT_TRUE(WaitForPicture(screen, line, kSelected)) << ToUtf8(PictureOf(screen, line));
    EXPECT_TRUE(ShowsTheDrivesFreeSpace(L"CUSTOM", TextOf(screen, IDC_STANDARD_DISK_SPACE), before,
                                        FreeMegabytesOnC()));
    SaveStepShot(screen, "selected-again");
}

// Lines that clicks do not change: an installed application, the required one, and the driver.
TEST_F(InstallCase, InstalledAndRequiredLinesDoNotReact) {
    Use(kFirst);
    // Marked before the screen opens, so that its line starts with the installed picture.
    MarkInstalled(L"PAPERFILE");
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);
    const std::wstring needed = TextOf(screen, IDC_STANDARD_NEEDED);
    ASSERT_EQ(ToUtf8(needed), ToUtf8(NeededText(L"CUSTOM", NeededAtStart(L"CUSTOM", {L"PAPERFILE"}))));
    // Checks the sample data, not the launcher: if SCANMANAGER were no longer required, its line
    // would be free to react and the row for it below would be wrong.
    ASSERT_TRUE(Required(Lang(L"CUSTOM", L"SCANMANAGER"), true)) << "the sample CD's required application";

    // One line for each reason not to react: already installed, required by its entry, and the
    // driver. All three share one screen, so a figure moved by one click would also show up in the
    // rows after it.
    struct Row {
        int line;
        const wchar_t* picture;
    } rows[] = {{kFirstItemLine + IndexOf(L"CUSTOM", L"PAPERFILE"), kInstalledToggle},
                {kFirstItemLine + IndexOf(L"CUSTOM", L"SCANMANAGER"), kRequired},
                {kDeviceLine, kRequired}};
    for (const Row& row : rows) {
        // The picture is checked before the click as well, because an unchanged wrong picture
        // would otherwise look like a line that did not react.
        ASSERT_EQ(ToUtf8(PictureOf(screen, row.line)), ToUtf8(row.picture)) << row.line;
        ASSERT_TRUE(Click(FindControl(screen, row.line)->hwnd, ClickHow::Mouse));
        // The expected result is no change, which leaves no condition to wait for; the pause gives
        // a wrong reaction time to show.
        PumpFor(Millis(300));
        EXPECT_EQ(ToUtf8(PictureOf(screen, row.line)), ToUtf8(row.picture)) << row.line;
        EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)), ToUtf8(needed)) << row.line;
    }
    SaveStepShot(screen, "after-clicks");
}

// ---- Back

TEST_F(InstallCase, BackFromTheSelectionShowsTheInstallTypeScreen) {
    Use(kFirst);
    // The handle is kept, as the screen is expected to be hidden and shown again, not made anew.
    HWND installType = OpenInstallType();
    ASSERT_NE(installType, nullptr);
    HWND selection = ChooseKind(installType, IDC_SOFTWARE_STANDARD);
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(IsWindowVisible(installType));

    ASSERT_TRUE(ClickControl(selection, IDC_STANDARD_BACK));
    // Both halves belong in one condition: while the screens change over there may be a moment
    // when both or neither are visible.
    EXPECT_TRUE(
        PumpUntil(kShowLimit, [&] { return IsWindowVisible(installType) && !IsWindowVisible(selection); }));
    SaveStepShot(installType, "back-to-install-type");

    // And Back there shows the main menu.
    ASSERT_TRUE(ClickControl(installType, IDC_SOFTWARE_BACK));
    // OpenInstallType returned only its own screen, so the menu is recognised here by a control
    // that belongs to it.
    HWND menu = WaitForScreen(IDC_MENU_LANGUAGE_ICON, kShowLimit);
    EXPECT_NE(menu, nullptr);
    EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return !IsWindowVisible(installType); }));
}

// Deliberate: the selection screen's close command asks the exit question and keeps its lines, so that
// after Cancel the screen is still whole and in use (instead of deleting the lines before asking).
TEST_F(InstallCase, SelectionCloseCancelledKeepsTheLinesDeliberate) {
    Use(kFirst);
    HWND selection = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(FindControl(selection, kDeviceLine));

    ASSERT_TRUE(PressCloseBox(selection));
    std::optional<MessageBoxInfo> box = WaitForMessageBox(*m_launcher, kShowLimit);
    ASSERT_TRUE(box) << "no exit question after the close command";
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(AfterFirstComma(Lang(L"SYSTEM", L"EXIT"))));
    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, IDCANCEL));
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return MessageBoxesOf(*m_launcher).empty(); }));
    EXPECT_TRUE(IsWindowVisible(selection));
    EXPECT_TRUE(FindControl(selection, kDeviceLine)) << "the driver line went with the cancelled close";
    EXPECT_TRUE(FindControl(selection, kFirstItemLine))
        << "the application lines went with the cancelled close";

    // Enter and Esc do nothing here either.
    ExpectEnterAndEscDoNothing(*m_launcher, selection);
    EXPECT_TRUE(FindControl(selection, kFirstItemLine));
}

TEST_F(InstallCase, BackFromASelectionOpenedByTheMenuShowsTheMenu) {
    Use(kSecond);
    // Only a standard list: the menu opens the standard selection at once.
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"CUSTOM", L"OPTION", L""));
    HWND menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_SOFTWARE));
    HWND selection = WaitForScreen(IDC_STANDARD_DESCRIPTION);
    ASSERT_NE(selection, nullptr) << "no selection screen";
    EXPECT_EQ(WaitForScreen(IDC_SOFTWARE_HOVER_TEXT, Millis(500)), nullptr)
        << "an install-type screen showed";
    EXPECT_FALSE(IsWindowVisible(menu));
    EXPECT_EQ(ToUtf8(TextOf(selection, IDC_STANDARD_INTRO)),
              ToUtf8(WithoutStylePrefix(Lang(L"STANDARD", L"STATICTEXT"))));

    ASSERT_TRUE(ClickControl(selection, IDC_STANDARD_BACK));
    EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return IsWindowVisible(menu) && !IsWindowVisible(selection); }));
    SaveStepShot(menu, "back-to-menu");
}

// Deliberate: with a single install kind every press of the menu's install button makes a new selection
// screen; the one made before can no longer be reached, so it goes instead of staying hidden with its lines
// and pictures until the program ends.
TEST_F(InstallCase, EachPressOnASingleKindCdLeavesOneSelectionScreen) {
    Use(kSecond);
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"CUSTOM", L"OPTION", L""));
    HWND menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    // Each round's window handle is kept so that the end of the case can tell which screens still
    // exist.
    std::vector<HWND> made;
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(ClickControl(menu, IDC_MENU_SOFTWARE));
        HWND selection = WaitForScreen(IDC_STANDARD_DESCRIPTION);
        ASSERT_NE(selection, nullptr) << "press " << press;
        made.push_back(selection);
        ASSERT_TRUE(ClickControl(selection, IDC_STANDARD_BACK));
        // The menu has to be back before the next press, and the selection hidden, or the next
        // WaitForScreen could pick up the old screen and record it twice.
        ASSERT_TRUE(
            PumpUntil(kShowLimit, [&] { return IsWindowVisible(menu) && !IsWindowVisible(selection); }));
    }
    // Leaves time for a screen that is going to be destroyed after Back has returned to the menu.
    PumpFor(Millis(300));
    EXPECT_FALSE(IsWindow(made[0])) << "the first screen is still there";
    EXPECT_FALSE(IsWindow(made[1])) << "the second screen is still there";
    // The last screen is hidden by Back but not destroyed; it goes only when a further press
    // replaces it. After three presses made[0] and made[1] are gone and made[2] remains.
    EXPECT_TRUE(IsWindow(made[2]));
    int selections = 0;
    // The second argument brings in hidden windows. It is needed here because the one screen
    // expected to remain was hidden by Back. Counting by control also finds a leftover screen
    // whose handle was not recorded.
    for (HWND window : TopLevelWindows(*m_launcher, true))
        if (FindControl(window, IDC_STANDARD_DESCRIPTION))
            ++selections;
    EXPECT_EQ(selections, 1);
}

// With an install-type screen in between, the selection screen is kept and shown again, so a
// choice made by the user survives Back. That is the opposite of the single-kind CD above, where a
// new press makes a new screen.
TEST_F(InstallCase, CustomAgainShowsTheSameDeselection) {
    Use(kSecond);
    HWND installType = OpenInstallType();
    ASSERT_NE(installType, nullptr);
    HWND custom = ChooseKind(installType, IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(custom, nullptr);
    const int line = kFirstItemLine + IndexOf(L"CUSTOM", L"DOCUCAPTURE");
    // Worked out from the CD and not read from the screen, so that the final check does not merely
    // compare the launcher with itself.
    const int without = NeededAtStart(L"CUSTOM", {}) - Size(L"APPLICATION", L"DOCUCAPTURE SIZES");
    ASSERT_TRUE(Click(FindControl(custom, line)->hwnd, ClickHow::Mouse));
    // The deselection has to be in place before Back; otherwise the picture checked at the end
    // would not prove that it was kept.
    ASSERT_TRUE(WaitForPicture(custom, line, kNotSelected));

    ASSERT_TRUE(ClickControl(custom, IDC_STANDARD_BACK));
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return IsWindowVisible(installType); }));
    HWND again = ChooseKind(installType, IDC_SOFTWARE_CUSTOM);
    // Same window handle, thus the same window. The picture and the figure below then show that
    // its state was not reset on the way.
    EXPECT_EQ(again, custom) << "the hidden screen is shown again";
    EXPECT_TRUE(WaitForPicture(again, line, kNotSelected)) << ToUtf8(PictureOf(again, line));
    EXPECT_EQ(ToUtf8(TextOf(again, IDC_STANDARD_NEEDED)), ToUtf8(NeededText(L"CUSTOM", without)));
    SaveStepShot(again, "custom-again");
}

// ---- the destination folder

// The folder browser of the launcher: a dialog with a tree of folders.
HWND WaitForFolderBrowser(const JobProcess& launcher) {
    HWND found = nullptr;
    // The result of the wait is dropped on purpose: on a timeout `found` is still null, which the
    // callers check. Only a visible tree counts, so the browser is not returned while it is still
    // being built.
    PumpUntil(kShowLimit, [&] {
        for (HWND window : TopLevelWindows(launcher))
            for (const ControlInfo& control : Controls(window))
                if (control.className == WC_TREEVIEWW && control.visible)
                    found = window;
        return found != nullptr;
    });
    return found;
}

// Gives null when the window has no tree. SelectFolder turns that into false, and
// SelectedFolderChain into an empty string, since a message to a null window yields 0.
HWND TreeOf(HWND browser) {
    for (const ControlInfo& control : Controls(browser))
        if (control.className == WC_TREEVIEWW)
            return control.hwnd;
    return nullptr;
}

// The text of a tree item of the launcher's folder browser, or a mark that it could not be read.
std::wstring ItemText(HWND tree, LPARAM item) {
    return TreeItemText(tree, item).value_or(L"<unreadable>");
}

// The selected folder and its ancestors, for failure messages.
std::string SelectedFolderChain(HWND browser) {
    HWND tree = TreeOf(browser);
    // Built from the selected item upwards, each ancestor put in front. For C below B below A the
    // string grows from "C" to "B > C" to "A > B > C". With nothing selected it stays empty.
    std::string chain;
    for (auto item = static_cast<LPARAM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)); item != 0;
         item = static_cast<LPARAM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, item)))
        chain = ToUtf8(ItemText(tree, item)) + (chain.empty() ? "" : " > " + chain);
    return chain;
}

// Returns 0 when there is no such item, which ends the loops that walk children and siblings. The
// handle is passed around as a plain number and not dereferenced here.
LPARAM NextItem(HWND tree, UINT relation, LPARAM item) {
    return static_cast<LPARAM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, item));
}

// The first item below `parent` (searching `depth` levels down, expanding as it goes) whose text ends with
// `ending`; 0 when there is none.
LPARAM FindFolderItem(HWND tree, LPARAM parent, const std::wstring& ending, int depth) {
    // Expanding comes first because a folder tree may add an item's children only at that moment;
    // without it the child query could return 0 for a folder that does have subfolders.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, parent);
    // Children that do not match are collected so that this whole level is compared before any of
    // them is opened. A match close to the parent therefore wins over one deeper down.
    std::vector<LPARAM> children;
    for (LPARAM child = NextItem(tree, TVGN_CHILD, parent); child != 0;
         child = NextItem(tree, TVGN_NEXT, child)) {
        // An item that cannot be read yields a mark that matches neither a drive nor the test
        // folder. It is passed over as a match, but its children can still be searched.
        const std::wstring text = ItemText(tree, child);
        // Only the end is compared because a drive's item carries a label in front: "Local Disk
        // (C:)" matches "(C:)". The length test keeps the subtraction below from wrapping for
        // shorter texts.
        if (text.size() >= ending.size() &&
            text.compare(text.size() - ending.size(), ending.size(), ending) == 0)
            return child;
        children.push_back(child);
    }
    // The depth counts the levels below the direct children. Depth 0 compares the children alone;
    // depth 2 compares children, grandchildren and great-grandchildren.
    if (depth > 0)
        for (LPARAM child : children)
            if (const LPARAM found = FindFolderItem(tree, child, ending, depth - 1))
                return found;
    return 0;
}

// Selects a folder in the browser's tree as a click on it would: the drive (its item's text ends with
// "(C:)"), or a folder right below it. The tree's item handles are plain values, so the messages work
// across processes.
bool SelectFolder(HWND browser, const std::wstring& drive, const std::wstring& folder = {}) {
    // Each step passes on 0 when it finds nothing, so a missing tree, root, drive or folder all
    // end in false. The root itself is not compared, only what lies below it.
    HWND tree = TreeOf(browser);
    const LPARAM root = tree ? NextItem(tree, TVGN_ROOT, 0) : 0;
    LPARAM item = root ? FindFolderItem(tree, root, L"(" + drive + L")", 2) : 0;
    if (item != 0 && !folder.empty())
        item = FindFolderItem(tree, item, folder, 0);
    // The test for 0 has to stand before the message: selecting item 0 would clear the selection
    // and not report a folder that was not found.
    return item != 0 && SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, item) != 0;
}

// Posts the click, so true means that it was queued, not that it was handled. Callers have to wait
// for an effect, such as the browser closing or the folder text changing. Sending it would hold
// the test until the dialog had finished with the button.
bool PressDialogButton(HWND dialog, int id) {
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Adds a real destination folder on the system drive to the install case and points the CD's
// install path at it, so the browser has a known folder to choose.
class FolderCase : public InstallCase {
protected:
    void SetUp() override {
        InstallCase::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that method, so it has to
        // be asked for here before m_cd is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A destination that exists, so that the browser opens on it.
        wchar_t drive[MAX_PATH] = {};
        // Used only for its first two characters: from C:\windows\system32 comes "C:", and m_root
        // becomes C:\VantrelE2E.
        GetSystemDirectoryW(drive, MAX_PATH);
        m_root = std::wstring(drive, 2) + L"\\VantrelE2E";
        ASSERT_TRUE(CreateFolders(m_root + L"\\Apps"));
        // The launcher is expected to put the drive in place of %1, so that the screen shows the
        // same path as m_root with Apps below it.
        ASSERT_TRUE(m_cd->SetIniValue(kModelIni, L"INSTALL", L"PATH", L"%1\\VantrelE2E\\Apps"));
    }

    // Runs even when SetUp stopped early; m_root is then possibly still empty and there is nothing
    // to remove. Apps has to go before its parent because RemoveDirectoryW removes empty
    // directories only, which also means that a folder with contents is left in place.
    void TearDown() override {
        InstallCase::TearDown();
        if (!m_root.empty()) {
            RemoveDirectoryW((m_root + L"\\Apps").c_str());
            RemoveDirectoryW(m_root.c_str());
        }
    }

    // Drive and folder without a trailing backslash. The first two characters are the drive, which
    // ChosenFolderAndDriveRoot cuts off again.
    std::wstring m_root;
};

TEST_F(FolderCase, CancelledBrowserKeepsTheFolderAndRefreshesTheFigures) {
    Use(kFirst, kFrench);
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    const std::wstring folder = TextOf(screen, IDC_STANDARD_FOLDER);
    EXPECT_EQ(ToUtf8(folder), ToUtf8(FolderText(L"STANDARD", m_root + L"\\Apps")));
    // Taken before the browser opens, as the value that the figure must still have after Cancel.
    const std::wstring needed = TextOf(screen, IDC_STANDARD_NEEDED);

    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_BROWSE));
    HWND browser = WaitForFolderBrowser(*m_launcher);
    ASSERT_NE(browser, nullptr) << "no folder browser";
    SaveStepShot(browser, "browser");
    ASSERT_TRUE(PressDialogButton(browser, IDCANCEL));
    // The texts are looked at only once the browser window is destroyed, so that they are those
    // after the Cancel.
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return !IsWindow(browser); }));

    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_FOLDER, folder))
        << ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)), ToUtf8(needed));
    // Only the wording is compared, since the free space may differ between the two readings.
    EXPECT_EQ(TextOf(screen, IDC_STANDARD_DISK_SPACE).rfind(FreeTextStart(L"STANDARD"), 0), 0u);
    SaveStepShot(screen, "after-cancel");
}

TEST_F(FolderCase, ChosenFolderAndDriveRoot) {
    Use(kFirst);
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);

    // The browser is asked to open on the destination folder (Wine 8's browser does not follow that
    // request); the folder above it is chosen.
    const std::wstring drive = m_root.substr(0, 2);
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_BROWSE));
    HWND browser = WaitForFolderBrowser(*m_launcher);
    ASSERT_NE(browser, nullptr) << "no folder browser";
    // Finds the item ending in "(C:)" for drive C: and then VantrelE2E right below it, which is
    // m_root. The chain in the message shows where the selection stood if that failed.
    ASSERT_TRUE(SelectFolder(browser, drive, L"VantrelE2E")) << SelectedFolderChain(browser);
    SaveStepShot(browser, "folder-selected");
    ASSERT_TRUE(PressDialogButton(browser, IDOK));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_FOLDER, FolderText(L"CUSTOM", m_root)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER));
    SaveStepShot(screen, "folder-chosen");

    // The drive's root becomes the drive letter and a colon.
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_BROWSE));
    browser = WaitForFolderBrowser(*m_launcher);
    ASSERT_NE(browser, nullptr) << "no folder browser the second time";
    ASSERT_TRUE(SelectFolder(browser, drive)) << SelectedFolderChain(browser);
    SaveStepShot(browser, "drive-selected");
    ASSERT_TRUE(PressDialogButton(browser, IDOK));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_FOLDER, FolderText(L"CUSTOM", drive)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER));
    // Changing the destination twice must not move the needed figure; it depends on the selected
    // lines, not on the folder.
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)),
              ToUtf8(NeededText(L"CUSTOM", NeededAtStart(L"CUSTOM", {}))));
    EXPECT_EQ(TextOf(screen, IDC_STANDARD_DISK_SPACE).rfind(FreeTextStart(L"CUSTOM"), 0), 0u);
    SaveStepShot(screen, "drive-root");
}

// ---- a list naming an application the CD does not describe

struct BrokenRow {
    const char* name;
    // Chooses which of the two entries for GHOST is left out. The other one is written by the
    // case, so that exactly one lookup can fail.
    bool textMissing; // else the AP.INI entry is missing
    const wchar_t* message;
};

void PrintTo(const BrokenRow& row, std::ostream* out) {
    *out << row.name;
}

class BrokenList : public InstallCase, public ::testing::WithParamInterface<BrokenRow> {};

// Puts an unknown name in the middle of the list and expects the launcher to report it, keep the
// lines before it, drop it together with everything after it, and still open the screen with its
// driver line.
TEST_P(BrokenList, MessageAndTheLinesBeforeItStay) {
    const BrokenRow& row = GetParam();
    Use(kFirst);
    // GHOST sits third in the standard list.
    Texts names = Option(L"STANDARD");
    // GHOST is put in when the loop reaches index 2, so a list of fewer than three names would
    // stay without it.
    ASSERT_GE(names.size(), 3u);
    std::wstring list;
    // A list A,B,C,D becomes A,B,GHOST,C,D: the extra name goes in front of the third, and the
    // last name gets no comma.
    for (size_t i = 0; i < names.size(); ++i) {
        if (i == 2)
            list += L"GHOST,";
        list += names[i] + (i + 1 < names.size() ? L"," : L"");
    }
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"STANDARD", L"OPTION", list));
    if (row.textMissing) {
        // Borrows the complete entry of PHOTODESK, so that GHOST is well described in AP.INI and
        // only its text is missing.
        ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"APPLICATION", L"GHOST",
                                      Ap(L"APPLICATION", L"PHOTODESK")));
    } else {
        ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"STANDARD", L"GHOST", L"$6,Ghost,Not on this CD"));
    }

    HWND installType = OpenInstallType();
    ASSERT_NE(installType, nullptr);
    // Clicks the button directly because the message box comes up before the selection screen,
    // which appears only after the box has been answered.
    ASSERT_TRUE(ClickControl(installType, IDC_SOFTWARE_STANDARD));
    const std::optional<MessageBoxInfo> box = WaitForMessageBox(*m_launcher, kLimit);
    ASSERT_TRUE(box) << "no message";
    SaveStepShot(box->hwnd, "message");
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(row.message));
    EXPECT_EQ(ToUtf8(box->caption), "Install");
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, IDOK));

    HWND screen = WaitForScreen(IDC_STANDARD_DESCRIPTION);
    ASSERT_NE(screen, nullptr) << "no selection screen after the message";
    EXPECT_TRUE(MessageBoxesOf(*m_launcher).empty()) << "one message only";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ToUtf8(TextOf(screen, kFirstItemLine + i)),
                  ToUtf8(Caption(Lang(L"STANDARD", names[i]), false)));
    // The upper bound is inclusive because the list now has one name more than `names`. With four
    // original names the ids + 2 to + 4 are checked: GHOST and the two applications after it.
    for (int i = 2; i <= static_cast<int>(names.size()); ++i)
        EXPECT_FALSE(FindControl(screen, kFirstItemLine + i)) << "line " << i;
    // The driver line does not come from the OPTION list, so the broken list must not take it
    // away.
    EXPECT_TRUE(FindControl(screen, kDeviceLine));
    SaveStepShot(screen, "lines-before");
}

// Each row ties the missing half to the file named in the message: without the text it is
// Language.ini, without the install entry ap.ini.
INSTANTIATE_TEST_SUITE_P(
    Missing, BrokenList,
    ::testing::Values(BrokenRow{"FromLanguageIni", true, L"[STANDARD]GHOST not found in Language.ini"},
                      BrokenRow{"FromApIni", false, L"[APPLICATION]GHOST not found in ap.ini"}),
    RowName<BrokenRow>);

} // namespace
} // namespace e2e
