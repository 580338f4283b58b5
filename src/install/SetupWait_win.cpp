// The waits for setups.
#include "install/SetupWait_win.h"

#include "config/SetupState.h"
#include "platform/Platform.h"
#include "platform/win32/WideText.h"

#include <shellapi.h>

namespace {

// What ShellExecute gives for a started program is any value above 32.
constexpr intptr_t kShellStarted = 33;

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

} // namespace

intptr_t StartNotifyingSetup(const std::string& program, const std::string& parameters) {
    if (platform::MessagesUnattended()) {
        // No one is there to close the shell's own error box: the platform's
        // open shows none in an unattended run. Started counts as any value
        // above 32, as the shell's own.
        return platform::Sys().ShellOpen(program.c_str(), parameters.c_str(), nullptr) ? kShellStarted : 0;
    }
    HINSTANCE started = ShellExecuteW(nullptr, L"open", platform::ShortEnoughPath(program.c_str()).get(),
                                      platform::WideText(parameters).get(), nullptr, SW_SHOW);
    return reinterpret_cast<intptr_t>(started);
}

bool RunSetupAndWaitForProcess(const std::string& program, const std::string& parameters,
                               std::optional<unsigned long>& exitCode) {
    exitCode.reset();
    platform::Handle process = nullptr;
    if (!platform::Sys().ShellOpen(program.c_str(), parameters.c_str(), &process))
        return false;
    if (process != nullptr) {
        WaitForProcessDispatching(static_cast<HANDLE>(process));
        uint32_t code = 0;
        // The wait also ends when the run is ending: only an ended process has an exit code.
        if (WaitForSingleObject(static_cast<HANDLE>(process), 0) == WAIT_OBJECT_0 &&
            platform::Sys().ProcessExitCode(process, &code))
            exitCode = code;
        platform::Sys().CloseHandle(process);
    }
    return true;
}

void WaitForProcessDispatching(HANDLE process) {
    MSG message;
    for (;;) {
        if (WaitForSingleObject(process, 0) != WAIT_TIMEOUT || Leaving())
            return;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            Dispatch(message);
            continue;
        }
        if (SleepUntilInput(1, &process, INFINITE) == WAIT_FAILED)
            return;
    }
}

void WaitForEndMessage() {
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
        // window procedure may have cleared the flag meanwhile.
        if (theSetup.m_bWaitingForSetup != 0 && SleepUntilInput(0, nullptr, INFINITE) == WAIT_FAILED)
            return;
    }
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
