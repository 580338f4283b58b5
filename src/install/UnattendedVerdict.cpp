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
    std::string key = name + " TIMEOUT";
    std::string value = theSetup.theApIni.Find("SILENT", key);
    const char* fault = "a time limit in minutes";
    if (value.empty() || ParseMinutes(value, settings.timeLimitMs)) {
        key.replace(name.size(), std::string::npos, " SUCCESS CODES");
        value = theSetup.theApIni.Find("SILENT", key);
        settings.successCodes = value;
        fault = SuccessCodesReadable(value) ? nullptr : "a list of exit codes";
    }
    if (fault != nullptr)
        runlog::Line("Failed: AP.INI [SILENT] %s is not %s: %s", key.c_str(), fault, value.c_str());
    return fault == nullptr;
}
