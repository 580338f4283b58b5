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
// The texts are the file's own bytes: an ANSI file's are bytes of whatever
// code page it was written in, which the caller knows. A file that starts
// with a byte order mark is a Unicode one: after a UTF-8 mark its texts are
// UTF-8 as they stand, and UTF-16 text (either byte order) is converted to
// UTF-8 (an unpaired surrogate becomes U+FFFD).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ProfileFile {
public:
    explicit ProfileFile(const std::vector<uint8_t>& bytes);

    // The file began with a byte order mark: its texts are UTF-8.
    bool IsUnicode() const { return unicode_; }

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
    bool unicode_ = false;
};

} // namespace platform
