// The installation run without a screen: what pressing Install on a freshly
// opened selection screen of the chosen kind does, with the questions that
// screen would ask answered for the installation, the custom choices taken
// from the switches, and every step written to the run's log.
#pragma once

#include "install/InstallRun.h"
#include "startup/Switches.h"

#include <string>

// The outside world of an unattended run: the installation run's host for
// the launches and waits, plus the progress shown in passive mode. Message
// boxes, the completion dialog and the screen's own changes are never
// asked of it.
class UnattendedHost : public InstallRunHost {
public:
    // A setup is about to start: the line's caption, its number and the count.
    virtual void Progress(const std::string& caption, int number, int count) = 0;
    // The user asked to stop (Cancel of the passive window).
    virtual bool Cancelled() = 0;
    // The longest wait for the setup that starts next; a wait that reaches
    // it ends with WaitEnd::TimeLimit.
    virtual void SetTimeLimit(unsigned long /*milliseconds*/) {}

    int Message(const std::string&, const std::string&, unsigned) override { return 1; }
    void PutAside() override {}
    void BringBack() override {}
    void LineInstalled(int) override {}
    void ShowCompletion() override {}
    void UpdateDiskSpace() override {}
};

// Runs the installation of switches.kind, as its selection screen would,
// through `host`. The outcome has no restart decision yet: the caller makes
// it, after the device key. A setup's exit code counts where the host has
// one (see UnattendedVerdict.h), and a fault of the CD's configuration that
// the screens would show fails the run before anything is started.
RunOutcome RunUnattendedInstall(const Switches& switches, UnattendedHost& host);
