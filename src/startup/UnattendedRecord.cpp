// The result record of an unattended run.
#include "startup/UnattendedRecord.h"

#include "platform/Platform.h"
#include "platform/RunLog.h"
#include "startup/Switches.h"

#include <cstring>

using platform::Sys;

namespace {

constexpr uint32_t kRegMultiSz = 7;

void SetText(platform::Handle key, const char* name, const char* text) {
    Sys().RegWrite(key, name, platform::kRegSz, text, static_cast<uint32_t>(std::strlen(text) + 1));
}

void SetNumber(platform::Handle key, const char* name, uint32_t number) {
    Sys().RegWrite(key, name, platform::kRegDword, &number, sizeof number);
}

} // namespace

bool OutcomeLeavesInstalled(const char* outcome) {
    return std::strncmp(outcome, "installed", 9) == 0 || std::strcmp(outcome, "not selected") == 0;
}

bool WriteResultRecord(const std::string& model, const char* kind, const std::string& lines,
                       bool linesInstalled, int exitCode) {
    const std::string path = kResultRecordKey + model;
    platform::Handle key = nullptr;
    const long r = Sys().RegCreateNative(platform::RegRoot::LocalMachine, path.c_str(), &key);
    if (r != platform::kErrorSuccess) {
        runlog::Line("The result record cannot be written to HKEY_LOCAL_MACHINE\\%s (Windows error %ld)",
                     path.c_str(), r);
        return false;
    }
    SetText(key, "Model", model.c_str());
    SetText(key, "Kind", kind);
    SetText(key, "Version", kLauncherVersion);
    SetText(key, "Time", Sys().LocalTimeText().c_str());
    SetNumber(key, "ExitCode", static_cast<uint32_t>(exitCode));
    SetText(key, "Result", ExitCodeMeaning(exitCode));
    const bool success =
        exitCode == kExitSuccess || exitCode == kExitRestartNeeded || exitCode == kExitRestartStarted;
    SetNumber(key, "Installed", success && linesInstalled ? 1 : 0);
    // A list of texts: each line ends with a NUL, the list with one more.
    std::string list = lines;
    for (char& c : list)
        if (c == '\n')
            c = '\0';
    Sys().RegWrite(key, "Lines", kRegMultiSz, list.c_str(), static_cast<uint32_t>(list.size() + 1));
    Sys().RegClose(key);
    runlog::Line("Result recorded in HKEY_LOCAL_MACHINE\\%s (64-bit view)", path.c_str());
    return true;
}
