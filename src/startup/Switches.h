// The launcher's command-line switches for unattended installations, and
// the exit code that a run ends with. A command line with a word that begins
// with "/" or "-" is read as switches; any other one is a model key, as it
// always was.
#pragma once

#include <string>
#include <utility>
#include <vector>

// How much of the launcher a run shows.
enum class UiLevel { Full, Passive, Quiet };

// How long an unattended run waits for one setup, unless /timeout or the
// entry says otherwise: an hour.
constexpr unsigned long kDefaultSetupTimeLimitMs = 60ul * 60 * 1000;
// The longest limit that can be asked for: a week, in minutes.
constexpr unsigned long kLongestTimeLimitMinutes = 7ul * 24 * 60;

// A time limit in minutes ("30", "0.5"), more than 0 and at most
// kLongestTimeLimitMinutes, as milliseconds; false for anything else.
bool ParseMinutes(const std::string& text, unsigned long& milliseconds);
// A time limit as the log gives it: a number and its unit, "60" "minutes",
// or "30" "seconds" when it is no whole number of minutes.
inline unsigned long TimeLimitNumber(unsigned long milliseconds) {
    return milliseconds % 60000 != 0 ? milliseconds / 1000 : milliseconds / 60000;
}
inline const char* TimeLimitUnit(unsigned long milliseconds) {
    return milliseconds % 60000 != 0 ? "seconds" : "minutes";
}

struct Switches {
    bool given = false; // the command line is read as switches
    UiLevel ui = UiLevel::Full;
    bool help = false; // "/?": the usage, and nothing else
    std::string model; // upper case
    std::string language;
    int kind = 1;                      // kInstallStandard, kInstallCustom or kInstallCompact
    std::vector<std::string> select;   // upper case, as the application keys are
    std::vector<std::string> deselect; // upper case
    std::string dir;
    bool noRestart = false;
    bool forceRestart = false;
    std::string logPath;
    unsigned long timeLimitMs = kDefaultSetupTimeLimitMs; // the longest wait for one setup
    std::string error; // the fault that makes the run end with kExitBadSwitches
};

// The word that names an installation type after "/type": "standard",
// "custom" or "compact"; "standard" for any other kind.
const char* InstallTypeWord(int kind);

// Whether a command line is read as switches: one of its words begins with
// "/" or "-".
bool IsSwitchLine(const std::string& commandLine);
// Reads a command line of switches. Switch names are case-blind; a value
// follows after a blank or a colon ("/log:C:\x.log") and may be quoted.
Switches ParseSwitches(const std::string& commandLine);
// Whether a destination folder is usable: a full path (drive or network
// share) without the characters Windows refuses in a name.
bool UsableFolder(const std::string& path);

// The usage shown by "/?".
extern const char* const kSwitchUsage;

// Exit codes, the ones deployment tools already know.
constexpr int kExitSuccess = 0;
constexpr int kExitBadSwitches = 87;
constexpr int kExitCancelled = 1602;
constexpr int kExitFailed = 1603;
constexpr int kExitAlreadyRunning = 1618;
constexpr int kExitRestartStarted = 1641;
constexpr int kExitRestartNeeded = 3010;

// What happened in a run, as far as the exit code cares.
struct RunOutcome {
    bool badSwitches = false;
    bool alreadyRunning = false;
    bool cancelled = false;
    bool failed = false;         // a setup not started or not installed, a missing disc, too little space
    bool setupBusy = false;      // a setup found another installation in progress (1618): try again later
    bool restartNeeded = false;  // an installed entry or a setup's exit code asks for a restart
    bool restartStarted = false; // and the restart was asked of Windows, or a setup started it itself
    // Each line of the run and what became of it, in the order of the run.
    // Each line of the run and what became of it ("installed", "failed", ...), in the order of the run:
    // "NAME=outcome\n" by its AP.INI key.
    std::string lines;
    bool linesInstalled = true; // every line is installed, now or before, or not selected
};

// The first fault wins, in the order of the fields above; without one, a
// restart started, then a restart needed, then success.
int DecideExitCode(const RunOutcome& outcome);
// What an exit code means, in words for the run's log.
const char* ExitCodeMeaning(int exitCode);

// The launcher's version, as its version resource gives it.
constexpr const char* kLauncherVersion = "1.0.0.0";
