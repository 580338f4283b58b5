// The system's conversion of the CD's code pages, which the launcher makes on
// Windows, against the table that the host tier checks its own with.
#include "CodePageCases.h"
#include "RowName.h"
#include "platform/CodePageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace codepagecases;

class SystemConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(SystemConversion, ShowsTheTable) {
    ExpectConversion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemConversion, testing::ValuesIn(ConversionCases()), RowName());

class SystemBackConversion : public testing::TestWithParam<BackCase> {};

TEST_P(SystemBackConversion, WritesTheKeysBytes) {
    ExpectBackConversion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBackConversion, testing::ValuesIn(BackCases()), RowName());

TEST(SystemConversion, KeepsEveryByteOfTheSingleByteCodePages) {
    ExpectEveryByteOfTheSingleByteCodePagesKept();
}

} // namespace
