// The command-line switches of an unattended run, and the exit code that a
// run's outcome gives.
#include "startup/Switches.h"

#include "config/SetupState.h"

#include <gtest/gtest.h>

namespace {

// Table tests for the two ends of an unattended run: ParseSwitches, which turns a command line
// into settings or a fault, and DecideExitCode, which turns the outcome flags into one number.
// Each row holds an input and what is expected of it, and its name becomes the test's name.
// Separate tests cover the restart and help flags and the words for the installation types.
struct SwitchRow {
    const char* name;
    const char* line;
    bool given;
    UiLevel ui;
    // 1 is what a line without /type gives, 2 is custom and 3 is compact.
    int kind;
    const char* model;
    const char* dir;
    const char* log;
    const char* select; // the names joined with commas
    const char* deselect;
    // When this is not empty, only given, the error text and log are compared; the row's other
    // columns are not checked.
    const char* error; // a part of the fault, or "" for none
};

// The comma goes in only once text holds something, so {"OCR", "PDF"} gives "OCR,PDF" and an empty
// list gives "", which is how a row writes no names.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

constexpr UiLevel F = UiLevel::Full;
constexpr UiLevel P = UiLevel::Passive;
constexpr UiLevel Q = UiLevel::Quiet;

const SwitchRow kSwitchRows[] = {
    {"model_key_stays_a_model_key", "SCANX200", false, F, 1, "", "", "", "", "", ""},
    {"model_key_with_a_blank_stays_a_model_key", "SCAN X200", false, F, 1, "", "", "", "", "", ""},
    {"empty_line_is_no_switches", "", false, F, 1, "", "", "", "", "", ""},
    {"quiet_alone_installs_standard", "/quiet", true, Q, 1, "", "", "", "", "", ""},
    {"names_are_case_blind_and_dash_works", "-PASSIVE /Type CUSTOM", true, P, 2, "", "", "", "", "", ""},
    {"model_is_upper_cased", "/quiet /model scanx200", true, Q, 1, "SCANX200", "", "", "", "", ""},
    {"quoted_values_keep_blanks", "/quiet /dir \"C:\\Program Files\\Scan\" /log \"C:\\my logs\\a.log\"", true,
     Q, 1, "", "C:\\Program Files\\Scan", "C:\\my logs\\a.log", "", "", ""},
    {"value_after_a_colon", "/quiet /log:C:\\x.log /type:compact", true, Q, 3, "", "", "C:\\x.log", "", "",
     ""},
    {"select_and_deselect_lists", "/quiet /type custom /select ocr, pdf /deselect photo", true, Q, 2, "", "",
     "", "OCR,PDF", "PHOTO", ""},
    {"network_share_is_a_folder", "/quiet /dir \\\\server\\share\\scan", true, Q, 1, "",
     "\\\\server\\share\\scan", "", "", "", ""},
    {"unknown_switch", "/quiet /silent", true, Q, 1, "", "", "", "", "", "unknown switch /silent"},
    {"missing_value_at_the_end", "/quiet /model", true, Q, 1, "", "", "", "", "", "/MODEL needs a value"},
    {"missing_value_before_a_switch", "/log /quiet", true, F, 1, "", "", "", "", "", "/LOG needs a value"},
    {"unknown_kind", "/quiet /type full", true, Q, 1, "", "", "", "", "", "unknown installation type full"},
    {"relative_folder", "/quiet /dir Scan", true, Q, 1, "", "", "", "", "", "not a usable destination"},
    {"folder_with_a_wildcard", "/quiet /dir C:\\Sc*n", true, Q, 1, "", "", "", "", "",
     "not a usable destination"},
    {"folder_with_a_second_colon", "/quiet /dir C:\\Scan:x", true, Q, 1, "", "", "", "", "",
     "not a usable destination"},
    {"flag_with_a_value", "/quiet:yes", true, F, 1, "", "", "", "", "", "takes no value"},
    {"word_that_is_no_switch", "/quiet now", true, Q, 1, "", "", "", "", "", "not a switch: now"},
    // Any switch makes the line switches: a model key in front is a slip, and the fault says how to write it.
    {"model_key_before_a_switch", "SP2400 /quiet", true, F, 1, "", "", "", "", "",
     "not a switch: SP2400; to name a model, write /model SP2400"},
    {"model_key_before_a_dash_switch", "SP2400 -passive /log C:\\x.log", true, F, 1, "", "", "C:\\x.log", "",
     "", "write /model SP2400"},
    {"model_key_with_a_dash_inside", "SP-2400", false, F, 1, "", "", "", "", "", ""},
    {"quiet_and_passive", "/quiet /passive", true, Q, 1, "", "", "", "", "", "/quiet and /passive together"},
    {"passive_and_quiet", "/passive /type custom /quiet", true, Q, 1, "", "", "", "", "", "together"},
    {"quiet_twice_is_quiet", "/quiet /QUIET", true, Q, 1, "", "", "", "", "", ""},
    {"language_digits", "/quiet /language 1031", true, Q, 1, "", "", "", "", "", ""},
    {"language_word", "/quiet /language German", true, Q, 1, "", "", "", "", "", "unknown language German"},
    {"language_zero", "/quiet /language 0", true, Q, 1, "", "", "", "", "", "unknown language 0"},
    {"language_beyond_an_identifier", "/quiet /language 65536", true, Q, 1, "", "", "", "", "",
     "unknown language 65536"},
    {"timeout_word", "/quiet /timeout soon", true, Q, 1, "", "", "", "", "",
     "not a time limit in minutes: soon"},
    {"timeout_missing", "/quiet /timeout", true, Q, 1, "", "", "", "", "", "/TIMEOUT needs a value"},
    {"both_restart_switches", "/quiet /norestart /forcerestart", true, Q, 1, "", "", "", "", "", "together"},
    {"select_outside_custom", "/quiet /select ocr", true, Q, 1, "", "", "", "OCR", "", "need /type custom"},
    // A fault still leaves the log where /log says, so that the log can name it.
    {"log_after_a_fault", "/quiet /reboot /log \"C:\\my logs\\a.log\"", true, Q, 1, "", "",
     "C:\\my logs\\a.log", "", "", "unknown switch /reboot"},
    {"log_with_a_colon_after_a_fault", "/quiet /dir Scan -LOG:C:\\b.log", true, Q, 1, "", "", "C:\\b.log", "",
     "", "not a usable destination"},
};

class SwitchParser : public testing::TestWithParam<SwitchRow> {};

TEST_P(SwitchParser, ReadsTheLine) {
    const SwitchRow& row = GetParam();
    const Switches s = ParseSwitches(row.line);
    EXPECT_EQ(s.given, row.given);
    // A faulty line promises no settings except the log path, which must be right even when /log
    // comes after the fault.
    if (*row.error != '\0') {
        // The row gives only a part of the message, so the wording around it may change; the full
        // text is printed on failure.
        EXPECT_NE(s.error.find(row.error), std::string::npos) << s.error;
        EXPECT_EQ(s.logPath, row.log);
        return;
    }
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(s.ui, row.ui);
    EXPECT_EQ(s.kind, row.kind);
    EXPECT_EQ(s.model, row.model);
    EXPECT_EQ(s.dir, row.dir);
    EXPECT_EQ(s.logPath, row.log);
    EXPECT_EQ(Joined(s.select), row.select);
    EXPECT_EQ(Joined(s.deselect), row.deselect);
}

// The row's name goes into the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, SwitchParser, testing::ValuesIn(kSwitchRows),
                         [](const testing::TestParamInfo<SwitchRow>& info) { return info.param.name; });

TEST(SwitchParserFlags, TimeLimitIsAnHourUnlessGiven) {
    EXPECT_EQ(ParseSwitches("/quiet").timeLimitMs, 3600000ul);
    EXPECT_EQ(ParseSwitches("/quiet /timeout 90").timeLimitMs, 5400000ul);
    EXPECT_EQ(ParseSwitches("/quiet /TIMEOUT:0.5").timeLimitMs, 30000ul);
}

struct MinutesRow {
    const char* name;
    const char* text;
    bool read;
    unsigned long milliseconds;
};

const MinutesRow kMinutesRows[] = {
    {"whole_minutes", "30", true, 1800000},
    {"a_tenth", "0.1", true, 6000},
    {"three_decimals", "1.005", true, 60300},
    {"a_point_at_the_end", "2.", true, 120000},
    {"a_point_in_front", ".5", true, 30000},
    {"a_week", "10080", true, 604800000},
    {"beyond_a_week", "10080.5", false, 0},
    {"far_beyond", "99999999999999999999", false, 0},
    {"zero", "0", false, 0},
    {"zero_point_zero", "0.000", false, 0},
    {"four_decimals", "0.0001", false, 0},
    {"two_points", "1.2.3", false, 0},
    {"negative", "-5", false, 0},
    {"a_unit", "5m", false, 0},
    {"empty", "", false, 0},
    {"a_point_alone", ".", false, 0},
};

class Minutes : public testing::TestWithParam<MinutesRow> {};

TEST_P(Minutes, AreReadAsMilliseconds) {
    unsigned long milliseconds = 7;
    EXPECT_EQ(ParseMinutes(GetParam().text, milliseconds), GetParam().read);
    EXPECT_EQ(milliseconds, GetParam().read ? GetParam().milliseconds : 7ul) << "unchanged when not read";
}

INSTANTIATE_TEST_SUITE_P(Rows, Minutes, testing::ValuesIn(kMinutesRows),
                         [](const testing::TestParamInfo<MinutesRow>& info) { return info.param.name; });

TEST(SwitchParserFlags, RestartAndHelp) {
    EXPECT_TRUE(ParseSwitches("/quiet /norestart").noRestart);
    EXPECT_TRUE(ParseSwitches("/passive /ForceRestart").forceRestart);
    EXPECT_TRUE(ParseSwitches("/?").help);
}

// The word the dry run and the log give each kind reads back as that kind.
TEST(SwitchParserFlags, TypeWordsReadBack) {
    for (int kind : {kInstallStandard, kInstallCustom, kInstallCompact}) {
        SCOPED_TRACE(kind);
        // The word goes through the parser and must come back as the same number, so a new kind
        // needs its word in both InstallTypeWord and ParseSwitches.
        const Switches s = ParseSwitches(std::string("/quiet /type ") + InstallTypeWord(kind));
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(s.kind, kind);
    }
    // The round trip would also pass with other words that both sides agree on; this fixes one
    // actual word.
    EXPECT_STREQ(InstallTypeWord(kInstallCompact), "compact");
}

// One outcome with its exit code and the text for that code; the two are checked by separate
// calls.
struct ExitRow {
    const char* name;
    RunOutcome outcome;
    int code;
    const char* meaning; // what the log says of the code
};

RunOutcome Outcome(bool bad, bool running, bool cancelled, bool failed, bool needed, bool started,
                   bool busy = false) {
    RunOutcome o;
    o.badSwitches = bad;
    o.alreadyRunning = running;
    o.cancelled = cancelled;
    o.failed = failed;
    o.restartNeeded = needed;
    o.restartStarted = started;
    o.setupBusy = busy;
    return o;
}

const ExitRow kExitRows[] = {
    {"nothing_happened_wrong", Outcome(false, false, false, false, false, false), 0, "success"},
    {"restart_needed", Outcome(false, false, false, false, true, false), 3010, "installed, restart needed"},
    {"restart_started", Outcome(false, false, false, false, true, true), 1641, "installed, restart started"},
    {"a_failure_beats_the_restart", Outcome(false, false, false, true, true, false), 1603, "failed"},
    {"cancelled_beats_a_failure", Outcome(false, false, true, true, false, false), 1602, "cancelled"},
    {"another_launcher_runs", Outcome(false, true, false, false, false, false), 1618,
     "another launcher or installation is running, try again later"},
    // A setup that found another installation in progress stopped the run: it can be tried again.
    {"a_setup_found_another_installation", Outcome(false, false, false, false, true, false, true), 1618,
     "another launcher or installation is running, try again later"},
    {"a_failure_beats_a_busy_setup", Outcome(false, false, false, true, false, false, true), 1603, "failed"},
    {"a_busy_setup_beats_a_restart_started", Outcome(false, false, false, false, true, true, true), 1618,
     "another launcher or installation is running, try again later"},
    {"bad_switches_beat_everything", Outcome(true, true, true, true, true, true), 87,
     "bad switches, nothing installed"},
};

void PrintTo(const ExitRow& row, std::ostream* out) {
    *out << row.name;
}

class ExitCodeDecision : public testing::TestWithParam<ExitRow> {};

TEST_P(ExitCodeDecision, FirstFaultWins) {
    EXPECT_EQ(DecideExitCode(GetParam().outcome), GetParam().code);
    // The meaning is asked for the expected code and not the decided one, so a wrong decision does
    // not also fail the wording check.
    EXPECT_STREQ(ExitCodeMeaning(GetParam().code), GetParam().meaning);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExitCodeDecision, testing::ValuesIn(kExitRows),
                         [](const testing::TestParamInfo<ExitRow>& info) { return info.param.name; });

} // namespace
