// The message loop that runs the main menu.
#include "startup/MenuLoop_win.h"

#include "config/SetupState.h"
#include "platform/win32/Dialog.h"

#include <windows.h>

void RunMenuMessageLoop() {
    MSG message;
    for (;;) {
        const BOOL taken = GetMessageW(&message, nullptr, 0, 0);
        if (taken == 0)
            continue;
        if (theSetup.m_nMenuExitCode != 0)
            break;
        if (taken == -1)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // No handler is on the stack here: screens whose windows went
        // during that message can go now.
        win::Dialog::DeleteClosed();
        // An exit code set inside a nested loop of that message (a message
        // box, a wait) may have had its wake-up message taken by that loop:
        // make sure another one comes.
        if (theSetup.m_nMenuExitCode != 0)
            PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    }
}
