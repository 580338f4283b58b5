// The completion dialog shown modally from template 182: its texts, the
// system menu item, the finishing picture with the default language's
// fallback, the radio buttons it keeps exclusive itself, and the three
// results with the restart asked for only on "restart now". The restart
// request goes to a recording platform here; the real one is seen in the
// end-to-end tier, in a Wine prefix of its own.
#include "SkinWineSupport.h"
#include "config/SetupState.h"
#include "install/CompleteDlg_win.h"
#include "install/CompleteModel.h"
#include "platform/win32/Win32Platform.h"
#include "resources/resource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// This caption goes into the REBOOT section as the dialog's title and is also what OnTimer
// searches for, so both uses must stay the same text or the timer never finds the dialog.
constexpr char kCaption[] = "Setup of the ScanPro complete";

class RecordingPlatform : public platform::Win32Platform {
public:
    RecordingPlatform() : platform::Win32Platform(GetModuleHandleA(nullptr)) {}
    // Reports success without passing the request on to the base class, so the machine or prefix
    // running the test stays up.
    bool RequestRestart() override {
        ++restarts;
        return true;
    }
    int restarts = 0;
};

// Gives an empty string when the control is missing, because the buffer starts zeroed; texts are
// cut at 511 characters.
std::string ItemText(HWND dialog, int id) {
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// What the test does once the dialog is up, run from a timer inside the
// dialog's modal loop.
std::function<void(HWND)> g_act;

// Ticks that come before the dialog exists and is visible return early and leave the timer
// running, so the next one tries again. The timer is killed before g_act runs, since messages
// handled during the action could otherwise deliver another tick and run it twice.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowA(nullptr, kCaption);
    if (dialog == nullptr || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, id);
    g_act(dialog);
}

class CompleteDlgTest : public testing::Test {
protected:
    CompleteDlgTest() {
        CIniStore& ini = theSetup.theLanguageIni;
        ini.Get("REBOOT", "CAPTION") = kCaption;
        ini.Get("REBOOT", "DESCRPTION-TOP") = "The software has been installed.";
        ini.Get("REBOOT", "DESCRPTION-BOTTOM") = "Remove the disc before restarting.";
        ini.Get("REBOOT", "RESTART-YES") = "Yes, restart now";
        ini.Get("REBOOT", "RESTART-NO") = "No, restart later";
        ini.Get("REBOOT", "BUTTON TEXT") = "Finish";
        platform::SetPlatform(&recorder);
    }
    // The destructor body runs before the members are destroyed, so the platform pointer is moved
    // off recorder while recorder still exists.
    ~CompleteDlgTest() override { platform::SetPlatform(&platform::TheWin32Platform()); }

    // Blocks until the dialog ends and returns its result; act runs inside DoModal, so it may
    // capture the caller's locals by reference.
    INT_PTR Run(std::function<void(HWND)> act) {
        g_act = std::move(act);
        // Without a window the id passed in is ignored and SetTimer returns a new one, which
        // OnTimer receives and kills.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, OnTimer);
        const ModalWatchdog watchdog;
        const INT_PTR result = dialog.DoModal(nullptr);
        // Matters when the dialog ended before act ran: a later tick would call g_act with
        // references to locals that are gone.
        KillTimer(nullptr, timer);
        EXPECT_FALSE(watchdog.Fired()) << "the dialog did not end: the watchdog ended it";
        return result;
    }

    FreshAppState state;
    SkinData skin;
    RecordingPlatform recorder;
    CCompleteDlg dialog;
};

TEST_F(CompleteDlgTest, ShowsTheRebootTextsWithRestartNowChecked) {
    std::string seen;
    // Both flags start at the opposite of what is expected, so the test fails if the action never
    // runs.
    bool nowChecked = false;
    bool laterChecked = true;
    int menuItems = 0;
    std::string menuText;
    Run([&](HWND window) {
        seen = ItemText(window, IDC_COMPLETE_TOP_TEXT) + "|" + ItemText(window, IDC_COMPLETE_BOTTOM_TEXT) +
               "|" + ItemText(window, IDC_COMPLETE_RESTART_NOW) + "|" +
               ItemText(window, IDC_COMPLETE_RESTART_LATER) + "|" + ItemText(window, IDC_COMPLETE_CONFIRM);
        nowChecked = IsDlgButtonChecked(window, IDC_COMPLETE_RESTART_NOW) == BST_CHECKED;
        laterChecked = IsDlgButtonChecked(window, IDC_COMPLETE_RESTART_LATER) == BST_CHECKED;
        // FALSE fetches the window's present menu; TRUE would reset it to the default and lose the
        // added item.
        HMENU menu = GetSystemMenu(window, FALSE);
        menuItems = GetMenuItemCount(menu);
        char text[128] = {};
        GetMenuStringA(menu, kCompleteAboutCommand, text, sizeof text, MF_BYCOMMAND);
        menuText = text;
        // Posted, not sent, so the timer callback returns before the dialog handles the cancel.
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(seen, "The software has been installed.|Remove the disc before restarting.|Yes, restart now|"
                    "No, restart later|Finish");
    EXPECT_TRUE(nowChecked);
    EXPECT_FALSE(laterChecked);
    // The test program's own resources hold string 101.
    char about[128] = {};
    // Requires a non-empty string, or a missing resource and a missing menu item would compare
    // equal as two empty texts.
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, about, sizeof about), 0);
    EXPECT_EQ(menuText, about);
    EXPECT_GT(menuItems, 2);
}

struct ResultCase {
    const char* name;
    std::vector<int> clicks; // radio buttons clicked, in order, before the last command
    // IDC_COMPLETE_CONFIRM clicks the button, VK_ESCAPE posts the key, and other values, such as
    // the 0 in the table, close through the system menu.
    int last;                // the command that ends the dialog
    INT_PTR result;
    int restarts;
};

void PrintTo(const ResultCase& row, std::ostream* out) {
    *out << row.name;
}

class CompleteResultTest : public CompleteDlgTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(CompleteResultTest, ConfirmRestartsOnlyWithRestartNow) {
    const ResultCase& row = GetParam();
    std::string states;
    const INT_PTR result = Run([&](HWND window) {
        for (int id : row.clicks) {
            // BM_CLICK is sent, so the click has been handled by the time the two states are read.
            SendMessageA(GetDlgItem(window, id), BM_CLICK, 0, 0);
            states += std::to_string(IsDlgButtonChecked(window, IDC_COMPLETE_RESTART_NOW)) +
                      std::to_string(IsDlgButtonChecked(window, IDC_COMPLETE_RESTART_LATER)) + " ";
        }
        // Escape is posted to the focusable button so that it passes through the modal loop, where
        // dialog keys are translated; a sent key would skip that step.
        if (row.last == IDC_COMPLETE_CONFIRM)
            SendMessageA(GetDlgItem(window, IDC_COMPLETE_CONFIRM), BM_CLICK, 0, 0);
        else if (row.last == VK_ESCAPE)
            PostMessageA(GetDlgItem(window, IDC_COMPLETE_CONFIRM), WM_KEYDOWN, VK_ESCAPE, 0);
        else
            PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(recorder.restarts, row.restarts);
    // Each pair is restart-now then restart-later: clicking later, now, later gives 01, 10, 01,
    // never 11 or 00.
    if (row.clicks.size() == 3) {
        EXPECT_EQ(states, "01 10 01 ");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wine, CompleteResultTest,
    testing::Values(
        ResultCase{"ConfirmUntouchedRestarts", {}, IDC_COMPLETE_CONFIRM, kCompleteRestartRequested, 1},
        ResultCase{"ConfirmLater", {IDC_COMPLETE_RESTART_LATER}, IDC_COMPLETE_CONFIRM, kCompleteLater, 0},
        ResultCase{"RadiosStayExclusive",
                   {IDC_COMPLETE_RESTART_LATER, IDC_COMPLETE_RESTART_NOW, IDC_COMPLETE_RESTART_LATER},
                   IDC_COMPLETE_CONFIRM,
                   kCompleteLater,
                   0},
        ResultCase{"EscNeverRestarts", {}, VK_ESCAPE, kCompleteCancelled, 0},
        ResultCase{"CloseBoxNeverRestarts", {}, 0, kCompleteCancelled, 0}),
    [](const testing::TestParamInfo<ResultCase>& row) { return std::string(row.param.name); });

struct PictureCase {
    const char* name;
    bool inCurrent;
    bool inDefault;
    // The two pictures differ in width, 30 for the current language and 20 for the default, so the
    // width tells which file was loaded.
    int width; // of the picture loaded; 0 for none
};

void PrintTo(const PictureCase& row, std::ostream* out) {
    *out << row.name;
}

class CompletePictureTest : public CompleteDlgTest, public testing::WithParamInterface<PictureCase> {};

// English (ENG) is current, German (GER) the default language.
TEST_P(CompletePictureTest, FinishPictureFromTheLanguageElseTheDefault) {
    const PictureCase& row = GetParam();
    // The files must be written before Run opens the dialog. With both present 30 is expected, so
    // the current language wins.
    if (row.inCurrent)
        skin.Picture("ENG\\FinishIcon.bmp", 30, 60, {0, 0, 255});
    if (row.inDefault)
        skin.Picture("GER\\FinishIcon.bmp", 20, 40, {255, 0, 0});
    bool anotherWindow = false;
    Run([&](HWND window) {
        // No message box about a missing picture.
        anotherWindow = GetWindow(window, GW_ENABLEDPOPUP) != nullptr;
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(anotherWindow);
    // Can be read after the window has gone because the dialog object belongs to the fixture.
    // Without a picture the width is 0, yet the label stays in picture mode.
    EXPECT_EQ(dialog.m_lblPicture.m_image.m_nWidth, row.width);
    EXPECT_EQ(dialog.m_lblPicture.m_nMode, ISTATIC_PICTURE);
}

INSTANTIATE_TEST_SUITE_P(Wine, CompletePictureTest,
                         testing::Values(PictureCase{"CurrentLanguage", true, true, 30},
                                         PictureCase{"DefaultLanguage", false, true, 20},
                                         PictureCase{"Neither", false, false, 0}),
                         [](const testing::TestParamInfo<PictureCase>& row) {
                             // Becomes part of the test's name, so row names may hold only
                             // letters, digits and underscores and must be unique.
                             return std::string(row.param.name);
                         });

} // namespace
