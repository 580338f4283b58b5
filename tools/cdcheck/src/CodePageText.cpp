// The code page tables, made once per code page from the launcher's
// conversion of each byte and byte pair.
#include "CodePageText.h"

#include "Bytes.h"
#include "platform/CodePageText.h"

#include <map>

namespace cdres {

namespace {

struct Table {
    std::map<std::string, char16_t> decode; // one or two bytes -> character
    std::map<char16_t, std::string> encode;
    bool doubleByte = false;
};

// The character of a byte sequence, when the conversion gives exactly one.
bool OneCharacter(const std::string& bytes, unsigned codePage, char16_t& c) {
    std::string utf8;
    if (!platform::CodePageToUtf8(bytes, codePage, utf8))
        return false; // no character, or one that no text means
    std::u16string wide;
    if (!Utf8ToUtf16(utf8, wide) || wide.size() != 1)
        return false;
    c = wide[0];
    return true;
}

const Table& TableOf(unsigned codePage) {
    static std::map<unsigned, Table> tables;
    auto found = tables.find(codePage);
    if (found != tables.end())
        return found->second;
    Table& table = tables[codePage];
    for (int b = 0; b < 0x80; ++b) {
        table.decode[std::string(1, static_cast<char>(b))] = static_cast<char16_t>(b);
        table.encode[static_cast<char16_t>(b)] = std::string(1, static_cast<char>(b));
    }
    for (int b = 0x80; b < 0x100; ++b) {
        const std::string single(1, static_cast<char>(b));
        char16_t c = 0;
        if (OneCharacter(single, codePage, c)) {
            table.decode[single] = c;
            table.encode.emplace(c, single);
            continue;
        }
        for (int t = 0x40; t < 0x100; ++t) {
            const std::string pair = single + static_cast<char>(t);
            if (OneCharacter(pair, codePage, c)) {
                table.doubleByte = true;
                table.decode[pair] = c;
                table.encode.emplace(c, pair);
            }
        }
    }
    return table;
}

} // namespace

bool AnsiToUtf16(const std::string& text, unsigned codePage, std::u16string& out, size_t* badOffset) {
    const Table& table = TableOf(codePage);
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        auto single = table.decode.find(text.substr(i, 1));
        if (single != table.decode.end()) {
            out.push_back(single->second);
            ++i;
            continue;
        }
        auto pair = table.doubleByte && i + 1 < text.size() ? table.decode.find(text.substr(i, 2))
                                                            : table.decode.end();
        if (pair == table.decode.end()) {
            if (badOffset != nullptr)
                *badOffset = i;
            return false;
        }
        out.push_back(pair->second);
        i += 2;
    }
    return true;
}

bool Utf16ToAnsi(const std::u16string& text, unsigned codePage, std::string& out, char32_t* missing) {
    const Table& table = TableOf(codePage);
    out.clear();
    for (char16_t c : text) {
        auto found = table.encode.find(c);
        if (found == table.encode.end()) {
            if (missing != nullptr)
                *missing = c;
            return false;
        }
        out += found->second;
    }
    return true;
}

} // namespace cdres
