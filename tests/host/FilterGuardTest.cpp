// The filter guard of our GoogleTest programs: which patterns of a filter match no test. The names are the
// full ones GoogleTest matches a filter against, a parameterised row's included.
#include "FilterGuard.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

const Names kProgram = {"MenuCase.HoverTextsFollowThePointer", "MenuCase.ExitButtonHoveredShowsItsTooltip",
                        "Files/HostileCd.ShowsTheMenuOrTellsAndEnds/LanguageDllTruncated",
                        "Files/HostileCd.ShowsTheMenuOrTellsAndEnds/ModelIniRandom",
                        "RestartCase.ConfirmedRestartReachesTheOtherPrograms"};

struct GuardRow {
    const char* name;
    const char* filter;
    Names unmatched;
    size_t selected;
};

void PrintTo(const GuardRow& row, std::ostream* out) {
    *out << row.name;
}

class FilterGuard : public testing::TestWithParam<GuardRow> {};

TEST_P(FilterGuard, NamesThePatternsThatMatchNoTest) {
    const testguard::FilterCheck check = testguard::CheckFilter(GetParam().filter, kProgram);
    EXPECT_EQ(check.unmatched, GetParam().unmatched);
    EXPECT_EQ(check.selected, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterGuard,
    testing::Values(
        GuardRow{"WholeNames",
                 "MenuCase.HoverTextsFollowThePointer:RestartCase.ConfirmedRestartReachesTheOtherPrograms",
                 {},
                 2},
        GuardRow{"SuiteWildcard", "MenuCase.*", {}, 2},
        GuardRow{"RowWildcard", "Files/HostileCd.*/ModelIniRandom", {}, 1},
        GuardRow{"QuestionMarkIsOneCharacter", "MenuCase.ExitButtonHoveredShowsItsToolti?", {}, 1},
        GuardRow{"QuestionMarkIsNotTwo",
                 "MenuCase.ExitButtonHoveredShowsItsTool?",
                 {"MenuCase.ExitButtonHoveredShowsItsTool?"},
                 0},
        // A parameterised row is "Prefix/Suite.Test/Row": the row's name alone after the suite is no test.
        GuardRow{"RowNamedWithoutItsTest",
                 "Files/HostileCd.LanguageDllTruncated:Files/HostileCd.ModelIniRandom",
                 {"Files/HostileCd.LanguageDllTruncated", "Files/HostileCd.ModelIniRandom"},
                 0},
        GuardRow{"OneMisspeltNameAmongGoodOnes", "MenuCase.*:ModelCase.*", {"ModelCase.*"}, 2},
        GuardRow{"PatternsAreWholeNames", "MenuCase", {"MenuCase"}, 0},
        GuardRow{"CaseCounts", "menucase.*", {"menucase.*"}, 0},
        // A pattern that leaves out nothing is a slip too: what it meant to leave out runs.
        GuardRow{"LeavingOutWhatIsThere", "-RestartCase.*:Files/*", {}, 2},
        GuardRow{
            "LeavingOutWhatIsNot", "MenuCase.*-RestartCase.Confirmed:Files/*", {"RestartCase.Confirmed"}, 2},
        GuardRow{"EmptySelectingPartIsEverything", "-MenuCase.*", {}, 3},
        GuardRow{"LeavingOutEverything", "MenuCase.*-MenuCase.*", {}, 0},
        GuardRow{"EmptyPatternsAreSkipped", "MenuCase.*::", {}, 2}),
    RowName());

// "*" matches any text, an empty one too; every other character only itself.
TEST(FilterGuardPattern, StarsAndQuestionMarks) {
    EXPECT_TRUE(testguard::MatchesPattern("*", ""));
    EXPECT_TRUE(testguard::MatchesPattern("A*B*C", "ABC"));
    EXPECT_TRUE(testguard::MatchesPattern("A*B*C", "AxxBxBxC"));
    EXPECT_FALSE(testguard::MatchesPattern("A*B*C", "AxxBxBxCx"));
    EXPECT_TRUE(testguard::MatchesPattern("*.Name", "Suite.Name"));
    EXPECT_FALSE(testguard::MatchesPattern("?", ""));
    EXPECT_FALSE(testguard::MatchesPattern("", "A"));
}

} // namespace
