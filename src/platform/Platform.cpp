// The platform in use.
#include "platform/Platform.h"

#include "platform/CodePageText.h"
#include "platform/RunLog.h"

namespace platform {
namespace {
// Keeps the process-wide platform and the switch for unattended messages. Sys() returns the
// platform that was set, or takes DefaultPlatform() when there is none; the message functions
// choose an answer and write it to the run's log.
Platform* g_platform = nullptr;
}

// Each build links one definition of this: the program's own platform.
Platform& DefaultPlatform();

Platform& Sys() {
    if (g_platform == nullptr)
        g_platform = &DefaultPlatform();
    return *g_platform;
}

// Only the pointer is kept, so the object must outlive its use. Null makes the next Sys() call
// pick the default again.
void SetPlatform(Platform* platform) {
    g_platform = platform;
}

bool IsFullPath(const std::string& path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // "C:\x" passes; "C:x" does not, as it depends on the drive's current folder.
    const bool drive = path.size() >= 3 &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':' && separator(path[2]);
    const bool unc = path.size() >= 3 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
    return drive || unc;
}

} // namespace platform

namespace platform {
namespace {
bool g_unattended = false;
int g_configurationErrors = 0;
// The longest path the wide file calls take, in UTF-16 units with the
// terminating NUL ("\\?\" and the path).
constexpr size_t kLongestPathWithNul = 32767;
} // namespace

void NoteConfigurationError() {
    ++g_configurationErrors;
}

int ConfigurationErrors() {
    return g_configurationErrors;
}

bool PathFits(const std::string& path, size_t more) {
    return Utf16Length(path) + more < kLongestPathWithNul;
}

std::string PathInLines(const std::string& path) {
    std::string text;
    size_t line = 0;
    for (char c : path) {
        text += c;
        if ((c == '\\' && line >= 40) || ++line >= 64) {
            text += '\n';
            line = 0;
        }
    }
    return text;
}

void SetMessagesUnattended(bool unattended) {
    g_unattended = unattended;
}

bool MessagesUnattended() {
    return g_unattended;
}

int UnattendedAnswer(const char* text, const char* caption, unsigned flags) {
    // Flags 0x24 (yes/no with the question icon) give Yes, 0x31 (OK/Cancel with an icon) gives OK.
    const int answer = (flags & kMbYesNo) == kMbYesNo ? kIdYes : kIdOk;
    LogMessageBox(text, caption, answer, "not shown, answered");
    return answer;
}

void LogMessageBox(const char* text, const char* caption, int answer, const char* how) {
    runlog::Line("Message box \"%s\": \"%s\", %s %s", caption != nullptr ? caption : "",
                 text != nullptr ? text : "", how,
                 answer == kIdYes      ? "Yes"
                 : answer == kIdNo     ? "No"
                 : answer == kIdCancel ? "Cancel"
                                       : "OK");
}

} // namespace platform
