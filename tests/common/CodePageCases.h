// Texts of every code page the launcher's table knows, in the bytes a CD
// holds and in the UTF-8 the launcher shows: the host tier checks its own
// conversion against them, the wine tier the system's.
#pragma once

#include "platform/CodePageText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace codepagecases {

struct ConversionCase {
    const char* name;
    unsigned codePage;
    std::string bytes; // as the CD writes them
    std::string utf8;  // what the launcher shows
    bool clean;        // every byte a character that a text means
};

inline void PrintTo(const ConversionCase& row, std::ostream* out) {
    *out << row.name;
}

inline const std::vector<ConversionCase>& ConversionCases() {
    static const std::vector<ConversionCase> cases = {
        {"Western1252Letters", 1252,
         "Handb\xfc"
         "cher \xc9t\xe9",
         "Handbücher Été", true},
        // The euro sign, typographic quotes and dashes; the five bytes 1252
        // leaves undefined stand for the control characters of their number.
        {"Western1252From80To9F", 1252,
         "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f"
         "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f",
         "€\xc2\x81‚ƒ„…†‡ˆ‰Š‹Œ\xc2\x8dŽ\xc2\x8f\xc2\x90‘’“”•–—˜™š›œ\xc2\x9džŸ", false},
        {"Western1252Defined80To9F", 1252, "\x80\x93q\x94\x96\x99", "€“q”–™", true},
        {"CentralEuropean1250", 1250,
         "Przegl\xb9"
         "daj p\xb3yt\xea",
         "Przeglądaj płytę", true},
        {"Cyrillic1251", 1251, "\xc2\xfb\xf5\xee\xe4 \xb8\xcb\xca\xc0", "Выход ёЛКА", true},
        {"Cyrillic1251Undefined98", 1251, "a\x98z", "a\xc2\x98z", false},
        {"Greek1253", 1253, "\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc", "Ελληνικά", true},
        // Three bytes are no Greek character: the system's table maps them
        // to characters of the private use area.
        {"Greek1253UndefinedAA", 1253, "\xaa\xd2\xff", "\xef\xa3\xb9\xef\xa3\xba\xef\xa3\xbb", false},
        {"Turkish1254", 1254,
         "T\xfcrk\xe7"
         "e \xde\xfe\xdd\xfd",
         "Türkçe Şşİı", true},
        {"Hebrew1255", 1255, "\xf2\xe1\xf8\xe9\xfa", "עברית", true},
        {"Arabic1256", 1256, "\xc7\xe1\xda\xd1\xc8\xed\xc9", "العربية", true},
        {"Baltic1257", 1257, "Lietuvi\xf8 \xd0\xe0", "Lietuvių Šą", true},
        {"Vietnamese1258", 1258, "\xd0\xf0", "Đđ", true},
        {"Thai874", 874, "\xc0\xd2\xc9\xd2\xe4\xb7\xc2", "ภาษาไทย", true},
        {"Thai874UndefinedDB", 874, "\xdb", "\xef\xa3\x81", false},
        {"Japanese932", 932, "\x93\xfa\x96\x7b\x8c\xea", "日本語", true},
        // A trail byte that is a backslash, or a letter, belongs to its
        // character: no "\n" and no "\\" is found in the middle of one.
        {"Japanese932TrailBackslash", 932, "\x95\x5cn\x83\x5c", "表nソ", true},
        {"Japanese932HalfWidthKatakana", 932, "\xb1\xb2\xb3", "ｱｲｳ", true},
        // A lead byte takes the byte after it: a pair that is no character
        // is the code page's default character, once.
        {"Japanese932PairThatIsNoCharacter", 932, "a\x81\x20z", "a・z", false},
        {"Japanese932LeadByteAtTheEnd", 932, "a\x82", "a・", false},
        {"Japanese932UserDefined", 932, "\xf0\x40", "\xee\x80\x80", false},
        {"ChineseSimplified936", 936, "\xd6\xd0\xce\xc4", "中文", true},
        {"Korean949", 949, "\xc7\xd1\xb1\xb9\xbe\xee", "한국어", true},
        {"ChineseTraditional950", 950, "\xa4\xa4\xa4\xe5", "中文", true},
        {"ChineseTraditional950TrailBackslash", 950, "\xa5\x5c\xb3\x5c", "功許", true},
        {"ChineseTraditional950PairThatIsNoCharacter", 950, "\xa1\x30", "?", false},
        {"Utf8", 65001, "\xd0\x92\xce\xb1\xe6\x97\xa5", "Вα日", true},
        {"Utf8Invalid", 65001, "a\xffz", "a\xef\xbf\xbdz", false},
    };
    return cases;
}

// The single-byte code pages of the table: each of their bytes is one
// character, none dropped.
inline const std::vector<unsigned>& SingleByteCodePages() {
    static const std::vector<unsigned> codePages = {874,  1250, 1251, 1252, 1253,
                                                    1254, 1255, 1256, 1257, 1258};
    return codePages;
}

// Texts of the launcher (UTF-8) in a code page, as the keys of the CD's INI
// files are written: a character the code page lacks becomes "?".
struct BackCase {
    const char* name;
    unsigned codePage;
    std::string utf8;
    std::string bytes;
    bool clean;
};

inline void PrintTo(const BackCase& row, std::ostream* out) {
    *out << row.name;
}

inline const std::vector<BackCase>& BackCases() {
    static const std::vector<BackCase> cases = {
        {"Cyrillic1251", 1251, "СКАНЕР ёЁ", "\xd1\xca\xc0\xcd\xc5\xd0 \xb8\xa8", true},
        {"Japanese932", 932, "表ソ", "\x95\x5c\x83\x5c", true},
        {"Western1252UndefinedByteBack", 1252, "\xc2\x81", "\x81", true},
        {"Greek1253PrivateUseBack", 1253, "\xef\xa3\xb9", "\xaa", true},
        {"CyrillicHasNoGreek", 1251, "aΩb", "a?b", false},
        {"WesternHasNoCyrillicNorABestFit", 1252, "Дa", "?a", false},
    };
    return cases;
}

// The bytes of a text as \xNN, for a failure message.
inline std::string Hex(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "\\x%02x", c);
        out += byte;
    }
    return out;
}

// The checks each tier makes of its own conversion against the rows.
inline void ExpectConversion(const ConversionCase& row) {
    std::string utf8;
    EXPECT_EQ(platform::CodePageToUtf8(row.bytes, row.codePage, utf8), row.clean);
    EXPECT_EQ(utf8, row.utf8) << Hex(utf8) << " for " << Hex(row.utf8);
}

inline void ExpectBackConversion(const BackCase& row) {
    std::string bytes;
    EXPECT_EQ(platform::Utf8ToCodePage(row.utf8, row.codePage, bytes), row.clean);
    EXPECT_EQ(bytes, row.bytes) << Hex(bytes);
}

// Nothing is dropped: each byte of a single-byte code page is one
// character, and every such character converts back to its byte.
inline void ExpectEveryByteOfTheSingleByteCodePagesKept() {
    for (unsigned codePage : SingleByteCodePages()) {
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const std::string one(1, static_cast<char>(byte));
            const std::string utf8 = platform::CodePageToUtf8(one, codePage);
            EXPECT_EQ(platform::Utf16Length(utf8), 1u) << codePage << " byte " << byte;
            std::string back;
            platform::Utf8ToCodePage(utf8, codePage, back);
            EXPECT_EQ(back, one) << codePage << " byte " << byte;
        }
    }
}

} // namespace codepagecases
