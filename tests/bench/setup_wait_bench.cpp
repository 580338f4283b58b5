// How much processor time the launcher's waits for setups take: the
// launch-mode-1 process wait and the launch-mode-0 end-message wait with
// the 600 ms of input thrown away after it, each while a setup stand-in
// runs for a while with its window shown, measured with GetProcessTimes as
// a share of one core. For comparison, the same wait as a loop that polls
// without pausing (the way the waits are described for the original
// program), run side by side for a shorter time.
//
//   setup_wait_bench.exe [SECONDS]     (default 10)
//
// Prints one line per wait: wall time, processor time, share of one core.
#include "config/SetupState.h"
#include "install/SetupWait_win.h"
#include "resources/resource.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string StandinPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // <build>\tests\bench\setup_wait_bench.exe; the stand-in is <build>\tools\standins\setup_standin.exe.
    std::string folder = path;
    for (int level = 0; level < 3; ++level)
        folder = folder.substr(0, folder.rfind('\\'));
    return folder + "\\tools\\standins\\setup_standin.exe";
}

double ProcessorSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

double WallSeconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Wait> void Measure(const char* name, Wait wait) {
    const double wall = WallSeconds();
    const double cpu = ProcessorSeconds();
    wait();
    const double wallUsed = WallSeconds() - wall;
    const double cpuUsed = ProcessorSeconds() - cpu;
    std::printf("%-44s wall %6.2f s  processor %6.3f s  share of one core %6.2f %%\n", name, wallUsed,
                cpuUsed, wallUsed > 0 ? 100.0 * cpuUsed / wallUsed : 0.0);
    std::fflush(stdout);
}

// The polling wait for a process, without pausing between polls.
void PollProcess(HANDLE process) {
    MSG message;
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

HANDLE StartProcess(const std::string& program, const std::string& parameters) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOW;
    return ShellExecuteExA(&info) ? info.hProcess : nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const std::string standin = StandinPath();
    if (GetFileAttributesA(standin.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("no setup stand-in at %s\n", standin.c_str());
        return 1;
    }
    const std::string delay = "/window /delay=" + std::to_string(seconds * 1000);
    theSetup.m_uInstallationMsg = RegisterWindowMessageA(INSTALLATION_MESSAGE_NAME);

    // A window of the launcher's thread for the posted end message to reach.
    HWND window = CreateWindowExA(0, "STATIC", "setup wait bench", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);

    Measure("launch mode 1: wait for the process", [&] {
        std::optional<unsigned long> exitCode;
        if (!RunSetupAndWaitForProcess(standin, delay, exitCode))
            std::printf("the setup stand-in %s could not be started\n", standin.c_str());
    });
    Measure("launch mode 0: end message, then 600 ms", [&] {
        theSetup.m_bWaitingForSetup = 1;
        if (StartNotifyingSetup(standin, delay + " /broadcast") <= 32) {
            std::printf("the setup stand-in %s could not be started\n", standin.c_str());
            return;
        }
        WaitForEndMessage();
        DiscardInput(kDiscardInputMs);
    });
    Measure("600 ms of input thrown away, alone", [] { DiscardInput(kDiscardInputMs); });
    const int baseline = seconds < 3 ? seconds : 3;
    Measure("baseline: polling process wait, shorter run", [&] {
        HANDLE process = StartProcess(standin, "/window /delay=" + std::to_string(baseline * 1000));
        if (process != nullptr) {
            PollProcess(process);
            CloseHandle(process);
        }
    });
    DestroyWindow(window);
    return 0;
}
