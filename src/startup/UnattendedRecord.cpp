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

// Calls `each` with the name and the outcome of each line of `lines`.
template <typename Each> void ForEachLine(const std::string& lines, Each each) {
    std::string text = lines;
    for (char& c : text)
        if (c == '=' || c == '\n')
            c = '\0';
    const char* const end = text.c_str() + text.size();
    for (const char* name = text.c_str(); name < end;) {
        const char* outcome = name + std::strlen(name) + 1;
        each(name, outcome);
        name = outcome + std::strlen(outcome) + 1;
    }
}

} // namespace

bool RecordSaysInstalled(const std::string& lines, int exitCode) {
    bool installed =
        exitCode == kExitSuccess || exitCode == kExitRestartNeeded || exitCode == kExitRestartStarted;
    ForEachLine(lines, [&](const char*, const char* outcome) {
        if (std::strncmp(outcome, "installed", 9) != 0 && std::strcmp(outcome, "not selected") != 0)
            installed = false;
    });
    return installed;
}

bool WriteResultRecord(const std::string& model, const char* kind, const std::string& lines, int exitCode) {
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
    ForEachLine(lines, [&](const char* name, const char* outcome) { SetText(lineKey, name, outcome); });
    Sys().RegClose(lineKey);
    Sys().RegClose(key);
    runlog::Line("Result recorded in HKEY_LOCAL_MACHINE\\%s (64-bit view)", path.c_str());
    return true;
}
