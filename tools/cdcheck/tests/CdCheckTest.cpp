// The CD check on the sample CD and on copies of it with one fault each: the
// sample passes without errors or warnings, and every kind of report comes
// out exactly once for the fault that causes it. Also the pieces the check
// is made of: the line scan, the case-blind lookup, the PE resource reader.
#include "CdChecker.h"
#include "IniLines.h"
#include "PeResources.h"
#include "SampleCd.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace cdcheck_test;

namespace {

// Lowest byte first, as PE files store their numbers: 0x7FFE becomes FE 7F 00 00.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Renumbers a resource of a library, so that the number the screens ask
// for is gone.
void RenumberResource(const fs::path& path, uint32_t type, uint32_t id, uint32_t newId) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    std::vector<PeResource> resources;
    std::string error;
    ASSERT_TRUE(ReadPeResources(bytes, resources, error)) << error;
    const PeResource* resource = FindPeResource(resources, type, id);
    ASSERT_NE(resource, nullptr);
    // Only the number in the directory entry changes. The resource's data stays where it was, so
    // the library can still be read and just the lookup by the old number fails.
    PutU32(bytes, resource->entryOffset, newId);
    WriteBytes(path, bytes);
}

// Gives a control of a dialog template another ID.
void RenumberControl(const fs::path& path, uint32_t dialog, uint32_t id, uint32_t newId) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    std::vector<PeResource> resources;
    std::string error;
    ASSERT_TRUE(ReadPeResources(bytes, resources, error)) << error;
    const PeResource* resource = FindPeResource(resources, kResourceDialog, dialog);
    ASSERT_NE(resource, nullptr);
    // Looks for the ID as a 32-bit number at every second byte of the template. The comparison
    // takes the two upper bytes as zero, so it finds IDs up to 0xFFFF.
    for (size_t at = resource->dataOffset; at + 4 <= resource->dataOffset + resource->dataSize; at += 2) {
        if (bytes[at] == (id & 0xFF) && bytes[at + 1] == (id >> 8) && bytes[at + 2] == 0 &&
            bytes[at + 3] == 0) {
            PutU32(bytes, at, newId);
            std::vector<uint32_t> ids;
            // The same four bytes may also be part of a size, a style or a text. The change counts
            // only if the template still parses and lists the new ID among its controls, so newId
            // must be one that the dialog does not use yet.
            if (DialogControlIds(bytes.data() + resource->dataOffset, resource->dataSize, ids) &&
                std::find(ids.begin(), ids.end(), newId) != ids.end()) {
                WriteBytes(path, bytes);
                return;
            }
            // A false match: the old bytes go back before the search moves on. The file itself is
            // written only after a confirmed match.
            PutU32(bytes, at, id);
        }
    }
    FAIL() << "control " << id << " not found";
}

// --- the sample CD ------------------------------------------------------

TEST(CdCheckSample, PassesWithoutErrorsOrWarnings) {
    const std::vector<Report> reports = CdChecker(kSample.string()).Run();
    EXPECT_EQ(CountOf(reports, Severity::Error), 0) << Listed(reports);
    EXPECT_EQ(CountOf(reports, Severity::Warning), 0) << Listed(reports);
    // Deliberate in the sample: German, French and Russian pictures come
    // from the English folder, and the device keys lie under
    // HKEY_LOCAL_MACHINE.
    const std::map<std::string, int> notes = CountByKind(reports, true);
    EXPECT_EQ(notes.at("picture-from-default"), 6) << Listed(reports);
    EXPECT_EQ(notes.at("registry-view"), 2) << Listed(reports);
    // Each language folder of both models has its own 24-bit background.
    EXPECT_EQ(notes.at("picture-disc-cost"), 6) << Listed(reports);
}

// --- what the main menu's pictures cost on a disc -------------------------

struct DiscCostRow {
    const char* name;
    std::function<void(const fs::path& cd)> change; // applied to SP2400/ENGLISH/BackGround.bmp
    const char* says;                               // in the note on that file; null: no note on it
};

TEST(CdCheckDiscCost, NotesLargeStartUpPicturesWithTheirFigures) {
    const fs::path background = "SP2400/ENGLISH/BackGround.bmp";
    // The sizes follow from the pixels: 24 bits take 600 x 3 x 504 + 54 = 907254 bytes, and at 1.5
    // MB/s that is about 605 ms; 303478 bytes take about 202 ms. The last row has 400 x 369 + 1078
    // = 148678 bytes, about 99 ms, and expects no note. A change of the assumed drive speed or of
    // the wording has to be repeated here.
    const DiscCostRow rows[] = {
        {"24-bit background as in the sample", [](const fs::path&) {},
         "907254 bytes of 24-bit pixels, about 605 ms of a start from a cold disc in a 24x drive (1.5 MB/s); "
         "the "
         "same 600 x 504 pixels in 8 bits take at most 303478 bytes (202 ms)"},
        {"8-bit background, uncompressed",
         [&](const fs::path& cd) { WriteBytes(cd / background, EightBitBitmap(600, 504)); },
         "303478 bytes of 8-bit pixels, about 202 ms of a start from a cold disc in a 24x drive (1.5 MB/s); "
         "run-length encoded, the launcher reads it too"},
        {"8-bit background just under the limit",
         [&](const fs::path& cd) { WriteBytes(cd / background, EightBitBitmap(400, 369)); }, nullptr},
    };
    for (const DiscCostRow& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path cd = FreshCopy("disc-cost");
        row.change(cd);
        int found = 0;
        for (const Report& report : CdChecker(cd.string()).Run()) {
            // The other language folders have large backgrounds too, so only the note on the
            // replaced file counts.
            if (report.kind != "picture-disc-cost" || report.file != (cd / background).string())
                continue;
            ++found;
            EXPECT_EQ(report.severity, Severity::Note);
            if (row.says != nullptr)
                EXPECT_NE(report.text.find(row.says), std::string::npos) << report.text;
        }
        // A row without a text expects no note, so a note that comes anyway fails here.
        EXPECT_EQ(found, row.says != nullptr ? 1 : 0);
        fs::remove_all(cd);
    }
}

// Only what the main menu's first paint shows is read before it shows: a
// large normal picture of a button is noted, the same picture as the
// button's hover or pressed picture is not (those come after).
TEST(CdCheckDiscCost, OnlyTheFirstPaintsPicturesAreStartUpPictures) {
    const struct {
        const char* file;
        bool noted;
    } rows[] = {{"installSW_0.bmp", true}, {"installSW_1.bmp", false}, {"installSW_2.bmp", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const fs::path cd = FreshCopy("disc-cost-states");
        const fs::path picture = cd / "SP2400/ENGLISH" / row.file;
        // Every row writes the same large bitmap, so that only the picture's role can decide
        // whether it is noted.
        WriteBytes(picture, EightBitBitmap(600, 504));
        int found = 0;
        for (const Report& report : CdChecker(cd.string()).Run())
            if (report.kind == "picture-disc-cost" && report.file == picture.string())
                ++found;
        EXPECT_EQ(found, row.noted ? 1 : 0);
        fs::remove_all(cd);
    }
}

// --- one fault at a time --------------------------------------------------

const fs::path kModelIni = "Model.ini";
const fs::path kApIni = "SP4800/AP.INI";
const fs::path kGerman = "SP4800/GERMAN/Language.ini";
const fs::path kGermanDll = "SP4800/GERMAN/Language.Dll";
const fs::path kRussian = "SP4800/RUSSIAN/Language.ini";

// Twelve applications in the standard list, each with its text and its
// install entry.
void ListTwelveApplications(const fs::path& cd) {
    // Each name needs its place in the list, its text and its install entry. If one of the last
    // two were left out, reports of a missing text or entry would come along, and the fault test
    // allows no second kind.
    std::string names;
    std::string texts;
    std::string entries;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "A" + std::to_string(i);
        names += (i == 1 ? "" : ",") + name;
        texts += name + "=App " + std::to_string(i) + ",Application " + std::to_string(i) + "\r\n";
        // The program is one that the sample's own entry already names, so it is not reported as
        // missing. The comma at the end makes an empty sixth field; an entry with five is a fault
        // of its own.
        entries += name + "=1,%4\\Software\\Demo\\" + name + ",1,0,Driver\\Setup.exe,\r\n";
    }
    Replace(cd / kGerman, "OPTION=SCANMANAGER,DOCUCAPTURE,TEXTREADER,PDFBINDER,PAPERFILE", "OPTION=" + names);
    Replace(cd / kGerman, "[STANDARD]\r\n", "[STANDARD]\r\n" + texts);
    Replace(cd / kApIni, "[APPLICATION]\r\n", "[APPLICATION]\r\n" + entries);
}

const FaultRow kFaults[] = {
    {"ModelIniMissing", "model-ini-missing", Severity::Error, [](auto cd) { fs::remove(cd / kModelIni); }},
    {"NoModels", "no-models", Severity::Error,
     [](auto cd) {
         Replace(cd / kModelIni, "SP2400=SP2400", "");
         Replace(cd / kModelIni, "SP4800=SP4800", "");
     }},
    {"RepeatedSection", "repeated-section", Severity::Warning,
     [](auto cd) { Append(cd / kModelIni, "\r\n[install]\r\nPATH=C:\\Elsewhere\r\n"); }},
    {"RepeatedKey", "repeated-key", Severity::Warning,
     [](auto cd) { Replace(cd / kModelIni, "PATH=%2\\Vantrel", "PATH=%2\\Vantrel\r\npath=C:\\Elsewhere"); }},
    {"ColorKeysOutOfOrder", "color-order", Severity::Warning,
     [](auto cd) { Replace(cd / kModelIni, "[COLOR]", "[COLOR]\r\n10=0,1,2,3,0,1,2,3,0,1,2,3,0,1,2,3"); }},
    {"ColorValueShort", "color-value", Severity::Warning,
     [](auto cd) { Replace(cd / kModelIni, "9=2,96,96,96,2,96,96,96,2,96,96,96,2,96,96,96", "9=2,96,96"); }},
    {"LanguageKeyNotFourDigits", "language-key", Severity::Warning,
     [](auto cd) {
         Replace(cd / kModelIni, "[MULTIPLE-MODEL]", "[MULTIPLE-MODEL]\r\n9=Choose,Choose:,Go,Leave");
     }},
    {"DefaultNamesNoText", "default-language", Severity::Warning,
     [](auto cd) {
         Replace(cd / kModelIni, "[SCANNER NOT FOUND]\r\nDEFAULT=1033",
                 "[SCANNER NOT FOUND]\r\nDEFAULT=2052");
     }},
    {"ModelFolderMissing", "model-folder-missing", Severity::Error,
     [](auto cd) { Replace(cd / kModelIni, "SP4800=SP4800", "SP4800=SP4800\r\nSP9600=SP9600"); }},
    {"ModelFolderEmpty", "model-folder-empty", Severity::Warning,
     [](auto cd) { Replace(cd / kModelIni, "SP4800=SP4800", "SP4800=SP4800\r\nSP0000="); }},
    {"ApIniMissing", "ap-ini-missing", Severity::Error,
     [](auto cd) {
         fs::create_directory(cd / "SP1200");
         Replace(cd / kModelIni, "SP4800=SP4800", "SP4800=SP4800\r\nSP1200=SP1200");
     }},
    {"NoLanguages", "no-languages", Severity::Error,
     [](auto cd) {
         fs::create_directory(cd / "SP3600");
         fs::copy(cd / "SP4800/install.ico", cd / "SP3600/install.ico");
         fs::copy(cd / "SP4800/Hand.cur", cd / "SP3600/Hand.cur");
         WriteText(cd / "SP3600/AP.INI", "[SYSTEM]\r\nSOUND=0\r\n");
         Replace(cd / kModelIni, "SP4800=SP4800", "SP4800=SP4800\r\nSP3600=SP3600");
     }},
    {"IconMissing", "icon-missing", Severity::Error, [](auto cd) { fs::remove(cd / "SP4800/install.ico"); }},
    {"CursorMissing", "cursor-missing", Severity::Error, [](auto cd) { fs::remove(cd / "SP4800/Hand.cur"); }},
    {"ModelNameMissing", "model-name", Severity::Warning,
     [](auto cd) { RemoveLine(cd / kModelIni, "1036=ScanPro 4800"); }},
    {"SoundMissing", "sound-missing", Severity::Error,
     [](auto cd) { fs::remove(cd / "SP4800/Sounds/Hover.wav"); }},
    {"LanguageIniMissing", "language-ini-missing", Severity::Error,
     [](auto cd) { fs::remove(cd / "SP4800/FRENCH/Language.ini"); }},
    {"LanguageDllMissing", "language-dll-missing", Severity::Error,
     [](auto cd) { fs::remove(cd / kGermanDll); }},
    {"LanguageDllNotALibrary", "dll-unreadable", Severity::Error,
     [](auto cd) { WriteText(cd / kGermanDll, "MZ but nothing more"); }},
    {"TemplateMissing", "dll-template", Severity::Error,
     [](auto cd) { RenumberResource(cd / kGermanDll, kResourceDialog, IDD_SOFTWARE, 0x7FFE); }},
    {"ControlMissing", "dll-control", Severity::Error,
     [](auto cd) { RenumberControl(cd / kGermanDll, IDD_DOCUMENT, IDC_DOCUMENT_HOVER_TEXT, 2032); }},
    {"MenuMissing", "dll-menu", Severity::Error,
     [](auto cd) { RenumberResource(cd / kGermanDll, kResourceMenu, IDR_DOCUMENT_MENU, 0x7FFD); }},
    {"StringMissing", "dll-string", Severity::Error,
     [](auto cd) { RenumberResource(cd / kGermanDll, kResourceString, IDS_ABOUTBOX / 16 + 1, 0x7FFC); }},
    {"EntryFiveFields", "entry-fields", Severity::Error,
     [](auto cd) { Replace(cd / kApIni, "Driver\\Setup.exe,/lang=%DT", "Driver\\Setup.exe"); }},
    {"EntryWithoutRoot", "entry-root", Severity::Error,
     [](auto cd) { Replace(cd / kApIni, "1,%5\\Software", "1,Software"); }},
    {"EntryRestartTwoDigits", "entry-marker", Severity::Error,
     [](auto cd) { Replace(cd / kApIni, "Device,0,1,", "Device,0,11,"); }},
    {"EntryModeTwo", "entry-mode", Severity::Error,
     [](auto cd) { Replace(cd / kApIni, "Device,0,1,", "Device,2,1,"); }},
    {"ProgramNotOnCd", "program-missing", Severity::Error,
     [](auto cd) { Replace(cd / kApIni, "Driver\\Setup.exe", "Driver\\Missing.exe"); }},
    {"SilentForNoEntry", "silent-unknown-entry", Severity::Warning,
     [](auto cd) { Append(cd / kApIni, "\r\n[SILENT]\r\nFAXDESK=/S\r\nDEVICE=/S\r\n"); }},
    {"SilentWithComma", "silent-comma", Severity::Error,
     [](auto cd) { Append(cd / kApIni, "\r\n[SILENT]\r\nTEXTREADER=/S,/quiet\r\n"); }},
    // The settings beside the parameters: a list of codes holds commas; a setting names its entry too.
    {"SilentSettingForNoEntry", "silent-unknown-entry", Severity::Warning,
     [](auto cd) {
         Append(cd / kApIni, "\r\n[SILENT]\r\nFAXDESK TIMEOUT=5\r\nTEXTREADER SUCCESS CODES=1,3010\r\n");
     }},
    {"SilentTimeoutUnreadable", "silent-timeout", Severity::Error,
     [](auto cd) {
         Append(cd / kApIni, "\r\n[SILENT]\r\nTEXTREADER TIMEOUT=an hour\r\nDEVICE TIMEOUT=20\r\n");
     }},
    {"SilentSuccessCodesUnreadable", "silent-success-codes", Severity::Error,
     [](auto cd) { Append(cd / kApIni, "\r\n[SILENT]\r\nTEXTREADER SUCCESS CODES=1;3010\r\n"); }},
    {"ChangCdWithoutDisc", "changcd", Severity::Error,
     [](auto cd) { Replace(cd / kGerman, "CD %1 ein", "CD ein"); }},
    {"TranslationGap", "translation-gap", Severity::Error,
     [](auto cd) { RemoveLine(cd / "SP4800/FRENCH/Language.ini", "WWW="); }},
    {"StyleUndefined", "style-undefined", Severity::Error,
     [](auto cd) { Replace(cd / kGerman, "WWW=$4,", "WWW=$12,"); }},
    {"DescriptionWindowShort", "description-window", Severity::Error,
     [](auto cd) {
         Replace(cd / kGerman, "DESCRIPTION WINDOW=0,0,0,235,250,248,0,102,102,24,24",
                 "DESCRIPTION WINDOW=0,0,0,255");
     }},
    {"TwelveApplications", "too-many-applications", Severity::Warning, ListTwelveApplications},
    {"ApplicationTextMissing", "application-text-missing", Severity::Error,
     [](auto cd) { Replace(cd / kGerman, "OPTION=SCANMANAGER,", "OPTION=GHOST,SCANMANAGER,"); }},
    {"ApplicationEntryMissing", "application-entry-missing", Severity::Error,
     [](auto cd) {
         Replace(cd / kGerman, "OPTION=SCANMANAGER,", "OPTION=GHOST,SCANMANAGER,");
         Replace(cd / kGerman, "[STANDARD]\r\n", "[STANDARD]\r\nGHOST=Ghost,A ghost\r\n");
     }},
    {"DocumentMissing", "document-missing", Severity::Error,
     [](auto cd) { fs::remove(cd / "SP4800/GERMAN/Manuals/FAQ.txt"); }},
    {"DocumentWithoutFile", "document-folder", Severity::Warning,
     [](auto cd) { Replace(cd / kGerman, "FAQ FILES=FAQ DOCUMENT", "FAQ FILES=NOTHING"); }},
    {"PictureMissing", "picture-missing", Severity::Error,
     [](auto cd) {
         // Only English lacks it: the other languages have their own.
         fs::copy(cd / "SP4800/ENGLISH/FAQ_1.bmp", cd / "SP4800/GERMAN/FAQ_1.bmp");
         fs::copy(cd / "SP4800/ENGLISH/FAQ_1.bmp", cd / "SP4800/FRENCH/FAQ_1.bmp");
         fs::copy(cd / "SP4800/ENGLISH/FAQ_1.bmp", cd / "SP4800/RUSSIAN/FAQ_1.bmp");
         fs::remove(cd / "SP4800/ENGLISH/FAQ_1.bmp");
     }},
    // 98 is the one byte that is no letter of code page 1251.
    {"TextWithAByteOfNoCharacter", "text-code-page", Severity::Warning,
     [](auto cd) { Replace(cd / kRussian, "\r\nBACK=", "\r\nBACK=\x98"); }},
    {"CodePageKeyNamesNone", "code-page-unknown", Severity::Warning,
     [](auto cd) { Replace(cd / kRussian, "[SYSTEM]\r\n", "[SYSTEM]\r\nCODEPAGE=Cyrillic\r\n"); }},
    // "Щелчок" in code page 1251, read in the system's: the file that name
    // gives is there, so that only the name is at fault.
    {"NameInTheSystemsCodePage", "name-code-page", Severity::Warning,
     [](auto cd) {
         Replace(cd / kApIni, "MOUSECLICK=Sounds\\Click.wav",
                 "MOUSECLICK=Sounds\\\xd9\xe5\xeb\xf7\xee\xea.wav");
         fs::copy(cd / "SP4800/Sounds/Click.wav", cd / "SP4800/Sounds/Ùåë÷îê.wav");
     }},
    {"BitmapRejected", "bitmap-rejected", Severity::Error,
     [](auto cd) {
         std::vector<uint8_t> bytes = ReadBytes(cd / "SP4800/GERMAN/BackGround.bmp");
         bytes.pop_back();
         WriteBytes(cd / "SP4800/GERMAN/BackGround.bmp", bytes);
     }},
};

class CdCheckFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(CdCheckFault, AddsExactlyItsOwnReport) {
    ExpectExactlyItsOwnReport(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, CdCheckFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CdCheckFault, LinesPointAtTheSetting) {
    const fs::path cd = FreshCopy("lines");
    Replace(cd / kGerman, "WWW=$4,", "WWW=$12,");
    for (const Report& report : CdChecker(cd.string()).Run())
        if (report.kind == "style-undefined") {
            EXPECT_EQ(report.file, (cd / kGerman).string());
            // The place of the WWW line in the sample's German Language.ini: a line added above it
            // there moves this number. That the report comes at all is checked by the row
            // StyleUndefined, since this loop passes without one.
            EXPECT_EQ(report.line, 21);
        }
    fs::remove_all(cd);
}

// --- the command ----------------------------------------------------------

int RunCommand(const std::string& arguments, std::string& output) {
    // The command goes through the shell without quotes, so the paths in it must not contain
    // blanks or other characters that the shell interprets.
    const std::string command = std::string(CDCHECK_EXECUTABLE) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n = 0;
    // Reads until the program closes its end, so that it can write all its output before pclose
    // waits for it. The text is appended to what `output` already holds.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit status: an exit with 1 arrives as 256 on Linux. A
    // program ended by a signal yields -1, which matches none of the expected values.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CdCheckCommand, ExitStatusAndForms) {
    std::string clean;
    EXPECT_EQ(RunCommand(kSample.string(), clean), 0);

    const fs::path cd = FreshCopy("command");
    fs::remove(cd / "SP4800/Sounds/Hover.wav");
    std::string text;
    EXPECT_EQ(RunCommand(cd.string(), text), 1);
    EXPECT_NE(text.find((cd / kApIni).string() + ":16: error: "), std::string::npos) << text;
    std::string json;
    EXPECT_EQ(RunCommand("--json " + cd.string(), json), 1);
    EXPECT_NE(json.find("\"kind\": \"sound-missing\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"errors\": 1,"), std::string::npos) << json;
    std::string usage;
    EXPECT_EQ(RunCommand("", usage), 2);
    fs::remove_all(cd);
}

// A language folder whose Language.ini is written in another code page than its language's: the check
// warns once for the file, and the file's own CODEPAGE puts it right.
TEST(CdCheckCodePage, AFileInAnotherCodePageAndItsCodePageKey) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "with CODEPAGE=1252" : "without CODEPAGE");
        const fs::path cd = FreshCopy(named ? "code-page-named" : "code-page-other");
        fs::copy(cd / "SP4800/GERMAN", cd / "SP4800/JAPANESE", fs::copy_options::recursive);
        Replace(cd / kApIni, "1036=FRENCH,1036\r\n", "1036=FRENCH,1036\r\n1041=JAPANESE,1041\r\n");
        Replace(cd / kModelIni, "1036=ScanPro 4800,", "1041=ScanPro 4800,ScanPro 4800\r\n1036=ScanPro 4800,");
        if (named)
            Replace(cd / "SP4800/JAPANESE/Language.ini", "[SYSTEM]\r\n", "[SYSTEM]\r\nCODEPAGE=1252\r\n");
        const std::vector<Report> reports = CdChecker(cd.string()).Run();
        int found = 0;
        for (const Report& report : reports)
            if (report.kind == "text-code-page") {
                ++found;
                EXPECT_EQ(report.file, (cd / "SP4800/JAPANESE/Language.ini").string());
                EXPECT_NE(report.text.find("code page 932"), std::string::npos) << report.text;
            }
        EXPECT_EQ(found, named ? 0 : 1) << Listed(reports);
        std::string plan;
        RunCommand("--plan " + cd.string() + " --model SP4800 --language 1041", plan);
        EXPECT_EQ(plan.find("Handbücher und FAQ") != std::string::npos, named) << plan;
        fs::remove_all(cd);
    }
}

// --- texts in the code page of their language ---------------------------------

// A document name in one language's code page, and how it must read in UTF-8. The check reports the
// missing document, quoting its name.
struct CodePageRow {
    const char* name;
    // The language's key in AP.INI, written there twice, as in "1049=RUSSIAN,1049".
    const char* code;
    const char* folder;
    std::string ansi;
    std::string utf8;
};

const CodePageRow kCodePages[] = {
    // All of 0x80-0x9F: the euro sign, the typographic quotes and dashes, and the five bytes that are no
    // character in this code page, which are shown escaped.
    {"Western1252", "1031", "GERMAN",
     "Handb\xFC"
     "cher \x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95"
     "\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F",
     "Handbücher €\\x81‚ƒ„…†‡ˆ‰Š‹Œ\\x8DŽ\\x8F\\x90‘’“”•–—˜™š›œ\\x9DžŸ"},
    {"CentralEuropean1250", "1029", "CZECH", "\x50\xF8\xED\x72\x75\xE8\x6B\x61", "Příručka"},
    {"Cyrillic1251", "1058", "UKRAINIAN", "\xCF\xEE\xF1\xB3\xE1\xED\xE8\xEA", "Посібник"},
    // 0xAA is no character in the Greek code page.
    {"Greek1253", "1032", "GREEK", "\xC5\xE3\xF7\xE5\xE9\xF1\xDF\xE4\xE9\xEF \xAA", "Εγχειρίδιο \\xAA"},
    {"Japanese932", "1041", "JAPANESE", "\x90\xE0\x96\xBE\x8F\x91", "説明書"},
    {"ChineseSimplified936", "2052", "CHINESE_PRC", "\xD3\xC3\xBB\xA7\xCA\xD6\xB2\xE1", "用户手册"},
    {"Korean949", "1042", "KOREAN", "\xBC\xB3\xB8\xED\xBC\xAD", "설명서"},
    // The last character's second byte is the letter U.
    {"ChineseTraditional950", "1028", "CHINESE_TW", "\xA8\xCF\xA5\xCE\xA4\xE2\xA5\x55", "使用手冊"},
};

// The sample CD with a language of each code page: a copy of the German folder whose user guide has the
// row's name, which is not on the CD.
fs::path CodePageCd() {
    const fs::path cd = FreshCopy("code-pages");
    const fs::path model = cd / "SP4800";
    std::string languages;
    for (const CodePageRow& row : kCodePages)
        if (!fs::exists(model / row.folder)) {
            // The German folder is there already and AP.INI lists it, so only the new languages
            // are copied and collected.
            fs::copy(model / "GERMAN", model / row.folder, fs::copy_options::recursive);
            languages += std::string(row.code) + "=" + row.folder + "," + row.code + "\r\n";
        }
    // The renaming needs a loop of its own, after all the copies. The first row changes GERMAN
    // itself, and a folder copied from it afterwards would no longer contain the name that Replace
    // looks for.
    for (const CodePageRow& row : kCodePages)
        Replace(model / row.folder / "Language.ini", "Manuals\\Benutzerhandbuch.txt",
                "Manuals\\" + row.ansi + ".txt");
    Replace(model / "AP.INI", "1036=FRENCH,1036\r\n", "1036=FRENCH,1036\r\n" + languages);
    return cd;
}

// What a shell command prints.
std::string Output(const std::string& command) {
    // Unlike RunCommand this drops the exit status; a command that cannot be started gives an
    // empty text, in which the tests then find nothing.
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n = 0;
    while (pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    if (pipe != nullptr)
        pclose(pipe);
    return output;
}

// The line of `lines` that names a file in the folder and the document, or "".
std::string LineOf(const std::string& lines, const std::string& folder, const std::string& document) {
    size_t start = 0;
    while (start < lines.size()) {
        // find returns npos for a last line without a line feed, and the smaller of the two values
        // is then the end of the text.
        const size_t end = std::min(lines.find('\n', start), lines.size());
        const std::string line = lines.substr(start, end - start);
        // Both parts must be on the same line, so a name reported for another language's folder
        // does not count.
        if (line.find("/" + folder + "/") != std::string::npos && line.find(document) != std::string::npos)
            return line;
        start = end + 1;
    }
    return "";
}

TEST(CdCheckCodePages, JsonCarriesEveryLanguagesLettersInUtf8) {
    const fs::path cd = CodePageCd();
    // Python's own JSON reader, on input that must be strict UTF-8: each missing document as file and text.
    const std::string reader =
        "python3 -c 'import json, sys\n"
        "for r in json.loads(sys.stdin.buffer.read().decode(\"utf-8\"))[\"reports\"]:\n"
        "    if r[\"kind\"] == \"document-missing\":\n"
        "        sys.stdout.buffer.write((r[\"file\"] + \" \" + r[\"text\"] + \"\\n\").encode(\"utf-8\"))'";
    // The reader's error output is kept: a byte that is no UTF-8 makes decode raise, and the
    // traceback then appears in the message of the failed check. The reader also undoes JSON's
    // doubled backslashes, so the row's text can be compared as it is.
    const std::string json = Output(std::string(CDCHECK_EXECUTABLE) + " --json " + cd.string() +
                                    " 2>/dev/null | " + reader + " 2>&1");
    for (const CodePageRow& row : kCodePages)
        EXPECT_NE(LineOf(json, row.folder, "Manuals\\" + row.utf8 + ".txt"), "") << row.name << ":\n" << json;
    fs::remove_all(cd);
}

TEST(CdCheckCodePages, TextShowsEveryLanguagesLettersInUtf8) {
    const fs::path cd = CodePageCd();
    // The plain form needs no decoding, so its bytes are compared directly with the UTF-8 text of
    // the row.
    const std::string text = Output(std::string(CDCHECK_EXECUTABLE) + " " + cd.string() + " 2>/dev/null");
    for (const CodePageRow& row : kCodePages)
        EXPECT_NE(LineOf(text, row.folder, "Manuals\\" + row.utf8 + ".txt"), "") << row.name << ":\n" << text;
    fs::remove_all(cd);
}

TEST(CdCheckCodePages, DryRunShowsTheTakenLanguagesLettersInUtf8) {
    const fs::path cd = CodePageCd();
    // The sample CD's Russian texts, in code page 1251, and the Ukrainian folder's, a copy of the German
    // one but for this button.
    Replace(cd / "SP4800/UKRAINIAN/Language.ini",
            "DOCUMENTS=$1,Handb\xFC"
            "cher und FAQ",
            "DOCUMENTS=$1,\xCF\xEE\xF1\xB3\xE1\xED\xE8\xEA");
    const std::string plan = Output(std::string(CDCHECK_EXECUTABLE) + " --plan " + cd.string() +
                                    " --model SP4800 --language 1049 2>&1");
    EXPECT_NE(plan.find("button documents: \"Руководства и ответы\""), std::string::npos) << plan;
    const std::string ukrainian = Output(std::string(CDCHECK_EXECUTABLE) + " --plan " + cd.string() +
                                         " --model SP4800 --language 1058 2>&1");
    EXPECT_NE(ukrainian.find("button documents: \"Посібник\""), std::string::npos) << ukrainian;
    const std::string german = Output(std::string(CDCHECK_EXECUTABLE) + " --plan " + cd.string() +
                                      " --model SP4800 --language 1031 2>&1");
    EXPECT_NE(german.find("button documents: \"Handbücher und FAQ\""), std::string::npos) << german;
    fs::remove_all(cd);
}

// --- the pieces -------------------------------------------------------------

TEST(IniLines, FindsSectionsAndKeysWithoutRegardToCase) {
    // Mixes \r\n with \n, blanks around names, and upper with lower case. The lines count from 1:
    // [System] is 2, its title 3, [INSTALL] 5, www=x 6, and the repeated sections begin at 7 and
    // 9.
    const std::string text =
        "; comment\r\n[System]\r\nTitle = A\r\n\r\n[INSTALL]\nwww=x\n  [system]\nTITLE=B\n"
        "[INSTALL]\nWWW=y\nWWW=z\n";
    const IniLines lines(std::vector<uint8_t>(text.begin(), text.end()));
    // An empty key asks for the section's line, and 0 means not found. For repeated sections and
    // keys the first place counts, so TITLE is expected at 3 and not at 8.
    struct Row {
        const char* section;
        const char* key;
        int line;
    } rows[] = {{"SYSTEM", "", 2},
                {"SYSTEM", "TITLE", 3},
                {"install", "WWW", 6},
                {"INSTALL", "NONE", 0},
                {"NONE", "", 0}};
    for (const Row& row : rows)
        EXPECT_EQ(row.key[0] ? lines.KeyLine(row.section, row.key) : lines.SectionLine(row.section), row.line)
            << row.section << " " << row.key;
    // Without the key, the line of its section is the best place to point at.
    EXPECT_EQ(lines.BestLine("INSTALL", "NONE"), 5);
    ASSERT_EQ(lines.Repeats().size(), 2u); // two repeated sections; keys under them are not counted
    EXPECT_EQ(lines.Repeats()[0].line, 7);
    EXPECT_EQ(lines.Repeats()[0].firstLine, 2);
}

TEST(IniLines, RepeatedKey) {
    const std::string text = "[A]\nK=1\nk=2\n";
    const IniLines lines(std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_EQ(lines.Repeats().size(), 1u);
    // The key is given as the repeating line writes it, not as the first one does.
    EXPECT_EQ(lines.Repeats()[0].key, "k");
    EXPECT_EQ(lines.Repeats()[0].line, 3);
}

// The checker reads a CD as Windows would, whatever the case of its names.
TEST(CaseBlind, FindsUpperCaseNamesOfAnIsoImage) {
    // A fixed folder name is enough, because no other test here uses it.
    const fs::path dir = kWork / "caseblind";
    fs::remove_all(dir);
    fs::create_directories(dir / "SP2400/ENGLISH");
    WriteText(dir / "SP2400/ENGLISH/BACKGROUND.BMP", "x");
    platform::HostPlatform platform;
    // The path mixes the host's slashes with Windows backslashes and wrong case, and comes back
    // with the names as they are on the disc.
    EXPECT_EQ(platform.HostPath(dir.string() + "\\sp2400\\english\\BackGround.bmp"),
              (dir / "SP2400/ENGLISH/BACKGROUND.BMP").string());
    EXPECT_TRUE(platform.FileExists((dir.string() + "\\Sp2400\\English\\background.bmp").c_str()));
    EXPECT_FALSE(platform.FileExists((dir.string() + "\\Sp2400\\German\\background.bmp").c_str()));
    fs::remove_all(dir);
}

TEST(PeResources, SampleLibraryHoldsWhatTheScreensLoad) {
    const std::vector<uint8_t> file = ReadBytes(kSample / "SP2400/ENGLISH/Language.Dll");
    std::vector<PeResource> resources;
    std::string error;
    ASSERT_TRUE(ReadPeResources(file, resources, error)) << error;
    const PeResource* menu = FindPeResource(resources, kResourceDialog, IDD_MAIN_MENU);
    ASSERT_NE(menu, nullptr);
    std::vector<uint32_t> ids;
    // The resource's offset counts from the start of the file, so it applies to the same bytes
    // that were parsed.
    ASSERT_TRUE(DialogControlIds(file.data() + menu->dataOffset, menu->dataSize, ids));
    // The number of controls in the sample's main menu template; it changes with that template.
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_GT(StringLength(file, resources, IDS_ABOUTBOX), 0);
    EXPECT_EQ(StringLength(file, resources, IDS_ABOUTBOX + 1), 0); // in the block, but empty
}

TEST(PeResources, CutShortFilesAreRejectedNotOverread) {
    const std::vector<uint8_t> file = ReadBytes(kSample / "SP2400/ENGLISH/Language.Dll");
    // From an empty file and the bare two-letter signature through the 64 bytes of a DOS header to
    // a file that lacks only its last byte.
    for (size_t size :
         {size_t(0), size_t(2), size_t(0x40), size_t(0x100), file.size() / 2, file.size() - 1}) {
        std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(size));
        std::vector<PeResource> resources;
        std::string error;
        // Accepting a cut file is no failure here, as the lost bytes may belong to no resource.
        // What counts is that every resource listed lies within the bytes that are left.
        if (ReadPeResources(cut, resources, error)) {
            for (const PeResource& r : resources)
                EXPECT_LE(r.dataOffset + r.dataSize, cut.size());
        }
    }
}

} // namespace
