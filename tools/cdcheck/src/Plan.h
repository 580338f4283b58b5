// The dry run (cdcheck --plan): what the launcher would do with a CD on a
// given machine, told without running anything. It runs the launcher's own
// start-up sequence, detection, main menu, install screens and installation
// run over the host platform, with the CD folder as drive D:, an in-memory
// registry and the chosen Windows version and user language; where the
// launcher would show a window the plan writes down what it shows, and
// where it would start a setup the plan writes down the command line and
// assumes that the setup installs its software.
#pragma once

#include <string>
#include <vector>

struct PlanOptions {
    std::string cdFolder;
    std::string model;        // the scanner connected: a key of Model.ini [MODEL], or "none"
    int language = 0;         // the user's language identifier, e.g. 1033
    std::string registryFile; // optional: keys present before the launcher starts
    int osCode = -1;          // the Windows version code; -1 for 20006 (Windows 7, 64-bit)
    int kind = 0;             // the install kind to run; 0: the one the screens lead to first
    long long freeMb = -1;    // free space on the destination drive in MB; -1 for 100000
    // The launcher's command line; switches ("/quiet ...") make the plan
    // the unattended run. `kind` is added as "/type" when the line has none.
    std::string commandLine;
};

// A setup the installation starts, in order.
struct PlannedSetup {
    std::string line; // the line's caption, or "driver"
    std::string program;
    std::string parameters;
    int launchMode = -1;
};

struct PlanResult {
    std::string error;       // the plan could not be made (a wrong option or registry file)
    bool modelFound = false; // the main menu opens
    std::vector<PlannedSetup> setups;
    std::vector<std::string> discPrompts;
    bool restartOffered = false;
    int exitCode = 0;             // the launcher's exit code
    std::vector<std::string> log; // the run's log, without time stamps
    std::string text;             // the plan: ANSI bytes, the CD's texts as the CD has them
    unsigned codePage = 1252;     // the code page of the language the launcher took, for printing text
};

PlanResult MakePlan(const PlanOptions& options);
