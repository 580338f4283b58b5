// The check for INI files saved as UTF-8.
#include "EncodingCheck.h"

#include "Bytes.h"
#include "TextEncoding.h"

namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

bool HasHighBytes(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

bool IsLanguageCode(const std::string& text) {
    if (text.size() != 4)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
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

void ReportUtf8(CheckSink& sink, const std::string& path, int line, const std::string& quoted,
                unsigned codePage, const std::string& language, bool mark) {
    // The quoted text is the file's bytes: printed in the language's code
    // page, it shows the letters as the launcher would.
    std::string text =
        mark ? "the file begins with a UTF-8 mark, but the launcher reads it in " + CodePageName(codePage) +
                   ": the mark becomes three stray characters before the first line's name"
             : "the file is saved as UTF-8, but the launcher reads it in " + CodePageName(codePage);
    if (!quoted.empty())
        text += std::string(mark ? "; and" : ":") + " the screens show \"" + quoted + "\"";
    text += std::string("; save it in that code page") + (mark ? ", without the mark" : "");
    sink.Add(Severity::Error, "utf8-file", path, line, text, language);
}

} // namespace

void CheckFileEncoding(CheckSink& sink, const std::string& path, const std::string& language) {
    std::vector<uint8_t> bytes;
    if (!sink.Read(path, bytes))
        return;
    const std::string text(bytes.begin(), bytes.end());
    const unsigned codePage = CodePageOfLanguageCode(language);
    const bool mark = text.compare(0, 3, kUtf8Mark) == 0;
    const std::string body = mark ? text.substr(3) : text;
    const bool utf8 = HasHighBytes(body) && cdres::IsValidUtf8(body);
    if (!mark && !utf8)
        return;
    std::string quoted;
    int first = 1;
    if (utf8)
        for (const Line& line : LinesOf(body))
            if (HasHighBytes(line.text)) {
                const size_t equals = line.text.find('=');
                quoted = Trim(equals == std::string::npos ? line.text : line.text.substr(equals + 1));
                first = line.number;
                break;
            }
    ReportUtf8(sink, path, mark ? 1 : first, quoted, codePage, language, mark);
}

void CheckModelIniEncoding(CheckSink& sink, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!sink.Read(path, bytes))
        return;
    std::string text(bytes.begin(), bytes.end());
    const bool mark = text.compare(0, 3, kUtf8Mark) == 0;
    if (mark)
        text.erase(0, 3);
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
        ReportUtf8(sink, path, line.number,
                   equals == std::string::npos ? trimmed : Trim(trimmed.substr(equals + 1)),
                   CodePageOfLanguageCode(language), language, mark);
        return;
    }
    if (mark)
        ReportUtf8(sink, path, 1, std::string(), kWesternCodePage, std::string(), true);
}
