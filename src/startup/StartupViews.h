// What the start-up sequence asks of the window system: the modal model
// dialog and a run of the main menu with its message loop. The program uses
// the Win32 screens; host tests script the answers.
#pragma once

#include "startup/Switches.h"

// Results of the model dialog.
constexpr int kModelConfirmed = 0; // the first button took the selected model
constexpr int kModelLeave = 1;     // the second button ends the program
constexpr int kModelClosed = 2;    // closed by Esc or the close box

class IStartupViews {
public:
    virtual ~IStartupViews() = default;

    // Shows the model dialog from the given template modally; returns one of
    // the results above.
    virtual int RunModelDialog(int templateId) = 0;

    // Creates the main menu, shows it and runs the message loop until
    // theSetup.m_nMenuExitCode is not 0; then destroys the menu.
    virtual void RunMainMenu() = 0;

    // Installs the kind the switches name without the screens (with the
    // progress window in passive mode). Views that cannot install fail.
    virtual RunOutcome RunUnattended(const Switches&) {
        RunOutcome outcome;
        outcome.failed = true;
        return outcome;
    }
};
