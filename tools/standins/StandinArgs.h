// Command-line parsing shared by the stand-ins: arguments of the form
// /name=value or /name, as the C runtime splits them (double quotes keep
// blanks inside one argument).
#pragma once

#include <cstdlib>
#include <string>

namespace standin {

// The value of /name=value, or of /name (empty); false when absent.
inline bool FindOption(int argc, char** argv, const char* name, std::string* value) {
    const std::string prefix = std::string("/") + name;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == prefix) {
            if (value != nullptr)
                value->clear();
            return true;
        }
        if (arg.compare(0, prefix.size() + 1, prefix + "=") == 0) {
            if (value != nullptr)
                *value = arg.substr(prefix.size() + 1);
            return true;
        }
    }
    return false;
}

// A number written in decimal or, with 0x, in hexadecimal; the fallback for
// anything else.
inline unsigned long ParseNumber(const std::string& text, unsigned long fallback) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t')
        ++start;
    char* end = nullptr;
    const unsigned long value = std::strtoul(start, &end, 0);
    if (end == start)
        return fallback;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    return *end == '\0' ? value : fallback;
}

} // namespace standin
