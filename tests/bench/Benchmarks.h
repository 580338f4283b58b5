// The two benchmarks of the launcher. Each prints its figures on standard
// output and returns 0, or prints why it could not measure and returns 1.
#pragma once

#include <string>

namespace bench {

struct StartupOptions {
    std::wstring cd;    // the sample CD folder
    std::wstring bare;  // the bare dialog program
    std::wstring floor; // the launcher's main menu template shown unskinned
    std::wstring model; // the model whose device key makes the menu open at once
    int runs = 9;       // measured pairs, after one pair that warms up
    // When set: the folder where the warm-up pair's windows are saved as PNG
    // at the moment they count as painted.
    std::wstring shots;
};

// From process start to the window painted: the bare dialog (A), the floor
// program (F) and the launcher's main menu (B), alternating A F B A F B;
// medians and the menu's ratios to both.
int RunStartupBench(const StartupOptions& options);

// Starts the launcher on a fresh copy of the CD `runs` times, each until its
// main menu is painted, and prints the copy's folder and each start's
// system-clock times, so that a system call trace of the run can be cut to
// what the launcher read from the CD until then (scripts/disc-model.py).
int RunDiscRun(const StartupOptions& options);

struct CpuOptions {
    std::wstring cd;
    std::wstring model;       // a model whose languages offer the Acrobat Reader setup
    unsigned delayMs = 10000; // how long the setup stand-in runs
};

// The launcher's own processor time while the Acrobat Reader setup runs.
int RunCpuBench(const CpuOptions& options);

} // namespace bench
