// The shared state record.
#include "config/SetupState.h"

#include "platform/CodePageText.h"
#include "platform/RunLog.h"

#include <cstring>

CSetupState theSetup;

bool AssignPath(char (&buffer)[kPathBufferBytes], const std::string& path) {
    if (path.size() >= sizeof buffer || platform::Utf16Length(path) >= kMaxLongPath ||
        path.find('\0') != std::string::npos) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

bool FitsShortPath(const std::string& path) {
    return platform::Utf16Length(path) < static_cast<size_t>(kMaxPath);
}

void ReportFolderTooLong(const std::string& folder) {
    runlog::Line("Path too long for Windows (%s): %s", platform::kLongestPathText, folder.c_str());
    const std::string text = "Folder path too long:\n" + platform::PathInLines(folder);
    platform::Sys().ShowMessage(nullptr, text.c_str(), "Error", platform::kMbIconError);
    platform::NoteConfigurationError();
}
