// The shared state record.
#include "config/SetupState.h"

#include <cstring>

CSetupState theSetup;

bool AssignPath(char (&buffer)[kMaxPath], const std::string& path) {
    // The terminating NUL needs a byte, so 259 characters fit; an embedded NUL would cut the path
    // short.
    if (path.size() >= kMaxPath || path.find('\0') != std::string::npos) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}
