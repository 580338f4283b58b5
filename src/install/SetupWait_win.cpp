// The waits for setups.
#include "install/SetupWait_win.h"

#include "config/SetupState.h"
#include "platform/Platform.h"
#include "platform/win32/WideText.h"

#include <shellapi.h>

namespace {

bool Leaving() {
    return theSetup.m_nMenuExitCode != kMenuExitRunning;
}

// Sleeps until something arrives: a message, a sent message, or the object
// signalled. MWMO_INPUTAVAILABLE also wakes for messages that an earlier
// peek has already seen, so nothing is left lying in the queue.
DWORD SleepUntilInput(DWORD count, const HANDLE* objects, DWORD milliseconds) {
    return MsgWaitForMultipleObjectsEx(count, objects, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Dispatch(MSG& message) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// How often an unattended wait looks whether a setup's processes have ended,
// and how long it gives a setup that has sent its end message to end.
constexpr DWORD kFollowPollMs = 200;
constexpr DWORD kExitAfterMessageMs = 5000;

// The time left of a limit; INFINITE stays INFINITE.
class Deadline {
public:
    explicit Deadline(DWORD limitMs) : start_(GetTickCount()), limit_(limitMs) {}
    DWORD Left() const {
        if (limit_ == INFINITE)
            return INFINITE;
        const DWORD elapsed = GetTickCount() - start_;
        return elapsed >= limit_ ? 0 : limit_ - elapsed;
    }

private:
    DWORD start_;
    DWORD limit_;
};

} // namespace

intptr_t StartNotifyingSetup(const std::string& program, const std::string& parameters) {
    HINSTANCE started = ShellExecuteW(nullptr, L"open", platform::ShortEnoughPath(program.c_str()).get(),
                                      platform::WideText(parameters).get(), nullptr, SW_SHOW);
    return reinterpret_cast<intptr_t>(started);
}

bool RunSetupAndWaitForProcess(const std::string& program, const std::string& parameters,
                               std::optional<unsigned long>& exitCode, DWORD limitMs, WaitEnd* end) {
    exitCode.reset();
    platform::Handle process = nullptr;
    if (!platform::Sys().ShellOpen(program.c_str(), parameters.c_str(), &process))
        return false;
    if (process != nullptr) {
        if (!WaitForProcessDispatching(static_cast<HANDLE>(process), limitMs) && end != nullptr)
            *end = WaitEnd::TimeLimit;
        uint32_t code = 0;
        // The wait also ends when the run is ending: only an ended process has an exit code.
        if (WaitForSingleObject(static_cast<HANDLE>(process), 0) == WAIT_OBJECT_0 &&
            platform::Sys().ProcessExitCode(process, &code))
            exitCode = code;
        platform::Sys().CloseHandle(process);
    }
    return true;
}

bool WaitForProcessDispatching(HANDLE process, DWORD limitMs) {
    const Deadline deadline(limitMs);
    MSG message;
    for (;;) {
        if (WaitForSingleObject(process, 0) != WAIT_TIMEOUT || Leaving())
            return true;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            Dispatch(message);
            continue;
        }
        const DWORD left = deadline.Left();
        if (left == 0)
            return false;
        if (SleepUntilInput(1, &process, left) == WAIT_FAILED)
            return true;
    }
}

WaitEnd WaitForEndMessage(const win::FollowedProcess* setup, DWORD limitMs) {
    const Deadline deadline(limitMs);
    MSG message;
    while (theSetup.m_bWaitingForSetup != 0 && !Leaving()) {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Posted to any window of the thread, with any parameters.
            if (theSetup.m_uInstallationMsg != 0 && message.message == theSetup.m_uInstallationMsg)
                theSetup.m_bWaitingForSetup = 0;
            Dispatch(message);
            continue;
        }
        // Sent messages are delivered inside the peek above; the screen's
        // window procedure may have cleared the flag meanwhile. The queue is
        // empty now, so an end message posted before the setup's last
        // process ended has been seen.
        if (theSetup.m_bWaitingForSetup == 0)
            break;
        if (setup != nullptr && setup->AllEnded()) {
            // As if the end message had come.
            theSetup.m_bWaitingForSetup = 0;
            return WaitEnd::NoEndMessage;
        }
        DWORD left = deadline.Left();
        if (left == 0)
            return WaitEnd::TimeLimit;
        // The job's processes end without a signal to wait for: looked at now and then.
        if (setup != nullptr && left > kFollowPollMs)
            left = kFollowPollMs;
        if (SleepUntilInput(0, nullptr, left) == WAIT_FAILED)
            break;
    }
    // After its end message a setup usually ends at once: its exit code
    // then counts too.
    if (setup != nullptr && setup->Process() != nullptr && !Leaving())
        WaitForProcessDispatching(setup->Process(), kExitAfterMessageMs);
    return WaitEnd::Usual;
}

void DiscardInput(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG message;
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds)
            return;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_PAINT)
                DispatchMessageW(&message);
            continue;
        }
        SleepUntilInput(0, nullptr, milliseconds - elapsed);
    }
}
