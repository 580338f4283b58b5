// The line scan of an INI file.
#include "IniLines.h"

#include <strings.h>

namespace {

// The blanks the profile functions trim around names.
bool IsBlank(char c) {
    // The range from '\t' to '\r' takes in tab, LF, VT, FF and CR. With '\x1a', the old DOS
    // end-of-file mark, a last line holding just that byte trims to nothing and is skipped.
    return c == ' ' || c == '\t' || c == '\x1a' || (c >= '\t' && c <= '\r');
}

// Blanks inside the text stay: " My Key " becomes "My Key". Text of blanks alone gives an empty
// string, because `last` stops at `first`.
std::string Trim(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

IniLines::IniLines(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    // Left in place, the UTF-8 byte order mark would stand before the first "[" and hide that
    // section header.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    Section* current = nullptr;
    bool currentIsRepeat = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        // A line ends at LF, at CR, or at CR LF.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        ++lineNumber;
        const std::string line = Trim(text.substr(start, end - start));
        // With "a\r\nb" `end` is 1 and `start` goes to 2, then to 3 past the LF; otherwise the LF
        // would count as an empty line and shift the later numbers.
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
        if (line.empty() || line[0] == ';')
            continue;
        // The last "]" closes the name, so "[a]b]" names "a]b". A line with "[" but no "]" falls
        // through and may still be a key.
        const size_t close = line.rfind(']');
        if (line[0] == '[' && close != std::string::npos) {
            const std::string name = Trim(line.substr(1, close - 1));
            // Looked up before the new section is added, or the header would find itself and count
            // as a repeat.
            const Section* first = FindSection(name);
            currentIsRepeat = first != nullptr;
            if (currentIsRepeat)
                repeats_.push_back({lineNumber, first->line, name, std::string()});
            sections_.push_back({name, lineNumber, {}});
            // Taken anew after each push_back, since growth of the vector may move the sections.
            current = &sections_.back();
            continue;
        }
        // Lines without "=" are no settings the screens ask for.
        const size_t equals = line.find('=');
        if (current == nullptr || currentIsRepeat || equals == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, equals));
        bool repeated = false;
        for (const Key& known : current->keys) {
            if (SameName(known.name, key)) {
                repeats_.push_back({lineNumber, known.line, current->name, key});
                repeated = true;
                break;
            }
        }
        if (!repeated)
            current->keys.push_back({key, lineNumber});
    }
}

const IniLines::Section* IniLines::FindSection(const std::string& name) const {
    for (const Section& section : sections_)
        if (SameName(section.name, name))
            return &section;
    return nullptr;
}

int IniLines::SectionLine(const std::string& section) const {
    const Section* found = FindSection(section);
    return found ? found->line : 0;
}

int IniLines::KeyLine(const std::string& section, const std::string& key) const {
    const Section* found = FindSection(section);
    if (found == nullptr)
        return 0;
    for (const Key& entry : found->keys)
        if (SameName(entry.name, key))
            return entry.line;
    return 0;
}

int IniLines::BestLine(const std::string& section, const std::string& key) const {
    // Lines count from 1, so 0 is free to mean "not there".
    const int line = KeyLine(section, key);
    return line != 0 ? line : SectionLine(section);
}
