// The system's conversion of the CD's code pages, which the launcher makes on
// Windows, against the table that the host tier checks its own with.
#include "CodePageCases.h"
#include "RowName.h"
#include "platform/CodePageText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace codepagecases;

std::string Hex(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "\\x%02x", c);
        out += byte;
    }
    return out;
}

class SystemConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(SystemConversion, ShowsTheTable) {
    const ConversionCase& row = GetParam();
    std::string utf8;
    EXPECT_EQ(platform::CodePageToUtf8(row.bytes, row.codePage, utf8), row.clean);
    EXPECT_EQ(utf8, row.utf8) << Hex(utf8) << " for " << Hex(row.utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemConversion, testing::ValuesIn(ConversionCases()), RowName());

class SystemBackConversion : public testing::TestWithParam<BackCase> {};

TEST_P(SystemBackConversion, WritesTheKeysBytes) {
    const BackCase& row = GetParam();
    std::string bytes;
    EXPECT_EQ(platform::Utf8ToCodePage(row.utf8, row.codePage, bytes), row.clean);
    EXPECT_EQ(bytes, row.bytes) << Hex(bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBackConversion, testing::ValuesIn(BackCases()), RowName());

TEST(SystemConversion, KeepsEveryByteOfTheSingleByteCodePages) {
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

} // namespace
