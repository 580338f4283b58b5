// The monkey's command line: fixed seeds, random seeds for a number of minutes, the replay of an action
// list, or the leak figures of repeated actions. scripts/monkey.sh runs it under Wine with the launcher's
// Wine messages in a log that it reads.
//
//   launcher_monkey.exe --cd=<CD folder> [--wine-log=<file>] [--shots=<folder>] [--verbose]
//       [--seeds=1,2,3 | --minutes=N | --replay="<actions>" | --leaks[=rounds]]
//       [--actions=N] [--shrink-replays=N] [--winedebug=<channels>] [--only=<part of a leak figure's name>]
#include "E2eSession.h"
#include "LeakRounds.h"
#include "Monkey.h"
#include "Text.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

// Parse fills this once, and an option that is not given keeps the default here. A leakRounds
// above 0 wins over everything else and a non-empty replay comes next; both end the program, while
// minutes and seeds can both run in one call.
struct Arguments {
    monkey::Options options;
    std::vector<unsigned> seeds;
    int minutes = 0;
    std::string replay;
    int leakRounds = 0;
    std::string leaksOnly;
    int actions = 40;
    int shrinkReplays = 40;
};

// Matches only when the equals sign follows the name directly, so a bare "--leaks" does not match
// and is compared separately in Parse. On a mismatch value stays as it was.
bool Take(const std::wstring& argument, const wchar_t* name, std::wstring& value) {
    const std::wstring prefix = std::wstring(name) + L"=";
    // With position 0, rfind can only match at the very start, which makes this a prefix test.
    if (argument.rfind(prefix, 0) != 0)
        return false;
    value = argument.substr(prefix.size());
    return true;
}

// Arguments are read from left to right and a repeated option replaces the earlier one, except
// --seeds, whose lists add up. An unknown argument ends the parse at once, before the check for
// the CD folder.
std::optional<Arguments> Parse(int argc, wchar_t** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        std::wstring value;
        if (Take(argument, L"--cd", value))
            arguments.options.cdDir = e2e::ToWindowsPath(value);
        else if (Take(argument, L"--wine-log", value))
            arguments.options.wineLog = e2e::ToWindowsPath(value);
        else if (Take(argument, L"--shots", value))
            arguments.options.shotsDir = e2e::ToWindowsPath(value);
        else if (Take(argument, L"--winedebug", value))
            arguments.options.wineDebug = value;
        else if (Take(argument, L"--seeds", value)) {
            for (const std::wstring& seed : e2e::SplitAtCommas(value))
                arguments.seeds.push_back(static_cast<unsigned>(std::wcstoul(seed.c_str(), nullptr, 10)));
        } else if (Take(argument, L"--minutes", value))
            arguments.minutes = _wtoi(value.c_str());
        else if (Take(argument, L"--replay", value))
            arguments.replay = e2e::ToUtf8(value);
        else if (Take(argument, L"--actions", value))
            arguments.actions = _wtoi(value.c_str());
        else if (Take(argument, L"--shrink-replays", value))
            arguments.shrinkReplays = _wtoi(value.c_str());
        else if (argument == L"--leaks")
            arguments.leakRounds = 3;
        else if (Take(argument, L"--leaks", value))
            arguments.leakRounds = _wtoi(value.c_str());
        else if (Take(argument, L"--only", value))
            arguments.leaksOnly = e2e::ToUtf8(value);
        else if (argument == L"--verbose")
            arguments.options.verbose = true;
        else {
            std::printf("monkey: unknown argument %s\n", e2e::ToUtf8(argument).c_str());
            return std::nullopt;
        }
    }
    if (arguments.options.cdDir.empty()) {
        std::printf("monkey: no CD: pass --cd=<folder>\n");
        return std::nullopt;
    }
    return arguments;
}

// One seed: on a failure, the seed, the actions and the shortest list found that still fails.
bool RunOne(const Arguments& arguments, unsigned seed) {
    // The tick count is unsigned, so the difference taken below stays right when the counter
    // passes its top during the run.
    const DWORD started = GetTickCount();
    const monkey::RunResult result = monkey::RunSeed(arguments.options, seed, arguments.actions);
    if (!result.failed) {
        std::printf("monkey: seed %u: %zu actions, all invariants held (%lu s)\n", seed,
                    result.actions.size(), static_cast<unsigned long>((GetTickCount() - started) / 1000));
        std::fflush(stdout);
        return true;
    }
    std::printf("monkey: seed %u FAILED after %zu actions: %s\n", seed, result.actions.size(),
                result.failure.c_str());
    std::printf("monkey: seed %u actions: %s\n", seed, monkey::ToText(result.actions).c_str());
    // Flushed before shrinking, which replays the launcher up to shrinkReplays times: the seed and
    // its actions are already out if that is cut short.
    std::fflush(stdout);
    const std::vector<monkey::Action> shortest =
        monkey::Shrink(arguments.options, result.actions, arguments.shrinkReplays);
    std::printf("monkey: seed %u shrunk to %zu actions: %s\n", seed, shortest.size(),
                monkey::ToText(shortest).c_str());
    // ToText writes the form that ParseActions reads, so the printed list can be passed back as it
    // is.
    std::printf("monkey: replay with --replay=\"%s\"\n", monkey::ToText(shortest).c_str());
    std::fflush(stdout);
    return false;
}

} // namespace

// The exit code is 0 when the chosen mode passed, 1 when it failed, and 2 when the arguments or
// the action list cannot be read.
int wmain(int argc, wchar_t** argv) {
    const std::optional<Arguments> parsed = Parse(argc, argv);
    if (!parsed)
        return 2;
    const Arguments& arguments = *parsed;
    std::printf("monkey: heap checking %s (WINEDEBUG=%s for the launcher)\n",
                arguments.options.wineLog.empty() ? "off: no --wine-log" : "on",
                e2e::ToUtf8(arguments.options.wineDebug).c_str());

    if (arguments.leakRounds > 0)
        return monkey::RunLeakRounds(arguments.options, arguments.leakRounds, arguments.leaksOnly) ? 0 : 1;

    if (!arguments.replay.empty()) {
        const auto actions = monkey::ParseActions(arguments.replay);
        if (!actions) {
            std::printf("monkey: cannot read the actions\n");
            return 2;
        }
        // A copy, because the parsed arguments are const and a replay is verbose whether or not
        // --verbose was given.
        monkey::Options options = arguments.options;
        options.verbose = true;
        const monkey::RunResult result = monkey::Replay(options, *actions);
        // The joined failure text is a temporary that lives until the end of this statement, so
        // its c_str() is still valid while printf reads it.
        std::printf("monkey: replay of %zu actions: %s\n", actions->size(),
                    result.failed ? ("FAILED: " + result.failure).c_str() : "all invariants held");
        return result.failed ? 1 : 0;
    }

    bool passed = true;
    if (arguments.minutes > 0) {
        // This sum may wrap past 32 bits, which the loop allows for by looking at the signed
        // difference. With end at 5 and the clock at 4294967290, the difference is 11, so 11 ms
        // are left. That holds for spans below 2^31 ms, about 24 days.
        const DWORD end = GetTickCount() + static_cast<DWORD>(arguments.minutes) * 60000u;
        // Mixing in the process id gives two processes started in the same second different seeds.
        unsigned seed = static_cast<unsigned>(std::time(nullptr)) ^ GetCurrentProcessId();
        int runs = 0;
        // The time is looked at only between seeds, so the last seed, with its shrinking, may run
        // past the end.
        while (static_cast<LONG>(end - GetTickCount()) > 0) {
            // The full 32-bit value carries on from step to step, wrapping on overflow; only the
            // seed handed to RunOne is cut to 0..999999. That shorter number is the one printed,
            // so it can be given to --seeds.
            seed = seed * 1103515245u + 12345u;
            // RunOne stands left of the && so that it still runs after an earlier failure; the
            // other way round, the first failure would skip all later seeds.
            passed = RunOne(arguments, seed % 1000000u) && passed;
            ++runs;
        }
        std::printf("monkey: %d seeds in %d minutes, %s\n", runs, arguments.minutes,
                    passed ? "no failure" : "FAILURES above");
    }
    for (unsigned seed : arguments.seeds)
        passed = RunOne(arguments, seed) && passed;
    return passed ? 0 : 1;
}
