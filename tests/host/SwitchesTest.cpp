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

// Rules the rows fix: a line that starts with a plain word is a model key and not switches, yet
// the same kind of word after a switch is a fault. A value may follow a blank or a colon, and only
// the first colon splits, so /log:C:\x.log keeps its drive. A blank after a comma does not end a
// list, and names come back in upper case. A switch is not taken as the value of the one before
// it: "/log /quiet" lacks a value.
const SwitchRow kSwitchRows[] = {
    {"model_key_stays_a_model_key", "SCANX200", false, F, 1, "", "", "", "", "", ""},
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

// The six flags are plain bools, so swapped arguments still compile. Their order is bad switches,
// already running, cancelled, failed, restart needed, restart started.
RunOutcome Outcome(bool bad, bool running, bool cancelled, bool failed, bool needed, bool started) {
    RunOutcome o;
    o.badSwitches = bad;
    o.alreadyRunning = running;
    o.cancelled = cancelled;
    o.failed = failed;
    o.restartNeeded = needed;
    o.restartStarted = started;
    return o;
}

// Several rows set more than one flag to fix which wins: failed with a restart needed gives 1603,
// cancelled with failed gives 1602, and all six together give 87. A needed restart gives 3010
// until it has also been started, which makes it 1641.
const ExitRow kExitRows[] = {
    {"nothing_happened_wrong", Outcome(false, false, false, false, false, false), 0, "success"},
    {"restart_needed", Outcome(false, false, false, false, true, false), 3010, "installed, restart needed"},
    {"restart_started", Outcome(false, false, false, false, true, true), 1641, "installed, restart started"},
    {"a_failure_beats_the_restart", Outcome(false, false, false, true, true, false), 1603, "failed"},
    {"cancelled_beats_a_failure", Outcome(false, false, true, true, false, false), 1602, "cancelled"},
    {"another_launcher_runs", Outcome(false, true, false, false, false, false), 1618,
     "another launcher is already running"},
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
