// Waiting with a time limit while this thread keeps dispatching its own messages. A case may own windows
// that the program under test sends messages to (SendMessage blocks the sender until we dispatch), so no
// wait of the driver ever blocks without pumping.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace e2e {

using Millis = std::chrono::milliseconds;

// Dispatches every message waiting for this thread, sent or posted.
void PumpMessages();

// Asks done() until it answers true or the limit has passed, dispatching messages in between.
// Returns done()'s last answer.
bool PumpUntil(Millis limit, const std::function<bool()>& done, Millis poll = Millis(25));

// Dispatches messages for the given time.
void PumpFor(Millis duration);

// Waits for a kernel object while dispatching messages; true when it was signalled in time.
bool PumpUntilSignalled(HANDLE object, Millis limit);

} // namespace e2e
