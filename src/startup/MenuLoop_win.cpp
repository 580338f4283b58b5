// The message loop that runs the main menu and every screen opened from it.
#include "startup/MenuLoop_win.h"

#include "config/SetupState.h"
#include "platform/win32/Dialog.h"
#include "skin/ControlSupport_win.h"

#include <windows.h>

namespace {

// The keys that move between controls: the moment Windows starts to show
// keyboard cues, and so does the launcher.
bool MovesBetweenControls(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    switch (message.wParam) {
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_MENU:
        return true;
    default:
        return false;
    }
}

// The screens are modeless dialogs, so no dialog manager runs for them
// unless the loop hands it their messages: then Tab and the arrow keys move
// the focus, Alt and a marked letter press a button. Enter and Esc reach
// the screen as its OK and Cancel commands, which a skinned screen ignores.
// The thread's other top-level windows (the shared tooltip) have no keys to
// take; the dialog manager dispatches their messages as they are.
bool TakenByScreen(MSG& message) {
    HWND screen = GetAncestor(message.hwnd, GA_ROOT);
    return screen != nullptr && IsDialogMessageW(screen, &message) != FALSE;
}

} // namespace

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
        if (MovesBetweenControls(message))
            skin::ShowKeyboardCues();
        if (!TakenByScreen(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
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
