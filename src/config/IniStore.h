// An INI file held in memory: sections of keys and values, names and keys in
// upper case, both ordered by byte value with a double-byte character of the
// active code page taken as one unit. Every setting and text the launcher
// uses is answered from one of these stores.
//
// Values are converted at load from the code page they were written in into
// UTF-8, the launcher's own text, before the line escapes are replaced: so a
// double-byte character whose second byte is a backslash stays whole, and
// the first comma, the "$n," styles and the "%1" placeholders are found in
// the same places as in the file's own bytes. Section names and keys stay the
// file's bytes, upper-cased and ordered as the system's profile functions
// read them; KeyOf turns a text of the launcher into the key it names.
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

// The code pages of a file's values.
struct TextCodePage {
    // The code page of the values; 0 is the system's ANSI code page.
    unsigned codePage = 0;
    // A value whose key is a language code ("1049") is a text of that
    // language, in that language's code page.
    bool languageKeys = true;
    // The file's own [SYSTEM] CODEPAGE, where it names one, comes first.
    bool ownKey = false;

    // Model.ini and AP.INI: settings in the system's code page, the texts
    // under language codes in their language's.
    static TextCodePage Settings() { return TextCodePage{}; }
    // A Language.ini: every value a text of its language.
    static TextCodePage Texts(unsigned languageCodePage) {
        return TextCodePage{languageCodePage, false, true};
    }
};

class CIniStore {
public:
    using Section = std::map<std::string, std::string, AnsiTextLess>;
    using SectionMap = std::map<std::string, Section, AnsiTextLess>;

    // The largest list of names, or of one section's lines, that is read.
    static constexpr unsigned kListBufferSize = 32767;

    // Adds the file's sections and keys to the store (a key already present
    // keeps its value), its values converted to UTF-8 as `codePages` says
    // (a Unicode file's are UTF-8 already). False, with the store unchanged,
    // when the file is missing or empty.
    bool Load(const char* path, const TextCodePage& codePages = TextCodePage::Settings());
    void Clear();

    // The key that a name in a text (UTF-8) stands for in this store: the
    // name in the code page of the file's keys, upper-cased as keys are.
    std::string KeyOf(const std::string& text) const;
    // The same without the upper-casing, for a lookup of the name as given.
    std::string KeyBytesOf(const std::string& text) const;
    // A key of this store as a text, for messages and the log.
    std::string TextOfKey(const std::string& key) const;
    // The code page of the texts of the file loaded last (65001 for a
    // Unicode file).
    unsigned CodePage() const { return m_nCodePage; }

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
    unsigned m_nCodePage = 0; // 0 until a file is loaded: the system's
};

// Replaces every backslash followed by a lower-case "n" with a line feed.
std::string ConvertLineEscapes(const std::string& value);
