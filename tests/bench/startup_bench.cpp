// The start-up benchmark: how long the launcher takes from process start to
// its main menu painted, against a bare program that shows one empty dialog
// with the same manifest, both started the same way under the same Wine.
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
    double wall = 0;      // seconds from just before the process was created until painted
    double processor = 0; // the process's own processor time until then
};

// Starts a program and waits until its window counts as painted
// (WaitUntilPainted); the program is ended afterwards. With a shot path, what
// the screen shows of the window at that moment is saved there.
Launch TimeToPainted(const std::wstring& program, const std::wstring& folder, const WindowTest& isWanted,
                     const std::wstring& shot) {
    const double start = Now();
    e2e::JobProcess process(program, L"", folder);
    const HWND window = WaitUntilPainted(process, isWanted, kLimitSeconds);
    Launch launch;
    launch.wall = Now() - start;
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
        const auto menu = [&](const std::wstring& shot) {
            return TimeToPainted(cd.Launcher(), folder, IsMainMenu, shot);
        };
        const auto shot = [&](const wchar_t* name) {
            return options.shots.empty() ? std::wstring() : options.shots + L"\\" + name;
        };

        std::printf("startup: user language %04u; %d pairs after one that warms up\n", GetUserDefaultLangID(),
                    options.runs);
        bare(shot(L"bare-dialog-painted.png"));
        menu(shot(L"main-menu-painted.png"));
        std::vector<double> bareWall, menuWall, pairRatios, bareProcessor, menuProcessor;
        for (int run = 1; run <= options.runs; ++run) {
            const Launch a = bare({});
            const Launch b = menu({});
            bareWall.push_back(a.wall);
            menuWall.push_back(b.wall);
            pairRatios.push_back(b.wall / a.wall);
            bareProcessor.push_back(a.processor);
            menuProcessor.push_back(b.processor);
            std::printf(
                "startup: run %d: bare dialog %.1f ms, main menu %.1f ms (processor %.0f ms, %.0f ms)\n", run,
                a.wall * 1000, b.wall * 1000, a.processor * 1000, b.processor * 1000);
            std::fflush(stdout);
        }
        const double bareMedian = Median(bareWall);
        const double menuMedian = Median(menuWall);
        std::printf("startup: medians of %d: bare dialog %.1f ms, main menu %.1f ms, ratio %.2f (target: at "
                    "most 1.20)\n",
                    options.runs, bareMedian * 1000, menuMedian * 1000, menuMedian / bareMedian);
        std::printf("startup: median of the %d pairs' own ratios %.2f; processor time of the programs "
                    "themselves until painted: bare dialog %.0f ms, main menu %.0f ms (medians)\n",
                    options.runs, Median(pairRatios), Median(bareProcessor) * 1000,
                    Median(menuProcessor) * 1000);
        return 0;
    } catch (const std::exception& error) {
        std::printf("startup: cannot measure: %s\n", error.what());
        return 1;
    }
}

} // namespace bench
