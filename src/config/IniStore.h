// An INI file held in memory: sections of keys and values, names and keys in
// upper case, both ordered by byte value with a double-byte character of the
// active code page taken as one unit. Every setting and text the launcher
// uses is answered from one of these stores.
//
// A lookup of a missing section or key reads as the empty text and leaves an
// empty entry behind, which later counts and walks see; HasKey tests without
// creating the key.
#pragma once

#include <map>
#include <string>

// The order of names and keys: unsigned byte order, except that a lead byte
// and the byte after it compare as one 16-bit unit (lead byte high), so
// that a double-byte character sorts after every single-byte one. Single-byte
// text thus sorts as plain bytes; a lead byte at the very end is a unit of
// its own.
struct AnsiTextLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class CIniStore {
public:
    using Section = std::map<std::string, std::string, AnsiTextLess>;
    using SectionMap = std::map<std::string, Section, AnsiTextLess>;

    // The largest list of names, or of one section's lines, that is read.
    static constexpr unsigned kListBufferSize = 32767;

    // Adds the file's sections and keys to the store (a key already present
    // keeps its value). False, with the store unchanged, when the file is
    // missing or empty.
    bool Load(const char* path);
    void Clear();

    Section& operator[](const std::string& section);
    std::string& Get(const std::string& section, const std::string& key);
    // The same for names written in the code: the texts are made here, once,
    // rather than at every place that asks.
    std::string& Get(const char* section, const char* key);
    std::string& Get(const std::string& section, const char* key);
    int HasKey(const std::string& section, const std::string& key);
    int KeyCount(const std::string& section);

    // Lookups that leave the store as it is: the value (empty when the
    // section or key is missing), whether the key exists, and the section.
    std::string Find(const std::string& section, const std::string& key) const;
    bool Contains(const std::string& section, const std::string& key) const;
    const Section* FindSection(const std::string& section) const;

    const SectionMap& Sections() const { return m_sections; }

private:
    SectionMap m_sections;
};

// Replaces every backslash followed by a lower-case "n" with a line feed.
std::string ConvertLineEscapes(const std::string& value);
