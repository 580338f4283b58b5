// The themes: "blue" for the ScanPro 2400 and "teal" for the ScanPro 4800.
#include "Theme.h"

#include <stdexcept>

namespace cdgen {

namespace {

const std::vector<Theme>& themes() {
    static const std::vector<Theme> all = {
        {"blue", hexColour(0x0A2350), hexColour(0x1D4E9E), hexColour(0x45A6FF), hexColour(0xFFFFFF),
         hexColour(0xE2EBF7), hexColour(0xD6E2F2)},
        {"teal", hexColour(0x06332F), hexColour(0x0D7468), hexColour(0x34D6A8), hexColour(0xFFFFFF),
         hexColour(0xDFF1EC), hexColour(0xD3E9E3)},
    };
    return all;
}

} // namespace

const Theme& themeByName(std::string_view name) {
    for (const Theme& t : themes())
        if (t.name == name)
            return t;
    std::string known;
    for (const Theme& t : themes())
        known += (known.empty() ? "" : ", ") + t.name;
    throw std::invalid_argument("unknown theme '" + std::string(name) + "' (known: " + known + ")");
}

std::vector<std::string> themeNames() {
    std::vector<std::string> names;
    for (const Theme& t : themes())
        names.push_back(t.name);
    return names;
}

} // namespace cdgen
