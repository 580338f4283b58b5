// Files on a CD are found regardless of case, as Windows finds them: a CD
// made from an ISO 9660 image often has BACKGROUND.BMP where the INI files
// say BackGround.bmp. Every file the checker looks for goes through
// FindCaseBlind, and CheckerPlatform routes the launcher's own file reads
// (INI files, bitmaps, libraries) through it too.
#pragma once

#include "platform/host/HostPlatform.h"

#include <string>

// The path of an existing file or folder whose name matches `hostPath`
// component by component without regard to ASCII case (an exact match wins),
// or the empty text when there is none.
std::string FindCaseBlind(const std::string& hostPath);

// The host platform, with every file lookup case-blind.
class CheckerPlatform : public platform::HostPlatform {
public:
    // A Windows-form path ("\" separators) as the host path of the file
    // that is there, in its real case; the plain host path when nothing is.
    std::string RealPath(const std::string& windowsPath) const;

    uint32_t ProfileSectionNames(char* buffer, uint32_t size, const char* path) override;
    uint32_t ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) override;
    uint32_t ProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                           uint32_t size, const char* path) override;
    bool FindFile(const char* path, uint64_t* size) override;
    bool ReadWholeFile(const char* path, std::vector<uint8_t>& data) override;
    bool FileExists(const char* path) override;
};
