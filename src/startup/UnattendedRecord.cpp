// The result record of an unattended run.
#include "startup/UnattendedRecord.h"

#include "platform/Platform.h"
#include "platform/RunLog.h"
#include "startup/Switches.h"

#include <cstring>

using platform::Sys;

namespace {

void SetText(platform::Handle key, const char* name, const char* text) {
    Sys().RegWrite(key, name, platform::kRegSz, text, static_cast<uint32_t>(std::strlen(text) + 1));
}

void SetNumber(platform::Handle key, const char* name, uint32_t number) {
    Sys().RegWrite(key, name, platform::kRegDword, &number, sizeof number);
}

} // namespace

bool RecordSaysInstalled(const LineOutcomes& lines, int exitCode) {
    if (exitCode != kExitSuccess && exitCode != kExitRestartNeeded && exitCode != kExitRestartStarted)
        return false;
    for (const auto& [name, outcome] : lines)
        if (std::strncmp(outcome, "installed", 9) != 0 && std::strcmp(outcome, "not selected") != 0)
            return false;
    return true;
}

bool WriteResultRecord(const std::string& model, const char* kind, const LineOutcomes& lines, int exitCode) {
    const std::string path = kResultRecordKey + model;
    platform::Handle key = nullptr;
    platform::Handle lineKey = nullptr;
    long r = Sys().RegCreateNative(platform::RegRoot::LocalMachine, path.c_str(), &key);
    if (r == platform::kErrorSuccess)
        r = Sys().RegCreateNative(platform::RegRoot::LocalMachine, (path + "\\Lines").c_str(), &lineKey);
    if (r != platform::kErrorSuccess) {
        runlog::Line("The result record cannot be written to HKEY_LOCAL_MACHINE\\%s (Windows error %ld)",
                     path.c_str(), r);
        if (key != nullptr)
            Sys().RegClose(key);
        return false;
    }
    SetText(key, "Model", model.c_str());
    SetText(key, "Kind", kind);
    SetText(key, "Version", kLauncherVersion);
    SetText(key, "Time", Sys().LocalTimeText().c_str());
    SetNumber(key, "ExitCode", static_cast<uint32_t>(exitCode));
    SetText(key, "Result", ExitCodeMeaning(exitCode));
    SetNumber(key, "Installed", RecordSaysInstalled(lines, exitCode) ? 1 : 0);
    // Lines of an earlier run that this one does not have must not stay.
    Sys().RegDeleteValues(lineKey);
    for (const auto& [name, outcome] : lines)
        SetText(lineKey, name.c_str(), outcome);
    Sys().RegClose(lineKey);
    Sys().RegClose(key);
    runlog::Line("Result recorded in HKEY_LOCAL_MACHINE\\%s (the 64-bit registry view on 64-bit Windows)",
                 path.c_str());
    return true;
}
