// Code page conversion for the printed reports and plans.
#include "TextEncoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

// A character that no CD text means, in UTF-8: a C1 control code (C2 80 to C2 9F), which Windows gives
// for the unassigned bytes of code page 1252, or one of the private use area (U+E000 to U+F8FF), which it
// gives for the user-defined characters of the East Asian code pages. iconv rejects both kinds of bytes;
// taking them as invalid in both builds makes them print the same.
bool IsNoCharacter(const std::string& utf8) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if (utf8.size() == 2)
        return byte(0) == 0xC2 && byte(1) < 0xA0;
    if (utf8.size() == 3)
        return byte(0) == 0xEE || (byte(0) == 0xEF && byte(1) < 0xA4);
    return false;
}

#ifdef _WIN32

bool IsDoubleByteCodePage(unsigned codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// The character of the code page at text[at] in UTF-8, with its length in bytes; false when no valid
// character starts there.
bool DecodeCharacter(const std::string& text, size_t at, unsigned codePage, std::string& utf8, size_t& used) {
    used = IsDoubleByteCodePage(codePage) && at + 1 < text.size() &&
                   IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[at]))
               ? 2
               : 1;
    wchar_t wide[4] = {};
    const int units = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data() + at,
                                          static_cast<int>(used), wide, 4);
    if (units <= 0)
        return false;
    char bytes[16] = {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, units, bytes, sizeof bytes, nullptr, nullptr);
    if (length <= 0)
        return false;
    utf8.assign(bytes, static_cast<size_t>(length));
    return !IsNoCharacter(utf8);
}

#else

// The length of the UTF-8 sequence at text[at], or 0 when none starts there (a stray continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF or a cut-off sequence).
size_t Utf8SequenceAt(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned long value = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    const unsigned long smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

// iconv's name of a Windows code page.
std::string IconvName(unsigned codePage) {
    return "CP" + std::to_string(codePage);
}

// The character of the code page at text[at] in UTF-8, with its length in bytes; false when no valid
// character starts there. Each character is converted on its own, so a fault never takes its neighbours
// with it.
bool DecodeCharacter(iconv_t converter, const std::string& text, size_t at, std::string& utf8, size_t& used) {
    for (used = 1; used <= 2 && at + used <= text.size(); ++used) {
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data() + at);
        size_t inLeft = used;
        char bytes[16];
        char* out = bytes;
        size_t outLeft = sizeof bytes;
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0) {
            utf8.assign(bytes, sizeof bytes - outLeft);
            return !IsNoCharacter(utf8);
        }
        if (errno != EINVAL) // EINVAL: an incomplete character, which may need its second byte
            return false;
    }
    return false;
}

#endif

} // namespace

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

std::string AnsiToUtf8(const std::string& text, unsigned codePage) {
    std::string out;
    out.reserve(text.size());
#ifndef _WIN32
    iconv_t converter = iconv_open("UTF-8", IconvName(codePage).c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        converter = iconv_open("UTF-8", IconvName(kWesternCodePage).c_str());
#endif
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        std::string utf8;
        size_t used = 1;
#ifdef _WIN32
        const bool decoded = DecodeCharacter(text, at, codePage, utf8, used);
#else
        const bool decoded =
            converter != reinterpret_cast<iconv_t>(-1) && DecodeCharacter(converter, text, at, utf8, used);
#endif
        if (decoded) {
            out += utf8;
            at += used;
        } else {
            AppendEscaped(out, byte);
            ++at;
        }
    }
#ifndef _WIN32
    if (converter != reinterpret_cast<iconv_t>(-1))
        iconv_close(converter);
#endif
    return out;
}

std::string FileNameToUtf8(const std::string& name) {
#ifdef _WIN32
    return AnsiToUtf8(name, GetACP());
#else
    std::string out;
    for (size_t at = 0; at < name.size();) {
        const size_t length = Utf8SequenceAt(name, at);
        if (length == 0) {
            AppendEscaped(out, static_cast<unsigned char>(name[at]));
            ++at;
        } else {
            out.append(name, at, length);
            at += length;
        }
    }
    return out;
#endif
}
