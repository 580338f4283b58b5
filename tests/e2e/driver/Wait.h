// Waiting with a time limit while this thread keeps dispatching its own messages. A case may own windows
// that the program under test sends messages to (SendMessage blocks the sender until we dispatch), so no
// wait of the driver ever blocks without pumping.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace e2e {

using Millis = std::chrono::milliseconds;

// How many times longer every wait of the driver lasts than the case asks: the environment variable
// LAUNCHER_E2E_TIME_SCALE (a whole number from 1 to 50), 1 when unset or not such a number. A harness that
// runs the programs more slowly (an emulated processor) sets it, so the cases keep their own limits.
int TimeScale();

// The limit a case asks for, times TimeScale().
Millis Scaled(Millis limit);

// Dispatches every message waiting for this thread, sent or posted.
void PumpMessages();

// The limits of the waits below are scaled with Scaled().

// Asks done() until it answers true or the limit has passed, dispatching messages in between.
// Returns done()'s last answer.
bool PumpUntil(Millis limit, const std::function<bool()>& done, Millis poll = Millis(25));

// Dispatches messages for the given time.
void PumpFor(Millis duration);

// Waits for a kernel object while dispatching messages; true when it was signalled in time.
bool PumpUntilSignalled(HANDLE object, Millis limit);

} // namespace e2e
