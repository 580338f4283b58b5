// Our own profile reader against the Windows profile functions on the same
// files: the store the launcher fills must be the one that the system's
// functions give, and the raw lists must be alike at every buffer size around
// the places where they are cut. An ANSI file is compared with the ANSI
// functions, whose bytes the store converts from the system's code page; a
// Unicode file with the wide ones, whose text the store holds as UTF-8.
#include "StoreText.h"
#include "config/IniStore.h"
#include "platform/AnsiText.h"
#include "platform/CodePageText.h"
#include "platform/ProfileFile.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Returns a full path, because the Windows profile functions look for a bare name in the Windows
// folder. The caller deletes the file.
std::string TempFile(const std::string& name, const std::string& content) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "launcher-ini-" + name + ".ini";
    // Binary mode keeps lone carriage returns and line feeds as the fixture has them. The stream
    // is a temporary, closed at the end of this statement, so the file is complete before anyone
    // reads it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The store as the launcher loads it.
std::string LoadOurs(const std::string& path) {
    platform::SetPlatform(&platform::TheWin32Platform());
    CIniStore store;
    store.Load(path.c_str());
    platform::SetPlatform(nullptr);
    return StoreText(store);
}

bool IsUnicodeFile(const std::string& content) {
    return content.rfind("\xff\xfe", 0) == 0 || content.rfind("\xfe\xff", 0) == 0 ||
           content.rfind("\xef\xbb\xbf", 0) == 0;
}

// The lines of a NUL-separated list up to its empty text.
template <typename Char> std::vector<std::basic_string<Char>> ListItems(const Char* list) {
    std::vector<std::basic_string<Char>> items;
    for (const Char* item = list; *item != 0; item += std::char_traits<Char>::length(item) + 1)
        items.emplace_back(item);
    return items;
}

// The store that the system's own profile functions give, filled as the
// store's load fills it: names and keys upper-cased in the system's code
// page, a repeated key keeping its first value, the line escapes replaced.
std::string LoadWithTheSystem(const std::string& path, bool unicode) {
    CIniStore store;
    const auto add = [&](std::string section, const std::string& line) {
        const size_t equals = line.find('=');
        std::string key = equals == std::string::npos ? std::string() : line.substr(0, equals);
        std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
        CharUpperBuffA(&section[0], static_cast<DWORD>(section.size()));
        if (!key.empty())
            CharUpperBuffA(&key[0], static_cast<DWORD>(key.size()));
        if (!unicode)
            value = platform::CodePageToUtf8(value, GetACP());
        auto& keys = store[section];
        if (keys.count(key) == 0)
            keys.emplace(key, ConvertLineEscapes(value));
    };
    if (unicode) {
        const platform::WideText widePath(path);
        std::vector<wchar_t> names(CIniStore::kListBufferSize + 2, L'\0');
        GetPrivateProfileSectionNamesW(names.data(), CIniStore::kListBufferSize, widePath.get());
        for (const std::wstring& name : ListItems(names.data())) {
            std::vector<wchar_t> lines(CIniStore::kListBufferSize + 2, L'\0');
            GetPrivateProfileSectionW(name.c_str(), lines.data(), CIniStore::kListBufferSize, widePath.get());
            for (const std::wstring& line : ListItems(lines.data()))
                add(platform::Utf8Of(name.c_str()), platform::Utf8Of(line.c_str()));
        }
    } else {
        std::vector<char> names(CIniStore::kListBufferSize + 2, '\0');
        GetPrivateProfileSectionNamesA(names.data(), CIniStore::kListBufferSize, path.c_str());
        for (const std::string& name : ListItems(names.data())) {
            std::vector<char> lines(CIniStore::kListBufferSize + 2, '\0');
            GetPrivateProfileSectionA(name.c_str(), lines.data(), CIniStore::kListBufferSize, path.c_str());
            for (const std::string& line : ListItems(lines.data()))
                add(name, line);
        }
    }
    return StoreText(store);
}

// The content is a std::string and not a C string because fixtures may hold zero bytes. The name
// serves as the test's name and as part of the file's.
struct Fixture {
    const char* name;
    std::string content;
};

// Repeat("KEY", 2, "[B]\r\n") gives the header, then KEY1000=value 0 and KEY1001=value 1. Counting
// from 1000 keeps the keys distinct and, up to 9000 lines, equally long.
std::string Repeat(const std::string& line, int count, const char* prefix) {
    std::string out = prefix;
    for (int i = 0; i < count; ++i)
        out += line + std::to_string(1000 + i) + "=value " + std::to_string(i) + "\r\n";
    return out;
}

// A text as UTF-16 with its byte order mark, as Notepad saves "Unicode".
std::string Utf16(const std::u16string& text, bool bigEndian = false) {
    std::string out = bigEndian ? "\xfe\xff" : "\xff\xfe";
    // Goes by 16-bit units, so a character beyond U+FFFF is written as its two surrogates. U+00E9
    // becomes E9 00, or 00 E9 in big-endian order.
    for (const char16_t c : text) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>(c >> 8);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// Each row holds one kind of trouble for a parser: blanks, quotes, repeated names, odd headers,
// line ends, encodings, size. The zero byte in "Nul" needs the explicit length, since a plain
// literal would end there. "LongSection" has about 59000 bytes in a single section.
std::vector<Fixture> Fixtures() {
    return {
        {"Blanks", "[ s ]\r\n  key one  =  value one  \r\n\tTab\t=\tv\tw\t\r\n \x0b vt=1\x0c\r\n"},
        {"Comments", "[s]\r\n; comment\r\n  ;indented\r\n# hash=1\r\nk;x=2\r\n;a=b\r\n"},
        {"Quotes", "[s]\r\nq=\"  q v  \"\r\nsq='x'\r\nhalf=\"open\r\n"},
        {"EqualsInValues", "[s]\r\nKEY=a=b\r\n==c\r\nx==\r\n  =  v  \r\n=second\r\n"},
        {"NoEquals", "[s]\r\nJUSTTEXT\r\nOTHER TEXT \r\n[\r\nlast\r\n"},
        {"RepeatedKeys", "[s]\r\nA=1\r\nA=2\r\na=3\r\n"},
        {"CaseSections", "[Setup]\r\nA=1\r\n[SETUP]\r\nA=2\r\nB=2\r\n[setup]\r\nC=3\r\n"},
        {"EmptyHeaders", "[empty]\r\n[]\r\nx=1\r\n[  ]\r\ny=2\r\n[s]\r\nk=v\r\n[tail]"},
        {"HeaderShapes", "[a]junk\r\nk=1\r\n[x]y]\r\nk=2\r\n[unterminated\r\nk=3\r\n"},
        {"LineEnds", "[lf]\nk=v\n[cr]\rk=v\r[mixed]\r\n\n\rk=v\n\r"},
        {"LinesBeforeHeader", "orphan=1\r\n[s]\r\nk=v\r\n"},
        {"Escapes", "[s]\r\nMSG=Line1\\nLine2\r\nP=C:\\new\r\nN=x\\N\\t\\\\y\r\n"},
        {"HighBytes", "[\xe9t\xe9]\r\nk\xe9=v\xe9\r\n[\xc9T\xc9]\r\nK\xc9=2\r\n\xa0nb\xa0=\xa0x\xa0\r\n\x1a"
                      "eof\x1a=1\r\n"},
        {"Nul", std::string("[n]\r\na=1\0b=2\r\nc=3\r\n", 20)},
        {"NoFinalLineEnd", "[s]\r\nk=v"},
        {"Bom", "\xef\xbb\xbf[bom]\r\nk=v\r\n"},
        // Letters of the code page, its euro sign and typographic quotes,
        // and characters it lacks.
        {"Utf16",
         Utf16(u"[Syst\u00e8me]\r\nTITLE = \u00c9tat \u20ac \u201cq\u201d\r\n"
               u"\u00fcber=\u0152uvre \u4e2d \u03b1 \u0105\u0141 \uff21 \U0001F600\r\n[Other]\r\nk=v")},
        {"Utf16BigEndian", Utf16(u"[s]\r\nk=\u00e9\u20ac\r\n", true)},
        {"LongSection", Repeat("KEY", 3000, "[BIG]\r\n") + "[AFTER]\r\nA=1\r\n"},
        {"ManySections",
         [] {
             std::string out;
             // Each name has 13 characters and its end, so the list of section names alone takes
             // 28000 bytes.
             for (int i = 0; i < 2000; ++i)
                 out += "[SECTION " + std::to_string(10000 + i) + "]\r\nk=v\r\n";
             return out;
         }()},
    };
}

class ProfileReaders : public testing::TestWithParam<Fixture> {};

TEST_P(ProfileReaders, FillIdenticalStores) {
    const std::string path = TempFile(GetParam().name, GetParam().content);
    const std::string windows = LoadWithTheSystem(path, IsUnicodeFile(GetParam().content));
    EXPECT_EQ(LoadOurs(path), windows);
    EXPECT_FALSE(windows.empty());
    DeleteFileA(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileReaders, testing::ValuesIn(Fixtures()),
                         [](const testing::TestParamInfo<Fixture>& row) { return row.param.name; });

// The raw lists at every buffer size from 1 to past the whole list.
TEST(ProfileReaders, CutListsAlikeAtEverySize) {
    const std::string content = "[alpha]\r\nA=1\r\nBB=22\r\nCCC\r\n[be]\r\nk=v\r\n[c]\r\nx=\r\n";
    const std::string path = TempFile("sizes", content);
    const platform::ProfileFile ours(std::vector<uint8_t>(content.begin(), content.end()));
    // The names take 12 bytes with all end marks (6 + 3 + 2 + 1) and the longest section 15, so
    // the sizes up to 40 cover every cut and also buffers with room to spare.
    for (uint32_t size = 1; size <= 40; ++size) {
        // Both buffers start with the same filler, so a byte that one side writes and the other
        // does not shows up as a difference within the compared part.
        std::vector<char> expected(size + 2, '\x7f');
        std::vector<char> actual(size + 2, '\x7f');
        const uint32_t expectedCount = GetPrivateProfileSectionNamesA(expected.data(), size, path.c_str());
        const uint32_t actualCount = ours.SectionNames(actual.data(), size);
        // For a list that is cut, Windows returns the size less two, so count + 2 below reaches
        // the end of the buffer. The minimum keeps the comparison inside `size` when a list fits
        // exactly or the buffer is tiny.
        EXPECT_EQ(actualCount, expectedCount) << "names, size " << size;
        // Past the returned list, Windows may leave bytes of its own work;
        // what counts is the list up to its end marker.
        EXPECT_EQ(std::string(actual.data(), std::min(size, expectedCount + 2)),
                  std::string(expected.data(), std::min(size, expectedCount + 2)))
            << "names, size " << size;
        // "BE" stands in the file as "be", so the search must ignore case; "c" holds a key with an
        // empty value.
        for (const char* section : {"alpha", "BE", "c"}) {
            // The buffers are used again for each section and must not show the bytes of the call
            // before.
            std::fill(expected.begin(), expected.end(), '\x7f');
            std::fill(actual.begin(), actual.end(), '\x7f');
            const uint32_t e = GetPrivateProfileSectionA(section, expected.data(), size, path.c_str());
            const uint32_t a = ours.Section(section, actual.data(), size);
            EXPECT_EQ(a, e) << section << ", size " << size;
            EXPECT_EQ(std::string(actual.data(), std::min(size, e + 2)),
                      std::string(expected.data(), std::min(size, e + 2)))
                << section << ", size " << size;
        }
    }
    DeleteFileA(path.c_str());
}

// Single values: quotes, blanks, defaults and the cut at every buffer size,
// over the fixture files and one made for the lookups.
struct Lookup {
    // Plain pointers, not copies: the texts behind them must outlive the lookup. A null fallback
    // is a case of its own, apart from an empty one.
    const char* section;
    const char* key;
    const char* fallback;
};

TEST(ProfileReaders, GiveTheSameStringsAtEverySize) {
    const std::string lookups =
        "orphan=1\r\n[s]\r\n=blank "
        "name\r\nplain=value\r\nq=\"quoted\"\r\nsq='single'\r\nhalf=\"open\r\nmixed=\"a'\r\n"
        "empty=\r\nblank =  spaced out  \r\nnovalue\r\nqq=\"\"\r\nq1=\"\r\ninner=a \"b\" c\r\n"
        "long=\"0123456789abcdef\"\r\n[ t ]\r\nk=v\r\n[]\r\nx=in a nameless section\r\n";
    const Lookup rows[] = {
        {"s", "plain", "d"},
        {"S", "PLAIN", "d"},
        {" s ", " plain ", "d"},
        {"s", "q", "d"},
        {"s", "sq", "d"},
        {"s", "half", "d"},
        {"s", "mixed", "d"},
        {"s", "empty", "d"},
        {"s", "blank", "d"},
        {"s", "novalue", "d"},
        {"s", "qq", "d"},
        {"s", "q1", "d"},
        {"s", "inner", "d"},
        {"s", "long", "d"},
        {"t", "k", "d"},
        {"s", "missing", "default"},
        {"s", "missing", "d  "},
        {"s", "missing", "   "},
        {"s", "missing", ""},
        {"s", "missing", nullptr},
        {"s", "missing", "\"quoted default\""},
        {"s", "", "d"},
        {"missing", "k", "d"},
        {"s", "missing", " lead"},
        {"", "x", "d"},
        {"", "orphan", "d"},
        {"s", " ", "d"},
        {"s", "qq", "\"\""},
    };
    std::vector<std::pair<std::string, std::string>> files = {{"lookups", lookups}};
    for (const Fixture& fixture : Fixtures())
        if (fixture.content.size() < 4000 && !IsUnicodeFile(fixture.content))
            files.emplace_back(fixture.name, fixture.content);

    for (const auto& [name, content] : files) {
        const std::string path = TempFile("string-" + name, content);
        const platform::ProfileFile ours(std::vector<uint8_t>(content.begin(), content.end()));
        // The lookups above, and every section and key the file lists.
        std::vector<Lookup> asked(std::begin(rows), std::end(rows));
        std::vector<std::string> texts;
        char names[4096] = {};
        GetPrivateProfileSectionNamesA(names, sizeof names, path.c_str());
        for (const char* section = names; *section != '\0'; section += std::strlen(section) + 1) {
            char lines[4096] = {};
            GetPrivateProfileSectionA(section, lines, sizeof lines, path.c_str());
            for (const char* line = lines; *line != '\0'; line += std::strlen(line) + 1) {
                texts.emplace_back(section);
                const char* equals = std::strchr(line, '=');
                texts.emplace_back(equals != nullptr ? std::string(line, equals) : std::string(line));
            }
        }
        for (size_t i = 0; i + 1 < texts.size(); i += 2)
            asked.push_back({texts[i].c_str(), texts[i + 1].c_str(), "d"});

        for (const Lookup& lookup : asked) {
            for (uint32_t size = 1; size <= 24; ++size) {
                std::vector<char> expected(size + 1, '\x7f');
                std::vector<char> actual(size + 1, '\x7f');
                const uint32_t e = GetPrivateProfileStringA(lookup.section, lookup.key, lookup.fallback,
                                                            expected.data(), size, path.c_str());
                const uint32_t a =
                    ours.String(lookup.section, lookup.key, lookup.fallback, actual.data(), size);
                const std::string where = name + " [" + lookup.section + "] " + lookup.key + " default \"" +
                                          (lookup.fallback != nullptr ? lookup.fallback : "(null)") +
                                          "\", size " + std::to_string(size);
                EXPECT_EQ(a, e) << where;
                EXPECT_EQ(std::string(actual.data(), std::min(size, e + 1)),
                          std::string(expected.data(), std::min(size, e + 1)))
                    << where;
            }
        }
        DeleteFileA(path.c_str());
    }
}

// A Unicode file's values as the wide function gives them, in UTF-8.
TEST(ProfileReaders, GiveUnicodeFilesTextsAsTheWideFunctions) {
    for (const Fixture& fixture : Fixtures()) {
        if (!IsUnicodeFile(fixture.content))
            continue;
        const std::string path = TempFile(std::string("unicode-") + fixture.name, fixture.content);
        const platform::WideText widePath(path);
        const platform::ProfileFile ours(
            std::vector<uint8_t>(fixture.content.begin(), fixture.content.end()));
        EXPECT_TRUE(ours.IsUnicode()) << fixture.name;
        std::vector<wchar_t> names(4096, L'\0');
        GetPrivateProfileSectionNamesW(names.data(), 4096, widePath.get());
        for (const std::wstring& section : ListItems(names.data())) {
            std::vector<wchar_t> lines(4096, L'\0');
            GetPrivateProfileSectionW(section.c_str(), lines.data(), 4096, widePath.get());
            for (const std::wstring& line : ListItems(lines.data())) {
                const std::wstring key = line.substr(0, line.find(L'='));
                wchar_t expected[512] = {};
                GetPrivateProfileStringW(section.c_str(), key.c_str(), L"d", expected, 512, widePath.get());
                char actual[1536] = {};
                ours.String(platform::Utf8Of(section.c_str()).c_str(), platform::Utf8Of(key.c_str()).c_str(),
                            "d", actual, sizeof actual);
                EXPECT_EQ(std::string(actual), platform::Utf8Of(expected))
                    << fixture.name << " [" << platform::Utf8Of(section.c_str()) << "] "
                    << platform::Utf8Of(key.c_str());
            }
        }
        DeleteFileA(path.c_str());
    }
}

// Without a file there is nothing to look up: the default, as from an empty
// file.
TEST(ProfileReaders, GiveTheDefaultWithoutAFile) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "launcher-ini-missing-file.ini";
    // Removes a file of this name that may be there already, since the test depends on its
    // absence.
    DeleteFileA(path.c_str());
    // No bytes at all, which is what an empty file would give the reader.
    const platform::ProfileFile ours({});
    for (const char* fallback : {"default", "\"quoted\"", "d  ", "   ", "", " lead"}) {
        // The longest default, with its quotes, needs 9 bytes, so 12 covers it both cut and whole.
        for (uint32_t size = 1; size <= 12; ++size) {
            std::vector<char> expected(size + 1, '\x7f');
            std::vector<char> actual(size + 1, '\x7f');
            const uint32_t e =
                GetPrivateProfileStringA("s", "k", fallback, expected.data(), size, path.c_str());
            const uint32_t a = ours.String("s", "k", fallback, actual.data(), size);
            EXPECT_EQ(a, e) << fallback << ", size " << size;
            EXPECT_EQ(std::string(actual.data(), std::min(size, e + 1)),
                      std::string(expected.data(), std::min(size, e + 1)))
                << fallback << ", size " << size;
        }
    }
}

// The store's upper-casing against the system's, over every byte and over
// the texts of the fixture files.
TEST(ProfileReaders, UpperCaseAsTheSystem) {
    // CharUpperBuffA follows the system's code page, so on another one the bytes above 127 would
    // be compared against the wrong table; the test stops here in that case.
    ASSERT_EQ(GetACP(), 1252u) << "the tests' prefix uses code page 1252";
    std::vector<std::string> texts;
    std::string everyByte;
    // Byte 0 is left out here; the fixtures with zero bytes bring it in below.
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    texts.push_back(everyByte);
    for (const Fixture& fixture : Fixtures())
        texts.push_back(fixture.content);
    for (const std::string& text : texts) {
        std::string expected = text;
        // Takes a length, so a zero byte inside a fixture does not end the conversion early.
        CharUpperBuffA(&expected[0], static_cast<DWORD>(expected.size()));
        std::string actual = text;
        platform::AnsiUpperInPlace(actual);
        // Must hold before the loop below, which uses one index for all three texts.
        ASSERT_EQ(actual.size(), expected.size());
        // Gathers every differing byte by its original value, so one failure shows the whole
        // extent: an 0xE9 left in lower case would appear as 233.
        std::string differences;
        for (size_t i = 0; i < actual.size(); ++i)
            if (actual[i] != expected[i])
                differences += " " + std::to_string(static_cast<unsigned char>(text[i]));
        EXPECT_EQ(differences, "") << "bytes upper-cased otherwise";
    }
}

// Random files of the characters that matter to the parser.
TEST(ProfileReaders, AgreeOnRandomFiles) {
    std::mt19937 random(20261215);
    const char alphabet[] = "ab[]= ;\t\r\n\\n\"AB";
    for (int round = 0; round < 150; ++round) {
        std::string content;
        const int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i)
            content += alphabet[random() % (sizeof alphabet - 1)];
        const std::string path = TempFile("random" + std::to_string(round), content);
        EXPECT_EQ(LoadOurs(path), LoadWithTheSystem(path, false)) << "file: " << content;
        DeleteFileA(path.c_str());
    }
}

} // namespace
