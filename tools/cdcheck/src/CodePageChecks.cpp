// The checks of the CD's code pages: a Language.ini's own CODEPAGE, texts with bytes that are no character
// of the code page the launcher reads them in, and names read in the system's code page, which name their
// file only on systems whose code page is the one they were written in.
#include "Bytes.h"
#include "CdChecker.h"

#include "config/CodePages.h"
#include "config/IniStore.h"
#include "platform/CodePageText.h"
#include "platform/ProfileFile.h"

#include <cstring>
#include <vector>

namespace {

// How many keys a report names before it only counts the others.
constexpr size_t kKeysNamed = 5;

struct Line {
    std::string section;
    std::string key;
    std::string value;
};

// The file's lines as the store reads them (the file's own bytes).
std::vector<Line> LinesOf(const platform::ProfileFile& file) {
    std::vector<Line> lines;
    std::vector<char> names(CIniStore::kListBufferSize + 2, '\0');
    file.SectionNames(names.data(), CIniStore::kListBufferSize);
    std::vector<char> entries(CIniStore::kListBufferSize + 2, '\0');
    for (const char* name = names.data(); *name != '\0'; name += std::strlen(name) + 1) {
        std::fill(entries.begin(), entries.end(), '\0');
        file.Section(name, entries.data(), CIniStore::kListBufferSize);
        for (const char* line = entries.data(); *line != '\0'; line += std::strlen(line) + 1) {
            const char* equals = std::strchr(line, '=');
            lines.push_back({name, equals != nullptr ? std::string(line, equals) : std::string(),
                             equals != nullptr ? std::string(equals + 1) : std::string(line)});
        }
    }
    return lines;
}

bool HasHighBytes(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

std::string Named(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size() && i < kKeysNamed; ++i)
        text += (i == 0 ? "" : ", ") + items[i];
    if (items.size() > kKeysNamed)
        text += " and " + std::to_string(items.size() - kKeysNamed) + " more";
    return text;
}

} // namespace

void CdChecker::CheckCodePages(const std::string& path, const TextCodePage& codePages) {
    if (!reported_.insert("code-pages:" + Shown(path)).second)
        return;
    std::vector<uint8_t> bytes;
    if (!platform_.ReadWholeFile(path.c_str(), bytes) || bytes.empty())
        return;
    const platform::ProfileFile file(bytes);
    if (file.IsUnicode())
        return; // Unicode texts read the same on every system
    const std::vector<Line> lines = LinesOf(file);

    unsigned fileCodePage = codePages.codePage != 0 ? codePages.codePage : platform_.AnsiCodePage();
    if (codePages.ownKey) {
        char own[64] = {};
        file.String(kCodePageSection, kCodePageKey, "", own, sizeof own);
        if (own[0] != '\0' && NamedCodePage(own) == 0)
            AddAt(Severity::Warning, "code-page-unknown", path, kCodePageSection, kCodePageKey,
                  std::string("[SYSTEM] CODEPAGE=") + own +
                      " names no code page the launcher can convert from; it reads the texts in code page " +
                      std::to_string(fileCodePage) + ", the language's own");
        else if (own[0] != '\0')
            fileCodePage = NamedCodePage(own);
    }

    std::vector<std::string> unclean;
    std::string firstSection, firstKey;
    unsigned uncleanCodePage = fileCodePage;
    std::vector<std::string> systemNames;
    std::string firstNameSection, firstNameKey;
    for (const Line& line : lines) {
        const bool ofALanguage = !codePages.languageKeys || IsLanguageCode(line.key);
        const unsigned codePage =
            codePages.languageKeys && IsLanguageCode(line.key) ? LanguageCodePage(line.key) : fileCodePage;
        const std::string where = "[" + line.section + "] " + platform::CodePageToUtf8(line.key, codePage);
        if (!ofALanguage) {
            if (HasHighBytes(line.value)) {
                if (systemNames.empty()) {
                    firstNameSection = line.section;
                    firstNameKey = line.key;
                }
                systemNames.push_back(where + " (\"" + platform::CodePageToUtf8(line.value, codePage) +
                                      "\")");
            }
            continue;
        }
        // A text saved as UTF-8 in a file of a code page is the encoding check's to report.
        if (codePage != platform::kCodePageUtf8 && HasHighBytes(line.value) && cdres::IsValidUtf8(line.value))
            continue;
        std::string utf8;
        if (!platform::CodePageToUtf8(line.value, codePage, utf8)) {
            if (unclean.empty()) {
                firstSection = line.section;
                firstKey = line.key;
                uncleanCodePage = codePage;
            }
            unclean.push_back(where);
        }
    }
    if (!unclean.empty())
        AddAt(Severity::Warning, "text-code-page", path, firstSection, firstKey,
              Named(unclean) + ": bytes that are no character of code page " +
                  std::to_string(uncleanCodePage) + ", in which the launcher reads " +
                  (codePages.languageKeys ? "these texts" : "this file") +
                  "; Windows shows them as boxes or other letters. A file written in another code page says "
                  "which in [SYSTEM] CODEPAGE (65001 for UTF-8)");
    if (!systemNames.empty())
        AddAt(Severity::Warning, "name-code-page", path, firstNameSection, firstNameKey,
              Named(systemNames) +
                  ": letters outside ASCII in a setting that is no text of a language; the launcher reads it "
                  "in "
                  "the system's code page (shown here as " +
                  std::to_string(platform_.AnsiCodePage()) +
                  "), so it names the same file only on systems of the code page it was written in. Names of "
                  "folders, programs and sounds in ASCII reach their file on every system");
}
