// The code page of a language: the system's answer, or a table of our own.
#include "config/CodePages.h"

#include "platform/CodePageText.h"
#include "platform/Platform.h"

#include <cstdlib>

unsigned CodePageOfLanguage(unsigned languageId) {
    const unsigned primary = languageId & 0x3FF;
    const unsigned sub = languageId >> 10;
    switch (primary) {
    case 0x05: // Czech
    case 0x0E: // Hungarian
    case 0x15: // Polish
    case 0x18: // Romanian
    case 0x1B: // Slovak
    case 0x1C: // Albanian
    case 0x24: // Slovenian
        return 1250;
    case 0x1A: // Croatian, Bosnian and Serbian: Latin, or Cyrillic for these sub-languages
        return sub == 3 || sub == 7 || sub == 8 ? 1251 : 1250;
    case 0x02: // Bulgarian
    case 0x19: // Russian
    case 0x22: // Ukrainian
    case 0x23: // Belarusian
    case 0x2F: // Macedonian
    case 0x3F: // Kazakh
    case 0x40: // Kyrgyz
    case 0x44: // Tatar
    case 0x50: // Mongolian
        return 1251;
    case 0x08: // Greek
        return 1253;
    case 0x1F: // Turkish
        return 1254;
    case 0x0D: // Hebrew
        return 1255;
    case 0x01: // Arabic
    case 0x20: // Urdu
    case 0x29: // Persian
        return 1256;
    case 0x25: // Estonian
    case 0x26: // Latvian
    case 0x27: // Lithuanian
        return 1257;
    case 0x2A: // Vietnamese
        return 1258;
    case 0x1E: // Thai
        return 874;
    case 0x11: // Japanese
        return 932;
    case 0x12: // Korean
        return 949;
    case 0x04: // Chinese: simplified for the PRC, Singapore and zh-Hans, traditional otherwise
        return sub == 0 || sub == 2 || sub == 4 ? 936 : 950;
    default:
        return kWesternCodePage;
    }
}

unsigned CodePageOfLanguageCode(const std::string& code) {
    if (code.empty() || code.size() > 5)
        return kWesternCodePage;
    for (char c : code)
        if (c < '0' || c > '9')
            return kWesternCodePage;
    return CodePageOfLanguage(static_cast<unsigned>(std::strtoul(code.c_str(), nullptr, 10)));
}

bool IsLanguageCode(const std::string& key) {
    if (key.size() < 4 || key.size() > 5)
        return false;
    for (char c : key)
        if (c < '0' || c > '9')
            return false;
    return true;
}

unsigned LanguageCodePage(const std::string& code) {
    if (IsLanguageCode(code)) {
        const auto id = static_cast<unsigned>(std::strtoul(code.c_str(), nullptr, 10));
        if (id <= 0xFFFF) {
            const unsigned system = platform::Sys().LanguageAnsiCodePage(static_cast<uint16_t>(id));
            if (system != 0)
                return system;
        }
    }
    return CodePageOfLanguageCode(code);
}

unsigned NamedCodePage(const std::string& value) {
    size_t begin = value.find_first_not_of(" \t");
    size_t end = value.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return 0;
    const std::string digits = value.substr(begin, end - begin + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const auto codePage = static_cast<unsigned>(std::strtoul(digits.c_str(), nullptr, 10));
    return codePage != 0 && platform::IsKnownCodePage(codePage) ? codePage : 0;
}
