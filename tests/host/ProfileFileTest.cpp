// The profile reader's answers at the edges: buffer sizes and lookups.
#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

platform::ProfileFile Parse(const std::string& text) {
    return platform::ProfileFile(std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Names(const platform::ProfileFile& file, uint32_t size, uint32_t* returned = nullptr) {
    std::vector<char> buffer(size + 1, 'X');
    const uint32_t n = file.SectionNames(buffer.data(), size);
    if (returned != nullptr)
        *returned = n;
    return std::string(buffer.data(), size);
}

TEST(ProfileFile, SectionNamesFitOrAreCut) {
    const auto file = Parse("[ab]\nk=1\n[cd]\nk=2\n");
    uint32_t n = 0;
    EXPECT_EQ(Names(file, 8, &n), std::string("ab\0cd\0\0X", 8));
    EXPECT_EQ(n, 6u);
    // A cut list ends with one NUL; the last byte of the buffer is left as it
    // was (callers clear their buffers). A name that only just fits counts
    // as cut, and a cut name loses its last character.
    EXPECT_EQ(Names(file, 7, &n), std::string("ab\0cd\0X", 7));
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(Names(file, 6, &n), std::string("ab\0c\0X", 6));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(Names(file, 4, &n), std::string("ab\0X", 4));
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(Names(file, 2, &n), std::string("\0X", 2));
}

TEST(ProfileFile, SectionListsAreCutAtTheLastTwoBytes) {
    const auto file = Parse("[s]\nA=1\nBB=22\n");
    std::vector<char> buffer(16, 'X');
    EXPECT_EQ(file.Section("S", buffer.data(), 16), 10u);
    EXPECT_EQ(std::string(buffer.data(), 11), std::string("A=1\0BB=22\0\0", 11));
    std::fill(buffer.begin(), buffer.end(), 'X');
    EXPECT_EQ(file.Section("s", buffer.data(), 8), 6u);
    EXPECT_EQ(std::string(buffer.data(), 9), std::string("A=1\0BB\0\0X", 9));
    EXPECT_EQ(file.Section("missing", buffer.data(), 8), 0u);
    EXPECT_EQ(std::string(buffer.data(), 2), std::string("\0\0", 2));
}

TEST(ProfileFile, StringLookups) {
    const auto file =
        Parse("[Scanner Not Found]\n1033=Caption,Text\nQ=\"quoted\"\nE=\n[Scanner Not Found]\n1031=hidden\n");
    struct Row {
        const char* section;
        const char* key;
        const char* expected;
    } rows[] = {
        {"scanner not found", "1033", "Caption,Text"},
        {" Scanner Not Found ", " 1033 ", "Caption,Text"},
        {"Scanner Not Found", "Q", "quoted"},
        {"Scanner Not Found", "E", ""},
        {"Scanner Not Found", "1031", "fallback"}, // only the first section of a name is searched
        {"Other", "1033", "fallback"},
    };
    for (const Row& row : rows) {
        char buffer[64];
        file.String(row.section, row.key, "fallback", buffer, sizeof buffer);
        EXPECT_STREQ(buffer, row.expected) << row.section << " / " << row.key;
    }
}

TEST(ProfileFile, NulInsideALineEndsItsText) {
    const auto file = Parse(std::string("[n]\na=1\0b=2\nc=3\n", 17));
    char buffer[32];
    file.Section("n", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, 9), std::string("a=1\0c=3\0\0", 9));
}

} // namespace
