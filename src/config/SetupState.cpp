// The shared state record.
#include "config/SetupState.h"

#include "platform/RunLog.h"

#include <cstring>

CSetupState theSetup;

bool AssignPath(char (&buffer)[kMaxPath], const std::string& path) {
    if (path.size() >= kMaxPath || path.find('\0') != std::string::npos) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

void ReportFolderTooLong(const std::string& folder) {
    runlog::Line("Path too long for Windows (259 characters at most): %s", folder.c_str());
    const std::string text = "Folder path too long:\n" + platform::PathInLines(folder);
    platform::Sys().ShowMessage(nullptr, text.c_str(), "Error", platform::kMbIconError);
    platform::NoteConfigurationError();
}
