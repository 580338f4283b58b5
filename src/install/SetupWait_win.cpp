// The waits for setups.
#include "install/SetupWait_win.h"

#include "config/SetupState.h"
#include "platform/Platform.h"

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
    DispatchMessageA(&message);
}

} // namespace

intptr_t StartNotifyingSetup(const std::string& program, const std::string& parameters) {
    if (platform::MessagesUnattended()) {
        // No one is there to close the shell's own error box.
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.lpVerb = "open";
        info.lpFile = program.c_str();
        info.lpParameters = parameters.c_str();
        info.nShow = SW_SHOW;
        return ShellExecuteExA(&info) ? reinterpret_cast<intptr_t>(info.hInstApp) : 0;
    }
    HINSTANCE started = ShellExecuteA(nullptr, "open", program.c_str(), parameters.c_str(), nullptr, SW_SHOW);
    return reinterpret_cast<intptr_t>(started);
}

bool RunSetupAndWaitForProcess(const std::string& program, const std::string& parameters,
                               std::optional<unsigned long>& exitCode) {
    exitCode.reset();
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // Unattended, a setup that cannot start must not leave the shell's error box waiting for no one.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | (platform::MessagesUnattended() ? SEE_MASK_FLAG_NO_UI : 0);
    info.lpVerb = "open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOW;
    if (!ShellExecuteExA(&info))
        return false;
    if (info.hProcess != nullptr) {
        WaitForProcessDispatching(info.hProcess);
        DWORD code = 0;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(info.hProcess, &code))
            exitCode = code;
        CloseHandle(info.hProcess);
    }
    return true;
}

void WaitForProcessDispatching(HANDLE process) {
    MSG message;
    for (;;) {
        if (WaitForSingleObject(process, 0) != WAIT_TIMEOUT || Leaving())
            return;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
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
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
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
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_PAINT)
                DispatchMessageA(&message);
            continue;
        }
        SleepUntilInput(0, nullptr, milliseconds - elapsed);
    }
}
