// The version block of a program (VS_VERSIONINFO): its fixed numbers and the
// strings of its string tables, read and written back. The translation list
// (VarFileInfo) and every field not named here stay as they were.
#pragma once

#include "Bytes.h"

#include <string>
#include <utility>
#include <vector>

namespace cdres {

struct VersionInfo {
    uint64_t fileVersion = 0; // major << 48 | minor << 32 | build << 16 | revision
    uint64_t productVersion = 0;
    Bytes fixed;             // VS_FIXEDFILEINFO as it was, the two versions put in on writing
    std::u16string tableKey; // the first string table's language and code page, e.g. 040904b0
    std::vector<std::pair<std::u16string, std::u16string>> strings;
    Bytes varFileInfo; // kept whole
};

bool ParseVersionInfo(const Bytes& data, VersionInfo& info);
Bytes WriteVersionInfo(const VersionInfo& info);

// "1.2.0.0"; and back, from one to four numbers of 0 to 65535 separated by
// dots (missing ones are 0).
std::string VersionText(uint64_t version);
bool ParseVersion(const std::string& text, uint64_t& version);

// Sets a string, adding it when the table lacks it.
void SetVersionString(VersionInfo& info, const std::u16string& key, const std::u16string& value);

} // namespace cdres
