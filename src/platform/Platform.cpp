// The platform in use.
#include "platform/Platform.h"

namespace platform {
namespace {
Platform* g_platform = nullptr;
}

// Each build links one definition of this: the program's own platform.
Platform& DefaultPlatform();

Platform& Sys() {
    if (g_platform == nullptr)
        g_platform = &DefaultPlatform();
    return *g_platform;
}

void SetPlatform(Platform* platform) {
    g_platform = platform;
}

} // namespace platform
