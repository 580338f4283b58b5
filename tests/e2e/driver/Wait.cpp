// Message-pumping waits of the e2e driver.
#include "Wait.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for a condition or a kernel object while the driver's windows stay responsive. Each round
// dispatches the queued messages, tests the condition, checks the deadline and sleeps until a
// message comes or the time slice computed here is over. The test comes before the deadline check,
// so a limit of zero still gets one try. Limits are multiplied by TimeScale, which reads its
// environment variable once per process.
DWORD RemainingMs(Clock::time_point end, Millis poll) {
    const auto left = std::chrono::duration_cast<Millis>(end - Clock::now());
    return static_cast<DWORD>(std::clamp<long long>(std::min(left, poll).count(), 0, poll.count()));
}

} // namespace

int TimeScale() {
    static const int scale = [] {
        const char* text = std::getenv("LAUNCHER_E2E_TIME_SCALE");
        if (!text || !*text)
            return 1;
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        // The whole text must be a number from 1 to 50: "3" gives 3, while "3x", "0" and "51" give
        // 1.
        return (*end == '\0' && value >= 1 && value <= 50) ? static_cast<int>(value) : 1;
    }();
    return scale;
}

Millis Scaled(Millis limit) {
    return limit * TimeScale();
}

void PumpMessages() {
    MSG msg;
    // PeekMessage also delivers messages that other threads and processes send to our windows.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Dropped, so that a posted quit doesn't cut a wait short.
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool PumpUntil(Millis limit, const std::function<bool()>& done, Millis poll) {
    const auto end = Clock::now() + Scaled(limit);
    for (;;) {
        PumpMessages();
        if (done())
            return true;
        if (Clock::now() >= end)
            return false;
        // No handle is waited for, so a change that brings no message is noticed after one poll
        // interval at the latest.
        MsgWaitForMultipleObjectsEx(0, nullptr, RemainingMs(end, poll), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void PumpFor(Millis duration) {
    // The condition is never true, so this runs for the full duration, scaled like any limit.
    PumpUntil(duration, [] { return false; });
}

bool PumpUntilSignalled(HANDLE object, Millis limit) {
    const auto end = Clock::now() + Scaled(limit);
    for (;;) {
        PumpMessages();
        // A timeout of zero tests the object without blocking the message pump.
        if (WaitForSingleObject(object, 0) == WAIT_OBJECT_0)
            return true;
        if (Clock::now() >= end)
            return false;
        MsgWaitForMultipleObjectsEx(1, &object, RemainingMs(end, Millis(250)), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

} // namespace e2e
