// The INI store: file syntax as the store sees it, lookup semantics, limits.
#include "config/IniStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// "[SECTION] KEY=value KEY2=value2 [NEXT] ..." with line feeds shown as "\n".
std::string Dump(const CIniStore& store) {
    // Sections and keys come out in the store's own iteration order, so comparing dumps also
    // checks how the store sorts. A section without keys shows as its bare header, and an empty
    // store gives an empty string.
    std::string out;
    for (const auto& [name, section] : store.Sections()) {
        out += (out.empty() ? "[" : " [") + name + "]";
        for (const auto& [key, value] : section) {
            std::string shown;
            for (char c : value)
                shown += c == '\n' ? std::string("\\n") : std::string(1, c);
            out += " " + key + "=" + shown;
        }
    }
    return out;
}

struct LoadCase {
    const char* name;
    const char* file;
    const char* expected;
};

// GoogleTest finds this overload through the namespace of the row type, so it has to stay beside
// the struct. Failure messages then show the row's name instead of a dump of its bytes.
void PrintTo(const LoadCase& row, std::ostream* out) {
    *out << row.name;
}

class IniStoreLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(IniStoreLoad, StoresWhatTheFileSays) {
    HostTest test;
    test.folder.Write("a.ini", GetParam().file);
    CIniStore store;
    // A failed load ends the test here, because comparing the dump of an unfilled store would only
    // add a misleading second failure.
    ASSERT_TRUE(store.Load(HostTest::OnT("a.ini").c_str()));
    EXPECT_EQ(Dump(store), GetParam().expected);
}

// Keys are upper-cased before duplicates are judged, so a=3 loses to A=1. A line without an equals
// sign becomes a value under the empty key, which makes OTHER a repeat of that key and drops it.
// When [Setup] and [SETUP] both occur, the second block is lost whole, B=2 included. A lone
// carriage return ends a line, and the last line needs no ending. The lambda makes the row name
// part of the test name, so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreLoad,
    testing::Values(
        LoadCase{"NamesAndKeysUpperCased", "[setup]\r\ntitle=X\r\n", "[SETUP] TITLE=X"},
        LoadCase{"FurtherEqualsBelongToValue", "[s]\nKEY=a=b\n", "[S] KEY=a=b"},
        LoadCase{"LineWithoutEqualsIsEmptyKey", "[s]\nJUSTTEXT\nOTHER\n", "[S] =JUSTTEXT"},
        LoadCase{"LineFeedEscape", "[s]\nMSG=Line1\\nLine2\nP=C:\\new\n", "[S] MSG=Line1\\nLine2 P=C:\\new"},
        LoadCase{"OnlyLowerCaseNIsAnEscape", "[s]\nA=x\\Ny\\ty\\\\z\n", "[S] A=x\\Ny\\ty\\\\z"},
        LoadCase{"RepeatedKeyKeepsFirst", "[s]\nA=1\nA=2\na=3\n", "[S] A=1"},
        LoadCase{"HeaderWithoutLinesIsAbsent", "[empty]\n[s]\nk=v\n[comment]\n;only\n", "[S] K=v"},
        LoadCase{"SectionsDifferingInCaseReadTheFirst", "[Setup]\nA=1\n[SETUP]\nA=2\nB=2\n", "[SETUP] A=1"},
        LoadCase{"BlanksTrimmedCommentsSkipped",
                 "[ s ]\n  key one  =  value one  \n\tTab\t=\tv\t\n; comment\n#hash=1\n",
                 "[S] #HASH=1 KEY ONE=value one TAB=v"},
        LoadCase{"QuotesStayInValues", "[s]\nq=\"  spaced  \"\n", "[S] Q=\"  spaced  \""},
        LoadCase{"KeysInByteOrder", "[M]\nMODEL9=a\nMODEL10=b\nMODEL 1=c\nMODELA=d\n",
                 "[M] MODEL 1=c MODEL10=b MODEL9=a MODELA=d"},
        LoadCase{"CrLfAndLoneCr", "[a]\r\nx=1\ry=2\n\n\rz=3", "[A] X=1 Y=2 Z=3"},
        LoadCase{"LinesBeforeFirstHeaderIgnored", "orphan=1\n[s]\nk=v\n", "[S] K=v"}),
    [](const testing::TestParamInfo<LoadCase>& row) { return row.param.name; });

TEST(IniStore, MissingOrEmptyFileKeepsTheStore) {
    HostTest test;
    test.folder.Write("good.ini", "[s]\nk=v\n");
    test.folder.Write("empty.ini", "");
    CIniStore store;
    ASSERT_TRUE(store.Load(HostTest::OnT("good.ini").c_str()));
    // Both failures run against a store that already holds a key; with an empty store the final
    // dump could not show that the old content survives.
    EXPECT_FALSE(store.Load(HostTest::OnT("empty.ini").c_str()));
    EXPECT_FALSE(store.Load(HostTest::OnT("missing.ini").c_str()));
    EXPECT_EQ(Dump(store), "[S] K=v");
}

TEST(IniStore, LoadAddsToWhatIsThereAndClearEmpties) {
    HostTest test;
    test.folder.Write("one.ini", "[s]\nA=1\n");
    test.folder.Write("two.ini", "[s]\nA=2\nB=2\n[t]\nC=3\n");
    CIniStore store;
    store.Load(HostTest::OnT("one.ini").c_str());
    store.Load(HostTest::OnT("two.ini").c_str());
    // The first value of A wins across files just as it does within one file, while B joins the
    // existing section and T arrives as a new one.
    EXPECT_EQ(Dump(store), "[S] A=1 B=2 [T] C=3");
    store.Clear();
    EXPECT_EQ(Dump(store), "");
}

TEST(IniStore, LookupsCreateEmptyEntriesAndHasKeyDoesNot) {
    CIniStore store;
    EXPECT_EQ(store.Get("Setup", "TITLE"), ""); // a mixed-case query never matches a stored name
    EXPECT_EQ(store.KeyCount("Setup"), 1);      // the lookup left its empty key behind
    EXPECT_EQ(store.HasKey("OTHER", "KEY"), 0);
    EXPECT_EQ(store.KeyCount("OTHER"), 0); // the section exists now, the key does not
    // Get stores the name exactly as asked, so "Setup" keeps its lower-case letters here, unlike
    // names that come from a file. OTHER was created by HasKey and has no keys to show.
    EXPECT_EQ(Dump(store), "[OTHER] [Setup] TITLE=");
    // Get hands out a reference to the stored value, which is how other tests fill a store without
    // a file.
    store.Get("S", "K") = "changed";
    EXPECT_EQ(store.Get("S", "K"), "changed");
    EXPECT_EQ(store.HasKey("S", "K"), 1);
}

TEST(IniStore, ConstLookupsLeaveTheStoreAsItIs) {
    CIniStore store;
    store.Get("S", "K") = "value";
    store.Get("S", "EMPTY");
    // Going through a const reference makes the compiler reject any call that could insert an
    // entry, such as the non-const Get.
    const CIniStore& seen = store;
    const struct {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        bool contains;
    } rows[] = {
        {"Present", "S", "K", "value", true},    {"PresentButEmpty", "S", "EMPTY", "", true},
        {"MissingKey", "S", "OTHER", "", false}, {"MissingSection", "NONE", "K", "", false},
        {"CaseCounts", "s", "K", "", false},
    };
    for (const auto& row : rows) {
        // Find gives the same empty text for an absent key and for a key stored empty. Contains is
        // what separates the two, as the PresentButEmpty and MissingKey rows show.
        EXPECT_EQ(seen.Find(row.section, row.key), row.value) << row.name;
        EXPECT_EQ(seen.Contains(row.section, row.key), row.contains) << row.name;
    }
    ASSERT_NE(seen.FindSection("S"), nullptr);
    EXPECT_EQ(seen.FindSection("S")->size(), 2u);
    EXPECT_EQ(seen.FindSection("NONE"), nullptr);
    EXPECT_EQ(Dump(store), "[S] EMPTY= K=value");
}

TEST(IniStore, LongSectionsAndNameListsAreCutAtTheBufferSize) {
    HostTest test;
    std::string file = "[BIG]\n";
    for (int i = 0; i < 3000; ++i)
        file += "KEY" + std::to_string(10000 + i) + "=value number " + std::to_string(i) + "\n";
    // BIG and AFTER stand before the 2,000 numbered sections so that their names fall inside the
    // part of the name list that is kept.
    file += "[AFTER]\nA=1\n";
    for (int i = 0; i < 2000; ++i)
        file += "[SECTION NAME NUMBER " + std::to_string(10000 + i) + "]\nK=v\n";
    test.folder.Write("big.ini", file);

    CIniStore store;
    ASSERT_TRUE(store.Load(HostTest::OnT("big.ini").c_str()));
    // 3000 lines of 25 or 26 bytes do not fit: only the first 32,765 bytes
    // of the list arrive, the last line of them cut short.
    const CIniStore::Section& big = store["BIG"];
    EXPECT_LT(big.size(), 3000u);
    EXPECT_GT(big.size(), 1200u);
    // The sum rebuilds the list's length from what was stored: key, equals sign, value and one
    // terminator per entry. It matches the limit exactly only if the last line was kept in part
    // and not dropped.
    size_t bytes = 0;
    for (const auto& [key, value] : big)
        bytes += key.size() + 1 + value.size() + 1;
    EXPECT_EQ(bytes, CIniStore::kListBufferSize - 1);
    // Cutting one section's list must not disturb the section that follows it.
    EXPECT_EQ(store.Get("AFTER", "A"), "1");
    // 26 bytes a name: the list of names stops after about 1260 of them.
    const size_t sections = store.Sections().size();
    EXPECT_GT(sections, 1200u);
    EXPECT_LT(sections, 1300u);
}

// How the values of a file come into the store: converted from the code page
// they were written in, before the line escapes.
struct TextCase {
    const char* name;
    std::string file;
    TextCodePage codePages;
    const char* expected;
};

void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class IniStoreTexts : public testing::TestWithParam<TextCase> {};

TEST_P(IniStoreTexts, AreUtf8OfTheirCodePage) {
    HostTest test; // an English system: code page 1252
    test.folder.Write("t.ini", GetParam().file);
    CIniStore store;
    ASSERT_TRUE(store.Load(HostTest::OnT("t.ini").c_str(), GetParam().codePages));
    EXPECT_EQ(Dump(store), GetParam().expected);
}

// Deliberate: texts in their own code page, not the system's (docs/decisions.md).
INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreTexts,
    testing::Values(
        TextCase{"RussianLanguageFile", "[SYSTEM]\r\nEXIT=\xc2\xfb\xf5\xee\xe4,\xc2\xfb\xe9\xf2\xe8?\r\n",
                 TextCodePage::Texts(1251), "[SYSTEM] EXIT=Выход,Выйти?"},
        TextCase{"PolishLanguageFile",
                 "[s]\r\nB=$1,Przegl\xb9"
                 "daj p\xb3yt\xea\r\n",
                 TextCodePage::Texts(1250), "[S] B=$1,Przeglądaj płytę"},
        // 95 5C is one character, whose second byte is a backslash: the
        // "\n" after it is no escape; the one after the next is.
        TextCase{"TrailBackslashIsNoEscapeDeliberate", "[s]\r\nT=\x95\x5cn\x95\x5c\\n!\r\n",
                 TextCodePage::Texts(932), "[S] T=表n表\\n!"},
        TextCase{"StylesCommasAndPlaceholdersStayInPlace", "[s]\r\nT=$2,\x93\xfa\x96\x7b %1,\x8c\xea\r\n",
                 TextCodePage::Texts(932), "[S] T=$2,日本 %1,語"},
        // Model.ini: the texts under a language code in their own language's
        // code page, the other settings in the system's.
        TextCase{"EachLanguageInItsOwnCodePage",
                 "[SP2400]\r\n1049=\xd1\xea\xe0\xed\xe5\xf0\r\n1031=Scanner ausw\xe4hlen\r\n"
                 "1032=\xd3\xe1\xf1\xf9\xf4\xde\xf2\r\n1041=\x83\x58\x83\x4c\x83\x83\x83\x69\r\n"
                 "FOLDER=Scanner f\xfcr Windows\r\n",
                 TextCodePage::Settings(),
                 "[SP2400] 1031=Scanner auswählen 1032=Σαρωτής 1041=スキャナ 1049=Сканер FOLDER=Scanner für "
                 "Windows"},
        // In a Language.ini every value is a text of its language, under a
        // language code too (the names of the other languages).
        TextCase{"LanguageFileNamesOtherLanguagesInItsOwn",
                 "[LANGUAGE]\r\n1031=\xcd\xe5\xec\xe5\xf6\xea\xe8\xe9\r\n", TextCodePage::Texts(1251),
                 "[LANGUAGE] 1031=Немецкий"},
        // The author's CODEPAGE comes before the language's own.
        TextCase{"OwnCodePageKeyComesFirst",
                 "[SYSTEM]\r\nCODEPAGE=1253\r\nTITLE=\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc\r\n",
                 TextCodePage::Texts(1251), "[SYSTEM] CODEPAGE=1253 TITLE=Ελληνικά"},
        TextCase{"OwnCodePageUtf8", "[SYSTEM]\r\nCODEPAGE = 65001\r\nTITLE=\xd0\x92\xce\xb1\r\n",
                 TextCodePage::Texts(1252), "[SYSTEM] CODEPAGE=65001 TITLE=Вα"},
        TextCase{"OwnCodePageThatIsNoneIsLeftAside",
                 "[SYSTEM]\r\nCODEPAGE=Cyrillic\r\nTITLE=\xc2\xfb\xf5\xee\xe4\r\n[S]\r\nCODEPAGE=77777\r\n",
                 TextCodePage::Texts(1251), "[S] CODEPAGE=77777 [SYSTEM] CODEPAGE=Cyrillic TITLE=Выход"},
        TextCase{"UnknownOwnCodePageIsLeftAside",
                 "[SYSTEM]\r\nCODEPAGE=12345\r\nTITLE=\xc2\xfb\xf5\xee\xe4\r\n", TextCodePage::Texts(1251),
                 "[SYSTEM] CODEPAGE=12345 TITLE=Выход"},
        // Model.ini and AP.INI know no CODEPAGE key.
        TextCase{"SettingsHaveNoOwnCodePage", "[SYSTEM]\r\nCODEPAGE=1251\r\nT=\xc9t\xe9\r\n",
                 TextCodePage::Settings(), "[SYSTEM] CODEPAGE=1251 T=Été"},
        // A Unicode file says what it is, whatever the language.
        TextCase{"Utf16FileIsUnicodeDeliberate",
                 std::string("\xff\xfe[\0s\0]\0\r\0\n\0t\0=\0\x12\x04\xb1\x03\\\0n\0!\0", 26),
                 TextCodePage::Texts(1252), "[S] T=Вα\\n!"},
        TextCase{"Utf8FileWithItsMarkIsUnicodeDeliberate", "\xef\xbb\xbf[s]\r\nt=\xd0\x92\xce\xb1\r\n",
                 TextCodePage::Texts(1251), "[S] T=Вα"},
        // Bytes that form no character are shown as the system shows them.
        TextCase{"InvalidBytesAreKept", "[s]\r\nT=a\x98z\r\nJ=\x81\x20!\r\n", TextCodePage::Texts(1251),
                 "[S] J=\xd0\x83 ! T=a\xc2\x98z"}),
    [](const testing::TestParamInfo<TextCase>& row) { return row.param.name; });

// Keys stay the file's bytes (their order and case as the profile functions
// give them); a name that comes in a text is turned into the key it is.
TEST(IniStore, KeysStayBytesAndTextsNameThem) {
    HostTest test;
    test.folder.Write("k.ini", "[OPTIONS]\r\n\xf1\xea\xe0\xed=\xd1\xea\xe0\xed\r\nocr=OCR\r\n");
    CIniStore store;
    ASSERT_TRUE(store.Load(HostTest::OnT("k.ini").c_str(), TextCodePage::Texts(1251)));
    // "скан" written in 1251 and upper-cased as the system's (1252) rules
    // upper-case those bytes.
    EXPECT_TRUE(store.Contains("OPTIONS", "\xd1\xca\xc0\xcd"));
    EXPECT_EQ(store.KeyOf("скан"), "\xd1\xca\xc0\xcd");
    EXPECT_EQ(store.Get("OPTIONS", store.KeyOf("скан")), "Скан");
    EXPECT_EQ(store.KeyOf("ocr"), "OCR");
    EXPECT_EQ(store.KeyBytesOf("скан"), "\xf1\xea\xe0\xed");
    EXPECT_EQ(store.TextOfKey("\xd1\xca\xc0\xcd"), "СКАН");
    EXPECT_EQ(store.CodePage(), 1251u);
}

// Texts shown byte by byte, so that a failing row prints something readable.
std::string Shown(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) {
        out += out.empty() ? "" : " ";
        for (char c : text) {
            // Plain char may be signed. Without the cast, a byte such as B1 would be negative,
            // pass the test for being below 80 hex and be printed raw.
            const auto byte = static_cast<unsigned char>(c);
            char hex[8];
            std::snprintf(hex, sizeof hex, byte < 0x80 ? "%c" : "<%02X>", byte);
            out += hex;
        }
    }
    return out;
}

struct OrderCase {
    const char* name;
    unsigned codePage;
    std::vector<std::string> expected; // names and keys, in the order the store keeps them
};

void PrintTo(const OrderCase& row, std::ostream* out) {
    *out << row.name;
}

class IniStoreCodePageOrder : public testing::TestWithParam<OrderCase> {};

// Files under each code page: section names, and the keys of one section,
// come out in the order of that code page.
TEST_P(IniStoreCodePageOrder, KeysAndNamesSortByCharacters) {
    HostTest test;
    test.host.codePage = GetParam().codePage;
    // "A", hiragana A (double byte 82 A0), half-width katakana A (single byte
    // B1), a kanji (88 9F), a half-width mark (DF), and a double-byte
    // character whose trail byte is a lower-case "a" (82 61).
    const std::vector<std::string> texts = {"A", "\x82\xA0", "\xB1", "\x88\x9F", "\xDF", "\x82\x61"};
    // The same six texts are written once as section names and once as keys, in an order that
    // matches neither expected result, so a store that merely kept file order would fail.
    std::string sections;
    std::string oneSection = "[ALL]\r\n";
    for (const std::string& text : texts) {
        sections += "[" + text + "]\r\nK=v\r\n";
        oneSection += text + "=v\r\n";
    }
    test.folder.Write("sections.ini", sections);
    test.folder.Write("keys.ini", oneSection);

    CIniStore byName;
    ASSERT_TRUE(byName.Load(HostTest::OnT("sections.ini").c_str()));
    std::vector<std::string> names;
    for (const auto& entry : byName.Sections())
        names.push_back(entry.first);
    EXPECT_EQ(Shown(names), Shown(GetParam().expected));

    CIniStore byKey;
    ASSERT_TRUE(byKey.Load(HostTest::OnT("keys.ini").c_str()));
    std::vector<std::string> keys;
    for (const auto& entry : byKey["ALL"])
        keys.push_back(entry.first);
    EXPECT_EQ(Shown(keys), Shown(GetParam().expected));
}

// Under 1252 each byte stands alone, so 82 61 becomes 82 41 and sorts before 82 A0. Under 932 the
// 61 is a trail byte and stays as it is, and the single bytes B1 and DF come before the
// double-byte characters although 82 is the lower number.
INSTANTIATE_TEST_SUITE_P(Cases, IniStoreCodePageOrder,
                         testing::Values(OrderCase{"Western1252PlainBytes",
                                                   1252,
                                                   // 61 is upper-cased: 1252 has no double-byte characters
                                                   {"A", "\x82\x41", "\x82\xA0", "\x88\x9F", "\xB1", "\xDF"}},
                                         OrderCase{
                                             "Japanese932DoubleByteAfterSingleByte",
                                             932,
                                             {"A", "\xB1", "\xDF", "\x82\x61", "\x82\xA0", "\x88\x9F"}}),
                         [](const testing::TestParamInfo<OrderCase>& row) { return row.param.name; });

struct CompareCase {
    const char* name;
    unsigned codePage;
    std::string a;
    std::string b;
    bool less; // a before b
};

void PrintTo(const CompareCase& row, std::ostream* out) {
    *out << row.name;
}

class AnsiTextOrder : public testing::TestWithParam<CompareCase> {};

TEST_P(AnsiTextOrder, ComparesUnits) {
    HostTest test;
    test.host.codePage = GetParam().codePage;
    const AnsiTextLess less;
    EXPECT_EQ(less(GetParam().a, GetParam().b), GetParam().less);
    // A strict order: never both ways, and equal texts are neither.
    EXPECT_FALSE(less(GetParam().a, GetParam().b) && less(GetParam().b, GetParam().a));
    // Ordered containers rely on a comparison that is false for equal texts; otherwise the same
    // key could be stored twice.
    EXPECT_FALSE(less(GetParam().a, GetParam().a));
}

// In the TrailByteThatIsALeadByteToo row, both texts start with the character 82 82. What remains
// is the single byte B1 against the pair 82 A0, and the single byte goes first. A plain byte
// comparison, or one that took the second 82 as a new lead byte, would decide differently. A lead
// byte with nothing after it ranks as a single byte, so 82 alone comes after 41 but before 82 A0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiTextOrder,
    testing::Values(CompareCase{"NumbersAsBytes", 932, "KEY10", "KEY9", true},
                    CompareCase{"BlankBeforeLetter", 932, "MODEL 1", "MODELA", true},
                    CompareCase{"ShorterFirst", 932, "AB", "ABC", true},
                    CompareCase{"SingleByteBeforeDoubleByte", 932, "\xB1", "\x82\xA0", true},
                    CompareCase{"SameInWesternIsByteOrder", 1252, "\x82\xA0", "\xB1", true},
                    CompareCase{"TrailBytesCompareAfterTheLead", 932, "\x82\xA0", "\x82\xA1", true},
                    // 82 82 is one character, though its trail byte is also a lead byte.
                    CompareCase{"TrailByteThatIsALeadByteToo", 932, "\x82\x82\xB1", "\x82\x82\x82\xA0", true},
                    CompareCase{"LoneLeadByteAtTheEndBeforeItsPair", 932, "\x82", "\x82\xA0", true},
                    CompareCase{"LoneLeadByteAfterLowerSingleByte", 932, "\x82", "\x41", false},
                    CompareCase{"LeadByteOrderAmongDoubleBytes", 932, "\x82\xFC", "\x88\x40", true}),
    [](const testing::TestParamInfo<CompareCase>& row) { return row.param.name; });

} // namespace
