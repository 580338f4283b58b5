// What an unattended run makes of one setup once it has ended: its exit code
// where the launcher has one, the registry probe afterwards, and the
// settings that AP.INI [SILENT] gives its entry beside the silent
// parameters: a time limit ("NAME TIMEOUT", minutes) and the exit codes
// that also mean success ("NAME SUCCESS CODES", for setups that end with 1
// when they worked).
#pragma once

#include <optional>
#include <string>

enum class SetupVerdict {
    Installed,      // the probe finds it, and the exit code (if any) means success
    RestartNeeded,  // as Installed, and the setup ended with 3010
    RestartStarted, // the setup ended with 1641: it has started a restart itself; the run stops
    Busy,           // the setup ended with 1618: another installation is in progress; the run stops
    Failed,         // any other exit code, or the probe does not find it
};

// `successCodes`: decimal numbers separated by commas or blanks ("1, 3010").
SetupVerdict JudgeSetup(std::optional<unsigned long> exitCode, bool installed,
                        const std::string& successCodes);
// Whether a list of success codes holds nothing but those numbers.
bool SuccessCodesReadable(const std::string& successCodes);

// The [SILENT] settings of the entry named `name` (an [APPLICATION] key or
// DEVICE). False, with the fault logged, when one cannot be read: the run
// then fails before that setup starts.
struct SilentSettings {
    unsigned long timeLimitMs = 0;
    std::string successCodes;
};

bool ReadSilentSettings(const std::string& name, unsigned long defaultTimeLimitMs, SilentSettings& settings);
