// The message loop that runs the main menu.
#pragma once

// Takes and dispatches messages of every window of the thread until a
// message arrives while theSetup.m_nMenuExitCode is not 0. WM_QUIT does not
// end it: the exit code is looked at only once a message has been taken
// (one is posted when a dispatched message leaves the code set). Screens
// whose windows went during a message are deleted after it.
void RunMenuMessageLoop();
