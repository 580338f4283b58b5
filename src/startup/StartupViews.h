// What the start-up sequence asks of the window system: the modal model
// dialog and a run of the main menu with its message loop. The program uses
// the Win32 screens; host tests script the answers.
#pragma once

class IStartupViews {
public:
    virtual ~IStartupViews() = default;

    // Shows the model dialog from the given template modally; returns 0 when
    // the first button confirmed, 1 for the second, 2 when it was closed.
    virtual int RunModelDialog(int templateId) = 0;

    // Creates the main menu, shows it and runs the message loop until
    // theSetup.m_nMenuExitCode is not 0; then destroys the menu.
    virtual void RunMainMenu() = 0;
};
