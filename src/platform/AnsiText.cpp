// Case conversion of code page 1252 and 932 text, and of UTF-8 text.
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

namespace platform {

namespace {

// The upper-case letter of a lower-case one of the alphabets the host's
// tests and tools meet: Latin-1, Latin Extended-A, Greek and Cyrillic.
unsigned long UpperLetter(unsigned long c) {
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0x3C2)
        return 0x3A3;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    if (c == 0xFF)
        return 0x178;
    const bool pairedEven = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool pairedOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((pairedEven && c % 2 == 1) || (pairedOdd && c % 2 == 0))
        return c - 1;
    return c;
}

} // namespace

void Utf8UpperInPlace(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += lead >= 'a' && lead <= 'z' ? static_cast<char>(lead - 0x20) : static_cast<char>(lead);
            continue;
        }
        // Only two-byte letters have a case here; anything else is copied.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (lead >= 0xC2 && lead <= 0xDF && (next & 0xC0) == 0x80) {
            const unsigned long upper = UpperLetter(((lead & 0x1Fu) << 6) | (next & 0x3Fu));
            out += static_cast<char>(0xC0 | (upper >> 6));
            out += static_cast<char>(0x80 | (upper & 0x3F));
            ++i;
            continue;
        }
        out += static_cast<char>(lead);
    }
    text = std::move(out);
}

} // namespace platform
