// The installation run's outside world on Windows, for the screen that
// runs it: message boxes owned by the screen, the screen put aside and
// brought back, the launches and waits of SetupWait_win, and the completion
// dialog; and for the selection screen, its lines shown installed and its
// space figures brought up to date.
#pragma once

#include "install/InstallRun.h"

#include <windows.h>

#include <vector>

class CStandardDlg;
class IButton;

class ScreenRunHost : public InstallRunHost {
public:
    explicit ScreenRunHost(HWND screen) : screen_(screen) {}

    int Message(const std::string& text, const std::string& caption, unsigned flags) override;
    void PutAside() override;
    void BringBack() override;
    intptr_t StartSetup(const std::string& program, const std::string& parameters) override;
    void WaitForEndMessage() override;
    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override;
    std::optional<unsigned long> SetupExitCode() const override { return exitCode_; }
    void ShowCompletion() override;

private:
    HWND screen_;
    HWND focus_ = nullptr; // the screen's control with the focus when it was put aside
    std::optional<unsigned long> exitCode_;
};

// The run of the selection screen: an installed line shows so at once, and
// the space figures follow the run.
class SelectionRunHost : public ScreenRunHost {
public:
    // `lines`: the application lines in the order the run numbers them.
    SelectionRunHost(CStandardDlg& screen, const std::vector<IButton*>& lines);

    void LineInstalled(int index) override;
    void UpdateDiskSpace() override;

private:
    CStandardDlg& screen_;
    const std::vector<IButton*>& lines_;
};

// For the window procedure of a screen that runs setups: a sent end
// message (theSetup.m_uInstallationMsg with wParam 1 and lParam 0) ends
// the wait for a launch-mode-0 setup. The message then goes on to the
// screen's usual handling.
void NoteSentEndMessage(UINT message, WPARAM w, LPARAM l);
