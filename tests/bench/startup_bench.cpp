// The start-up benchmark: how long the launcher takes from process start to
// its main menu painted, against a bare program that shows one empty dialog
// with the same manifest, both started the same way under the same Wine.
#include "BenchSupport.h"
#include "Benchmarks.h"

#include "JobProcess.h"
#include "Text.h"

#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// Only stops a program that never shows its window.
constexpr double kLimitSeconds = 60;
// Lets the ended program's windows and process go before the next start.
constexpr DWORD kPauseMs = 300;

// Seconds from just before the process is created until its window counts as
// painted (WaitUntilPainted); the program is ended afterwards.
double TimeToPainted(const std::wstring& program, const std::wstring& folder, const WindowTest& isWanted) {
    const double start = Now();
    e2e::JobProcess process(program, L"", folder);
    const HWND window = WaitUntilPainted(process, isWanted, kLimitSeconds);
    const double elapsed = Now() - start;
    process.KillAll();
    Sleep(kPauseMs);
    if (window == nullptr)
        throw std::runtime_error(e2e::ToUtf8(program) + " showed no painted window");
    return elapsed;
}

bool AnyWindow(HWND) {
    return true;
}

} // namespace

int RunStartupBench(const StartupOptions& options) {
    try {
        MenuCd cd(options.cd, options.model);
        const std::wstring folder = cd.Cd().Dir();
        const auto bare = [&] { return TimeToPainted(options.bare, folder, AnyWindow); };
        const auto menu = [&] { return TimeToPainted(cd.Launcher(), folder, IsMainMenu); };

        std::printf("startup: user language %04u; %d pairs after one that warms up\n", GetUserDefaultLangID(),
                    options.runs);
        bare();
        menu();
        std::vector<double> bareTimes;
        std::vector<double> menuTimes;
        for (int run = 1; run <= options.runs; ++run) {
            bareTimes.push_back(bare());
            menuTimes.push_back(menu());
            std::printf("startup: run %d: bare dialog %.1f ms, main menu %.1f ms\n", run,
                        bareTimes.back() * 1000, menuTimes.back() * 1000);
            std::fflush(stdout);
        }
        const double bareMedian = Median(bareTimes);
        const double menuMedian = Median(menuTimes);
        std::printf("startup: medians of %d: bare dialog %.1f ms, main menu %.1f ms, ratio %.2f (target: at "
                    "most 1.20)\n",
                    options.runs, bareMedian * 1000, menuMedian * 1000, menuMedian / bareMedian);
        return 0;
    } catch (const std::exception& error) {
        std::printf("startup: cannot measure: %s\n", error.what());
        return 1;
    }
}

} // namespace bench
