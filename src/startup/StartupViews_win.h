// The start-up sequence's windows on Windows: the model dialog and the main
// menu with the message loop that runs it.
#pragma once

#include "startup/StartupViews.h"

class Win32StartupViews : public IStartupViews {
public:
    int RunModelDialog(int templateId) override;
    void RunMainMenu() override;
};

// Takes and dispatches messages of every window of the thread until a
// message arrives while theSetup.m_nMenuExitCode is not 0. WM_QUIT does not
// end it: the exit code is looked at only once a message has been taken.
void RunMenuMessageLoop();
