// The guard of every GoogleTest program of ours: a run whose filter names a test that is not there fails
// instead of passing having run nothing. Every pattern of --gtest_filter (or GTEST_FILTER), those that
// select and those that leave out, must match at least one test of the program, and at least one test must
// run. A misspelt name in a set of tests then fails that set, with the pattern named, rather than making
// it smaller without a word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testguard {

// The exit code of a run that the guard refused. The harnesses that run a failed program once more do not
// run such a one again: its command line would be refused again.
constexpr int kFilterRefused = 64;

// GoogleTest's pattern match: "*" any text, "?" one character, everything else itself.
bool MatchesPattern(std::string_view pattern, std::string_view name);

// What a GoogleTest filter ("A.*:B.C-D.*:E.F": the patterns before the "-" select, those after it leave out;
// an empty selecting part stands for "*") does to a program's full test names ("Suite.Name",
// "Prefix/Suite.Name/Row").
struct FilterCheck {
    std::vector<std::string> unmatched; // the patterns that match none of the names, in the filter's order
    size_t selected = 0;                // how many names the filter lets run
};
FilterCheck CheckFilter(const std::string& filter, const std::vector<std::string>& names);

// Checks the filter of the GoogleTest run that InitGoogleTest has set up. Prints why and returns false when
// a pattern matches no test or no test would run; listing the tests (--gtest_list_tests) is always let
// through, since a list that comes out empty is what some checks want.
bool FilterSelectsTests();

} // namespace testguard
