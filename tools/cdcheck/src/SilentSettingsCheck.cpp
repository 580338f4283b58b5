// AP.INI [SILENT] settings beside an entry's parameters: "NAME TIMEOUT"
// (minutes) and "NAME SUCCESS CODES" (exit codes that also mean success).
// Each names an install entry as the parameters do, and holds a value that
// an unattended run can read; one it cannot read fails the run before that
// setup starts.
#include "CdChecker.h"

#include "config/IniStore.h"
#include "install/UnattendedVerdict.h"
#include "startup/Switches.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool CdChecker::CheckSilentSetting(const std::string& apIni, const CIniStore& ap, const std::string& key,
                                   const std::string& value) {
    const bool timeout = EndsWith(key, " TIMEOUT");
    const bool codes = EndsWith(key, " SUCCESS CODES");
    if (!timeout && !codes)
        return false;
    const std::string name = key.substr(0, key.size() - (timeout ? 8 : 14));
    const bool known =
        name == "DEVICE" ? !ap.Find("DEVICE", "INSTALL").empty() : !ap.Find("APPLICATION", name).empty();
    if (!known)
        AddAt(Severity::Warning, "silent-unknown-entry", apIni, "SILENT", key,
              "[SILENT] " + key + " names no install entry ([APPLICATION] " + name +
                  " or [DEVICE] INSTALL): unattended runs never use it");
    unsigned long milliseconds = 0;
    if (timeout && !ParseMinutes(value, milliseconds))
        AddAt(Severity::Error, "silent-timeout", apIni, "SILENT", key,
              "[SILENT] " + key + " is no time limit in minutes (more than 0, at most " +
                  std::to_string(kLongestTimeLimitMinutes) + "): an unattended run fails before " + name +
                  " starts");
    if (codes && !SuccessCodesReadable(value))
        AddAt(Severity::Error, "silent-success-codes", apIni, "SILENT", key,
              "[SILENT] " + key +
                  " is no list of decimal exit codes separated by commas: an unattended run "
                  "fails before " +
                  name + " starts");
    return true;
}
