// The start-up benchmark: how long the launcher takes from process start to
// its main menu painted, against a bare program that shows one empty dialog
// with the same manifest, and against the floor: the menu's own template shown
// unskinned. All three start the same way under the same Wine.
#include "BenchSupport.h"
#include "Benchmarks.h"

#include "JobProcess.h"
#include "ProcessorClock.h"
#include "Screenshot.h"
#include "Text.h"

#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// Only stops a program that never shows its window.
constexpr double kLimitSeconds = 60;
// Lets the ended program's windows and process go before the next start.
constexpr DWORD kPauseMs = 300;

struct Launch {
    double wall = 0;         // seconds from just before the process was created until painted
    double processor = 0;    // the process's own processor time until then
    double startClock = 0;   // the system clock (seconds since 1970) just before the process was created
    double paintedClock = 0; // and when its window counted as painted
};

// Seconds since 1970 on the system clock, which Wine takes from the Unix
// clock that a system call trace stamps its lines with.
double UnixClock() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr ULONGLONG kTicksTo1970 = 116444736000000000ULL;
    return static_cast<double>(ticks - kTicksTo1970) / 1e7;
}

// Starts a program and waits until its window counts as painted
// (WaitUntilPainted); the program is ended afterwards. With a shot path, what
// the screen shows of the window at that moment is saved there.
Launch TimeToPainted(const std::wstring& program, const std::wstring& folder, const WindowTest& isWanted,
                     const std::wstring& shot) {
    Launch launch;
    launch.startClock = UnixClock();
    const double start = Now();
    e2e::JobProcess process(program, L"", folder);
    const HWND window = WaitUntilPainted(process, isWanted, kLimitSeconds);
    launch.wall = Now() - start;
    launch.paintedClock = UnixClock();
    if (window != nullptr)
        launch.processor = ProcessorClock(process.Process(), program).Seconds();
    if (window != nullptr && !shot.empty()) {
        if (const auto image = e2e::CaptureWindow(window))
            e2e::SavePng(*image, shot);
    }
    process.KillAll();
    Sleep(kPauseMs);
    if (window == nullptr)
        throw std::runtime_error(e2e::ToUtf8(program) + " showed no painted window");
    return launch;
}

bool AnyWindow(HWND) {
    return true;
}

} // namespace

int RunStartupBench(const StartupOptions& options) {
    try {
        MenuCd cd(options.cd, options.model);
        const std::wstring folder = cd.Cd().Dir();
        const auto bare = [&](const std::wstring& shot) {
            return TimeToPainted(options.bare, folder, AnyWindow, shot);
        };
        const auto floor = [&](const std::wstring& shot) {
            return TimeToPainted(options.floor, folder, AnyWindow, shot);
        };
        const auto menu = [&](const std::wstring& shot) {
            return TimeToPainted(cd.Launcher(), folder, IsMainMenu, shot);
        };
        const auto shot = [&](const wchar_t* name) {
            return options.shots.empty() ? std::wstring() : options.shots + L"\\" + name;
        };

        std::printf("startup: user language %04u; %d rounds after one that warms up\n",
                    GetUserDefaultLangID(), options.runs);
        bare(shot(L"bare-dialog-painted.png"));
        floor(shot(L"floor-painted.png"));
        menu(shot(L"main-menu-painted.png"));
        std::vector<double> bareWall, floorWall, menuWall, bareRatios, floorRatios;
        std::vector<double> bareProcessor, floorProcessor, menuProcessor;
        for (int run = 1; run <= options.runs; ++run) {
            const Launch a = bare({});
            const Launch f = floor({});
            const Launch b = menu({});
            bareWall.push_back(a.wall);
            floorWall.push_back(f.wall);
            menuWall.push_back(b.wall);
            bareRatios.push_back(b.wall / a.wall);
            floorRatios.push_back(b.wall / f.wall);
            bareProcessor.push_back(a.processor);
            floorProcessor.push_back(f.processor);
            menuProcessor.push_back(b.processor);
            std::printf(
                "startup: run %d: bare dialog %.1f ms, floor %.1f ms, main menu %.1f ms (processor %.0f "
                "ms, %.0f ms, %.0f ms)\n",
                run, a.wall * 1000, f.wall * 1000, b.wall * 1000, a.processor * 1000, f.processor * 1000,
                b.processor * 1000);
            std::fflush(stdout);
        }
        const double bareMedian = Median(bareWall);
        const double floorMedian = Median(floorWall);
        const double menuMedian = Median(menuWall);
        std::printf("startup: medians of %d: bare dialog %.1f ms, floor %.1f ms, main menu %.1f ms\n",
                    options.runs, bareMedian * 1000, floorMedian * 1000, menuMedian * 1000);
        std::printf("startup: main menu / bare dialog %.2f (target: at most 1.20; rounds' own: %.2f)\n",
                    menuMedian / bareMedian, Median(bareRatios));
        std::printf("startup: main menu / floor %.2f (target: at most 1.05; rounds' own: %.2f)\n",
                    menuMedian / floorMedian, Median(floorRatios));
        // On a busy machine the wall times wait for the other programs; the
        // processor time each program took itself moves far less.
        std::printf("startup: processor time of the programs themselves until painted (medians): bare dialog "
                    "%.0f ms, floor %.0f ms, main menu %.0f ms; main menu / floor %.2f\n",
                    Median(bareProcessor) * 1000, Median(floorProcessor) * 1000, Median(menuProcessor) * 1000,
                    Median(floorProcessor) > 0 ? Median(menuProcessor) / Median(floorProcessor) : 0.0);
        return 0;
    } catch (const std::exception& error) {
        std::printf("startup: cannot measure: %s\n", error.what());
        return 1;
    }
}

int RunDiscRun(const StartupOptions& options) {
    try {
        MenuCd cd(options.cd, options.model);
        std::printf("disc: cd %s\n", e2e::ToUtf8(cd.Cd().Dir()).c_str());
        std::vector<double> wall;
        for (int run = 1; run <= options.runs; ++run) {
            const Launch launch = TimeToPainted(cd.Launcher(), cd.Cd().Dir(), IsMainMenu, {});
            wall.push_back(launch.wall);
            std::printf("disc: run %d: from %.6f to %.6f, %.1f ms\n", run, launch.startClock,
                        launch.paintedClock, launch.wall * 1000);
            std::fflush(stdout);
        }
        std::printf("disc: median of %d: %.1f ms\n", options.runs, Median(wall) * 1000);
        return 0;
    } catch (const std::exception& error) {
        std::printf("disc: cannot measure: %s\n", error.what());
        return 1;
    }
}

} // namespace bench
