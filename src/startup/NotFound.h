// What the start-up sequence shows when no scanner model is found, and the
// Windows version code that decides whether the driver is pre-installed.
#pragma once

#include <string>

// Model.ini [SCANNER NOT FOUND] for a language: the caption of the message
// box before the first comma, its text after it.
struct NotFoundMessage {
    std::string caption;
    std::string text;

    static NotFoundMessage FromValue(const std::string& value);
};

// The Windows version code of the running system (0 for systems the table
// does not know).
int GetOsCode();

// Version codes: 32-bit systems below kOsCodeFirst64Bit, 64-bit ones from it
// on; the codes of Windows 7 are the highest the table gives.
constexpr int kOsCodeFirst64Bit = 20000;
constexpr int kOsCodeWindows7 = 10012;    // Windows 7, 32-bit
constexpr int kOsCodeWindows7x64 = 20006; // Windows 7, 64-bit

inline bool Is64Bit(int osCode) {
    return osCode >= kOsCodeFirst64Bit;
}

// Windows 7, or a code above it of the same width.
inline bool IsWindows7(int osCode) {
    return osCode >= (Is64Bit(osCode) ? kOsCodeWindows7x64 : kOsCodeWindows7);
}
