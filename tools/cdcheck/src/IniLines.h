// Where a section or a key stands in an INI file, for reports that editors
// can jump to. The INI store keeps no line numbers, so the file is scanned
// once more, matching names without regard to case as the profile functions
// do. The scan also finds what the launcher silently ignores: a repeated
// section (only the first of a name is read) and a repeated key (only its
// first value counts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IniLines {
public:
    IniLines() = default;
    explicit IniLines(const std::vector<uint8_t>& bytes);

    // 1-based line numbers; 0 when the section or key is not there. A key is
    // looked for in the first section of that name.
    int SectionLine(const std::string& section) const;
    int KeyLine(const std::string& section, const std::string& key) const;
    // The key's line, else its section's line, else 0.
    int BestLine(const std::string& section, const std::string& key) const;

    struct Repeat {
        int line = 0;      // the repeated header or key
        int firstLine = 0; // the one that counts
        std::string section;
        std::string key; // empty for a repeated section
    };
    const std::vector<Repeat>& Repeats() const { return repeats_; }

    struct Key {
        std::string name;
        int line = 0;
    };
    struct Section {
        std::string name;
        int line = 0;
        std::vector<Key> keys;
    };
    // Every section as the file has it, with the keys the launcher reads of
    // it: none of a repeated one.
    const std::vector<Section>& Sections() const { return sections_; }

private:
    const Section* FindSection(const std::string& name) const;

    std::vector<Section> sections_;
    std::vector<Repeat> repeats_;
};
