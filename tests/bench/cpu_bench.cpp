// The processor benchmark: the launcher's own processor time (user and
// kernel, GetProcessTimes) while the Acrobat Reader setup that its main menu
// started runs, as a share of one core. The launcher waits for that setup
// with its windows alive; the wait must sleep, not spin.
#include "BenchSupport.h"
#include "Benchmarks.h"

#include "JobProcess.h"
#include "ProcessorClock.h"
#include "Text.h"
#include "WindowActions.h"
#include "resource.h"

#include <cstdio>
#include <set>
#include <stdexcept>

namespace bench {

namespace {

constexpr double kMenuLimitSeconds = 60;
// How long after its expected end the setup may take before the run fails.
constexpr double kGraceSeconds = 60;
// Lets the menu finish what it started after painting (sounds, tool tips).
constexpr DWORD kIdleMs = 1000;
constexpr DWORD kPollMs = 20;

// The setup's options are the last field of ACROBAT EXE; "/delay=MS" says how
// long the stand-in waits.
std::wstring WithDelay(const std::wstring& entry, unsigned delayMs) {
    const std::wstring option = L"/delay=";
    const size_t at = entry.find(option);
    if (at == std::wstring::npos)
        throw std::runtime_error("ACROBAT EXE has no " + e2e::ToUtf8(option) + ": " + e2e::ToUtf8(entry));
    const size_t digits = at + option.size();
    const size_t end = entry.find_first_not_of(L"0123456789", digits);
    return entry.substr(0, digits) + std::to_wstring(delayMs) +
           (end == std::wstring::npos ? std::wstring() : entry.substr(end));
}

// Sets the stand-in's run time in the Language.ini of every language of the
// model that offers the setup; returns the key the setup marks itself with.
e2e::RegKeyPath SetSetupDelay(e2e::CdFixture& cd, const std::wstring& model, unsigned delayMs) {
    const std::wstring folder = cd.ReadIniValue(L"Model.ini", L"MODEL", model);
    std::set<std::wstring> languageFolders;
    for (const std::wstring& code : cd.IniKeys(folder + L"\\AP.INI", L"LANGUAGE")) {
        const std::wstring value = cd.ReadIniValue(folder + L"\\AP.INI", L"LANGUAGE", code);
        languageFolders.insert(value.substr(0, value.find(L',')));
    }
    std::optional<e2e::RegKeyPath> key;
    for (const std::wstring& language : languageFolders) {
        const std::wstring file =
            folder + L"\\" + (language.empty() ? std::wstring() : language + L"\\") + L"Language.ini";
        const std::wstring entry = cd.ReadIniValue(file, L"INSTALL", L"ACROBAT EXE");
        if (entry.empty())
            continue;
        if (!cd.SetIniValue(file, L"INSTALL", L"ACROBAT EXE", WithDelay(entry, delayMs)))
            throw std::runtime_error("cannot edit " + e2e::ToUtf8(file));
        key = KeyOfInstallEntry(entry);
    }
    if (!key)
        throw std::runtime_error("the model " + e2e::ToUtf8(model) + " offers no Acrobat Reader setup");
    return *key;
}

// A process of the job other than the launcher, opened for waiting.
HANDLE OpenSetupProcess(const e2e::JobProcess& launcher) {
    for (DWORD id : launcher.ProcessIds())
        if (id != launcher.ProcessId())
            return OpenProcess(SYNCHRONIZE, FALSE, id);
    return nullptr;
}

void Report(const char* what, double wall, double processor) {
    std::printf("cpu: %s: %.2f s wall, launcher %.1f ms of processor time, %.2f%% of one core (target: under "
                "1%%)\n",
                what, wall, processor * 1000, 100 * processor / wall);
}

} // namespace

int RunCpuBench(const CpuOptions& options) {
    try {
        MenuCd cd(options.cd, options.model);
        const e2e::ScopedKeyRemoval readerKey(SetSetupDelay(cd.Cd(), options.model, options.delayMs));

        e2e::JobProcess launcher(cd.Launcher(), L"", cd.Cd().Dir());
        const HWND menu = WaitUntilPainted(launcher, IsMainMenu, kMenuLimitSeconds);
        if (menu == nullptr)
            throw std::runtime_error("the launcher showed no main menu");
        const ProcessorClock processor(launcher.Process(), cd.Launcher());
        Sleep(kIdleMs);

        const double clickTime = Now();
        const double clickProcessor = processor.Seconds();
        if (!e2e::ClickControl(menu, IDC_MENU_ACROBAT))
            throw std::runtime_error("the main menu has no Acrobat Reader button");

        const double limit = clickTime + options.delayMs / 1000.0 + kGraceSeconds;
        HANDLE setup = nullptr;
        while (setup == nullptr && Now() < limit && !launcher.HasExited()) {
            Sleep(kPollMs);
            setup = OpenSetupProcess(launcher);
        }
        if (setup == nullptr)
            throw std::runtime_error("the Acrobat Reader setup did not start");
        const double startTime = Now();
        const double startProcessor = processor.Seconds();
        const bool ended =
            WaitForSingleObject(setup, static_cast<DWORD>((limit - startTime) * 1000)) == WAIT_OBJECT_0;
        CloseHandle(setup);
        const double endTime = Now();
        const double endProcessor = processor.Seconds();
        if (!ended)
            throw std::runtime_error("the Acrobat Reader setup did not end");

        std::printf("cpu: setup stand-in asked to run %u ms\n", options.delayMs);
        Report("while the setup ran (its start seen to its end)", endTime - startTime,
               endProcessor - startProcessor);
        Report("from the click on the Acrobat button to the setup's end", endTime - clickTime,
               endProcessor - clickProcessor);
        if (processor.CountsInTicks())
            std::printf("cpu: processor time counted in clock ticks of 10 ms (Linux's count for the Wine "
                        "process)\n");
        launcher.KillAll();
        return 0;
    } catch (const std::exception& error) {
        std::printf("cpu: cannot measure: %s\n", error.what());
        return 1;
    }
}

} // namespace bench
