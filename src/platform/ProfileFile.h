// An initialization file parsed the way the Windows profile functions parse
// it, answering GetPrivateProfileSectionNamesA, GetPrivateProfileSectionA and
// GetPrivateProfileStringA with the same bytes, truncation included.
//
// The host platform reads the CD's INI files through it; on Windows the same
// class is checked against the real functions on shared fixture files.
//
// What the parser does, line by line (lines end at CR or LF):
// - blanks (tab to CR, ^Z, space) are trimmed at both ends; empty lines vanish;
// - "[name]" up to the last "]" starts a section, its name trimmed; a "["
//   without "]" is an ordinary line; lines before the first header belong to
//   an unnamed section that no name lookup reaches;
// - other lines split at the first "=": name and value trimmed around it; a
//   line without "=" is a name without value; a line with an empty name
//   right after another one with an empty name is dropped;
// - the section listing skips lines whose name starts with ";";
// - a single value (or the default, blanks at its end dropped) loses
//   matching quotes around it, with the profile functions' own way of
//   cutting a quoted text that does not fit.
// A missing file reads as an empty one.
// A UTF-8 byte order mark at the start is skipped; a file that starts with a
// UTF-16 byte order mark (either byte order) is read as UTF-16 text converted
// to the ANSI code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ProfileFile {
public:
    explicit ProfileFile(const std::vector<uint8_t>& bytes);

    uint32_t SectionNames(char* buffer, uint32_t size) const;
    uint32_t Section(const char* name, char* buffer, uint32_t size) const;
    uint32_t String(const char* section, const char* key, const char* fallback, char* buffer,
                    uint32_t size) const;

private:
    struct ParsedEntry {
        std::string name;
        std::string value;
        bool hasValue = false;
    };
    struct ParsedSection {
        std::string name;
        std::vector<ParsedEntry> entries;
    };

    const ParsedSection* FindSection(const char* name) const;

    std::vector<ParsedSection> sections_;
};

} // namespace platform
