// Parsing and answering in the manner of the Windows profile functions.
#include "platform/ProfileFile.h"

#include "platform/CodePageText.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Names are compared as the system's wide-character compare does: only the
// ASCII letters are folded.
bool EqualNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
        const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
        if (x != y)
            return false;
        if (x == '\0')
            return true;
    }
}

bool IsProfileBlank(unsigned char c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20;
}

// Texts are kept up to their first NUL, as the string copies of the profile
// functions stop there.
std::string UpToNul(const char* begin, const char* end) {
    const char* nul = std::find(begin, end, '\0');
    return std::string(begin, nul);
}

void Trim(const char*& begin, const char*& end) {
    while (begin < end && IsProfileBlank(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end > begin && IsProfileBlank(static_cast<unsigned char>(end[-1])))
        --end;
}

std::string Trimmed(const char* text) {
    const char* begin = text;
    const char* end = text + std::strlen(text);
    Trim(begin, end);
    return std::string(begin, end);
}

// Copies a list of texts (each followed by a NUL, the list by one more NUL)
// into `buffer` as the ANSI profile functions hand it over: when the list does
// not fit, the first size bytes arrive and the last two become NUL.
uint32_t DeliverList(const std::string& list, char* buffer, uint32_t size) {
    if (size == 0)
        return 0;
    if (list.size() < size) {
        std::memcpy(buffer, list.data(), list.size());
        return static_cast<uint32_t>(list.size() - 1);
    }
    std::memcpy(buffer, list.data(), size);
    if (size >= 2)
        buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size >= 2 ? size - 2 : 0;
}

// UTF-16 text (`count` bytes after the byte order mark) in UTF-8.
std::string Utf16ToUtf8(const uint8_t* bytes, size_t count, bool bigEndian) {
    const auto unit = [&](size_t i) -> uint32_t {
        return bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8);
    };
    std::string text;
    text.reserve(count / 2);
    for (size_t i = 0; i + 1 < count; i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < count && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(text, c);
    }
    return text;
}

} // namespace

ProfileFile::ProfileFile(const std::vector<uint8_t>& bytes) {
    // A file saved as UTF-16 ("Unicode" in Notepad) or as UTF-8 with a byte
    // order mark says so at its start.
    std::string converted;
    const bool littleEndian = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const bool bigEndian = bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    const bool wide = littleEndian || bigEndian;
    const bool utf8 = !wide && bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
    unicode_ = wide || utf8;
    if (wide)
        converted = Utf16ToUtf8(bytes.data() + 2, bytes.size() - 2, bigEndian);
    const char* p = wide ? converted.data() : reinterpret_cast<const char*>(bytes.data());
    const char* end = p + (wide ? converted.size() : bytes.size());
    if (utf8)
        p += 3;

    sections_.push_back(ParsedSection{}); // the lines before the first header
    bool previousNameEmpty = false;
    bool havePrevious = false;
    while (p < end) {
        const char* lineStart = p;
        while (p < end && *p != '\n' && *p != '\r')
            ++p;
        const char* lineEnd = p;
        while (p < end && (*p == '\n' || *p == '\r'))
            ++p;
        Trim(lineStart, lineEnd);
        if (lineStart >= lineEnd)
            continue;

        if (*lineStart == '[') {
            const char* close = lineEnd;
            while (close > lineStart && close[-1] != ']')
                --close;
            if (close > lineStart) {
                const char* nameStart = lineStart + 1;
                const char* nameEnd = std::max(nameStart, close - 1);
                Trim(nameStart, nameEnd);
                sections_.push_back(ParsedSection{UpToNul(nameStart, nameEnd), {}});
                havePrevious = false;
                continue;
            }
        }

        ParsedEntry entry;
        const char* equals = std::find(lineStart, lineEnd, '=');
        const char* nameEnd = equals;
        if (equals < lineEnd) {
            while (nameEnd > lineStart && IsProfileBlank(static_cast<unsigned char>(nameEnd[-1])))
                --nameEnd;
            const char* valueStart = equals + 1;
            while (valueStart < lineEnd && IsProfileBlank(static_cast<unsigned char>(*valueStart)))
                ++valueStart;
            entry.value = UpToNul(valueStart, lineEnd);
            entry.hasValue = true;
        }
        const bool nameEmpty = nameEnd == lineStart;
        if (nameEmpty && havePrevious && previousNameEmpty)
            continue;
        entry.name = UpToNul(lineStart, nameEnd);
        previousNameEmpty = entry.name.empty();
        havePrevious = true;
        sections_.back().entries.push_back(std::move(entry));
    }
}

const ProfileFile::ParsedSection* ProfileFile::FindSection(const char* name) const {
    for (const ParsedSection& section : sections_) {
        if (EqualNoCase(section.name.c_str(), name))
            return &section;
    }
    return nullptr;
}

uint32_t ProfileFile::SectionNames(char* buffer, uint32_t size) const {
    if (size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    // The list is built as the wide-character function builds it; the ANSI
    // function then hands over the list and one NUL after it, no more. A
    // name that only just fits is cut by one character all the same.
    std::string list;
    uint32_t room = size - 1;
    uint32_t count = 0;
    for (const ParsedSection& section : sections_) {
        if (section.name.empty())
            continue;
        const auto needed = static_cast<uint32_t>(section.name.size() + 1);
        if (needed >= room) {
            list.append(section.name, 0, room - 1);
            list += '\0';
            count = size - 2;
            break;
        }
        list.append(section.name.c_str(), needed);
        room -= needed;
        count = static_cast<uint32_t>(list.size());
    }
    list += '\0';
    std::memcpy(buffer, list.data(), count + 1);
    return count;
}

uint32_t ProfileFile::Section(const char* name, char* buffer, uint32_t size) const {
    const ParsedSection* section = FindSection(name);
    if (section == nullptr) {
        if (size >= 1)
            buffer[0] = '\0';
        if (size >= 2)
            buffer[1] = '\0';
        return 0;
    }
    std::string list;
    for (const ParsedEntry& entry : section->entries) {
        if (!entry.name.empty() && entry.name[0] == ';')
            continue;
        list += entry.name;
        if (entry.hasValue) {
            list += '=';
            list += entry.value;
        }
        list += '\0';
    }
    list += '\0';
    if (list.size() == 1) {
        // A section without lines answers like a missing one.
        if (size >= 1)
            buffer[0] = '\0';
        if (size >= 2)
            buffer[1] = '\0';
        return 0;
    }
    return DeliverList(list, buffer, size);
}

namespace {

// A value or default handed over as the profile functions copy it: matching
// quotes around it are removed, but only the closing one is dropped after
// the cut, and only when the buffer held the text up to it, so that a
// buffer one byte short of the unquoted text loses its last character too.
std::string CopyEntry(const std::string& value, uint32_t size, bool stripQuotes) {
    const bool quoted =
        stripQuotes && value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
    const std::string text = quoted ? value.substr(1) : value;
    std::string copied = text.substr(0, size - 1);
    if (quoted && size >= text.size() && !copied.empty())
        copied.pop_back();
    return copied;
}

// Blanks at the end of a default are dropped, but never its first character.
std::string TrimmedDefault(const char* fallback) {
    std::string text = fallback != nullptr ? fallback : "";
    while (text.size() > 1 && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

uint32_t ProfileFile::String(const char* section, const char* key, const char* fallback, char* buffer,
                             uint32_t size) const {
    if (size == 0)
        return 0;
    const char* value = nullptr;
    // Sections and keys are found with blanks around them trimmed; an empty
    // key finds a line without a name.
    const ParsedSection* found =
        section != nullptr && key != nullptr ? FindSection(Trimmed(section).c_str()) : nullptr;
    if (found != nullptr) {
        const std::string trimmedKey = Trimmed(key);
        for (const ParsedEntry& entry : found->entries) {
            if (EqualNoCase(entry.name.c_str(), trimmedKey.c_str())) {
                if (entry.hasValue)
                    value = entry.value.c_str();
                break;
            }
        }
    }
    const std::string text =
        CopyEntry(value != nullptr ? std::string(value) : TrimmedDefault(fallback), size, true);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<uint32_t>(text.size());
}

} // namespace platform
