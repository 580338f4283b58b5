// The message loop that runs the main menu.
#include "startup/MenuLoop_win.h"

#include "config/SetupState.h"

#include <windows.h>

void RunMenuMessageLoop() {
    MSG message;
    for (;;) {
        const BOOL taken = GetMessageA(&message, nullptr, 0, 0);
        if (taken == 0)
            continue;
        if (theSetup.m_nMenuExitCode != 0)
            break;
        if (taken == -1)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
