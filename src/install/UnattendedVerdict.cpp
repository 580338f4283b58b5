// The exit-code rules of an unattended run, and the [SILENT] settings they
// read.
#include "install/UnattendedVerdict.h"

#include "config/SetupState.h"
#include "platform/RunLog.h"
#include "startup/Switches.h"

namespace {

// Reads a list of decimal exit codes and tells whether `code` is one of
// them; false in `valid` when the list holds anything else.
bool ListHolds(const std::string& list, unsigned long code, bool& valid) {
    bool holds = false;
    unsigned long number = 0;
    bool digits = false;
    valid = true;
    for (size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ',';
        if (c >= '0' && c <= '9' && number <= 0xFFFFFFFFul / 10) {
            number = number * 10 + static_cast<unsigned long>(c - '0');
            digits = true;
        } else if (c == ',' || c == ' ' || c == '\t') {
            holds = holds || (digits && number == code);
            number = 0;
            digits = false;
        } else {
            valid = false;
        }
    }
    return holds && valid;
}

} // namespace

SetupVerdict JudgeSetup(std::optional<unsigned long> exitCode, bool installed,
                        const std::string& successCodes) {
    const unsigned long code = exitCode.value_or(0);
    bool valid = true;
    const bool success = code == 0 || ListHolds(successCodes, code, valid);
    if (!success && code == kExitRestartStarted)
        return SetupVerdict::RestartStarted;
    if (!success && code == kExitAlreadyRunning)
        return SetupVerdict::Busy;
    if (!installed || (!success && code != kExitRestartNeeded))
        return SetupVerdict::Failed;
    return success ? SetupVerdict::Installed : SetupVerdict::RestartNeeded;
}

bool SuccessCodesReadable(const std::string& successCodes) {
    bool valid = true;
    ListHolds(successCodes, 0, valid);
    return valid;
}

bool ReadSilentSettings(const std::string& name, unsigned long defaultTimeLimitMs, SilentSettings& settings) {
    settings.timeLimitMs = defaultTimeLimitMs;
    const std::string limit = theSetup.theApIni.Find("SILENT", name + " TIMEOUT");
    if (!limit.empty() && !ParseMinutes(limit, settings.timeLimitMs)) {
        runlog::Line("Failed: AP.INI [SILENT] %s TIMEOUT is not a time limit in minutes: %s", name.c_str(),
                     limit.c_str());
        return false;
    }
    settings.successCodes = theSetup.theApIni.Find("SILENT", name + " SUCCESS CODES");
    const bool valid = SuccessCodesReadable(settings.successCodes);
    if (!valid)
        runlog::Line("Failed: AP.INI [SILENT] %s SUCCESS CODES is not a list of exit codes: %s", name.c_str(),
                     settings.successCodes.c_str());
    return valid;
}
