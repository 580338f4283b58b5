// Starting a setup and waiting for it on the user-interface thread. Every
// wait is a nested message loop that dispatches what arrives, so the
// program keeps painting and reacting, but it sleeps in
// MsgWaitForMultipleObjectsEx between messages instead of polling.
#pragma once

#include "install/InstallRun.h"
#include "platform/win32/FollowedProcess.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// How long input is thrown away after a setup's end message.
constexpr DWORD kDiscardInputMs = 600;

// Launch mode 0: ShellExecuteA "open" with SW_SHOW and no owner; its result
// (greater than 32 when the setup was started).
intptr_t StartNotifyingSetup(const std::string& program, const std::string& parameters);

// Launch mode 1: ShellExecuteExA "open" with SW_SHOW, then waits for the
// process while dispatching messages. False when the shell refused; true
// also when it started something without a process of its own (no wait).
// `exitCode` gets the process's exit code when it ended during the wait,
// and is emptied otherwise.
// With a limit (an unattended run), `end` says whether the wait reached it.
bool RunSetupAndWaitForProcess(const std::string& program, const std::string& parameters,
                               std::optional<unsigned long>& exitCode, DWORD limitMs = INFINITE,
                               WaitEnd* end = nullptr);

// Dispatches messages until the process ends. Also ends when the program is
// leaving (the main menu's exit was confirmed), so that the program ends
// without waiting for the setup. False when `limitMs` passed first.
bool WaitForProcessDispatching(HANDLE process, DWORD limitMs = INFINITE);

// Launch mode 0, once started: dispatches messages until
// theSetup.m_bWaitingForSetup is 0. A posted theSetup.m_uInstallationMsg
// clears it here; the screen's window procedure clears it for a sent one;
// the main menu's exit clears it too. Also ends when the program is leaving.
// An unattended run follows the setup's processes (`setup`): the wait also
// ends, with WaitEnd::NoEndMessage, once all of them have ended, and with
// WaitEnd::TimeLimit after `limitMs`.
WaitEnd WaitForEndMessage(const win::FollowedProcess* setup = nullptr, DWORD limitMs = INFINITE);

// Takes every message from the queue for `milliseconds` (GetTickCount) and
// throws it away without dispatching: input given to the screen while the
// setup ran. Paint requests are the exception: they are not input, and
// one left in the queue would be reported again at once, so they are
// dispatched.
void DiscardInput(DWORD milliseconds);
