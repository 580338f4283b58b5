// Case conversion of code page 1252 text.
#include "platform/AnsiText.h"

namespace platform {

// Maps single characters between cases by code page 1252 rules and upper-cases whole strings in
// place. The string function without a code page converts byte by byte; the one with a code page
// hands everything but 932 to it, and for 932 steps over double-byte characters as units.
char AnsiToUpper(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 0x20);
    // Latin-1 letters a-grave to thorn, except the division sign.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return static_cast<char>(u - 0x20);
    // These pairs do not lie 0x20 apart in a uniform way: 0x9A goes to 0x8A, but 0xFF to 0x9F,
    // since 0xDF is sharp s.
    switch (u) {
    case 0x9A:
        return static_cast<char>(0x8A); // s caron
    case 0x9C:
        return static_cast<char>(0x8C); // oe
    case 0x9E:
        return static_cast<char>(0x8E); // z caron
    case 0xFF:
        return static_cast<char>(0x9F); // y diaeresis
    default:
        return c;
    }
}

char AnsiToLower(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u + 0x20);
    // 0xD7 is the multiplication sign, which has no lower case.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return static_cast<char>(u + 0x20);
    switch (u) {
    case 0x8A:
        return static_cast<char>(0x9A);
    case 0x8C:
        return static_cast<char>(0x9C);
    case 0x8E:
        return static_cast<char>(0x9E);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

void AnsiUpperInPlace(std::string& text) {
    for (char& c : text)
        c = AnsiToUpper(c);
}

} // namespace platform

namespace platform {

bool IsLeadByteIn(unsigned codePage, unsigned char byte) {
    if (codePage != kCodePageJapanese)
        return false;
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

void AnsiUpperInPlace(std::string& text, unsigned codePage) {
    if (codePage != kCodePageJapanese) {
        AnsiUpperInPlace(text);
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // In 0x83 0x61 the second byte equals 'a' but belongs to the character, so both are passed
        // over. A lead byte at the very end simply ends the loop.
        if (IsLeadByteIn(codePage, byte))
            ++i; // the trail byte may look like an ASCII letter
        else if (byte >= 'a' && byte <= 'z')
            text[i] = static_cast<char>(byte - 0x20);
    }
}

} // namespace platform
