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

} // namespace

std::string ShownText(const std::string& text, unsigned codePage) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        unsigned long value = 0;
        const size_t length = platform::Utf8SequenceAt(text, at, value);
        if (length == 0) {
            AppendEscaped(out, static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        const std::string character = text.substr(at, length);
        at += length;
        std::string bytes;
        if (platform::IsNoCharacter(value) && platform::Utf8ToCodePage(character, codePage, bytes) && !bytes.empty()) {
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
        const size_t length = platform::Utf8SequenceAt(name, at, value);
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
