// The launcher's benchmarks, run under Wine by scripts/bench.sh:
//   launcher_bench.exe startup --cd=<CD folder> [--runs=N] [--model=KEY] [--shots=<folder>]
//   launcher_bench.exe cpu --cd=<CD folder> [--delay=MS] [--model=KEY]
//   launcher_bench.exe disc --cd=<CD folder> [--runs=N] [--model=KEY]
// The bare dialog and floor programs are found beside this one. Unix paths become Z:
// paths. They print figures; they check no limits.
#include "Benchmarks.h"

#include "E2eSession.h"
#include "Text.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The model whose device key the benchmarks create; it offers the Acrobat
// Reader setup on the sample CD.
constexpr wchar_t kDefaultModel[] = L"SP2400";

bool TakeOption(const std::wstring& argument, const wchar_t* prefix, std::wstring& value) {
    const std::wstring start(prefix);
    if (argument.compare(0, start.size(), start) != 0)
        return false;
    value = argument.substr(start.size());
    return true;
}

int Usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "%s\nusage: launcher_bench startup --cd=<CD folder> [--runs=N] [--model=KEY] [--shots=<folder>]\n"
        "       launcher_bench cpu --cd=<CD folder> [--delay=MS] [--model=KEY]\n"
        "       launcher_bench disc --cd=<CD folder> [--runs=N] [--model=KEY]\n",
        problem.c_str());
    return 2;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    std::wstring cd;
    std::wstring model = kDefaultModel;
    std::wstring runs = L"9";
    std::wstring delay = L"10000";
    std::wstring shots;
    for (int i = 2; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (!TakeOption(argument, L"--cd=", cd) && !TakeOption(argument, L"--model=", model) &&
            !TakeOption(argument, L"--runs=", runs) && !TakeOption(argument, L"--delay=", delay) &&
            !TakeOption(argument, L"--shots=", shots)) {
            LocalFree(argv);
            return Usage("unknown argument " + e2e::ToUtf8(argument));
        }
    }
    LocalFree(argv);
    cd = e2e::ToWindowsPath(cd);
    while (!cd.empty() && cd.back() == L'\\')
        cd.pop_back();
    if (cd.empty())
        return Usage("no CD folder");

    // Wine starts its desktop process on the first call, which then lies
    // outside every measured start.
    GetDesktopWindow();
    if (mode == L"startup") {
        bench::StartupOptions options;
        options.cd = cd;
        options.bare = e2e::ProgramFolder() + L"\\bare_dialog.exe";
        options.floor = e2e::ProgramFolder() + L"\\floor_dialog.exe";
        options.model = model;
        options.shots = e2e::ToWindowsPath(shots);
        options.runs = static_cast<int>(std::wcstol(runs.c_str(), nullptr, 10));
        if (options.runs < 1)
            return Usage("--runs must be at least 1");
        return bench::RunStartupBench(options);
    }
    if (mode == L"disc") {
        bench::StartupOptions options;
        options.cd = cd;
        options.model = model;
        options.runs = static_cast<int>(std::wcstol(runs.c_str(), nullptr, 10));
        if (options.runs < 1)
            return Usage("--runs must be at least 1");
        return bench::RunDiscRun(options);
    }
    if (mode == L"cpu") {
        bench::CpuOptions options;
        options.cd = cd;
        options.model = model;
        options.delayMs = static_cast<unsigned>(std::wcstoul(delay.c_str(), nullptr, 10));
        return bench::RunCpuBench(options);
    }
    return Usage("unknown benchmark " + e2e::ToUtf8(mode));
}
