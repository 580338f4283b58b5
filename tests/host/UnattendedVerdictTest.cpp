// What an unattended run makes of a setup's exit code and the registry
// probe after it, and the settings that AP.INI [SILENT] gives an entry beside
// its silent parameters.
#include "install/UnattendedVerdict.h"
#include "SharedState.h"
#include "config/SetupState.h"
#include "platform/RunLog.h"

#include <gtest/gtest.h>

namespace {

constexpr std::optional<unsigned long> kNoCode = std::nullopt;

struct VerdictRow {
    const char* name;
    std::optional<unsigned long> exitCode;
    bool installed; // what the registry probe says afterwards
    const char* successCodes;
    SetupVerdict verdict;
};

const VerdictRow kVerdictRows[] = {
    {"zero_and_installed", 0ul, true, "", SetupVerdict::Installed},
    {"no_code_and_installed", kNoCode, true, "", SetupVerdict::Installed},
    {"zero_but_not_installed", 0ul, false, "", SetupVerdict::Failed},
    {"no_code_and_not_installed", kNoCode, false, "", SetupVerdict::Failed},
    // 3010: installed, and Windows must restart; the run goes on.
    {"restart_needed", 3010ul, true, "", SetupVerdict::RestartNeeded},
    {"restart_needed_but_not_installed", 3010ul, false, "", SetupVerdict::Failed},
    // 1641: the setup restarts Windows itself, whatever the probe finds now.
    {"restart_started", 1641ul, true, "", SetupVerdict::RestartStarted},
    {"restart_started_not_installed_yet", 1641ul, false, "", SetupVerdict::RestartStarted},
    // 1618: another installation runs; the caller tries again later.
    {"another_installation", 1618ul, false, "", SetupVerdict::Busy},
    {"another_installation_with_the_key", 1618ul, true, "", SetupVerdict::Busy},
    // Any other code is a failure, even when the key is there.
    {"failed_with_its_key", 1603ul, true, "", SetupVerdict::Failed},
    {"failed_without_its_key", 1603ul, false, "", SetupVerdict::Failed},
    {"one_is_a_failure_by_default", 1ul, true, "", SetupVerdict::Failed},
    {"the_highest_code", 0xFFFFFFFFul, true, "", SetupVerdict::Failed},
    // The entry's own success codes.
    {"one_declared_a_success", 1ul, true, "1", SetupVerdict::Installed},
    {"one_of_a_list", 5ul, true, "1, 5 ,9", SetupVerdict::Installed},
    {"declared_but_not_installed", 1ul, false, "1", SetupVerdict::Failed},
    {"not_in_the_list", 2ul, true, "1,5", SetupVerdict::Failed},
    {"a_part_of_a_listed_number_is_not_it", 1ul, true, "10,21", SetupVerdict::Failed},
    {"restart_needed_declared_a_plain_success", 3010ul, true, "3010", SetupVerdict::Installed},
    {"busy_declared_a_success", 1618ul, true, "1618", SetupVerdict::Installed},
    {"zero_needs_no_declaring", 0ul, true, "1", SetupVerdict::Installed},
};

class Verdict : public testing::TestWithParam<VerdictRow> {};

TEST_P(Verdict, FollowsTheExitCodeAndTheProbe) {
    const VerdictRow& row = GetParam();
    EXPECT_EQ(JudgeSetup(row.exitCode, row.installed, row.successCodes), row.verdict);
}

INSTANTIATE_TEST_SUITE_P(Rows, Verdict, testing::ValuesIn(kVerdictRows),
                         [](const testing::TestParamInfo<VerdictRow>& info) { return info.param.name; });

struct SilentRow {
    const char* name;
    const char* apIni; // the [SILENT] section's lines
    bool read;
    unsigned long timeLimitMs;
    const char* successCodes;
    const char* logSays; // a part of the log, "" for nothing
};

const SilentRow kSilentRows[] = {
    {"nothing_given", "PHOTODESK=/S\r\n", true, 3600000, "", ""},
    {"own_time_limit", "PHOTODESK TIMEOUT=90\r\n", true, 5400000, "", ""},
    {"fraction_of_a_minute", "PHOTODESK TIMEOUT=0.25\r\n", true, 15000, "", ""},
    {"another_entrys_limit", "PAPERFILE TIMEOUT=5\r\n", true, 3600000, "", ""},
    {"success_codes", "PHOTODESK SUCCESS CODES=1,3010\r\n", true, 3600000, "1,3010", ""},
    {"bad_time_limit", "PHOTODESK TIMEOUT=an hour\r\n", false, 0, "",
     "[SILENT] PHOTODESK TIMEOUT is not a time limit in minutes: an hour"},
    {"zero_time_limit", "PHOTODESK TIMEOUT=0\r\n", false, 0, "", "is not a time limit"},
    {"bad_success_codes", "PHOTODESK SUCCESS CODES=1;2\r\n", false, 0, "",
     "[SILENT] PHOTODESK SUCCESS CODES is not a list of exit codes: 1;2"},
    {"negative_success_code", "PHOTODESK SUCCESS CODES=-1\r\n", false, 0, "", "is not a list of exit codes"},
};

class Silent : public testing::TestWithParam<SilentRow> {
protected:
    AppStateTest test;
};

TEST_P(Silent, SettingsAreReadBesideTheParameters) {
    const SilentRow& row = GetParam();
    runlog::Reset();
    test.folder.Write("AP.INI", std::string("[SILENT]\r\n") + row.apIni);
    ASSERT_TRUE(theSetup.theApIni.Load(HostTest::OnT("AP.INI").c_str()));
    SilentSettings settings;
    EXPECT_EQ(ReadSilentSettings("PHOTODESK", 3600000, settings), row.read);
    runlog::Flush();
    const std::string log = test.host.writtenFiles[runlog::Path()];
    if (row.read) {
        EXPECT_EQ(settings.timeLimitMs, row.timeLimitMs);
        EXPECT_EQ(settings.successCodes, row.successCodes);
        EXPECT_EQ(log, "");
    } else {
        EXPECT_NE(log.find(row.logSays), std::string::npos) << log;
    }
    runlog::Reset();
}

INSTANTIATE_TEST_SUITE_P(Rows, Silent, testing::ValuesIn(kSilentRows),
                         [](const testing::TestParamInfo<SilentRow>& info) { return info.param.name; });

} // namespace
