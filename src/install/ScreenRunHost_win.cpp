// The installation run's outside world on Windows.
#include "install/ScreenRunHost_win.h"

#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/CompleteDlg_win.h"
#include "install/SetupWait_win.h"
#include "install/StandardDlg_win.h"
#include "screens/ScreenSupport_win.h"
#include "skin/ControlSupport_win.h"

int ScreenRunHost::Message(const std::string& text, const std::string& caption, unsigned flags) {
    HWND focus = GetFocus();
    const int answer = platform::Sys().ShowMessage(screen_, text.c_str(), caption.c_str(), flags);
    screens::ReturnTo(screen_, focus);
    return answer;
}

void ScreenRunHost::PutAside() {
    if (IsChild(screen_, GetFocus()))
        focus_ = GetFocus();
    ShowWindow(screen_, SW_SHOWMINIMIZED);
    EnableWindow(screen_, FALSE);
}

void ScreenRunHost::BringBack() {
    EnableWindow(screen_, TRUE);
    ShowWindow(screen_, SW_SHOWNORMAL);
    SetWindowPos(screen_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(screen_);
    SetWindowPos(screen_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    screens::ReturnTo(screen_, focus_);
}

intptr_t ScreenRunHost::StartSetup(const std::string& program, const std::string& parameters) {
    return StartNotifyingSetup(program, parameters);
}

void ScreenRunHost::WaitForEndMessage() {
    ::WaitForEndMessage();
    // A program that is leaving has nothing to protect from stray input.
    if (theSetup.m_nMenuExitCode == kMenuExitRunning)
        DiscardInput(kDiscardInputMs);
}

bool ScreenRunHost::RunSetupAndWait(const std::string& program, const std::string& parameters) {
    return RunSetupAndWaitForProcess(program, parameters, exitCode_);
}

void ScreenRunHost::ShowCompletion() {
    // The dialog has no owner, so nothing would stop the screen behind it:
    // a second Install would start a run inside this one, and Back lets a
    // change of language destroy the screen under the run. The screen stays
    // disabled until the dialog is answered.
    EnableWindow(screen_, FALSE);
    CCompleteDlg dialog;
    HWND focus = IsChild(screen_, GetFocus()) ? GetFocus() : focus_;
    dialog.DoModal(nullptr);
    EnableWindow(screen_, TRUE);
    screens::ReturnTo(screen_, focus);
}

SelectionRunHost::SelectionRunHost(CStandardDlg& screen, const std::vector<IButton*>& lines)
    : ScreenRunHost(screen.hwnd()), screen_(screen), lines_(lines) {}

void SelectionRunHost::LineInstalled(int index) {
    IButton* line = index < 0 ? screen_.m_pDeviceItem.get() : lines_[static_cast<size_t>(index)];
    if (line == nullptr)
        return;
    MarkInstalled(*line);
    line->m_nUserValue = 0;
    skin::RepaintBehind(screen_.hwnd(), line->hwnd());
    InvalidateRect(line->hwnd(), nullptr, TRUE);
    UpdateWindow(line->hwnd());
}

void SelectionRunHost::UpdateDiskSpace() {
    // The window may have gone in a loop of the run (the object lives on
    // until no handler is on the stack): nothing to show.
    if (screen_.hwnd() != nullptr)
        screen_.UpdateDiskSpace();
}

void NoteSentEndMessage(UINT message, WPARAM w, LPARAM l) {
    if (theSetup.m_uInstallationMsg != 0 && message == theSetup.m_uInstallationMsg && w == 1 && l == 0)
        theSetup.m_bWaitingForSetup = 0;
}
