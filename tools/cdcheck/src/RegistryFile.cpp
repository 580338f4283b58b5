// Reading the dry run's registry file.
#include "RegistryFile.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace {

using platform::RegRoot;

// Carriage returns count as blanks here because the file is read in binary mode, so each line of a
// CRLF file still ends in one. A text of blanks alone becomes empty, which LoadRegistryText skips
// as a blank line.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool RootOf(const std::string& name, RegRoot& root) {
    for (const char* alias : {"HKEY_CURRENT_USER", "HKCU"}) {
        if (strcasecmp(name.c_str(), alias) == 0) {
            root = RegRoot::CurrentUser;
            return true;
        }
    }
    for (const char* alias : {"HKEY_LOCAL_MACHINE", "HKLM"}) {
        if (strcasecmp(name.c_str(), alias) == 0) {
            root = RegRoot::LocalMachine;
            return true;
        }
    }
    return false;
}

// A whole number that fits a DWORD, decimal or with "0x".
bool ReadDword(const std::string& text, uint32_t& value) {
    // strtoull would accept a sign and negate the number, so signed texts are refused first; "-1"
    // ends up as a string value.
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but never clears it, so a leftover value would make a good
    // number fail.
    errno = 0;
    const unsigned long long number = std::strtoull(text.c_str(), &end, 0);
    // The whole text must be used up and fit 32 bits: "12ab" stops at "a" and 4294967296 is one
    // too large, so ReadValues stores both as strings.
    if (errno != 0 || end == nullptr || *end != '\0' || number > 0xFFFFFFFFull)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

// The values part of a line: NAME=VALUE items separated by blanks.
bool ReadValues(const std::string& text, RegRoot root, const std::string& key, platform::HostPlatform& host,
                std::string& error) {
    size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos)
            return true;
        const size_t equals = text.find('=', at);
        const size_t blank = text.find_first_of(" \t", at);
        // A blank before the next "=" means that the word at hand has no "=" of its own: in "A=1 B
        // C=2" the reading fails at B, after A has been entered.
        if (equals == std::string::npos || (blank != std::string::npos && blank < equals)) {
            error = "a value is not NAME=VALUE";
            return false;
        }
        const std::string name = text.substr(at, equals - at);
        if (name.empty()) {
            error = "a value has no name";
            return false;
        }
        at = equals + 1;
        if (at < text.size() && text[at] == '"') {
            const size_t close = text.find('"', at + 1);
            if (close == std::string::npos) {
                error = "the text of " + name + " has no closing quote";
                return false;
            }
            // Quoted text skips ReadDword, so "1" in quotes stays a string; it may hold blanks and
            // "=", but no quote, since the next one ends it.
            host.SetRegistryString(root, key, name, text.substr(at + 1, close - at - 1));
            at = close + 1;
            continue;
        }
        const size_t end = text.find_first_of(" \t", at);
        // NAME= with nothing after it gives an empty value, which ReadDword refuses, so an empty
        // string is stored.
        const std::string value = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        uint32_t number = 0;
        if (ReadDword(value, number))
            host.SetRegistryDword(root, key, name, number);
        else
            host.SetRegistryString(root, key, name, value);
        if (end == std::string::npos)
            return true;
        at = end;
    }
}

bool ReadLine(const std::string& line, platform::HostPlatform& host, std::string& error) {
    const size_t slash = line.find('\\');
    RegRoot root = RegRoot::CurrentUser;
    if (slash == std::string::npos || !RootOf(line.substr(0, slash), root)) {
        error = "a key begins with HKEY_CURRENT_USER\\, HKCU\\, HKEY_LOCAL_MACHINE\\ or HKLM\\";
        return false;
    }
    std::string rest = line.substr(slash + 1);
    std::string values;
    const size_t equals = rest.find('=');
    if (equals != std::string::npos) {
        // Searches backwards from the first "=", so blanks inside the key's path survive:
        // "Software\My App A=1" splits into the key "Software\My App" and the values "A=1".
        const size_t blank = rest.find_last_of(" \t", equals);
        if (blank == std::string::npos) {
            error = "a key's name holds \"=\", or its values are not set apart by a blank";
            return false;
        }
        values = rest.substr(blank + 1);
        rest = rest.substr(0, blank);
    }
    const std::string key = Trimmed(rest);
    // Also true for an empty key, as find_first_not_of finds nothing in it.
    if (key.find_first_not_of('\\') == std::string::npos) {
        error = "a root alone is no key";
        return false;
    }
    // The key is entered before its values are read, so a line without values still creates it,
    // and a fault in the values leaves it in place.
    host.SetRegistryKey(root, key);
    return ReadValues(values, root, key, host, error);
}

} // namespace

bool LoadRegistryText(const std::string& text, platform::HostPlatform& host, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in an editor.
        ++number;
        line = Trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        std::string why;
        if (!ReadLine(line, host, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

bool LoadRegistryFile(const std::string& path, platform::HostPlatform& host, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!LoadRegistryText(text.str(), host, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
