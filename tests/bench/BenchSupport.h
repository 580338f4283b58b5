// What both benchmarks share: a clock, medians, the sample CD prepared so
// that the launcher opens its main menu at once, and the moment a window of
// a started program counts as painted.
#pragma once

#include "CdFixture.h"
#include "JobProcess.h"
#include "Registry.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Seconds on the performance counter.
double Now();
double Median(std::vector<double> values);

// A private copy of the CD on which one model counts as set up: the device
// key that its AP.INI [DEVICE] INSTALL names exists for as long as this
// object lives, so the launcher skips the model dialog and opens its main
// menu. The key is removed again at the end.
class MenuCd {
public:
    // Throws std::runtime_error when the CD cannot be copied or the model
    // names no device key.
    MenuCd(const std::wstring& sourceCd, const std::wstring& model);
    ~MenuCd();
    MenuCd(const MenuCd&) = delete;
    MenuCd& operator=(const MenuCd&) = delete;

    e2e::CdFixture& Cd() { return cd_; }
    std::wstring Launcher() const { return cd_.Path(L"Install.exe"); }

private:
    e2e::CdFixture cd_;
    std::unique_ptr<e2e::ScopedKeyRemoval> keyRemoval_;
};

// Which top-level window of the program is the one waited for.
using WindowTest = std::function<bool(HWND)>;

// Waits until a visible top-level window of the process passes `isWanted`
// and counts as painted:
//   neither it nor any window below it has a part waiting to be painted
//   (GetUpdateRect), then its thread answers a WM_NULL sent to it, and after
//   that answer still nothing waits to be painted.
// Painting happens when the thread's queue has nothing else, so the answer
// after an empty update region means that the painting it did has returned
// to the message loop. Looks every 5 ms. Returns the window, or
// null when the process ended or the limit passed first.
HWND WaitUntilPainted(const e2e::JobProcess& program, const WindowTest& isWanted, double limitSeconds);

// The launcher's main menu: a top-level window with the menu's buttons.
bool IsMainMenu(HWND window);

// The registry key that an install entry of the CD names: its second field,
// "%4\" for HKEY_CURRENT_USER or "%5\" for HKEY_LOCAL_MACHINE followed by
// the subkey ("1,%4\Software\Vendor\Product,..."). Nothing for another form.
std::optional<e2e::RegKeyPath> KeyOfInstallEntry(const std::wstring& entry);

} // namespace bench
