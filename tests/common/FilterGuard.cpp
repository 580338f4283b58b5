// The guard of every GoogleTest program of ours (see FilterGuard.h).
#include "FilterGuard.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testguard {

bool MatchesPattern(std::string_view pattern, std::string_view name) {
    // The usual two-pointer match: on a mismatch after a "*", that "*" takes one more character.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

namespace {

std::vector<std::string> Patterns(std::string_view part) {
    std::vector<std::string> patterns;
    while (!part.empty()) {
        const size_t colon = part.find(':');
        const std::string_view pattern = part.substr(0, colon);
        if (!pattern.empty())
            patterns.emplace_back(pattern);
        part = colon == std::string_view::npos ? std::string_view() : part.substr(colon + 1);
    }
    return patterns;
}

} // namespace

FilterCheck CheckFilter(const std::string& filter, const std::vector<std::string>& names) {
    const size_t dash = filter.find('-');
    std::vector<std::string> selecting = Patterns(std::string_view(filter).substr(0, dash));
    if (selecting.empty())
        selecting.emplace_back("*");
    std::vector<std::string> leaving = dash == std::string::npos
                                           ? std::vector<std::string>()
                                           : Patterns(std::string_view(filter).substr(dash + 1));
    const auto matchesOne = [](const std::vector<std::string>& patterns, const std::string& name) {
        for (const std::string& pattern : patterns)
            if (MatchesPattern(pattern, name))
                return true;
        return false;
    };
    FilterCheck check;
    for (const std::vector<std::string>* patterns : {&selecting, &leaving})
        for (const std::string& pattern : *patterns) {
            bool matched = false;
            for (const std::string& name : names)
                matched = matched || MatchesPattern(pattern, name);
            if (!matched)
                check.unmatched.push_back(pattern);
        }
    for (const std::string& name : names)
        if (matchesOne(selecting, name) && !matchesOne(leaving, name))
            ++check.selected;
    return check;
}

bool FilterSelectsTests() {
    if (GTEST_FLAG_GET(list_tests))
        return true;
    // GoogleTest decides which tests run only once the run has begun, so the guard applies the filter
    // itself, to every test the program has (disabled ones, which run only when asked for, left out).
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    const bool alsoDisabled = GTEST_FLAG_GET(also_run_disabled_tests);
    std::vector<std::string> names;
    for (int i = 0; i < run.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *run.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            if (!alsoDisabled && (std::string_view(suite.name()).rfind("DISABLED_", 0) == 0 ||
                                  std::string_view(test.name()).rfind("DISABLED_", 0) == 0))
                continue;
            names.push_back(std::string(suite.name()) + "." + test.name());
        }
    }
    const std::string filter = GTEST_FLAG_GET(filter);
    const FilterCheck check = CheckFilter(filter, names);
    for (const std::string& pattern : check.unmatched)
        std::fprintf(
            stderr, "filter guard: the pattern \"%s\" of the filter \"%s\" matches no test of this program\n",
            pattern.c_str(), filter.c_str());
    if (check.unmatched.empty() && check.selected == 0)
        std::fprintf(stderr, "filter guard: the filter \"%s\" leaves no test to run\n", filter.c_str());
    std::fflush(stderr);
    return check.unmatched.empty() && check.selected > 0;
}

} // namespace testguard
