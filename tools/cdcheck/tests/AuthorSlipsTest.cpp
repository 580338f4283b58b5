// What CD authors get wrong and the check now says: names the launcher does not read (with the nearest
// one it does), a missing [DEVICE] INSTALL, gaps between languages reported where the key is missing,
// files saved as UTF-8, pictures of the wrong size, texts cut off by their controls, and a language
// library that holds another language's texts.
#include "NameSuggestion.h"
#include "PictureSizes.h"
#include "SampleCd.h"

#include <sstream>

#include <gtest/gtest.h>

using namespace cdcheck_test;

namespace {

const fs::path kAp = "SP4800/AP.INI";
const fs::path kModels = "Model.ini";
const fs::path kEnglish = "SP4800/ENGLISH/Language.ini";
const fs::path kGermanTexts = "SP4800/GERMAN/Language.ini";
const fs::path kFrenchTexts = "SP4800/FRENCH/Language.ini";
const fs::path kRussianTexts = "SP4800/RUSSIAN/Language.ini";

// A text file of the sample in the code page 1252, saved again as UTF-8.
void SaveAsUtf8(const fs::path& path) {
    std::string out;
    for (unsigned char c : ReadText(path)) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | c >> 6); // code page 1252 is Latin-1 above 0x9F
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    WriteText(path, out);
}

// The 1-based line of the file that begins with `prefix`.
int LineOf(const fs::path& path, const std::string& prefix) {
    const std::string text = ReadText(path);
    int line = 1;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1, ++line) {
        if (text.compare(at, prefix.size(), prefix) == 0)
            return line;
        if (text.find('\n', at) == std::string::npos)
            break;
    }
    return 0;
}

void ReplaceEverywhere(const fs::path& cd, const std::vector<fs::path>& files, const std::string& from,
                       const std::string& to) {
    for (const fs::path& file : files)
        Replace(cd / file, from, to);
}

const FaultRow kSlips[] = {
    {"UnknownSection", "unknown-section", Severity::Warning,
     [](auto cd) { Append(cd / kAp, "\r\n[SOUNDS]\r\nCLICK=Sounds\\Click.wav\r\n"); }},
    {"UnknownKey", "unknown-key", Severity::Warning,
     [](auto cd) { Replace(cd / kGermanTexts, "[INSTALL]\r\n", "[INSTALL]\r\nSOFTWARE TXT=Software\r\n"); }},
    {"UnknownModelIniKey", "unknown-key", Severity::Warning,
     [](auto cd) { Replace(cd / kModels, "PATH=%2\\Vantrel", "PATH=%2\\Vantrel\r\nPATHS=%2\\Other"); }},
    {"LeftOverItem", "unused-key", Severity::Note,
     [](auto cd) {
         Replace(cd / kGermanTexts, "[DOCUMENT]\r\n", "[DOCUMENT]\r\nOLD BROCHURE=Prospekt,Alt.txt\r\n");
     }},
    {"DeviceInstallMissing", "device-install-missing", Severity::Error,
     [](auto cd) { RemoveLine(cd / kAp, "INSTALL=1,%5"); }},
    {"TranslationGapInTheDefaultLanguage", "translation-gap", Severity::Error,
     [](auto cd) { RemoveLine(cd / kEnglish, "WWW="); }},
    {"LanguageIniSavedAsUtf8", "utf8-file", Severity::Error, [](auto cd) { SaveAsUtf8(cd / kGermanTexts); }},
    {"ModelIniLineInUtf8", "utf8-file", Severity::Error,
     [](auto cd) {
         Replace(cd / kModels, "1036=ScanPro 4800,ScanPro 4800 pour documents",
                 "1036=ScanPro 4800,ScanPro 4800 \xC3\xA0 documents");
     }},
    {"ButtonPictureTooLarge", "picture-size", Severity::Warning,
     // White, as the button's own picture is light: its caption stays legible on it.
     [](auto cd) { WriteBytes(cd / "SP4800/ENGLISH/BrowseCD_1.bmp", EightBitBitmap(200, 30, 255)); }},
    {"TextCutOff", "text-cut", Severity::Warning,
     [](auto cd) {
         Replace(cd / kGermanTexts, "WWW=$4,https://vantrel.example",
                 "WWW=$4,https://www.vantrel.example/scanner/treiber-und-handbuecher");
     }},
    {"LibraryOfTheDefaultLanguage", "library-language", Severity::Warning,
     [](auto cd) {
         fs::remove(cd / "SP4800/GERMAN/Language.Dll");
         fs::copy(cd / "SP4800/ENGLISH/Language.Dll", cd / "SP4800/GERMAN/Language.Dll");
     }},
};

class CdCheckSlip : public ::testing::TestWithParam<FaultRow> {};

TEST_P(CdCheckSlip, AddsExactlyItsOwnReport) {
    ExpectExactlyItsOwnReport(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, CdCheckSlip, ::testing::ValuesIn(kSlips),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the slips an author made, reported as they should be ------------------

struct Expected {
    const char* kind;
    fs::path file;
    std::string linePrefix; // the line the report points at begins so; empty: no line
    const char* says;
};

struct SlipRow {
    const char* name;
    std::function<void(const fs::path& cd)> makeIt;
    std::vector<Expected> expected; // every error and warning beyond the sample's, and nothing else
};

const SlipRow kScenes[] = {
    {"HoverKeyMisspeltInEveryLanguage",
     [](auto cd) {
         ReplaceEverywhere(cd, {kEnglish, kGermanTexts, kFrenchTexts, kRussianTexts},
                           "BROWSECD TEXT=", "BROWSECD TXT=");
     },
     {{"unknown-key", kEnglish, "BROWSECD TXT=",
       "[INSTALL] BROWSECD TXT is no key the launcher reads (did you mean "
       "BROWSECD TEXT?): its text never shows"},
      {"unknown-key", kGermanTexts, "BROWSECD TXT=", "did you mean BROWSECD TEXT?"},
      {"unknown-key", kFrenchTexts, "BROWSECD TXT=", "did you mean BROWSECD TEXT?"},
      {"unknown-key", kRussianTexts, "BROWSECD TXT=", "did you mean BROWSECD TEXT?"}}},
    {"KeyCorrectedFromTheSpellingTheLauncherReads",
     [](auto cd) { Replace(cd / kFrenchTexts, "DESCRPTION-TOP=", "DESCRIPTION-TOP="); },
     {{"unknown-key", kFrenchTexts, "DESCRIPTION-TOP=",
       "[REBOOT] DESCRIPTION-TOP is no key the launcher reads (did you mean DESCRPTION-TOP, as the launcher "
       "spells "
       "it?)"},
      {"translation-gap", kFrenchTexts, "[REBOOT]",
       "[REBOOT] DESCRPTION-TOP is missing here (ENGLISH\\Language.ini has it at line 113)"}}},
    {"DeviceSectionMisspelt",
     [](auto cd) { Replace(cd / kAp, "[DEVICE]", "[DEVICES]"); },
     {{"unknown-section", kAp, "[DEVICES]",
       "[DEVICES] is no section of AP.INI that the launcher reads (did you mean [DEVICE]?)"},
      {"device-install-missing", kAp, "", "[DEVICE] INSTALL is missing"}}},
    {"SizeKeyMisspelt",
     [](auto cd) { Replace(cd / kAp, "TEXTREADER SIZES=", "TEXTREADER SIZE="); },
     {{"unknown-key", kAp, "TEXTREADER SIZE=",
       "[APPLICATION] TEXTREADER SIZE names no application of an OPTION list and no size of one (did you "
       "mean "
       "TEXTREADER SIZES?): it is never read; without TEXTREADER SIZES the application counts 0 MB"}}},
    {"KeyMisspeltInTheDefaultLanguageOnly",
     [](auto cd) { Replace(cd / kEnglish, "WWW=", "WWWW="); },
     {{"unknown-key", kEnglish, "WWWW=", "did you mean WWW?"},
      {"translation-gap", kEnglish, "[INSTALL]",
       "[INSTALL] WWW is missing here (GERMAN\\Language.ini has it at "}}},
    // A file that begins with the UTF-8 mark is read as UTF-8: bytes of a code page after the mark are
    // what goes wrong, and a file saved as UTF-8 with its mark, or saying so in [SYSTEM] CODEPAGE, is right.
    {"LanguageIniWithAUtf8Mark",
     [](auto cd) { WriteText(cd / kFrenchTexts, "\xEF\xBB\xBF" + ReadText(cd / kFrenchTexts)); },
     {{"utf8-file", kFrenchTexts, "SOFTWARE TEXT=",
       "the file begins with a UTF-8 mark, so the launcher reads it as UTF-8, but this line holds bytes that "
       "are no UTF-8: the screens show boxes for them"}}},
    {"LanguageIniSavedAsUtf8",
     [](auto cd) { SaveAsUtf8(cd / kFrenchTexts); },
     {{"utf8-file", kFrenchTexts, "SOFTWARE TEXT=",
       "the file is saved as UTF-8, but the launcher reads it in the ANSI code page 1252 (Windows-1252): the "
       "screens show \"$3,Installe le pilote du scanner et les logiciels de num\xC3\x83\xC2\xA9risation"}}},
    {"LanguageIniSavedAsUtf8WithItsMark",
     [](auto cd) {
         SaveAsUtf8(cd / kFrenchTexts);
         WriteText(cd / kFrenchTexts, "\xEF\xBB\xBF" + ReadText(cd / kFrenchTexts));
     },
     {}},
    {"LanguageIniInUtf8ThatSaysSo",
     [](auto cd) {
         SaveAsUtf8(cd / kFrenchTexts);
         Replace(cd / kFrenchTexts, "[SYSTEM]\r\n", "[SYSTEM]\r\nCODEPAGE=65001\r\n");
     },
     {}},
    {"BackgroundOfAnotherSize",
     // White, as the sample's background is: the texts on it stay legible.
     [](auto cd) { WriteBytes(cd / "SP4800/FRENCH/BackGround.bmp", EightBitBitmap(640, 480, 255)); },
     {{"picture-size", "SP4800/FRENCH/BackGround.bmp", "",
       "BackGround.bmp is 640 x 480 pixels, but the main menu is 600 x 504; the documents screen is 599 x "
       "504 "
       "(pixels at 96 DPI): the launcher stretches the picture to fit"}}},
    {"CheckPictureHigherThanItsLine",
     [](auto cd) { WriteBytes(cd / "SP4800/ENGLISH/CustomTRUE.bmp", EightBitBitmap(32, 32)); },
     {{"picture-size", "SP4800/ENGLISH/CustomTRUE.bmp", "",
       "CustomTRUE.bmp is 32 x 32 pixels, but the selection screen's lines are 23 pixels high: the line "
       "shows the "
       "picture at its own size, with its caption beside it"}}},
    {"CheckPictureOfAnotherWidthFits",
     [](auto cd) { WriteBytes(cd / "SP4800/ENGLISH/CustomTRUE.bmp", EightBitBitmap(30, 23)); },
     {}},
    {"CaptionWiderThanItsButton",
     [](auto cd) {
         Replace(cd / kFrenchTexts, "DOCUMENTS=$1,Manuels et FAQ",
                 "DOCUMENTS=$1,Manuels et questions fr\xE9quentes");
     },
     {{"text-cut", kFrenchTexts,
       "DOCUMENTS=", "[INSTALL] DOCUMENTS: \"Manuels et questions fr\xC3\xA9quentes\" needs "}}},
};

void PrintTo(const SlipRow& row, std::ostream* out) {
    *out << row.name;
}

class CdCheckScene : public ::testing::TestWithParam<SlipRow> {};

TEST_P(CdCheckScene, IsReportedWhereItIsWithTheNameMeant) {
    const SlipRow& row = GetParam();
    static const std::map<std::string, int> sample = CountByKind(CdChecker(kSample.string()).Run(), false);
    const fs::path cd = FreshCopy(std::string("scene-") + row.name);
    row.makeIt(cd);
    const std::vector<Report> reports = CdChecker(cd.string()).Run();
    std::map<std::string, int> expectedKinds;
    for (const Expected& expected : row.expected) {
        ++expectedKinds[expected.kind];
        const int line = expected.linePrefix.empty() ? 0 : LineOf(cd / expected.file, expected.linePrefix);
        bool found = false;
        for (const Report& report : reports)
            found |= report.kind == expected.kind && report.file == (cd / expected.file).string() &&
                     report.line == line && report.text.find(expected.says) != std::string::npos;
        EXPECT_TRUE(found) << expected.kind << " at " << expected.file << ":" << line << " saying "
                           << expected.says << "\n"
                           << Listed(reports);
    }
    for (const auto& [kind, count] : CountByKind(reports, false)) {
        const auto known = sample.find(kind);
        EXPECT_EQ(count, (known == sample.end() ? 0 : known->second) + expectedKinds[kind])
            << kind << "\n"
            << Listed(reports);
    }
    fs::remove_all(cd);
}

INSTANTIATE_TEST_SUITE_P(Rows, CdCheckScene, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NameSuggestion, FindsTheNameMeantAndNothingFarFromIt) {
    const std::vector<std::string> names = {"DEVICE", "DESCRPTION-TOP", "BROWSECD TEXT", "BROWSECD",
                                            "WWW",    "SIZES"};
    const struct {
        const char* typed;
        const char* meant; // empty: none is near enough
    } rows[] = {
        {"DEVICES", "DEVICE"},
        {"DESCRIPTION-TOP", "DESCRPTION-TOP"},
        {"BROWSECD TXT", "BROWSECD TEXT"},
        {"BROWESCD", "BROWSECD"},
        {"browsecd text", "BROWSECD TEXT"},
        {"WWWW", "WWW"},
        {"WW", "WWW"},
        {"TITLE", ""},
        {"X", ""},
        {"DEVICE DRIVER", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NearestName(row.typed, names), row.meant) << row.typed;
}

// The guide's list of picture sizes is the check's own table, as the sample's libraries size it.
TEST(CdCheckGuide, PictureSizesAreTheCheckersOwn) {
    ScreenLibrary library;
    ASSERT_TRUE(library.LoadBytes(ReadBytes(kSample / "SP2400/ENGLISH/Language.Dll"), "Language.Dll"));
    std::ostringstream table;
    PrintPictureSizes(table, library);
    const std::string guide = ReadText(CDCHECK_GUIDE);
    const std::string start = "keeps them so -->\n";
    const size_t from = guide.find(start);
    const size_t to = guide.find("<!-- end of picture sizes -->");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(guide.substr(from + start.size(), to - from - start.size()), table.str())
        << "write the table again: cdcheck --picture-sizes build/cd/SP2400/ENGLISH/Language.Dll";
}

} // namespace
