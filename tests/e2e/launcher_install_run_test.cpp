// End-to-end cases of the installation run on the sample CD, with the setup stand-in in place of every
// setup: a standard installation (applications in list order, then the driver, the disc-2 prompt, the
// lines greyed, the figures updated, the completion dialog answered "later" or with Esc); the disc prompt
// cancelled; a setup that writes no key; the end message of a launch-mode-0 setup posted and sent; too
// little space; the questions MESSAGE A (confirmed and cancelled), MESSAGE B, MESSAGE C and ALL INSTALLED;
// the exit question keeping the screen that asked it out of reach until it is answered; and the main
// menu's exit while a setup never reports its end. The restart itself is confirmed in a case
// of its own (RestartCase), which the build runs in a Wine prefix of its own.
#include "InstallCase.h"
#include "OwnWindow.h"
#include "SessionWatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <set>

namespace e2e {
namespace {

// A whole run of five setups of 1.5 s each, with their prompts, stays well within this.
constexpr Millis kRunLimit{120000};
// How long the screen must stay back, with no setup and no box, for the run to count as over.
constexpr Millis kSettled{2000};

constexpr char kCompletionTitle[] = "completion";
// The restart case's note in the session record, just before it confirms the restart.
constexpr char kRestartConfirmed[] = "restart confirmed";

struct RunOutcome {
    Texts boxes;             // message box texts, in order
    bool completion = false; // the completion dialog showed
    bool settled = false;    // the run ended within the limit
};

class RunCase : public InstallCase {
protected:
    // The application's install entry with these parameters in place of the sample's.
    void SetParameters(const std::wstring& name, const std::wstring& parameters) {
        Texts fields = SplitAtCommas(Ap(L"APPLICATION", name));
        ASSERT_GE(fields.size(), 6u);
        std::wstring entry;
        for (size_t i = 0; i < 5; ++i)
            entry += fields[i] + L",";
        ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"APPLICATION", name, entry + parameters));
    }
    // One field (1 to 5) of an application's install entry.
    void SetField(const std::wstring& name, size_t field, const std::wstring& value) {
        Texts fields = SplitAtCommas(Ap(L"APPLICATION", name));
        ASSERT_GT(fields.size(), field);
        fields[field - 1] = value;
        std::wstring entry;
        for (size_t i = 0; i < fields.size(); ++i)
            entry += (i ? L"," : L"") + fields[i];
        ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"APPLICATION", name, entry));
    }
    void SetOption(const std::wstring& section, const std::wstring& list) {
        ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), section, L"OPTION", list));
    }
    void MarkDriverInstalled() {
        ASSERT_TRUE(CreateKey(DeviceKey(m_model)));
        ASSERT_TRUE(SetDwordValue(DeviceKey(m_model), L"INSTALLED", 1));
    }
    bool DriverInstalled() const { return ReadDwordValue(DeviceKey(m_model), L"INSTALLED").value_or(0) != 0; }
    bool Installed(const std::wstring& name) const { return KeyExists(ApplicationKey(name)); }

    // Presses Install and lets the run go on: message boxes are answered in turn from `answers` (OK when
    // none is left), the completion dialog with `completionAnswer` (IDC_COMPLETE_RESTART_LATER: "later"
    // and confirm; IDCANCEL: Esc). Screenshots of the first box, a setup's window and the dialog.
    RunOutcome Install(HWND screen, std::vector<int> answers = {},
                       int completionAnswer = IDC_COMPLETE_RESTART_LATER) {
        RunOutcome outcome;
        EXPECT_TRUE(ClickControl(screen, IDC_STANDARD_INSTALL));
        bool setupShot = false;
        DWORD quietSince = 0;
        outcome.settled = PumpUntil(
            kRunLimit,
            [&] {
                for (HWND box : MessageBoxesOf(*m_launcher)) {
                    const MessageBoxInfo info = ReadMessageBox(box);
                    outcome.boxes.push_back(info.text);
                    SaveStepShot(box, "box" + std::to_string(outcome.boxes.size()));
                    const int answer = answers.empty() ? IDOK : answers.front();
                    if (!answers.empty())
                        answers.erase(answers.begin());
                    PressMessageBoxButton(box, answer);
                    PumpFor(Millis(300));
                    quietSince = 0;
                    return false;
                }
                for (HWND window : TopLevelWindows(*m_launcher)) {
                    if (!setupShot && WindowTitle(window) == L"Setup stand-in") {
                        setupShot = true;
                        SaveStepShot(window, "setup");
                        SaveStepShot(screen, "screen-put-aside");
                    }
                    if (!IsMessageBox(window) && FindControl(window, IDC_COMPLETE_RESTART_LATER) &&
                        FindControl(window, IDC_COMPLETE_PICTURE)) {
                        outcome.completion = true;
                        WaitUntilSettled(window, Millis(2000));
                        SaveStepShot(window, kCompletionTitle);
                        if (completionAnswer == IDCANCEL) {
                            PressKey(window, VK_ESCAPE);
                        } else {
                            SelectRadio(window, IDC_COMPLETE_RESTART_LATER);
                            PumpFor(Millis(200));
                            SaveStepShot(window, "completion-later");
                            ClickControl(window, IDC_COMPLETE_CONFIRM);
                        }
                        PumpFor(Millis(500));
                        quietSince = 0;
                        return false;
                    }
                }
                const bool quiet = IsWindowEnabled(screen) && !IsIconic(screen) && IsWindowVisible(screen) &&
                                   m_launcher->ActiveProcesses() == 1;
                if (!quiet) {
                    quietSince = 0;
                    return false;
                }
                if (quietSince == 0)
                    quietSince = GetTickCount();
                return GetTickCount() - quietSince >= static_cast<DWORD>(kSettled.count());
            },
            Millis(100));
        return outcome;
    }

    std::wstring Text(const std::wstring& key) const { return Lang(m_section, key); }

    // The launcher's logs in the user's temporary folder, by name.
    static std::set<std::wstring> TempLogs() {
        std::set<std::wstring> names;
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((std::wstring(folder) + L"Install_*.log").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do
            names.insert(std::wstring(folder) + found.cFileName);
        while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }
    // The text of the one log that is not among `before`.
    static std::string NewLog(const std::set<std::wstring>& before) {
        std::vector<std::wstring> added;
        for (const std::wstring& name : TempLogs())
            if (before.count(name) == 0)
                added.push_back(name);
        EXPECT_EQ(added.size(), 1u) << "the run writes one log of its own";
        std::string text;
        if (!added.empty()) {
            if (FILE* file = _wfopen(added.back().c_str(), L"rb")) {
                char buffer[4096];
                for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                    text.append(buffer, n);
                std::fclose(file);
            }
        }
        return text;
    }

    std::wstring m_section = L"STANDARD";
};

// ---- a standard installation

TEST_F(RunCase, StandardInstallationRunsEverySetupThenOffersTheRestart) {
    Use(kFirst);
    const std::set<std::wstring> logsBefore = TempLogs();
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    const Texts names = Option(L"STANDARD");
    ASSERT_EQ(names.size(), 4u);
    SaveStepShot(screen, "before");

    // TEXTREADER lies on disc 2: its prompt comes after the first two setups; OK runs it.
    const RunOutcome outcome = Install(screen, {IDOK});
    ASSERT_TRUE(outcome.settled);
    EXPECT_EQ(outcome.boxes, Texts{Replace(Lang(L"SOFTWARE", L"CHANGCD"), L"%1", L"2")});
    EXPECT_TRUE(outcome.completion);

    for (const std::wstring& name : names)
        EXPECT_TRUE(Installed(name)) << ToUtf8(name);
    EXPECT_TRUE(DriverInstalled());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(WaitForPicture(screen, kFirstItemLine + static_cast<int>(i), kInstalledFixed)) << i;
    EXPECT_TRUE(WaitForPicture(screen, kDeviceLine, kInstalledFixed));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_NEEDED, NeededText(L"STANDARD", 0)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED));
    SaveStepShot(screen, "after");
    // "Later" restarts nothing: the launcher goes on running.
    EXPECT_FALSE(m_launcher->HasExited());

    // The interactive run's log, as written before the driver's setup started (the last write before the
    // launcher ends): the screens, the buttons, the disc prompt and its answer, every setup with its end.
    const std::string log = NewLog(logsBefore);
    const std::string title = ToUtf8(WithModelNames(Lang(L"SYSTEM", L"TITLE")));
    for (const std::string& says :
         {std::string("Screen shown: the main menu"), std::string("Screen shown: the install-type screen"),
          std::string("Screen shown: the application selection screen"), std::string("Button pressed: "),
          std::string("Installation (STANDARD): "),
          "Message box \"" + title + "\": \"" + ToUtf8(Replace(Lang(L"SOFTWARE", L"CHANGCD"), L"%1", L"2")) +
              "\", answered OK",
          std::string("Setup SCANMANAGER starts, launch mode "),
          std::string("Setup PAPERFILE ended with exit code 0"),
          std::string("Registry probe after setup TEXTREADER: installed"),
          std::string("Setup DEVICE starts")})
        EXPECT_NE(log.find(says), std::string::npos) << says << "\n" << log;
    EXPECT_EQ(log.find('%'), std::string::npos) << log;
}

TEST_F(RunCase, DiscPromptCancelledSkipsThatSetupAndTheRestFollows) {
    Use(kFirst);
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    const RunOutcome outcome = Install(screen, {IDCANCEL}, IDCANCEL);
    ASSERT_TRUE(outcome.settled);
    EXPECT_EQ(outcome.boxes.size(), 1u);
    EXPECT_FALSE(Installed(L"TEXTREADER"));
    EXPECT_TRUE(Installed(L"PAPERFILE"));
    EXPECT_TRUE(DriverInstalled());
    const int textReader = kFirstItemLine + IndexOf(L"STANDARD", L"TEXTREADER");
    EXPECT_TRUE(WaitForPicture(screen, textReader, kRequired));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_NEEDED,
                            NeededText(L"STANDARD", Size(L"APPLICATION", L"TEXTREADER SIZES"))));
    SaveStepShot(screen, "after");
}

// A setup on disc 1 after one on disc 2 needs no prompt; a setup that writes no key stays selected and
// counted.
TEST_F(RunCase, SetupWithoutItsKeyStaysSelectedAndDiscOneFollowsWithoutPrompt) {
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(SetOption(L"STANDARD", L"TEXTREADER,PHOTODESK"));
    ASSERT_NO_FATAL_FAILURE(SetParameters(L"PHOTODESK", L"/window /delay=500"));
    MarkDriverInstalled();
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    const RunOutcome outcome = Install(screen, {IDOK});
    ASSERT_TRUE(outcome.settled);
    EXPECT_EQ(outcome.boxes.size(), 1u) << "one prompt, for disc 2 only";
    EXPECT_TRUE(Installed(L"TEXTREADER"));
    EXPECT_FALSE(Installed(L"PHOTODESK"));
    EXPECT_FALSE(outcome.completion);
    EXPECT_TRUE(WaitForPicture(screen, kFirstItemLine + 1, kRequired));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_NEEDED,
                            NeededText(L"STANDARD", Size(L"APPLICATION", L"PHOTODESK SIZES"))));
    SaveStepShot(screen, "after");
}

// ---- launch mode 0: the end message posted and sent

struct EndMessageRow {
    const char* name;
    const wchar_t* report;
};

class EndMessage : public RunCase, public ::testing::WithParamInterface<EndMessageRow> {};

TEST_P(EndMessage, EndsTheWaitAndTheLineIsInstalled) {
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(SetOption(L"STANDARD", L"TEXTREADER"));
    ASSERT_NO_FATAL_FAILURE(SetField(L"TEXTREADER", 1, L"1"));
    ASSERT_NO_FATAL_FAILURE(SetParameters(
        L"TEXTREADER", std::wstring(L"/window /delay=800 /key=HKCU\\Software\\VantrelDemo\\TextReader ") +
                           GetParam().report));
    MarkDriverInstalled();
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    const RunOutcome outcome = Install(screen);
    ASSERT_TRUE(outcome.settled) << "the wait for the end message did not end";
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_TRUE(Installed(L"TEXTREADER"));
    EXPECT_TRUE(WaitForPicture(screen, kFirstItemLine, kInstalledFixed));
}

INSTANTIATE_TEST_SUITE_P(Run, EndMessage,
                         ::testing::Values(EndMessageRow{"Posted", L"/broadcast"},
                                           EndMessageRow{"Sent", L"/sendbroadcast"}),
                         RowName<EndMessageRow>);

// The 600 ms after the end message throw input away: a Back that arrives with the end message (the click of
// a user who did not wait for the screen to come back) is not acted on once the screen is back.
TEST_F(RunCase, ABackArrivingWithTheEndMessageIsThrownAway) {
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(SetOption(L"STANDARD", L"TEXTREADER"));
    ASSERT_NO_FATAL_FAILURE(SetField(L"TEXTREADER", 1, L"1"));
    // A setup that shows its window and never reports its end: the case sends the end message itself.
    ASSERT_NO_FATAL_FAILURE(SetParameters(L"TEXTREADER", L"/window /delay=60000"));
    MarkDriverInstalled();
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_INSTALL));
    ASSERT_TRUE(PumpUntil(kLimit, [&] {
        for (HWND window : TopLevelWindows(*m_launcher))
            if (WindowTitle(window) == L"Setup stand-in")
                return !IsWindowEnabled(screen);
        return false;
    })) << "the setup did not start";

    const UINT endMessage = RegisterWindowMessageW(L"VantrelInstallation");
    ASSERT_NE(endMessage, 0u);
    ASSERT_TRUE(PostMessageW(screen, endMessage, 0, 0));
    ASSERT_TRUE(PostMessageW(screen, WM_COMMAND, MAKEWPARAM(IDC_STANDARD_BACK, BN_CLICKED), 0));
    ASSERT_TRUE(PumpUntil(kLimit, [&] { return IsWindowEnabled(screen) && !IsIconic(screen); }))
        << "the screen did not come back";
    PumpFor(Millis(1500));
    SaveStepShot(screen, "after");
    EXPECT_TRUE(IsWindowVisible(screen)) << "the Back that came with the end message went back";
    EXPECT_TRUE(MessageBoxesOf(*m_launcher).empty());
}

// ---- not enough space

TEST_F(RunCase, TooLittleSpaceRunsNothing) {
    Use(kFirst);
    // Far more than any drive holds.
    ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"APPLICATION", L"PHOTODESK SIZES", L"2000000000"));
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    const RunOutcome outcome = Install(screen);
    ASSERT_TRUE(outcome.settled);
    EXPECT_EQ(outcome.boxes, Texts{Text(L"DISKNOTENOUGH")});
    EXPECT_EQ(m_launcher->TotalProcesses(), 1u) << "a setup was started";
    EXPECT_FALSE(Installed(L"SCANMANAGER"));
}

// ---- the questions when nothing is selected

struct QuestionRow {
    const char* name;
    bool driverInstalled;
    std::vector<const wchar_t*> installed; // applications installed before
    int answer;
    const wchar_t* question; // key in [CUSTOM], or nullptr for no box
    bool driverAfter;
};

class Questions : public RunCase, public ::testing::WithParamInterface<QuestionRow> {};

// Custom mode with PHOTODESK and PAPERFILE, both deselected by the user when not installed.
TEST_P(Questions, AskOnTheCountsTakenBeforeTheRun) {
    const QuestionRow& row = GetParam();
    Use(kFirst);
    m_section = L"CUSTOM";
    ASSERT_NO_FATAL_FAILURE(SetOption(L"CUSTOM", L"PHOTODESK,PAPERFILE"));
    if (row.driverInstalled)
        MarkDriverInstalled();
    for (const wchar_t* name : row.installed)
        MarkInstalled(name);
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);
    for (int line = kFirstItemLine; line < kFirstItemLine + 2; ++line) {
        if (PictureOf(screen, line) == kSelected) {
            ASSERT_TRUE(Click(FindControl(screen, line)->hwnd, ClickHow::Mouse));
            ASSERT_TRUE(WaitForPicture(screen, line, kNotSelected));
        }
    }
    const RunOutcome outcome = Install(screen, {row.answer});
    ASSERT_TRUE(outcome.settled);
    if (row.question) {
        EXPECT_EQ(outcome.boxes, Texts{Text(row.question)});
    } else {
        EXPECT_TRUE(outcome.boxes.empty());
    }
    EXPECT_EQ(DriverInstalled(), row.driverAfter);
    EXPECT_FALSE(Installed(L"SCANMANAGER"));
}

INSTANTIATE_TEST_SUITE_P(
    Run, Questions,
    ::testing::Values(
        QuestionRow{"MessageAConfirmedInstallsTheDriverAlone", false, {}, IDOK, L"MESSAGE A", true},
        QuestionRow{"MessageACancelledInstallsNothing", false, {}, IDCANCEL, L"MESSAGE A", false},
        QuestionRow{"MessageB", true, {}, IDOK, L"MESSAGE B", true},
        QuestionRow{"MessageC", true, {L"PHOTODESK"}, IDOK, L"MESSAGE C", true},
        QuestionRow{"AllInstalled", true, {L"PHOTODESK", L"PAPERFILE"}, IDOK, L"ALL INSTALLED", true}),
    RowName<QuestionRow>);

// ---- the completion dialog and the screen behind it

// Deliberate: the completion dialog has no owner, yet while it is open the selection screen behind it is
// disabled (instead of usable). A real
// click on Install starts no second run inside the first, and Back cannot lead to a change of language that
// would destroy the screen under the run. Past the disabled screen (posted messages, which no user can send)
// the screen goes while the run is on its stack; the launcher carries on with its new menu, under Wine's
// heap checking.
TEST_F(RunCase, CompletionDialogKeepsTheScreenBehindItOutOfReach) {
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(SetOption(L"STANDARD", L"SCANMANAGER"));
    MarkDriverInstalled();
    // The launcher inherits the environment: Wine's heap checking fills freed blocks, so that a screen used
    // after its deletion fails at once.
    wchar_t debug[256] = {};
    const DWORD hadDebug = GetEnvironmentVariableW(L"WINEDEBUG", debug, 256);
    SetEnvironmentVariableW(L"WINEDEBUG", L"warn+heap");
    HWND menu = OpenMainMenu();
    SetEnvironmentVariableW(L"WINEDEBUG", hadDebug != 0 ? debug : nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_SOFTWARE));
    HWND installType = WaitForScreen(IDC_SOFTWARE_HOVER_TEXT);
    ASSERT_NE(installType, nullptr);
    HWND screen = ChooseKind(installType, IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_INSTALL));
    HWND dialog = WaitForScreen(IDC_COMPLETE_RESTART_LATER, kRunLimit);
    ASSERT_NE(dialog, nullptr);
    PumpFor(Millis(500));
    SaveStepShot(dialog, "completion");
    EXPECT_FALSE(IsWindowEnabled(screen)) << "the screen behind the dialog can be used";

    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_INSTALL, ClickHow::Mouse));
    PumpFor(Millis(1500));
    EXPECT_TRUE(MessageBoxesOf(*m_launcher).empty()) << "a second run started";
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_BACK, ClickHow::Mouse));
    PumpFor(Millis(1000));
    EXPECT_FALSE(IsWindowVisible(installType)) << "Back reached the install-type screen";
    EXPECT_TRUE(IsWindowVisible(screen));
    SaveStepShot(screen, "screen-after-clicks");

    // Back to the install-type screen, and Back there to the main menu.
    PostMessageW(screen, WM_COMMAND, IDC_STANDARD_BACK, 0);
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return IsWindowVisible(installType) != 0; }));
    PostMessageW(installType, WM_COMMAND, IDC_SOFTWARE_BACK, 0);
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return IsWindowVisible(menu) != 0; }));
    const auto list = FindControl(menu, IDC_MENU_LANGUAGE_LIST);
    ASSERT_TRUE(list);
    LRESULT german = -1;
    for (LRESULT i = 0, n = SendMessageW(list->hwnd, CB_GETCOUNT, 0, 0); i < n; ++i)
        if (SendMessageW(list->hwnd, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == kGerman.code)
            german = i;
    ASSERT_GE(german, 0);
    PostMessageW(list->hwnd, CB_SETCURSEL, static_cast<WPARAM>(german), 0);
    PostMessageW(menu, WM_COMMAND, MAKEWPARAM(IDC_MENU_LANGUAGE_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list->hwnd));
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return !IsWindow(screen); })) << "the screen was not destroyed";

    ASSERT_TRUE(SelectRadio(dialog, IDC_COMPLETE_RESTART_LATER));
    PumpFor(Millis(200));
    ASSERT_TRUE(ClickControl(dialog, IDC_COMPLETE_CONFIRM));
    HWND remade = nullptr;
    EXPECT_TRUE(PumpUntil(kLimit, [&] {
        remade = IsWindow(menu) ? nullptr : WaitForScreen(IDC_MENU_LANGUAGE_ICON, Millis(0));
        return remade != nullptr || m_launcher->HasExited();
    }));
    EXPECT_FALSE(m_launcher->HasExited()) << "exit code " << m_launcher->ExitCode().value_or(0);
    ASSERT_NE(remade, nullptr) << "no main menu in the new language";
    m_language = kGerman;
    EXPECT_EQ(ToUtf8(WindowTitle(remade)), ToUtf8(WithModelNames(Lang(L"SYSTEM", L"TITLE"))));
    SaveStepShot(remade, "menu-after");
}

// ---- the exit question and the screens behind it

// Deliberate: the question's box is owned by the hidden main menu, yet the screen that asked it (a window
// of its own) is disabled while it is open (instead of usable). A real click on Install starts no run
// inside the question, and OK then ends the launcher with no setup run and no completion dialog.
TEST_F(RunCase, ExitQuestionKeepsTheSelectionScreenOutOfReach) {
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(SetOption(L"STANDARD", L"SCANMANAGER"));
    MarkDriverInstalled();
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_EXIT));
    const auto box = WaitForMessageBox(*m_launcher, kLimit);
    ASSERT_TRUE(box.has_value());
    EXPECT_FALSE(IsWindowEnabled(screen)) << "the screen behind the question can be used";

    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_INSTALL, ClickHow::Mouse));
    PumpFor(Millis(1500));
    SaveStepShot(screen, "screen-after-install-click");
    EXPECT_EQ(m_launcher->ActiveProcesses(), 1u) << "a setup started under the question";
    EXPECT_EQ(MessageBoxesOf(*m_launcher).size(), 1u);

    ASSERT_TRUE(IsWindow(box->hwnd));
    PressMessageBoxButton(box->hwnd, IDOK);
    EXPECT_TRUE(m_launcher->WaitForExit(kLimit)) << "the launcher goes on after a confirmed Exit";
    EXPECT_EQ(m_launcher->ExitCode().value_or(1), 0u);
    EXPECT_FALSE(Installed(L"SCANMANAGER"));
}

// Deliberate: the screen that asked is disabled while the question is open; after Cancel it is in use
// again, whichever it is and however it asked.
struct CancelledExit {
    const char* name;
    int kind;   // the install-type button of the selection screen, or 0: the install-type screen itself
    bool close; // the close command instead of the Exit button
};

class ExitCancelled : public RunCase, public ::testing::WithParamInterface<CancelledExit> {};

TEST_P(ExitCancelled, GivesTheScreenBack) {
    const CancelledExit& row = GetParam();
    Use(kFirst);
    HWND screen = row.kind != 0 ? OpenSelection(row.kind) : OpenInstallType();
    ASSERT_NE(screen, nullptr);
    if (row.close)
        PostMessageW(screen, WM_CLOSE, 0, 0);
    else
        ASSERT_TRUE(ClickControl(screen, row.kind != 0 ? IDC_STANDARD_EXIT : IDC_SOFTWARE_EXIT));
    const auto box = WaitForMessageBox(*m_launcher, kLimit);
    ASSERT_TRUE(box.has_value());
    SaveStepShot(box->hwnd, "exit-question");
    EXPECT_FALSE(IsWindowEnabled(screen)) << row.name;
    PressMessageBoxButton(box->hwnd, IDCANCEL);
    ASSERT_TRUE(PumpUntil(kLimit, [&] { return MessageBoxesOf(*m_launcher).empty(); }));
    PumpFor(Millis(300));
    EXPECT_TRUE(IsWindowEnabled(screen)) << row.name;
    EXPECT_TRUE(IsWindowVisible(screen)) << row.name;
    EXPECT_FALSE(m_launcher->HasExited()) << row.name;
    SaveStepShot(screen, "after-cancel");
}

INSTANTIATE_TEST_SUITE_P(Run, ExitCancelled,
                         ::testing::Values(CancelledExit{"SelectionExitButton", IDC_SOFTWARE_STANDARD, false},
                                           CancelledExit{"CustomSelectionCloseCommand", IDC_SOFTWARE_CUSTOM,
                                                         true},
                                           CancelledExit{"InstallTypeExitButton", 0, false}),
                         RowName<CancelledExit>);

// ---- leaving while a setup never reports its end

TEST_F(RunCase, ExitDuringAnEndlessWaitEndsTheProgram) {
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(SetOption(L"STANDARD", L"TEXTREADER"));
    ASSERT_NO_FATAL_FAILURE(SetField(L"TEXTREADER", 1, L"1"));
    // Installs, but never sends the end message.
    ASSERT_NO_FATAL_FAILURE(
        SetParameters(L"TEXTREADER", L"/window /delay=300 /key=HKCU\\Software\\VantrelDemo\\TextReader"));
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_INSTALL));
    // The setup has come and gone; the launcher still waits, its screen put aside.
    ASSERT_TRUE(
        PumpUntil(kLimit, [&] { return Installed(L"TEXTREADER") && m_launcher->ActiveProcesses() == 1; }));
    PumpFor(Millis(1500));
    EXPECT_TRUE(IsIconic(screen) || !IsWindowEnabled(screen));
    EXPECT_FALSE(m_launcher->HasExited());
    // The screen's close command asks the exit question; OK ends the program.
    PostMessageW(screen, WM_CLOSE, 0, 0);
    const auto box = WaitForMessageBox(*m_launcher, kLimit);
    ASSERT_TRUE(box.has_value());
    SaveStepShot(box->hwnd, "exit-question");
    PressMessageBoxButton(box->hwnd, IDOK);
    EXPECT_TRUE(m_launcher->WaitForExit(kLimit));
}

// ---- the restart confirmed

// The confirmed restart runs only in a Wine prefix of its own (the build registers it so): Wine answers the
// restart request by sending the end-of-session messages to every other program's windows of the prefix, and
// by ending those programs, this one among them. So the case cannot see the end of its own run: its session
// watcher writes what it saw to the session record (--session-record), and a second run reads it
// (RestartCase.ConfirmedRestartRecordShowsTheSessionEnd), which fails when the record is missing or wrong.
class RestartCase : public RunCase {
protected:
    // The watcher is made before the launcher starts, so that no session message can come before it.
    void Watch(const std::wstring& record = {}) {
        m_watcher = std::make_unique<SessionWatcher>(record);
        ASSERT_TRUE(m_watcher->Created());
    }

    std::unique_ptr<SessionWatcher> m_watcher;
};

TEST_F(RestartCase, ConfirmedRestartReachesTheOtherPrograms) {
    const std::wstring& record = Session().sessionRecord;
    ASSERT_FALSE(record.empty()) << "no session record: pass --session-record=<file>";
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(SetOption(L"STANDARD", L"SCANMANAGER"));
    MarkDriverInstalled();
    ASSERT_NO_FATAL_FAILURE(Watch(record));

    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    m_watcher->WatchProcess(m_launcher->Process());
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_INSTALL));
    HWND dialog = WaitForScreen(IDC_COMPLETE_RESTART_LATER, kRunLimit);
    ASSERT_NE(dialog, nullptr);
    // Restart now is checked at start: confirming asks for the restart.
    ASSERT_EQ(SendMessageW(FindControl(dialog, IDC_COMPLETE_RESTART_NOW)->hwnd, BM_GETCHECK, 0, 0),
              BST_CHECKED);
    SaveStepShot(dialog, "completion");
    m_watcher->Note(kRestartConfirmed);
    ASSERT_TRUE(ClickControl(dialog, IDC_COMPLETE_CONFIRM));
    // Under Wine the process ends with the session; where it lives on, the same checks as the record's.
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return m_watcher->SessionEnded(); }));
    ASSERT_FALSE(m_watcher->Messages().empty());
    EXPECT_EQ(m_watcher->Messages().front(), static_cast<UINT>(WM_QUERYENDSESSION));
}

// The second step of the case above: what its watcher saw, read from the session record.
TEST(RestartRecord, ConfirmedRestartRecordShowsTheSessionEnd) {
    const std::wstring& file = Session().sessionRecord;
    ASSERT_FALSE(file.empty()) << "no session record: pass --session-record=<file>";
    const std::vector<std::string> record = SessionWatcher::ReadRecord(file);
    ASSERT_FALSE(record.empty()) << "no session record at " << ToUtf8(file)
                                 << ": the restart case did not run, or its watcher had no window";
    std::string all;
    for (const std::string& line : record)
        all += "\n  " + line;
    const auto at = [&](const std::string& start) {
        return std::find_if(record.begin(), record.end(),
                            [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    const auto confirmed = at(std::string("case: ") + kRestartConfirmed);
    const auto query = at("WM_QUERYENDSESSION ");
    const auto end = at("WM_ENDSESSION ");
    ASSERT_TRUE(confirmed != record.end()) << "the restart was never confirmed:" << all;
    ASSERT_TRUE(query != record.end()) << "no WM_QUERYENDSESSION came:" << all;
    ASSERT_TRUE(end != record.end()) << "no WM_ENDSESSION came:" << all;
    EXPECT_TRUE(confirmed < query) << "the session messages came before the confirmation:" << all;
    EXPECT_TRUE(query < end) << "WM_ENDSESSION came before WM_QUERYENDSESSION:" << all;
    // The launcher asked while it ran (a crash is no restart request), for a restart (not a logoff), and the
    // session did end.
    EXPECT_NE(query->find(" process=running"), std::string::npos) << "the launcher had ended:" << all;
    EXPECT_NE(query->find(" lParam=0x0 "), std::string::npos) << "not a restart:" << all;
    EXPECT_NE(end->find(" wParam=1 "), std::string::npos) << "the session did not end:" << all;
}

// "Later" and Esc send nothing; this runs in the shared prefix too, which is harmless.
TEST_F(RestartCase, LaterAndEscRequestNoRestart) {
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(SetOption(L"STANDARD", L"SCANMANAGER"));
    MarkDriverInstalled();
    ASSERT_NO_FATAL_FAILURE(Watch());
    for (int answer : {IDC_COMPLETE_RESTART_LATER, IDCANCEL}) {
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\VantrelDemo\\ScanManager");
        if (!m_launcher) {
            HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
            ASSERT_NE(screen, nullptr);
        }
        HWND screen = WaitForScreen(IDC_STANDARD_DESCRIPTION);
        ASSERT_NE(screen, nullptr);
        const RunOutcome outcome = Install(screen, {}, answer);
        ASSERT_TRUE(outcome.settled);
        EXPECT_TRUE(outcome.completion);
        PumpFor(Millis(1000));
        EXPECT_TRUE(m_watcher->Messages().empty()) << "answer " << answer;
        // Installed now: the line is greyed, so the second round needs a fresh screen.
        m_launcher->KillAll();
        m_launcher.reset();
    }
}

} // namespace
} // namespace e2e
