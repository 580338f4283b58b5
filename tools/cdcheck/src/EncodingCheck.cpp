// The check for INI files saved as UTF-8.
#include "EncodingCheck.h"

#include "Bytes.h"
#include "TextEncoding.h"
#include "platform/CodePageText.h"
#include "platform/ProfileFile.h"

namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

bool HasHighBytes(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string CodePageName(unsigned codePage) {
    return "the ANSI code page " + std::to_string(codePage) + " (Windows-" + std::to_string(codePage) + ")";
}

struct Line {
    int number;
    std::string text;
};

std::vector<Line> LinesOf(const std::string& text) {
    std::vector<Line> lines;
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back({++number, text.substr(start, end - start)});
        start = end + 1;
    }
    return lines;
}

// The value of a line, or the line when it has no "=".
std::string ValueOf(const std::string& line) {
    const size_t equals = line.find('=');
    return Trim(equals == std::string::npos ? line : line.substr(equals + 1));
}

// A file saved as UTF-8 without its mark, read in `codePage`: every letter beyond ASCII shows as two or
// three others. `quoted` (the file's bytes) is given as the launcher converts it, so the report shows what
// the screens show.
void ReportUtf8(CheckSink& sink, const std::string& path, int line, const std::string& quoted,
                unsigned codePage, const std::string& language, const char* remedy) {
    std::string text = "the file is saved as UTF-8, but the launcher reads it in " + CodePageName(codePage);
    if (!quoted.empty())
        text += ": the screens show \"" + platform::CodePageToUtf8(quoted, codePage) + "\"";
    text += std::string("; save it in that code page, or as UTF-8 with its byte order mark") + remedy;
    sink.Add(Severity::Error, "utf8-file", path, line, text, language);
}

// A file that begins with the UTF-8 mark is read as UTF-8 whatever its language; bytes after the mark that
// are no UTF-8 (the file was written in a code page and the mark added) show as boxes. True when it has the
// mark.
bool CheckMarkedFile(CheckSink& sink, const std::string& path, const std::string& text,
                     const std::string& language) {
    if (text.compare(0, 3, kUtf8Mark) != 0)
        return false;
    for (const Line& line : LinesOf(text.substr(3)))
        if (!cdres::IsValidUtf8(line.text)) {
            sink.Add(Severity::Error, "utf8-file", path, line.number,
                     "the file begins with a UTF-8 mark, so the launcher reads it as UTF-8, but this line "
                     "holds bytes that are no UTF-8: the screens show boxes for them; save the file as "
                     "UTF-8, or in its language's code page without the mark",
                     language);
            break;
        }
    return true;
}

} // namespace

void CheckFileEncoding(CheckSink& sink, const std::string& path, const std::string& language) {
    std::vector<uint8_t> bytes;
    if (!sink.Read(path, bytes))
        return;
    const std::string text(bytes.begin(), bytes.end());
    if (CheckMarkedFile(sink, path, text, language) || platform::ProfileFile(bytes).IsUnicode())
        return;
    if (!HasHighBytes(text) || !cdres::IsValidUtf8(text))
        return;
    // A Language.ini may name the code page its texts are written in.
    unsigned codePage = language.empty() ? kWesternCodePage : LanguageCodePage(language);
    if (!language.empty()) {
        char own[64] = {};
        platform::ProfileFile(bytes).String(kCodePageSection, kCodePageKey, "", own, sizeof own);
        if (NamedCodePage(own) == platform::kCodePageUtf8)
            return;
        if (NamedCodePage(own) != 0)
            codePage = NamedCodePage(own);
    }
    for (const Line& line : LinesOf(text))
        if (HasHighBytes(line.text)) {
            ReportUtf8(sink, path, line.number, ValueOf(line.text), codePage, language,
                       language.empty() ? "" : " (or say so: [SYSTEM] CODEPAGE=65001)");
            return;
        }
}

void CheckModelIniEncoding(CheckSink& sink, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!sink.Read(path, bytes))
        return;
    const std::string text(bytes.begin(), bytes.end());
    if (CheckMarkedFile(sink, path, text, std::string()) || platform::ProfileFile(bytes).IsUnicode())
        return;
    std::string section;
    for (const Line& line : LinesOf(text)) {
        const std::string trimmed = Trim(line.text);
        if (!trimmed.empty() && trimmed[0] == '[') {
            section = Trim(trimmed.substr(1, trimmed.find(']') - 1));
            continue;
        }
        if (!HasHighBytes(line.text) || !cdres::IsValidUtf8(line.text))
            continue;
        const size_t equals = trimmed.find('=');
        const std::string key = equals == std::string::npos ? std::string() : Trim(trimmed.substr(0, equals));
        const std::string language =
            IsLanguageCode(key) ? key : (IsLanguageCode(section) ? section : std::string());
        ReportUtf8(sink, path, line.number, ValueOf(trimmed),
                   language.empty() ? kWesternCodePage : LanguageCodePage(language), language, "");
        return;
    }
}
