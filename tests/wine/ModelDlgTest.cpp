// The model dialog on real windows: its texts, labels and initial selection
// from Model.ini, and how its buttons, radio buttons, list, Enter, Esc and
// the close box end it.
#include "WineSupport.h"
#include "config/SetupState.h"
#include "platform/win32/Win32Platform.h"
#include "resources/resource.h"
#include "startup/ModelDlg_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// SetTimer's callback carries no pointer of the caller, so the script and the dialog found for it
// pass through these two variables. RunDialog fills the script before the timer starts, which
// allows one dialog at a time.
std::function<void(HWND)> g_script;
HWND g_dialog = nullptr;

// The model dialog among the thread's windows: other tests of the program
// may leave dialogs of their own open.
BOOL CALLBACK FindDialog(HWND window, LPARAM) {
    // GetClassNameA cuts a longer name to fit; a cut name is 15 characters long and so cannot be
    // mistaken for "#32770", the system's class for dialogs.
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window) &&
        GetDlgItem(window, IDC_MODEL_CONFIRM) != nullptr) {
        g_dialog = window;
        // FALSE ends the enumeration, so the first window that matches is the one kept.
        return FALSE;
    }
    return TRUE;
}

// Runs once inside the dialog's modal loop, when the dialog is on screen.
void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // Cleared at each tick, since the handle of an earlier test's dialog would otherwise pass for
    // a new find.
    g_dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, 0);
    if (g_dialog == nullptr)
        return; // not shown yet: try at the next tick
    // The timer goes before the script runs: a script that lets messages be dispatched would
    // otherwise be entered a second time by the next tick.
    KillTimer(nullptr, id);
    g_script(g_dialog);
}

// Shows the dialog modally and lets `script` look at it and act on it.
int RunDialog(int templateId, std::function<void(HWND)> script) {
    g_script = std::move(script);
    // Without a window, SetTimer ignores the id it is given and returns a new one, which both
    // KillTimer calls need. Ticks arrive as messages, so they are dispatched by the modal loop
    // that DoModal runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ScriptTimer);
    // Must exist before DoModal, which does not return until the dialog has ended.
    const ModalWatchdog watchdog;
    ModelDlg dialog(templateId);
    const int result = static_cast<int>(dialog.DoModal(nullptr));
    // Usually ScriptTimer has already removed the timer. If the dialog ended before it was found,
    // this keeps a late tick from running the old script in a later dialog.
    KillTimer(nullptr, timer);
    EXPECT_FALSE(watchdog.Fired()) << "the dialog did not end: the watchdog ended it";
    return result;
}

// The zeroed buffer makes a control that does not exist read as an empty text.
std::string ItemText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Reads by index, so the result has the order shown on screen. An error count of -1 gives no
// lines, as an empty list does.
Strings ListLines(HWND list) {
    Strings lines;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

// BM_CLICK is sent, so the dialog has handled the click before the next action of a script runs.
void Click(HWND dialog, int id) {
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The keys are posted because the dialog's message loop turns Enter and Esc into commands as it
// takes them from the queue; a sent message would go straight to the control and pass that step
// by.
void PressKey(HWND dialog, WPARAM key) {
    HWND focus = GetFocus();
    PostMessageA(focus != nullptr ? focus : dialog, WM_KEYDOWN, key, 0);
    // The two top bits mark a key that was down and is now going up, as in a real WM_KEYUP.
    PostMessageA(focus != nullptr ? focus : dialog, WM_KEYUP, key, 0xC0000000);
}

// Clicks a line of the list with the mouse, as a user would.
void ClickLine(HWND list, int line) {
    RECT rect{};
    SendMessageA(list, LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&rect));
    // The middle of the line in the list's client coordinates: a line from 16 to 32 high and 0 to
    // 100 wide is clicked at (50, 24).
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
}

// Model.ini knows three models in each test, but none counts as detected until the test calls
// Detect with those it wants, in the order it wants.
class ModelDialog : public testing::Test {
protected:
    void SetUp() override {
        platform::SetPlatform(&platform::TheWin32Platform());
        // The entries below are stored under this same language code as their key.
        theSetup.m_strLangCode = "1033";
        CIniStore& ini = theSetup.theModelIni;
        // Four fields, separated by commas: the dialog's title, its prompt, and the labels of the
        // confirm and leave buttons.
        ini.Get("MULTIPLE-MODEL", "1033") = "Select the model,Which scanner is connected?,Continue,Exit";
        ini.Get("SP1", "1033") = "SP1,Vantrel ScanPro 1";
        ini.Get("SP2", "1033") = "SP2,Vantrel ScanPro 2";
        ini.Get("SP3", "1033") = "SP3,Vantrel ScanPro 3";
    }
    FreshAppState fresh;

    // Numbers the models from 0 in the order given: {"SP2", "SP1"} makes SP2 number 0 and SP1
    // number 1. A second call would go on from there.
    void Detect(const Strings& keys) {
        for (const std::string& key : keys)
            theSetup.m_detectedModels[static_cast<int>(theSetup.m_detectedModels.size())] = key;
    }
};

TEST_F(ModelDialog, RadioTemplateShowsTextsAndSecondNames) {
    Detect({"SP2", "SP1"});
    // Starts at 1 so that the check for 0 inside the script proves that the dialog sets the
    // selection when it opens.
    theSetup.m_nSelectedModel = 1;
    const int result = RunDialog(IDD_MODEL_RADIO, [](HWND dialog) {
        EXPECT_EQ(win::WindowText(dialog), "Select the model");
        EXPECT_EQ(ItemText(dialog, IDC_MODEL_PROMPT), "Which scanner is connected?");
        EXPECT_EQ(ItemText(dialog, IDC_MODEL_CONFIRM), "Continue");
        EXPECT_EQ(ItemText(dialog, IDC_MODEL_LEAVE), "Exit");
        EXPECT_EQ(ItemText(dialog, IDC_MODEL_FIRST), "Vantrel ScanPro 2");
        EXPECT_EQ(ItemText(dialog, IDC_MODEL_SECOND), "Vantrel ScanPro 1");
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MODEL_FIRST), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MODEL_SECOND), BST_UNCHECKED);
        EXPECT_EQ(theSetup.m_nSelectedModel, 0);
        Click(dialog, IDC_MODEL_LEAVE);
    });
    EXPECT_EQ(result, 1);
}

TEST_F(ModelDialog, ListTemplateShowsEveryModelInOrderWithTheFirstSelected) {
    // Neither the order of the names nor that of the ini entries, so a list filled from either
    // would fail.
    Detect({"SP3", "SP1", "SP2"});
    const int result = RunDialog(IDD_MODEL_LIST, [](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_MODEL_LIST);
        EXPECT_EQ(ListLines(list), (Strings{"Vantrel ScanPro 3", "Vantrel ScanPro 1", "Vantrel ScanPro 2"}));
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
        // Lines keep the detection order: the list does not sort.
        EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & LBS_SORT, 0);
        // A radio button here would mean that the wrong template was shown.
        EXPECT_EQ(GetDlgItem(dialog, IDC_MODEL_FIRST), nullptr);
        EXPECT_EQ(ItemText(dialog, IDC_MODEL_CONFIRM), "Continue");
        Click(dialog, IDC_MODEL_LEAVE);
    });
    EXPECT_EQ(result, 1);
}

// One way to end the dialog: `act` runs once it is on screen, `result` is what DoModal must
// return, and `selected` is the index among the detected models that must be left in the setup
// state.
struct EndCase {
    const char* name;
    int templateId;
    Strings models;
    std::function<void(HWND)> act;
    int result;
    int selected;
};

class ModelDialogEnd : public ModelDialog, public testing::WithParamInterface<EndCase> {};

TEST_P(ModelDialogEnd, ResultAndSelection) {
    const EndCase& c = GetParam();
    Detect(c.models);
    EXPECT_EQ(RunDialog(c.templateId, c.act), c.result);
    EXPECT_EQ(theSetup.m_nSelectedModel, c.selected);
}

const Strings kTwo = {"SP1", "SP2"};
const Strings kThree = {"SP1", "SP2", "SP3"};

// Confirming returns 0, the leave button 1, and Esc or the close box IDCANCEL. The name of each
// row becomes part of its test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Wine, ModelDialogEnd,
    testing::Values(
        EndCase{"SecondRadioThenConfirm", IDD_MODEL_RADIO, kTwo,
                [](HWND d) {
                    Click(d, IDC_MODEL_SECOND);
                    Click(d, IDC_MODEL_CONFIRM);
                },
                0, 1},
        EndCase{"SecondThenFirstRadio", IDD_MODEL_RADIO, kTwo,
                [](HWND d) {
                    Click(d, IDC_MODEL_SECOND);
                    Click(d, IDC_MODEL_FIRST);
                    Click(d, IDC_MODEL_CONFIRM);
                },
                0, 0},
        EndCase{"LeaveButton", IDD_MODEL_RADIO, kTwo, [](HWND d) { Click(d, IDC_MODEL_LEAVE); }, 1, 0},
        // Enter presses the default button, the first one.
        EndCase{"EnterConfirms", IDD_MODEL_RADIO, kTwo, [](HWND d) { PressKey(d, VK_RETURN); }, 0, 0},
        EndCase{"EscapeCancels", IDD_MODEL_RADIO, kTwo, [](HWND d) { PressKey(d, VK_ESCAPE); }, IDCANCEL, 0},
        EndCase{"CloseBoxCancels", IDD_MODEL_LIST, kThree,
                [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL, 0},
        EndCase{"ThirdLineThenConfirm", IDD_MODEL_LIST, kThree,
                [](HWND d) {
                    // Lines count from 0, so 2 is the third line and the third detected model.
                    ClickLine(GetDlgItem(d, IDC_MODEL_LIST), 2);
                    EXPECT_EQ(SendDlgItemMessageA(d, IDC_MODEL_LIST, LB_GETCURSEL, 0, 0), 2);
                    Click(d, IDC_MODEL_CONFIRM);
                },
                0, 2},
        EndCase{"LineWithTheKeyboard", IDD_MODEL_LIST, kThree,
                [](HWND d) {
                    HWND list = GetDlgItem(d, IDC_MODEL_LIST);
                    SetFocus(list);
                    SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
                    Click(d, IDC_MODEL_CONFIRM);
                },
                0, 1}),
    [](const testing::TestParamInfo<EndCase>& row) { return std::string(row.param.name); });

} // namespace
