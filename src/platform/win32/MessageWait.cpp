// Waits for other processes with the thread's windows alive.
#include "platform/win32/MessageWait.h"

namespace win {
namespace {

// Takes the waiting messages that `filter` lets through (PM_QS_* flags, 0
// for all), then blocks until the process ends or a new message of
// `wakeMask` arrives. Messages already in the queue do not wake the wait
// again: only what arrives after the last look does, so it never spins.
void WaitFor(HANDLE process, DWORD wakeMask, UINT filter, bool translate) {
    if (process == nullptr)
        return;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | filter)) {
            if (translate)
                TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // The process ended, or the handle is not one to wait on.
        if (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, wakeMask) != WAIT_OBJECT_0 + 1)
            return;
    }
}

} // namespace

void WaitDispatching(HANDLE process) {
    WaitFor(process, QS_ALLINPUT, 0, true);
}

void WaitRepainting(HANDLE process) {
    // Sent messages are delivered inside PeekMessage itself; paint requests
    // are taken one by one; input and posted messages stay queued.
    WaitFor(process, QS_PAINT | QS_SENDMESSAGE, PM_QS_PAINT | PM_QS_SENDMESSAGE, false);
}

} // namespace win
