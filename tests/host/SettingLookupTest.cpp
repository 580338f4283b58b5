// Install entries and their placeholders, the install path, model names,
// blank trimming and the registry probe, with the host platform's registry.
#include "SharedState.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::RegRoot;

// The path carries no root; each use pairs it with RegRoot::LocalMachine.
constexpr const char* kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

// gtest appends this name to the test's name, so it must be unique within its suite and hold only
// letters, digits and underscores. It works for any row type that has a name member.
template <typename Row> std::string RowName(const testing::TestParamInfo<Row>& row) {
    return row.param.name;
}

// --- ExpandInstallEntry ---------------------------------------------------

struct EntryCase {
    const char* name;
    const char* entry;
    // This is the entry as the call leaves it, since the text is rewritten in place; the field
    // below is what the call returns.
    const char* expandedEntry;
    const char* result;
    // The last three fields have defaults so that most rows can stop after the result. Rows are
    // filled by position, so one that sets apLanguage must spell out the code and the install path
    // too.
    const char* langCode = "1033";
    const char* installPath = "";
    const char* apLanguage = nullptr; // AP.INI [LANGUAGE] value for the code, when there is one
};

void PrintTo(const EntryCase& row, std::ostream* out) {
    *out << row.name;
}

// The markers go in front of the last character of their fields: "&" in the first, "@" in the
// third and "#" in the fourth. "CD1", "MODE0" and "FLAG1" become "CD&1", "MODE@0" and "FLAG#1".
class ExpandInstallEntry : public testing::TestWithParam<EntryCase> {};

// The Windows folder is on C:, and the registry names a Program Files folder
// that differs from the fallback, so the tests see where it came from.
TEST_P(ExpandInstallEntry, MarksSettingsReplacesPlaceholdersAndReturnsTheProgram) {
    // In the key field %4 stands for HKEY_CURRENT_USER and %5 for HKEY_LOCAL_MACHINE. %4 is looked
    // for first, but the root name replaces the two characters at the first "%". So
    // "%5\Soft%4ware" becomes "HKEY_CURRENT_USER\Soft%4ware", with the later %4 left standing.
    const EntryCase& row = GetParam();
    AppStateTest test;
    test.host.windowsDirectory = "C:\\WINDOWS";
    test.host.SetRegistryString(RegRoot::LocalMachine, kCurrentVersion, "ProgramFilesDir", "C:\\Programme");
    theSetup.m_strLangCode = row.langCode;
    theSetup.m_strInstallPath = row.installPath;
    // Null leaves the value out of AP.INI altogether, which is the LanguageNumberMissing case: %Dt
    // then becomes empty text.
    if (row.apLanguage != nullptr)
        theSetup.theApIni.Get("LANGUAGE", row.langCode) = row.apLanguage;

    // The call changes its argument, so it gets a copy and the row keeps the text as written.
    std::string entry = row.entry;
    const std::string result = theApp.ExpandInstallEntry(entry);
    // In the parameters %1, %2 and %3 are tried in that order and only the first found takes
    // effect, though its replacement then covers the whole entry. %1 itself stays and makes %6 the
    // Windows drive: "%6\x %1 %2 %3" becomes "C:\x %1 %2 %3". The language codes form a second
    // group that applies as well, so "%2\V %DT" becomes "C:\Programme\V 1033".
    EXPECT_EQ(entry, row.expandedEntry);
    // The program is taken before the path placeholders are replaced. For "%6\a.exe" the entry
    // ends up with "C:\a.exe" while the call still returns "%6\a.exe".
    EXPECT_EQ(result, row.result);
    // Reading the Program Files folder opens a registry key; a count above zero would mean it was
    // left open.
    EXPECT_EQ(test.host.openHandles, 0);
}

// %DT prints the language code with at least four decimal digits and %HT in hexadecimal, so 1031
// gives "1031" or "0407" and 9 gives "0009". Text that is no number counts as 0, and codes too
// large for an int stop at its limits. %Dt and %Ht, with a small t, use the AP.INI value after its
// comma instead: "GERMAN,7" gives "7". A replacement is not scanned again, so an install path
// "X%3Y" goes in once as it is.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, ExpandInstallEntry,
    testing::Values(
        EntryCase{
            "WorkedExample", "1,%4\\Software\\Example,0,1,Tools\\setup.exe,/dir=%2\\Example",
            "&1,HKEY_CURRENT_USER\\Software\\Example,@0,#1,Tools\\setup.exe,/dir=C:\\Programme\\Example",
            "Tools\\setup.exe"},
        EntryCase{"LocalMachineRoot", "2,%5\\Software\\X,1,0,a.exe,/q",
                  "&2,HKEY_LOCAL_MACHINE\\Software\\X,@1,#0,a.exe,/q", "a.exe"},
        EntryCase{"MarkersGoBeforeTheLastCharacter", "CD1,%4\\K,MODE0,FLAG1,a.exe,p",
                  "CD&1,HKEY_CURRENT_USER\\K,MODE@0,FLAG#1,a.exe,p", "a.exe"},
        EntryCase{"CurrentUserWinsAtTheFirstPercent", "1,%5\\Soft%4ware,0,0,a.exe,p",
                  "&1,HKEY_CURRENT_USER\\Soft%4ware,@0,#0,a.exe,p", "a.exe"},
        EntryCase{"PercentOneBringsTheWindowsDriveOnly", "1,%4\\K,0,0,a.exe,%6\\x %1 %2 %3",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,C:\\x %1 %2 %3", "a.exe", "1033", "D:\\Inst"},
        EntryCase{"ResultIsTakenBeforeThePlaceholders", "1,%4\\K,0,0,%6\\a.exe,%1",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,C:\\a.exe,%1", "%6\\a.exe"},
        EntryCase{"PercentOneBeforeTheParametersDoesNotCount", "1,%4\\K%1,0,0,a.exe,%6 %2",
                  "&1,HKEY_CURRENT_USER\\K%1,@0,#0,a.exe,%6 C:\\Programme", "a.exe"},
        EntryCase{"ProgramFilesBeforeInstallPath", "1,%4\\K,0,0,a.exe,%2 %3",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,C:\\Programme %3", "a.exe", "1033", "D:\\Inst"},
        EntryCase{"ProgramFilesEverywhereOnceTriggered", "1,%4\\K,0,0,%2\\a.exe,%2",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,C:\\Programme\\a.exe,C:\\Programme", "%2\\a.exe"},
        EntryCase{"InstallPath", "1,%4\\K,0,0,a.exe,/d=%3", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,/d=D:\\Inst",
                  "a.exe", "1033", "D:\\Inst"},
        EntryCase{"EmptyInstallPath", "1,%4\\K,0,0,a.exe,/d=%3",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,/d=", "a.exe"},
        EntryCase{"InstallPathHoldingItsOwnPlaceholder", "1,%4\\K,0,0,a.exe,%3",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,X%3Y", "a.exe", "1033", "X%3Y"},
        EntryCase{"DecimalCode", "1,%4\\K,0,0,a.exe,/l=%DT", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,/l=1031",
                  "a.exe", "1031"},
        EntryCase{"DecimalCodeWinsOverHex", "1,%4\\K,0,0,a.exe,%DT %HT",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,1031 %HT", "a.exe", "1031"},
        EntryCase{"HexCode", "1,%4\\K,0,0,a.exe,/l=%HT", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,/l=0407",
                  "a.exe", "1031"},
        EntryCase{"ShortCodeIsPadded", "1,%4\\K,0,0,a.exe,%DT", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,0009",
                  "a.exe", "9"},
        EntryCase{"NonNumericCode", "1,%4\\K,0,0,a.exe,%DT", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,0000",
                  "a.exe", "DEFAULT"},
        EntryCase{"NonNumericCodeInHex", "1,%4\\K,0,0,a.exe,%HT", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,0000",
                  "a.exe", "x"},
        // Codes outside the language identifiers come out as "%.4d" and "%.4x" print them.
        EntryCase{"NegativeCode", "1,%4\\K,0,0,a.exe,%DT", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,-0009",
                  "a.exe", "-9"},
        EntryCase{"NegativeCodeInHex", "1,%4\\K,0,0,a.exe,%HT",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,fffffff7", "a.exe", "-9"},
        EntryCase{"LargestCode", "1,%4\\K,0,0,a.exe,%DT", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,2147483647",
                  "a.exe", "99999999999"},
        EntryCase{"SmallestCode", "1,%4\\K,0,0,a.exe,%DT", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,-2147483648",
                  "a.exe", "-99999999999"},
        EntryCase{"LanguageNumber", "1,%4\\K,0,0,a.exe,/n=%Dt", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,/n=7",
                  "a.exe", "1031", "", "GERMAN,7"},
        EntryCase{"LanguageNumberOfAValueWithoutComma", "1,%4\\K,0,0,a.exe,%Dt",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,GERMAN", "a.exe", "1031", "", "GERMAN"},
        EntryCase{"LanguageNumberMissing", "1,%4\\K,0,0,a.exe,/n=%Dt",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,/n=", "a.exe", "1031"},
        EntryCase{"LanguageNumberInHex", "1,%4\\K,0,0,a.exe,%Ht", "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,0407",
                  "a.exe", "1031", "", "GERMAN,1031"},
        EntryCase{"BothGroupsApply", "1,%5\\K,0,0,a.exe,%2\\V %DT",
                  "&1,HKEY_LOCAL_MACHINE\\K,@0,#0,a.exe,C:\\Programme\\V 1033", "a.exe"},
        EntryCase{"ParametersMayHoldCommas", "1,%4\\K,0,0,a.exe,x,y,%DT",
                  "&1,HKEY_CURRENT_USER\\K,@0,#0,a.exe,x,y,1033", "a.exe"}),
    RowName<EntryCase>);

// Entries that lack fields, or whose key field has no "%", are malformed and
// what they become is open. No snapshot of today's output, only what must
// hold for any entry, as the fuzz target (tests/fuzz/FuzzInstallEntry.cpp)
// checks on generated ones: the expansion stays within the text (the
// sanitizers watch), keeps every field apart, and returns one field of the
// entry as written; the probe names a key or none, and leaks nothing.
struct MalformedCase {
    const char* name;
    const char* entry;
};

void PrintTo(const MalformedCase& row, std::ostream* out) {
    *out << row.name;
}

class MalformedInstallEntry : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedInstallEntry, StaysWithinTheTextAndKeepsTheFieldsApart) {
    const std::string original = GetParam().entry;
    AppStateTest test;
    theSetup.m_strLangCode = "1033";
    theSetup.m_strInstallPath = "D:\\Inst";
    std::string entry = original;
    const std::string result = theApp.ExpandInstallEntry(entry);
    const auto commas = [](const std::string& text) { return std::count(text.begin(), text.end(), ','); };
    EXPECT_EQ(commas(entry), commas(original)) << entry;
    EXPECT_EQ(result.find(','), std::string::npos) << result;
    EXPECT_NE(original.find(result), std::string::npos) << result;
    for (ProbeMode mode : {kProbeExists, kProbeCreate, kProbeInstalled, kProbeLeaveAlone}) {
        const long r = theApp.ProbeInstallKey(entry, kKeyOnly, mode);
        // ERROR_BAD_PATHNAME (161): a key that starts with a backslash.
        EXPECT_TRUE(r == -1 || r == platform::kErrorSuccess || r == platform::kErrorFileNotFound ||
                    r == platform::kErrorBadEnvironment || r == 161)
            << r;
    }
    EXPECT_EQ(test.host.openHandles, 0);
}

// The rows cover too few fields, empty fields and "%" in odd places. ",,,,," has six fields, all
// of them empty, while "1,%4\K,0,0,a.exe," has six of which only the parameters are empty.
INSTANTIATE_TEST_SUITE_P(
    Open, MalformedInstallEntry,
    testing::Values(MalformedCase{"SingleField", "setup.exe"}, MalformedCase{"LonePercent", "%"},
                    MalformedCase{"LoneComma", ","}, MalformedCase{"TwoFields", "1,%5\\Software\\X"},
                    MalformedCase{"ThreeFields", "1,%5\\K,0"}, MalformedCase{"FourFields", "1,%5\\K,0,1"},
                    MalformedCase{"FiveFields", "1,%4\\K,0,1,a.exe"},
                    MalformedCase{"FiveFieldsWithPlaceholders", "1,%4\\K,0,1,%2\\a.exe"},
                    MalformedCase{"NoPercentInTheKey", "1,HKEY_CURRENT_USER\\K,0,0,a.exe,/l=%DT"},
                    MalformedCase{"PercentAtTheEndOfTheKey", "1,K%,0,0,a.exe,p"},
                    MalformedCase{"UnknownRootPlaceholder", "1,%7\\K,0,0,a.exe,p"},
                    MalformedCase{"LeadingComma", ",%4\\K,0,0,a.exe,p"},
                    MalformedCase{"TrailingComma", "1,%4\\K,0,0,a.exe,"},
                    MalformedCase{"EmptySettings", "1,%4\\K,,,a.exe,p"}, MalformedCase{"OnlyCommas", ",,,,,"},
                    MalformedCase{"PercentsEverywhere", "%,%%,%4%5,%,%2%,%3%DT"}),
    RowName<MalformedCase>);

// --- ReadInstallEntry -----------------------------------------------------

struct ReadCase {
    const char* name;
    const char* entry;
    // Fields are counted as one more than the commas, so an empty entry still has one field.
    size_t fields;
    const char* program;
    const char* parameters;
    const char* disc;
    // True when the expansion put an "&" marker into the entry. The disc can be filled without it,
    // as the single-field row shows.
    bool discMarked;
    int launchMode; // -1: no launch mode marker
    bool restart;
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadInstallEntry : public testing::TestWithParam<ReadCase> {};

// ReadInstallEntry takes the raw entry and does the expansion itself, so callers must not expand
// it beforehand.
TEST_P(ReadInstallEntry, ReadsTheExpandedEntryOnce) {
    const ReadCase& row = GetParam();
    AppStateTest test;
    const InstallEntry entry = theApp.ReadInstallEntry(row.entry);
    std::string expanded = row.entry;
    // The expected text comes from ExpandInstallEntry itself. This check therefore proves only
    // that the two methods agree; the expansion as such is covered by the cases above.
    theApp.ExpandInstallEntry(expanded);
    EXPECT_EQ(entry.expanded, expanded);
    EXPECT_EQ(entry.fields.size(), row.fields);
    EXPECT_EQ(entry.program, row.program);
    EXPECT_EQ(entry.parameters, row.parameters);
    EXPECT_EQ(entry.disc, row.disc);
    EXPECT_EQ(entry.discMarked, row.discMarked);
    // One column serves two checks: -1 in the row means that the flag is false and also that the
    // mode itself reads -1.
    EXPECT_EQ(entry.hasLaunchMode, row.launchMode >= 0);
    EXPECT_EQ(entry.launchMode, row.launchMode);
    EXPECT_EQ(entry.restartWhenInstalled, row.restart);
}

// Program and parameters lose the blanks around them, so " /q " becomes "/q". The parameters are
// the last field: "x,y" counts as two fields, makes seven in all and leaves "y". The same rule
// makes a lone "setup.exe" its own parameters, with an empty program. Its disc is "s", the first
// character, because there is no marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadInstallEntry,
    testing::Values(ReadCase{"WellFormed", "2,%4\\K,1,1, Tools\\setup.exe , /q ", 6, "Tools\\setup.exe", "/q",
                             "2", true, 1, true},
                    ReadCase{"NoRestart", "1,%4\\K,0,0,a.exe,p", 6, "a.exe", "p", "1", true, 0, false},
                    ReadCase{"ParametersWithCommasKeepTheLastPart", "1,%4\\K,0,0,a.exe,x,y", 7, "a.exe", "y",
                             "1", true, 0, false},
                    ReadCase{"Empty", "", 1, "", "", "", false, -1, false},
                    ReadCase{"SingleFieldIsItsOwnDisc", "setup.exe", 1, "", "setup.exe", "s", false, -1,
                             false},
                    ReadCase{"ThreeFields", "1,%5\\K,0", 3, "", "0", "1", true, -1, false}),
    RowName<ReadCase>);

TEST(ProgramFilesFolder, ComesFromTheRegistryOrFallsBackToTheDrive) {
    struct Row {
        const char* name;
        bool key;
        const char* value; // null: no ProgramFilesDir value
        const char* drive;
        std::string expected;
    };
    const std::string tooLong(3 * kMaxPath, 'x'); // no room left for the NUL
    const Row rows[] = {
        {"Value", true, "C:\\Programme", "C:", "C:\\Programme"},
        {"ValueMissing", true, nullptr, "C:", "C:\\Program Files"},
        {"KeyMissing", false, nullptr, "E:", "E:\\Program Files"},
        {"ValueTooLongForTheBuffer", true, tooLong.c_str(), "C:", "C:\\Program Files"},
        {"EmptyDrive", false, nullptr, "", "\\Program Files"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AppStateTest test;
        if (row.key)
            test.host.SetRegistryKey(RegRoot::LocalMachine, kCurrentVersion);
        if (row.value != nullptr)
            test.host.SetRegistryString(RegRoot::LocalMachine, kCurrentVersion, "ProgramFilesDir", row.value);
        EXPECT_EQ(theApp.ProgramFilesFolder(row.drive), row.expected);
        EXPECT_EQ(test.host.openHandles, 0);
    }
}

// %1 is tried first, and when it is found %2 is left alone: "%1\%2" becomes "C:\%2". Without %1
// every %2 becomes the Program Files folder. These meanings differ from those in an install entry,
// where %1 itself is never replaced.
TEST(ExpandInstallPath, ReplacesTheSystemDriveOrTheProgramFilesFolder) {
    struct Row {
        const char* name;
        const char* path; // null: no [INSTALL] PATH
        const char* systemDirectory;
        bool programFilesInRegistry;
        const char* expected;
    };
    const Row rows[] = {
        {"ProgramFiles", "%2\\Vantrel", "C:\\WINDOWS\\system32", true, "C:\\Programme\\Vantrel"},
        {"ProgramFilesFallbackOnTheSystemDrive", "%2\\Vantrel", "E:\\WINNT\\system32", false,
         "E:\\Program Files\\Vantrel"},
        {"SystemDrive", "%1\\Vantrel", "E:\\WINNT\\system32", true, "E:\\Vantrel"},
        {"SystemDriveWinsOverProgramFiles", "%1\\%2", "C:\\WINDOWS\\system32", true, "C:\\%2"},
        {"EveryOccurrence", "%1\\a;%1\\b", "C:\\WINDOWS\\system32", true, "C:\\a;C:\\b"},
        {"NoPlaceholder", "D:\\Apps", "C:\\WINDOWS\\system32", true, "D:\\Apps"},
        {"Missing", nullptr, "C:\\WINDOWS\\system32", true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AppStateTest test;
        // The drive is taken from the system directory, so "E:\WINNT\system32" gives "E:" for %1
        // and also for the Program Files fallback.
        test.host.systemDirectory = row.systemDirectory;
        if (row.programFilesInRegistry)
            test.host.SetRegistryString(RegRoot::LocalMachine, kCurrentVersion, "ProgramFilesDir",
                                        "C:\\Programme");
        // A null path leaves [INSTALL] PATH unset, and the install path must then come out empty.
        if (row.path != nullptr)
            theSetup.theModelIni.Get("INSTALL", "PATH") = row.path;
        // The call takes its text from the model file and stores the result in theSetup.
        // ExpandInstallEntry puts that same field in for %3, so the path has to be expanded before
        // any entry that uses it.
        theApp.ExpandInstallPath();
        EXPECT_EQ(theSetup.m_strInstallPath, row.expected);
    }
}

// --- TrimBlanks and ExpandModelNames ----------------------------------------

TEST(TrimBlanks, RemovesBlanksAndTabsAtBothEnds) {
    const struct {
        const char* name;
        const char* text;
        const char* expected;
    } rows[] = {
        {"Both", "  a b  ", "a b"},
        {"Tabs", "\t\ta\t", "a"},
        {"OnlyBlanksAndTabs", " \t \t", ""},
        {"Empty", "", ""},
        {"Nothing", "a", "a"},
        {"OtherWhiteSpaceStays", "\na\r ", "\na\r"},
        {"Inner", "a \t b", "a \t b"},
    };
    for (const auto& row : rows) {
        // TrimBlanks works in place, so the literal is copied into a string first.
        std::string text = row.text;
        CInstallApp::TrimBlanks(text);
        EXPECT_EQ(text, row.expected) << row.name;
    }
}

TEST(ExpandModelNames, TakesTheNamesOfTheCurrentModelInTheCurrentLanguage) {
    struct Row {
        const char* name;
        int singleModel;
        // This is an index into the detected models below, and it is ignored when singleModel is
        // set. An index past the end, such as 5 with three models, gives two empty names and not a
        // failure.
        int selected;
        const char* text;
        const char* expected;
    };
    // Model A is the one detection loaded last; B and C were detected.
    const Row rows[] = {
        {"SingleModelUsesTheLastLoadedKey", 1, 1, "Setup for %1 (%2)", "Setup for A100 (Series A)"},
        {"SeveralModelsUseTheSelection", 0, 1, "Setup for %1 (%2)", "Setup for C300 (Series C)"},
        {"SelectionOutsideTheDetectedModels", 0, 5, "[%1|%2]", "[|]"},
        {"ValueWithoutComma", 0, 0, "[%1|%2]", "[|Series B]"},
        {"EveryOccurrence", 1, 0, "%2%1%2", "Series AA100Series A"},
        {"FirstNameHoldingPercentTwo", 0, 2, "%1", "DSeries D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AppStateTest test;
        theSetup.m_strLangCode = "1031";
        // "A" is deliberately absent from the detected models, so a result with "A100" can only
        // have come from this key.
        theSetup.m_strModelKey = "A";
        theSetup.m_bSingleModel = row.singleModel;
        theSetup.m_detectedModels = {{0, "B"}, {1, "C"}, {2, "D"}};
        theSetup.m_nSelectedModel = row.selected;
        // The value holds both names: the part before the comma replaces %1 and the part after it
        // replaces %2. Without a comma, as for "B" below, %1 becomes empty and %2 gets the whole
        // value.
        theSetup.theModelIni.Get("A", "1031") = "A100,Series A";
        // A value under another language code makes a lookup that ignores m_strLangCode visible in
        // the result.
        theSetup.theModelIni.Get("A", "1033") = "wrong language,wrong language";
        theSetup.theModelIni.Get("B", "1031") = "Series B";
        theSetup.theModelIni.Get("C", "1031") = "C300,Series C";
        // %1 is replaced before %2, and the second pass also sees what the first put in. The text
        // "%1" becomes "D%2" and then "DSeries D".
        theSetup.theModelIni.Get("D", "1031") = "D%2,Series D";
        std::string text = row.text;
        theApp.ExpandModelNames(text);
        EXPECT_EQ(text, row.expected);
    }
}

// --- ProbeInstallKey --------------------------------------------------------

enum class Installed { None, Zero, One, StringOne, LongString };

struct ProbeCase {
    const char* name;
    const char* entry;
    bool keyExists;
    Installed installed;
    InstalledTest requireInstalled;
    ProbeMode mode;
    // 0 means that the key is there and 2 that it is missing. 10 means that the key exists but
    // INSTALLED is absent, zero or unreadable, and -1 that the entry names no key.
    long expected;
    // The state of the key afterwards is checked too, because the answer 0 alone does not tell a
    // key that was found from one that was created.
    bool keyExistsAfter;
};

void PrintTo(const ProbeCase& row, std::ostream* out) {
    *out << row.name;
}

class ProbeInstallKey : public testing::TestWithParam<ProbeCase> {};

// The entries are written in their expanded form, because the probe looks for the root's full name
// and does not know %4 or %5.
constexpr const char* kUserEntry = "&1,HKEY_CURRENT_USER\\Software\\Vantrel\\Tool,@0,#0,a.exe,p";
constexpr const char* kMachineEntry = "&1,HKEY_LOCAL_MACHINE\\Software\\Vantrel\\Tool,@0,#0,a.exe,p";

TEST_P(ProbeInstallKey, AnswersFromTheRegistry) {
    const ProbeCase& row = GetParam();
    AppStateTest test;
    // The key is prepared under the same root that the entry names. Entries without a known root
    // fall to the current user, where the check afterwards looks for a key that must not have
    // appeared.
    const RegRoot root = std::string(row.entry).find("HKEY_LOCAL_MACHINE") != std::string::npos
                             ? RegRoot::LocalMachine
                             : RegRoot::CurrentUser;
    const char* subkey = "Software\\Vantrel\\Tool";
    if (row.keyExists)
        test.host.SetRegistryKey(root, subkey);
    // The value is read into four bytes whatever its type. "1" with its NUL takes two bytes and
    // counts as nonzero, while "12345" needs six, does not fit and counts as not installed.
    switch (row.installed) {
    case Installed::None:
        break;
    case Installed::Zero:
        test.host.SetRegistryDword(root, subkey, "INSTALLED", 0);
        break;
    case Installed::One:
        test.host.SetRegistryDword(root, subkey, "INSTALLED", 1);
        break;
    case Installed::StringOne:
        test.host.SetRegistryString(root, subkey, "INSTALLED", "1");
        break;
    case Installed::LongString:
        test.host.SetRegistryString(root, subkey, "INSTALLED", "12345");
        break;
    }

    EXPECT_EQ(theApp.ProbeInstallKey(row.entry, row.requireInstalled, row.mode), row.expected);
    EXPECT_EQ(test.host.RegistryKeyExists(root, subkey), row.keyExistsAfter);
    EXPECT_EQ(test.host.openHandles, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ProbeInstallKey,
    testing::Values(
        ProbeCase{"Mode0Present", kUserEntry, true, Installed::None, kKeyOnly, kProbeExists, 0, true},
        ProbeCase{"Mode0Missing", kUserEntry, false, Installed::None, kKeyOnly, kProbeExists, 2, false},
        ProbeCase{"Mode0MachinePresent", kMachineEntry, true, Installed::None, kKeyOnly, kProbeExists, 0,
                  true},
        ProbeCase{"Mode0MachineMissing", kMachineEntry, false, Installed::None, kKeyOnly, kProbeExists, 2,
                  false},
        ProbeCase{"Mode0InstalledAskedButAbsent", kUserEntry, true, Installed::None, kAskInstalled,
                  kProbeExists, 10, true},
        ProbeCase{"Mode0InstalledZero", kUserEntry, true, Installed::Zero, kAskInstalled, kProbeExists, 10,
                  true},
        ProbeCase{"Mode0InstalledOne", kUserEntry, true, Installed::One, kAskInstalled, kProbeExists, 0,
                  true},
        ProbeCase{"Mode0InstalledNotAsked", kUserEntry, true, Installed::Zero, kKeyOnly, kProbeExists, 0,
                  true},
        ProbeCase{"Mode1CreatesTheMissingKey", kUserEntry, false, Installed::None, kKeyOnly, kProbeCreate, 0,
                  true},
        ProbeCase{"Mode1CreatesTheMissingMachineKey", kMachineEntry, false, Installed::None, kKeyOnly,
                  kProbeCreate, 0, true},
        ProbeCase{"Mode1Present", kMachineEntry, true, Installed::None, kKeyOnly, kProbeCreate, 0, true},
        ProbeCase{"Mode1NotInstalledEndsInTheCreation", kUserEntry, true, Installed::Zero, kAskInstalled,
                  kProbeCreate, 0, true},
        ProbeCase{"Mode2ReadsInstalledUnasked", kUserEntry, true, Installed::None, kKeyOnly, kProbeInstalled,
                  10, true},
        ProbeCase{"Mode2Installed", kMachineEntry, true, Installed::One, kKeyOnly, kProbeInstalled, 0, true},
        ProbeCase{"Mode2Missing", kMachineEntry, false, Installed::None, kAskInstalled, kProbeInstalled, 2,
                  false},
        ProbeCase{"Mode3Present", kMachineEntry, true, Installed::None, kKeyOnly, kProbeLeaveAlone, 0, true},
        ProbeCase{"Mode3MissingIsNotCreated", kMachineEntry, false, Installed::None, kKeyOnly,
                  kProbeLeaveAlone, 2, false},
        ProbeCase{"InstalledAsShortTextCountsAsNonzero", kUserEntry, true, Installed::StringOne,
                  kAskInstalled, kProbeExists, 0, true},
        ProbeCase{"InstalledTooLongForFourBytes", kUserEntry, true, Installed::LongString, kAskInstalled,
                  kProbeExists, 10, true},
        ProbeCase{"KeyRunsToTheEndWithoutComma", "HKEY_CURRENT_USER\\Software\\Vantrel\\Tool", true,
                  Installed::None, kKeyOnly, kProbeExists, 0, true}),
    RowName<ProbeCase>);

INSTANTIATE_TEST_SUITE_P(
    NoKeyNamed, ProbeInstallKey,
    testing::Values(ProbeCase{"EmptyEntry", "", false, Installed::None, kKeyOnly, kProbeCreate, -1, false},
                    ProbeCase{"NoRootName", "&1,%4\\Software\\Vantrel\\Tool,@0,#0,a.exe,p", false,
                              Installed::None, kKeyOnly, kProbeCreate, -1, false},
                    ProbeCase{"LowerCaseRootName", "&1,hkey_current_user\\Software\\Vantrel\\Tool,@0", false,
                              Installed::None, kKeyOnly, kProbeCreate, -1, false},
                    // Deliberate: a root alone names no key of an installation; the
                    // registry would open (or "create") the root and call it present.
                    ProbeCase{"BareRootGivesMinusOneDeliberate", "&1,HKEY_CURRENT_USER,@0,#0,a.exe,p", false,
                              Installed::None, kKeyOnly, kProbeCreate, -1, false},
                    ProbeCase{"RootWithBackslashOnlyGivesMinusOneDeliberate",
                              "&1,HKEY_LOCAL_MACHINE\\,@0,#0,a.exe,p", false, Installed::None, kKeyOnly,
                              kProbeCreate, -1, false}),
    RowName<ProbeCase>);

TEST(ProbeInstallKeySequence, ModeOneCreatesWhatModeZeroThenFinds) {
    AppStateTest test;
    const std::string entry = kUserEntry;
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kKeyOnly, kProbeExists), 2);
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kKeyOnly, kProbeCreate), 0);
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kKeyOnly, kProbeExists), 0);
    // The probe never writes INSTALLED itself.
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kAskInstalled, kProbeExists), 10);
}

TEST(ExpandAndProbe, AnEmptyEntryStaysEmptyAndNamesNoKey) {
    AppStateTest test;
    std::string entry;
    EXPECT_EQ(theApp.ExpandInstallEntry(entry), "");
    EXPECT_EQ(entry, "");
    EXPECT_EQ(theApp.ProbeInstallKey(entry, kKeyOnly, kProbeCreate), -1);
}

// --- FindInstallKey -------------------------------------------------------

struct KeyCase {
    const char* name;
    const char* entry;
    bool found;
    // Root and subkey matter only when found is true; the rows without a key fill them just to
    // complete the list.
    RegRoot root;
    const char* subkey;
};

class FindInstallKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(FindInstallKeyTest, NamesTheRootAndThePathUpToTheNextComma) {
    const KeyCase& row = GetParam();
    RegRoot root = RegRoot::CurrentUser;
    std::string subkey;
    // This must be an ASSERT: when the answer is wrong, the two output values mean nothing and
    // comparing them would only add misleading failures.
    ASSERT_EQ(FindInstallKey(row.entry, root, subkey), row.found);
    if (!row.found)
        return;
    EXPECT_EQ(root, row.root);
    EXPECT_EQ(subkey, row.subkey);
}

// HKEY_CURRENT_USER is searched for in the whole entry before HKEY_LOCAL_MACHINE, so it wins even
// from the fifth field and gives the subkey "B". The path runs to the next comma or the end of the
// text and may hold blanks. A root followed by nothing but backslashes counts as no key.
INSTANTIATE_TEST_SUITE_P(
    Keys, FindInstallKeyTest,
    testing::Values(
        KeyCase{"CurrentUser", "&1,HKEY_CURRENT_USER\\Software\\A B,@1,#0,a.exe,/x", true,
                RegRoot::CurrentUser, "Software\\A B"},
        KeyCase{"LocalMachine", "&1,HKEY_LOCAL_MACHINE\\Software\\V\\Device,@0,#1,d.exe,", true,
                RegRoot::LocalMachine, "Software\\V\\Device"},
        KeyCase{"CurrentUserWinsOverLocalMachine", "&1,HKEY_LOCAL_MACHINE\\A,@1,#0,HKEY_CURRENT_USER\\B,",
                true, RegRoot::CurrentUser, "B"},
        KeyCase{"KeyAtTheEnd", "HKEY_CURRENT_USER\\Software\\Last", true, RegRoot::CurrentUser,
                "Software\\Last"},
        KeyCase{"NoRoot", "&1,Software\\A,@1,#0,a.exe,", false, RegRoot::CurrentUser, ""},
        KeyCase{"BareRootDeliberate", "&1,HKEY_CURRENT_USER,@1,#0,a.exe,", false, RegRoot::CurrentUser, ""},
        KeyCase{"RootWithBackslashesOnlyDeliberate", "&1,HKEY_LOCAL_MACHINE\\\\,@1,#0,a.exe,", false,
                RegRoot::CurrentUser, ""}),
    RowName<KeyCase>);

} // namespace
