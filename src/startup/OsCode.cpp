// The Windows version code: which Windows the launcher runs on, as one
// number. Codes below kOsCodeFirst64Bit are 32-bit systems, from it on 64-bit ones,
// 0 is a system the table does not know (Windows 8 and later among them).
#include "config/InstallApp.h"
#include "startup/NotFound.h"

using platform::OsVersion;
using platform::Sys;

namespace {

constexpr uint32_t kPlatformWin9x = 1;
constexpr uint32_t kPlatformNt = 2;
constexpr uint8_t kWorkstation = 1;         // VER_NT_WORKSTATION
constexpr uint16_t kSuiteWhServer = 0x2000; // VER_SUITE_WH_SERVER

// NT rows are tested from top to bottom within their version; a row whose
// processor does not match falls through to the next one, the last to 0.
int NtCode(const OsVersion& v, int processor, int serverR2) {
    const bool x86 = processor == platform::kProcessorX86;
    const bool x64 = processor == platform::kProcessorAmd64;
    const bool workstation = v.productType == kWorkstation;

    if (v.major == 6 && v.minor == 1) {
        if (workstation && x86)
            return kOsCodeWindows7;
        if (workstation && x64)
            return kOsCodeWindows7x64;
        if (!workstation && x86)
            return 10011;
        if (!workstation && x64)
            return 20005;
        return 0;
    }
    if (v.major == 6 && v.minor == 0) {
        if (workstation && x86)
            return 10009;
        if (workstation)
            return 20001;
        if (x86)
            return 10010;
        if (x64)
            return 20004;
        return 0;
    }
    if (v.major == 5 && v.minor == 2) {
        if (serverR2 != 0 && x86)
            return 10007;
        if (serverR2 != 0 && x64)
            return 20003;
        if (v.suiteMask == kSuiteWhServer && x86)
            return 10006;
        if (v.suiteMask == kSuiteWhServer && x64)
            return 20002;
        if (workstation && x64)
            return 20000;
        if (x86)
            return 10006;
        if (x64)
            return 20002;
        return 0;
    }
    if (v.major == 5 && v.minor == 1)
        return 10005;
    if (v.major == 5 && v.minor == 0)
        return 10004;
    if (v.major <= 4)
        return 10000;
    return 0;
}

int Win9xCode(const OsVersion& v) {
    if (v.major != 4)
        return 0;
    switch (v.minor) {
    case 0:
        return 10001;
    case 10:
        return 10002;
    case 90:
        return 10003;
    default:
        return 0;
    }
}

} // namespace

int GetOsCode() {
    OsVersion version;
    // Systems before NT 4 SP6 know only the plain structure.
    if (!Sys().VersionInfo(true, version) && !Sys().VersionInfo(false, version))
        return 0;
    const int processor = Sys().ProcessorArchitecture();
    if (version.platformId == kPlatformNt)
        return NtCode(version, processor, Sys().ServerR2Metric());
    if (version.platformId == kPlatformWin9x)
        return Win9xCode(version);
    return 0;
}
