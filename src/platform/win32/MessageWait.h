// Waits for another process while this thread's windows stay alive. Both
// block in MsgWaitForMultipleObjectsEx between messages, so a wait costs no
// processor time however long the other program runs.
#pragma once

#include <windows.h>

namespace win {

// Waits until `process` ends, taking and dispatching every message of the
// thread meanwhile. A null handle returns at once.
void WaitDispatching(HANDLE process);

// Waits until `process` ends, letting the thread's windows repaint and
// answer messages sent to them, but leaving input and posted messages queued
// for afterwards: the windows show, yet nothing the user does acts before
// the wait is over. A null handle returns at once.
void WaitRepainting(HANDLE process);

} // namespace win
