// Loading and lookup of the INI store.
#include "config/IniStore.h"

#include "platform/Platform.h"

#include <cstring>
#include <vector>

using platform::Sys;

namespace {

// The unit at `i`: a byte, or a lead byte with the byte after it.
unsigned UnitAt(const std::string& text, size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // No code page uses a byte below 0x80 as a lead byte.
    if (byte < 0x80 || i + 1 >= text.size() || !Sys().IsLeadByte(byte))
        return byte;
    return (unsigned{byte} << 8) | static_cast<unsigned char>(text[i + 1]);
}

} // namespace

bool AnsiTextLess::operator()(const std::string& a, const std::string& b) const {
    // Up to the first difference both texts hold the same units, so a unit
    // starts at the same position in both.
    size_t i = 0;
    while (i < a.size() && i < b.size()) {
        const unsigned unitA = UnitAt(a, i);
        const unsigned unitB = UnitAt(b, i);
        if (unitA != unitB)
            return unitA < unitB;
        i += unitA > 0xFF ? 2 : 1;
    }
    return a.size() < b.size();
}

std::string ConvertLineEscapes(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

bool CIniStore::Load(const char* path) {
    uint64_t size = 0;
    if (!Sys().FindFile(path, &size) || static_cast<uint32_t>(size) == 0)
        return false;

    // Both lists end at an empty text. Two NULs past the part handed to the
    // platform keep the walk inside the buffers whatever the platform wrote.
    std::vector<char> names(kListBufferSize + 2, '\0');
    Sys().ProfileSectionNames(names.data(), kListBufferSize, path);
    std::vector<char> lines(kListBufferSize + 2, '\0');

    for (const char* name = names.data(); *name != '\0'; name += std::strlen(name) + 1) {
        std::fill(lines.begin(), lines.end(), '\0');
        Sys().ProfileSection(name, lines.data(), kListBufferSize, path);

        std::string sectionName = name;
        Sys().UpperCase(sectionName);
        for (const char* line = lines.data(); *line != '\0'; line += std::strlen(line) + 1) {
            const char* equals = std::strchr(line, '=');
            std::string key = equals != nullptr ? std::string(line, equals) : std::string();
            std::string value = equals != nullptr ? std::string(equals + 1) : std::string(line);
            Sys().UpperCase(key);
            // emplace keeps the first value of a repeated key.
            m_sections[sectionName].emplace(std::move(key), ConvertLineEscapes(value));
        }
    }
    return true;
}

void CIniStore::Clear() {
    m_sections.clear();
}

CIniStore::Section& CIniStore::operator[](const std::string& section) {
    return m_sections[section];
}

std::string& CIniStore::Get(const std::string& section, const std::string& key) {
    return m_sections[section][key];
}

std::string& CIniStore::Get(const char* section, const char* key) {
    return Get(std::string(section), std::string(key));
}

std::string& CIniStore::Get(const std::string& section, const char* key) {
    return Get(section, std::string(key));
}

int CIniStore::HasKey(const std::string& section, const std::string& key) {
    return static_cast<int>(m_sections[section].count(key));
}

int CIniStore::KeyCount(const std::string& section) {
    return static_cast<int>(m_sections[section].size());
}

const CIniStore::Section* CIniStore::FindSection(const std::string& section) const {
    const auto found = m_sections.find(section);
    return found == m_sections.end() ? nullptr : &found->second;
}

std::string CIniStore::Find(const std::string& section, const std::string& key) const {
    const Section* keys = FindSection(section);
    if (keys == nullptr)
        return std::string();
    const auto found = keys->find(key);
    return found == keys->end() ? std::string() : found->second;
}

bool CIniStore::Contains(const std::string& section, const std::string& key) const {
    const Section* keys = FindSection(section);
    return keys != nullptr && keys->count(key) != 0;
}
