// Self-tests of launching in a job, finding and reading windows, acting on them and answering message
// boxes, against the stand-in program.
#include "Accessible.h"
#include "JobProcess.h"
#include "MessageBoxes.h"
#include "OwnWindow.h"
#include "SelftestSupport.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "standin_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

// ---- message boxes

struct MessageBoxRow {
    const char* name;
    UINT flags;
    int press;
    // Compared as a whole vector, so the order of the buttons counts as well as their IDs.
    std::vector<int> buttons;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type; without it a failing parameter would print as raw bytes.
void PrintTo(const MessageBoxRow& row, std::ostream* out) {
    *out << row.name;
}

class MessageBoxAnswer : public ::testing::TestWithParam<MessageBoxRow> {};

TEST_P(MessageBoxAnswer, ReadsCaptionTextAndButtonsAndEndsTheBoxWithTheButtonPressed) {
    const MessageBoxRow& row = GetParam();
    const std::wstring caption = L"Stand-in caption \u00e9";
    const std::wstring text = L"First line\nsecond line";
    JobProcess job(StandinPath(), L"messagebox " + std::to_wstring(row.flags) + L" " + Quoted(caption) +
                                      L" " + Quoted(text));

    const auto box = WaitForMessageBox(job, kSelftestLimit);
    ASSERT_TRUE(box) << "no message box appeared";
    EXPECT_EQ(ToUtf8(box->caption), ToUtf8(caption));
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(text));
    EXPECT_EQ(box->buttons, row.buttons) << Describe(box->hwnd);
    SaveStepShot(box->hwnd, "box");

    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, row.press));
    ASSERT_TRUE(job.WaitForExit(kSelftestLimit));
    // ExitCode is an optional that is empty while the program runs, so this comparison also fails
    // when there is no code yet.
    EXPECT_EQ(job.ExitCode(), static_cast<DWORD>(row.press));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxAnswer,
    ::testing::Values(MessageBoxRow{"OkOnly", MB_OK | MB_ICONEXCLAMATION, IDOK, {IDOK}},
                      MessageBoxRow{"OkCancelAnsweredCancel", MB_OKCANCEL, IDCANCEL, {IDOK, IDCANCEL}},
                      MessageBoxRow{"YesNoAnsweredNo", MB_YESNO | MB_ICONQUESTION, IDNO, {IDYES, IDNO}}),
    RowName<MessageBoxRow>);

// A plain TEST derives from ::testing::Test and not from the fixture of the same name, so GetParam
// is not available here.
TEST(MessageBoxAnswer, PressingAButtonTheBoxLacksFails) {
    JobProcess job(StandinPath(), L"messagebox 0 caption text");
    const auto box = WaitForMessageBox(job, kSelftestLimit);
    ASSERT_TRUE(box);
    // IDRETRY + 100 is 104, which is no button of an MB_OK box. The refused press must leave the
    // box open, because the next line answers the same window.
    EXPECT_FALSE(PressMessageBoxButton(box->hwnd, IDRETRY + 100));
    EXPECT_TRUE(PressMessageBoxButton(box->hwnd, IDOK));
    EXPECT_TRUE(job.WaitForExit(kSelftestLimit));
}

// A box that is still there long after its answer is the same box: counted and photographed once.
TEST(MessageBoxAnswer, ABoxThatClosesLateIsCountedOnce) {
    JobProcess job(StandinPath(), L"slowbox 8000");
    int seen = 0;
    const JobRunResult run =
        RunAnsweringMessageBoxes(job, kSelftestLimit, [&](const MessageBoxInfo&) { ++seen; });
    ASSERT_TRUE(run.ended);
    // The list of boxes and the callback count are separate records; treating the lingering window
    // as a new box would push either above 1.
    EXPECT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(job.ExitCode(), std::optional<DWORD>(IDOK));
}

// ---- the driver's own window, acted on by another process

struct OwnWindowRow {
    const char* name;
    const wchar_t* title;
    const wchar_t* searched;
    DWORD exitCode;
    // Decides two checks: the number of WM_CLOSE messages counted, and whether the window must
    // still exist, which it does only for 0.
    int closes;
};

void PrintTo(const OwnWindowRow& row, std::ostream* out) {
    *out << row.name;
}

class OwnWindowClose : public ::testing::TestWithParam<OwnWindowRow> {};

// The stand-in's SendMessage blocks until the driver dispatches it: a driver that waited without pumping
// would leave the stand-in hanging here.
TEST_P(OwnWindowClose, GetsWmCloseOnlyWhenItsTitleIsTheOneSearched) {
    const OwnWindowRow& row = GetParam();
    OwnWindow own(row.title);
    JobProcess job(StandinPath(), L"close " + Quoted(row.searched));
    ASSERT_TRUE(job.WaitForExit(kSelftestLimit)) << "the stand-in hangs in its SendMessage to our window";
    EXPECT_EQ(job.ExitCode(), row.exitCode);
    EXPECT_EQ(own.CloseCount(), row.closes);
    EXPECT_EQ(own.Exists(), row.closes == 0);
}

INSTANTIATE_TEST_SUITE_P(Titles, OwnWindowClose,
                         ::testing::Values(OwnWindowRow{"SameTitle", L"Leftover \u00e9", L"Leftover \u00e9",
                                                        0, 1},
                                           OwnWindowRow{"OtherTitle", L"Leftover A", L"Leftover B", 3, 0}),
                         RowName<OwnWindowRow>);

// ---- reading and acting on controls

HWND WaitForControlsDialog(const JobProcess& job) {
    // #32770 is the system's class for every standard dialog, message boxes included, so the title
    // is needed to tell this one apart.
    return WaitForWindow(job, {L"#32770", L"Stand-in controls"}, kSelftestLimit);
}

struct ExpectedControl {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    bool enabled;
    // A BST_ value for check boxes and radio buttons, -1 for controls that have no check state,
    // such as labels and push buttons.
    int check;
};

TEST(ControlsDialog, ReadsEveryControlWithItsTextAndStateAndTheListLines) {
    JobProcess job(StandinPath(), L"controls");
    HWND dialog = WaitForControlsDialog(job);
    ASSERT_TRUE(dialog) << "the controls dialog did not appear";
    EXPECT_EQ(TopLevelWindows(job), std::vector<HWND>{dialog});
    EXPECT_FALSE(IsMessageBox(dialog)) << "a dialog with its own buttons passed for a message box";

    // These are the states right after WM_INITDIALOG, which checks the first radio button and
    // leaves the option alone. The tree's window text is empty because its items are not window
    // text.
    const ExpectedControl expected[] = {
        {IDC_STANDIN_PROMPT, L"Static", L"Choose and press", true, -1},
        {IDC_STANDIN_LABEL, L"Static", L"Lines", true, -1},
        {IDC_STANDIN_OPTION, L"Button", L"Option", true, BST_UNCHECKED},
        {IDC_STANDIN_FIRST, L"Button", L"First", true, BST_CHECKED},
        {IDC_STANDIN_SECOND, L"Button", L"Second", true, BST_UNCHECKED},
        {IDC_STANDIN_DISABLED, L"Button", L"Disabled", false, -1},
        {IDC_STANDIN_PRESS, L"Button", L"Press", true, -1},
        {IDC_STANDIN_TREE, WC_TREEVIEWW, L"", true, -1},
    };
    for (const ExpectedControl& want : expected) {
        // Adds the control's ID to each failure in this pass; the ASSERT below leaves the whole
        // test at the first missing control, while the EXPECTs go on.
        SCOPED_TRACE("control " + std::to_string(want.id));
        const auto control = FindControl(dialog, want.id);
        ASSERT_TRUE(control) << Describe(dialog);
        EXPECT_EQ(control->className, want.className);
        EXPECT_EQ(ToUtf8(control->text), ToUtf8(want.text));
        EXPECT_TRUE(control->visible);
        EXPECT_EQ(control->enabled, want.enabled);
        EXPECT_EQ(control->check, want.check);
    }

    const auto list = FindControl(dialog, IDC_STANDIN_LINES);
    ASSERT_TRUE(list);
    std::vector<std::string> lines;
    for (const std::wstring& line : ListBoxLines(list->hwnd))
        lines.push_back(ToUtf8(line));
    // The order is that of insertion, not the alphabet (Delta comes last), and the line numbers in
    // the action rows below depend on it. Delta was added as the ANSI byte 0xC4 and has to come
    // back as U+00C4.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Alpha", u8"Beta \u00c4\u00df", u8"Gamma \u7dda", u8"Delta \u00c4"}));
    EXPECT_EQ(ListBoxSelection(list->hwnd), -1);
    SaveStepShot(dialog, "controls");
}

// Tree items are read through memory shared with the stand-in; no message carries them across processes.
TEST(ControlsDialog, ReadsTheTreeItemsOfAnotherProcess) {
    JobProcess job(StandinPath(), L"controls");
    HWND dialog = WaitForControlsDialog(job);
    ASSERT_TRUE(dialog) << "the controls dialog did not appear";
    const auto tree = FindControl(dialog, IDC_STANDIN_TREE);
    ASSERT_TRUE(tree) << Describe(dialog);
    EXPECT_EQ(tree->className, WC_TREEVIEWW);

    const auto root = static_cast<LPARAM>(SendMessageW(tree->hwnd, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_NE(root, 0);
    const auto child = static_cast<LPARAM>(SendMessageW(tree->hwnd, TVM_GETNEXTITEM, TVGN_CHILD, root));
    ASSERT_NE(child, 0);
    // A failed read shows up as the placeholder in the comparison instead of dereferencing an
    // empty optional.
    EXPECT_EQ(ToUtf8(TreeItemText(tree->hwnd, root).value_or(L"<unreadable>")), ToUtf8(STANDIN_TREE_ROOT));
    EXPECT_EQ(ToUtf8(TreeItemText(tree->hwnd, child).value_or(L"<unreadable>")), ToUtf8(STANDIN_TREE_CHILD));
    SaveStepShot(dialog, "tree");
}

// Keys typed through the input queue move the focus as a user's do; the focus, the move's event and each
// control's name reach the driver from the other process as they reach a screen reader.
TEST(ControlsDialog, TypedKeysMoveTheFocusAndAScreenReaderHearsOfIt) {
    JobProcess job(StandinPath(), L"controls");
    HWND dialog = WaitForControlsDialog(job);
    ASSERT_TRUE(dialog);
    AccessibleEvents events(job.ProcessId());
    ASSERT_TRUE(events.Hooked());
    SetForegroundWindow(dialog);
    const HWND option = FindControl(dialog, IDC_STANDIN_OPTION)->hwnd;
    const HWND first = FindControl(dialog, IDC_STANDIN_FIRST)->hwnd;
    ASSERT_TRUE(PumpUntil(kSelftestLimit, [&] { return FocusOf(dialog).focus == option; }))
        << "the dialog's first control has no focus";
    EXPECT_EQ(FocusOf(dialog).active, dialog);
    EXPECT_EQ(FocusOf(dialog).foreground, dialog);

    ASSERT_TRUE(TypeKeyToFocus(VK_TAB));
    EXPECT_TRUE(PumpUntil(kSelftestLimit, [&] { return FocusOf(dialog).focus == first; }));
    EXPECT_TRUE(PumpUntil(kSelftestLimit, [&] { return events.Seen(EVENT_OBJECT_FOCUS, first); }));
    ASSERT_TRUE(TypeKeyToFocus(VK_TAB, kShift));
    EXPECT_TRUE(PumpUntil(kSelftestLimit, [&] { return FocusOf(dialog).focus == option; }));

    const struct {
        int id;
        const wchar_t* name;
    } names[] = {
        {IDC_STANDIN_OPTION, L"Option"}, {IDC_STANDIN_SECOND, L"Second"}, {IDC_STANDIN_PRESS, L"Press"}};
    for (const auto& row : names) {
        const AccessibleInfo info = ReadAccessible(FindControl(dialog, row.id)->hwnd);
        EXPECT_TRUE(info.read) << row.id;
        EXPECT_EQ(ToUtf8(info.name), ToUtf8(row.name));
    }
    ASSERT_TRUE(PressKey(dialog, VK_ESCAPE));
    EXPECT_TRUE(job.WaitForExit(kSelftestLimit));
}

struct ActionRow {
    const char* name;
    // Applies to the option, the radio button and Press; the list line is selected the same way in
    // every row.
    ClickHow how;
    bool option;
    bool second;
    // Zero-based; a negative number leaves the list without a selection.
    int line;
    DWORD exitCode;
};

void PrintTo(const ActionRow& row, std::ostream* out) {
    *out << row.name;
}

class ControlsActions : public ::testing::TestWithParam<ActionRow> {};

TEST_P(ControlsActions, ChoicesReachTheProgram) {
    const ActionRow& row = GetParam();
    JobProcess job(StandinPath(), L"controls");
    HWND dialog = WaitForControlsDialog(job);
    ASSERT_TRUE(dialog);

    if (row.option) {
        ASSERT_TRUE(ClickControl(dialog, IDC_STANDIN_OPTION, row.how));
    }
    if (row.second) {
        ASSERT_TRUE(ClickControl(dialog, IDC_STANDIN_SECOND, row.how));
    }
    if (row.line >= 0) {
        ASSERT_TRUE(SelectListLine(dialog, IDC_STANDIN_LINES, row.line));
    }
    const auto checkOf = [dialog](int id) { return FindControl(dialog, id).value_or(ControlInfo{}).check; };
    // Waits for the choices to show before Press reads them, so a lost click is reported here and
    // not just as a wrong exit code. Choosing the second radio button must also clear the first.
    EXPECT_TRUE(PumpUntil(kSelftestLimit, [&] {
        return checkOf(IDC_STANDIN_OPTION) == (row.option ? BST_CHECKED : BST_UNCHECKED) &&
               checkOf(IDC_STANDIN_SECOND) == (row.second ? BST_CHECKED : BST_UNCHECKED) &&
               checkOf(IDC_STANDIN_FIRST) == (row.second ? BST_UNCHECKED : BST_CHECKED);
    })) << Describe(dialog);

    ASSERT_TRUE(ClickControl(dialog, IDC_STANDIN_PRESS, row.how));
    ASSERT_TRUE(job.WaitForExit(kSelftestLimit)) << Describe(dialog);
    EXPECT_EQ(job.ExitCode(), row.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ControlsActions,
    ::testing::Values(ActionRow{"PressOnly", ClickHow::Message, false, false, -1, 1009},
                      ActionRow{"MessagesChooseEverything", ClickHow::Message, true, true, 2, 1112},
                      ActionRow{"MouseChoosesButtons", ClickHow::Mouse, true, true, 3, 1113},
                      ActionRow{"MouseLeavesOptionAlone", ClickHow::Mouse, false, true, 0, 1010}),
    RowName<ActionRow>);

struct EndRow {
    const char* name;
    // Returns whether the input could be delivered; what it did to the dialog shows only in the
    // exit code.
    std::function<bool(HWND)> act;
    DWORD exitCode;
};

void PrintTo(const EndRow& row, std::ostream* out) {
    *out << row.name;
}

class ControlsEnd : public ::testing::TestWithParam<EndRow> {};

TEST_P(ControlsEnd, KeysAndTheCloseBoxEndTheDialog) {
    JobProcess job(StandinPath(), L"controls");
    HWND dialog = WaitForControlsDialog(job);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(GetParam().act(dialog));
    ASSERT_TRUE(job.WaitForExit(kSelftestLimit));
    EXPECT_EQ(job.ExitCode(), GetParam().exitCode);
}

// Enter on the untouched dialog acts as Press and yields 1009. Esc and the close box both reach
// the dialog procedure as the command IDCANCEL, so they share one exit code.
INSTANTIATE_TEST_SUITE_P(
    Ways, ControlsEnd,
    ::testing::Values(EndRow{"EnterPressesTheDefaultButton", [](HWND w) { return PressKey(w, VK_RETURN); },
                             1009},
                      EndRow{"EscapeCancels", [](HWND w) { return PressKey(w, VK_ESCAPE); }, IDCANCEL},
                      EndRow{"CloseBoxCancels", [](HWND w) { return PressCloseBox(w); }, IDCANCEL}),
    RowName<EndRow>);

// ---- the job

TEST(JobProcessTracking, CountsAChildAndKillsItWhenTheCaseEnds) {
    // Declared outside the block so that the handle outlives the job, whose destructor has to end
    // the child.
    UniqueHandle child;
    {
        JobProcess job(StandinPath(), L"spawn");
        ASSERT_TRUE(job.WaitForExit(kSelftestLimit));
        EXPECT_EQ(job.ExitCode(), 0u);
        // The total still includes the first process, which has already exited; the active count
        // below does not.
        EXPECT_TRUE(PumpUntil(kSelftestLimit, [&] { return job.TotalProcesses() == 2; }));
        EXPECT_EQ(job.ActiveProcesses(), 1u);
        EXPECT_FALSE(job.WaitForNoProcess(Millis(300)));
        const std::vector<DWORD> ids = job.ProcessIds();
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_NE(ids[0], job.ProcessId());
        // Opened while the child is alive: the handle keeps referring to this process after its
        // death, whereas the bare ID could be reused. SYNCHRONIZE is the right that waiting needs.
        child.reset(OpenProcess(SYNCHRONIZE, FALSE, ids[0]));
        ASSERT_TRUE(child);
    }
    EXPECT_EQ(WaitForSingleObject(child.get(), 5000), WAIT_OBJECT_0) << "the child outlived its job";
}

TEST(JobProcessTracking, AProgramThatDoesNotEndRunsIntoTheLimitAndIsKilled) {
    JobProcess job(StandinPath(), L"hang");
    EXPECT_FALSE(job.WaitForExit(Millis(300)));
    EXPECT_FALSE(job.ExitCode());
    job.KillAll();
    // Checked with no wait in between, so KillAll may return only once the processes have really
    // ended.
    EXPECT_TRUE(job.HasExited());
    EXPECT_EQ(job.ActiveProcesses(), 0u);
}

TEST(JobProcessTracking, AMissingProgramThrows) {
    EXPECT_THROW(JobProcess(ProgramFolder() + L"\\no-such-program.exe", L""), std::runtime_error);
}

// The harness sets LC_ALL, from which Wine takes the user language; the programs a case starts see the same.
TEST(JobProcessTracking, StartedProgramsSeeTheDriversUserLanguage) {
    JobProcess job(StandinPath(), L"language");
    ASSERT_TRUE(job.WaitForExit(kSelftestLimit));
    EXPECT_EQ(job.ExitCode(), static_cast<DWORD>(GetUserDefaultLangID()));
}

} // namespace
} // namespace e2e
