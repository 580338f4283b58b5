// The outside world of an unattended run on Windows: the launches and waits
// of SetupWait_win, and one window of the launcher's own. In quiet mode it
// is never shown and only receives the setups' end messages; in passive mode
// it is the small progress window, whose Cancel stops the run.
#pragma once

#include "install/Unattended.h"
#include "platform/win32/FollowedProcess.h"

#include <windows.h>

class UnattendedWindowHost : public UnattendedHost {
public:
    UnattendedWindowHost(bool showProgress, const std::string& title);
    ~UnattendedWindowHost() override;
    UnattendedWindowHost(const UnattendedWindowHost&) = delete;
    UnattendedWindowHost& operator=(const UnattendedWindowHost&) = delete;

    void Progress(const std::string& caption, int number, int count) override;
    bool Cancelled() override { return cancelled_; }
    void SetTimeLimit(unsigned long milliseconds) override { limitMs_ = milliseconds; }
    intptr_t StartSetup(const std::string& program, const std::string& parameters) override;
    void WaitForEndMessage() override;
    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override;
    std::optional<unsigned long> SetupExitCode() const override { return exitCode_; }
    WaitEnd LastWaitEnd() const override { return end_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);

    HWND window_ = nullptr;
    HWND text_ = nullptr;
    bool cancelled_ = false;
    unsigned long limitMs_ = INFINITE;
    // A launch-mode-0 setup, followed with everything it starts.
    win::FollowedProcess setup_;
    std::optional<unsigned long> exitCode_;
    WaitEnd end_ = WaitEnd::Usual;
};
