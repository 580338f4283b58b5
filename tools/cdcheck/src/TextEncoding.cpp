// Texts of the launcher as the reports print them.
#include "TextEncoding.h"

#include "platform/CodePageText.h"

#include <cstdio>

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

// The length of the UTF-8 sequence at text[at] and its character, or 0 when none starts there.
size_t SequenceAt(const std::string& text, size_t at, unsigned long& value) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    const unsigned long smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool IsNoCharacter(unsigned long c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF);
}

} // namespace

std::string ShownText(const std::string& text, unsigned codePage) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        unsigned long value = 0;
        const size_t length = SequenceAt(text, at, value);
        if (length == 0) {
            AppendEscaped(out, static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        const std::string character = text.substr(at, length);
        at += length;
        std::string bytes;
        if (IsNoCharacter(value) && platform::Utf8ToCodePage(character, codePage, bytes) && !bytes.empty()) {
            for (char byte : bytes)
                AppendEscaped(out, static_cast<unsigned char>(byte));
        } else {
            out += character;
        }
    }
    return out;
}

std::string FileNameToUtf8(const std::string& name) {
    std::string out;
    for (size_t at = 0; at < name.size();) {
        unsigned long value = 0;
        const size_t length = SequenceAt(name, at, value);
        if (length == 0) {
            AppendEscaped(out, static_cast<unsigned char>(name[at]));
            ++at;
        } else {
            out.append(name, at, length);
            at += length;
        }
    }
    return out;
}
