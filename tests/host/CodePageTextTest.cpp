// The launcher's conversion of the CD's code pages on the host (iconv with
// the system's answers for the bytes iconv rejects), against the table that
// the wine tier checks the system's own conversion with.
#include "platform/CodePageText.h"
#include "CodePageCases.h"
#include "RowName.h"
#include "TestSupport.h"
#include "config/CodePages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace codepagecases;

class HostConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(HostConversion, ShowsWhatTheSystemShows) {
    ExpectConversion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostConversion, testing::ValuesIn(ConversionCases()), RowName());

class HostBackConversion : public testing::TestWithParam<BackCase> {};

TEST_P(HostBackConversion, WritesTheKeysBytes) {
    ExpectBackConversion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostBackConversion, testing::ValuesIn(BackCases()), RowName());

TEST(HostConversion, KeepsEveryByteOfTheSingleByteCodePages) {
    ExpectEveryByteOfTheSingleByteCodePagesKept();
}

TEST(HostConversion, LeavesTheTextOfACodePageItCannotConvert) {
    std::string utf8;
    EXPECT_FALSE(platform::IsKnownCodePage(12345));
    EXPECT_FALSE(platform::CodePageToUtf8("abc\xe9", 12345, utf8));
    EXPECT_EQ(utf8, "abc\xe9");
    EXPECT_TRUE(platform::IsKnownCodePage(1251));
    EXPECT_TRUE(platform::IsKnownCodePage(65001));
}

TEST(Utf16Length, CountsWhatWindowsCountsInAPath) {
    const struct {
        const char* name;
        std::string utf8;
        size_t units;
    } rows[] = {
        {"Ascii", "C:\\CD", 5},
        {"TwoByteLetters", "Д:\\Ж", 4},
        {"ThreeByteLetters", "日本", 2},
        {"OutsideTheBasicPlaneIsTwo", "\xf0\x9f\x98\x80", 2},
        {"InvalidBytesCountOne", "a\xff\xfe", 3},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::Utf16Length(row.utf8), row.units) << row.name;
}

// A language's code page: what the system says, else the launcher's table.
TEST(LanguageCodePage, AsksTheSystemThenTheTable) {
    const struct {
        const char* name;
        const char* code;
        unsigned system; // what the system answers for that language; 0: nothing
        unsigned expected;
    } rows[] = {
        {"Russian", "1049", 0, 1251},
        {"Japanese", "1041", 0, 932},
        {"ChineseSimplified", "2052", 0, 936},
        {"ChineseTraditional", "1028", 0, 950},
        {"SerbianCyrillic", "3098", 0, 1251},
        {"SerbianLatin", "2074", 0, 1250},
        {"EnglishWithLeadingZero", "0409", 0, 1252},
        {"TheSystemComesFirst", "1049", 866, 866},
        {"NoLanguageCode", "DEFAULT", 0, 1252},
        {"TooLongForALanguageCode", "104999", 0, 1252},
    };
    for (const auto& row : rows) {
        HostTest test;
        if (row.system != 0)
            test.host.languageCodePages[static_cast<uint16_t>(std::atoi(row.code))] = row.system;
        EXPECT_EQ(LanguageCodePage(row.code), row.expected) << row.name;
    }
}

TEST(NamedCodePage, TakesWhatCanBeConverted) {
    const struct {
        const char* value;
        unsigned expected;
    } rows[] = {{"1251", 1251}, {" 65001 ", 65001}, {"932", 932}, {"Cyrillic", 0}, {"12345", 0},
                {"", 0},        {"0", 0},           {"1251x", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(NamedCodePage(row.value), row.expected) << "\"" << row.value << "\"";
}

} // namespace
