// The leak figures of repeated actions (see LeakRounds.h).
#include "LeakRounds.h"

#include "MessageBoxes.h"
#include "Wait.h"
#include "WindowActions.h"
#include "resource.h"

#include <cstdio>
#include <functional>
#include <string>

namespace monkey {
namespace {

using e2e::Millis;

constexpr Millis kLimit{30000};
// Wine's committed figure moves by 2 to 3 MB between rounds of the same actions (pages of the heaps and of
// Wine's own); a leak of the actions shows as more.
constexpr long long kMemoryToleranceKb = 4096;

HWND WaitFor(Launcher& launcher, Role role) {
    HWND found = nullptr;
    e2e::PumpUntil(kLimit, [&] { return (found = launcher.Find(role)) != nullptr; });
    return found;
}

bool Do(Launcher& launcher, const Action& action, Role then) {
    // The screen before is hidden only after the next one shows: a moment more, then the next step.
    if (Perform(launcher, action) && WaitFor(launcher, then) != nullptr) {
        e2e::PumpFor(Millis(250));
        return true;
    }
    std::printf("leaks: %s did not lead to the %s\n", ToText(action).c_str(), RoleName(then));
    return false;
}

// A change to the language at this line of the list; the main menu is made again.
bool ChangeLanguage(Launcher& launcher, int line) {
    HWND before = launcher.Find(Role::Menu);
    const bool changed = Perform(launcher, {"lang", Role::Menu, line}) && e2e::PumpUntil(kLimit, [&] {
                             HWND now = launcher.Find(Role::Menu);
                             return now != nullptr && now != before && !IsWindow(before);
                         });
    if (!changed)
        std::printf("leaks: no new main menu after choosing line %d of the language list\n", line);
    return changed;
}

// Install pressed and the run taken to its end: every box answered OK, the completion dialog "later".
// Between two setups the screen is back for a moment: the run is over when it stays so for 2.5 s.
bool InstallRun(Launcher& launcher) {
    HWND screen = launcher.Find(Role::Selection);
    if (screen == nullptr || !e2e::ClickControl(screen, IDC_STANDARD_INSTALL)) {
        std::printf("leaks: no selection screen to install from\n");
        return false;
    }
    DWORD quietSince = 0;
    return e2e::PumpUntil(
        kLimit * 4,
        [&] {
            if (HWND box = launcher.Find(Role::Box)) {
                e2e::PressMessageBoxButton(box, IDOK);
                quietSince = 0;
                return false;
            }
            if (launcher.Find(Role::Complete)) {
                Perform(launcher, {"done", Role::Complete, 0});
                quietSince = 0;
                return false;
            }
            const bool quiet = IsWindowEnabled(screen) && !IsIconic(screen) && IsWindowVisible(screen) &&
                               launcher.Job()->ActiveProcesses() == 1;
            if (!quiet) {
                quietSince = 0;
                return false;
            }
            if (quietSince == 0)
                quietSince = GetTickCount();
            return GetTickCount() - quietSince >= 2500;
        },
        Millis(50));
}

// The document menu opened with the mouse and dismissed with Esc. The pointer leaves the button first (a
// button takes a press only after the pointer came in); a press that the closing menu took is tried again.
bool OpenAndDismissDocumentMenu(Launcher& launcher) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        Perform(launcher, {"bg", Role::Documents, 0});
        e2e::PumpFor(Millis(200));
        if (!Perform(launcher, {"click", Role::Documents, IDC_DOCUMENT_MANUAL}) ||
            !e2e::PumpUntil(Millis(5000), [&] { return launcher.Find(Role::PopupMenu) != nullptr; }))
            continue;
        Perform(launcher, {"popup", Role::PopupMenu, 0});
        return e2e::PumpUntil(kLimit, [&] { return launcher.Find(Role::PopupMenu) == nullptr; });
    }
    std::printf("leaks: the document menu did not open\n");
    return false;
}

struct Scenario {
    const char* name;
    int count;
    // Brings the launcher to where the steps start (from its main menu).
    std::function<bool(Launcher&)> prepare;
    std::function<bool(Launcher&, int)> step;
};

bool ToMenu(Launcher& launcher) {
    return launcher.Find(Role::Menu) != nullptr;
}

bool ScreenTrip(Launcher& launcher) {
    return Do(launcher, {"click", Role::Menu, IDC_MENU_SOFTWARE}, Role::Software) &&
           Do(launcher, {"click", Role::Software, IDC_SOFTWARE_STANDARD}, Role::Selection) &&
           Do(launcher, {"click", Role::Selection, IDC_STANDARD_BACK}, Role::Software) &&
           Do(launcher, {"click", Role::Software, IDC_SOFTWARE_CUSTOM}, Role::Selection) &&
           Do(launcher, {"click", Role::Selection, IDC_STANDARD_BACK}, Role::Software) &&
           Do(launcher, {"click", Role::Software, IDC_SOFTWARE_COMPACT}, Role::Selection) &&
           Do(launcher, {"click", Role::Selection, IDC_STANDARD_BACK}, Role::Software) &&
           Do(launcher, {"click", Role::Software, IDC_SOFTWARE_BACK}, Role::Menu) &&
           Do(launcher, {"click", Role::Menu, IDC_MENU_DOCUMENTS}, Role::Documents) &&
           Do(launcher, {"click", Role::Documents, IDC_DOCUMENT_BACK}, Role::Menu);
}

std::vector<Scenario> Scenarios() {
    return {
        {"language changes", 50, ToMenu, [](Launcher& l, int i) { return ChangeLanguage(l, i % 2); }},
        {"document menus", 50,
         [](Launcher& l) {
             return Do(l, {"click", Role::Menu, IDC_MENU_DOCUMENTS}, Role::Documents);
         },
         [](Launcher& l, int) { return OpenAndDismissDocumentMenu(l); }},
        {"hovers", 200, ToMenu,
         [](Launcher& l, int i) {
             const bool done = Perform(l, {"hover", Role::Menu, IDC_MENU_SOFTWARE + i % 4});
             e2e::PumpFor(Millis(40));
             return done;
         }},
        {"installation runs", 20, ToMenu,
         [](Launcher& l, int i) {
             // Each run on a fresh screen and a fresh registry, so that every setup runs again.
             l.ResetInstalled();
             return ChangeLanguage(l, i % 2) &&
                    Do(l, {"click", Role::Menu, IDC_MENU_SOFTWARE}, Role::Software) &&
                    Do(l, {"click", Role::Software, IDC_SOFTWARE_STANDARD}, Role::Selection) &&
                    InstallRun(l) && Do(l, {"click", Role::Selection, IDC_STANDARD_BACK}, Role::Software) &&
                    Do(l, {"click", Role::Software, IDC_SOFTWARE_BACK}, Role::Menu);
         }},
        {"trips to each screen and back", 20, ToMenu, [](Launcher& l, int) { return ScreenTrip(l); }},
    };
}

} // namespace

bool RunLeakRounds(const Options& options, int rounds, const std::string& only) {
    bool flat = true;
    for (const Scenario& scenario : Scenarios()) {
        if (!only.empty() && std::string(scenario.name).find(only) == std::string::npos)
            continue;
        Launcher launcher(options);
        if (!launcher.Start() || !scenario.prepare(launcher)) {
            std::printf("leaks: %s: could not start\n", scenario.name);
            flat = false;
            continue;
        }
        std::printf("leaks: %s, %d per round\n", scenario.name, scenario.count);
        std::printf("leaks:   start    %s\n", ToText(launcher.Measured()).c_str());
        Measure first;
        for (int round = 1; round <= rounds; ++round) {
            for (int i = 0; i < scenario.count; ++i)
                if (!scenario.step(launcher, i)) {
                    std::printf("leaks: %s: step %d of round %d did not go through\n", scenario.name, i + 1,
                                round);
                    flat = false;
                    break;
                }
            e2e::PumpFor(Millis(500));
            const Measure now = launcher.Measured();
            std::printf("leaks:   round %d  %s\n", round, ToText(now).c_str());
            std::fflush(stdout);
            if (round == 1) {
                first = now;
                continue;
            }
            if (now.windows > first.windows || now.toolTipTools > first.toolTipTools ||
                now.committedKb - first.committedKb > kMemoryToleranceKb) {
                std::printf(
                    "leaks:   GROWTH after the first round: %+d windows, %+d tooltip tools, %+lld KB\n",
                    now.windows - first.windows, now.toolTipTools - first.toolTipTools,
                    now.committedKb - first.committedKb);
                flat = false;
            }
        }
    }
    std::printf("leaks: %s\n", flat ? "no growth after the first round" : "GROWTH or failed steps above");
    return flat;
}

} // namespace monkey
