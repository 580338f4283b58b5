// Writing and reading the texts file.
#include "TextsFile.h"

#include "Bytes.h"
#include "CodePageText.h"

#include <cstdlib>
#include <map>

namespace cdres {

namespace {

constexpr const char* kLibrarySection = "LIBRARY";
constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

std::string Quoted(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

// A quoted text at text[at]; `at` moves behind the closing quote.
bool Unquote(const std::string& text, size_t& at, std::string& out, std::string& error) {
    out.clear();
    if (at >= text.size() || text[at] != '"') {
        error = "a text must stand in double quotes";
        return false;
    }
    for (++at; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++at >= text.size())
            break;
        switch (text[at]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            error = std::string("unknown escape \\") + text[at] + " (write \\\\ for a backslash)";
            return false;
        }
    }
    error = "the text has no closing double quote";
    return false;
}

bool ParseNumber(const std::string& text, uint32_t& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0' || parsed > 0xFFFF)
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

std::string EncodingName(unsigned encoding) {
    return encoding == kUtf8Encoding ? "UTF-8" : std::to_string(encoding);
}

} // namespace

bool WriteTextsFile(const TextsFile& file, const std::string& madeFrom, std::string& bytes,
                    std::string& error) {
    std::string utf8;
    utf8 += "; The texts of the language library " + madeFrom + ", to translate.\n";
    utf8 += "; Translate the texts between double quotes and keep everything else: the sections, the keys\n";
    utf8 += "; (control IDs) and the notes. \\n is a line break, \\t a tab, \\\" a double quote, \\\\ a\n";
    utf8 += "; backslash; & marks the next letter as the control's access key (&& shows one &).\n";
    utf8 += "; Make the new library with: cdres build <this library> <this file> <new Language.Dll>\n";
    utf8 += "; The library's texts are Unicode, so this file may be saved in UTF-8 or in the language's\n";
    utf8 += "; code page; say which in ENCODING. Language.ini is read in the language's ANSI code page\n";
    utf8 +=
        "; (1252 Western, 1250 Central European, 1251 Cyrillic, ...), or as UTF-8 when it has the mark.\n";
    utf8 += "[LIBRARY]\n";
    utf8 += "; The Windows language of the new library, e.g. 1033 English, 1031 German, 1034 Spanish.\n";
    utf8 += "LANGUAGE=" + std::to_string(file.language) + "\n";
    utf8 += "ENCODING=" + EncodingName(file.encoding) + "\n";
    std::string section;
    for (const LibraryText& text : file.texts) {
        if (text.section != section) {
            section = text.section;
            utf8 += "\n[" + section + "]\n";
        }
        if (!text.note.empty())
            utf8 += "; " + text.note + "\n";
        const std::string value = Quoted(Utf16ToUtf8(text.text));
        utf8 += text.key + "=" +
                (text.key == kFontKey ? std::to_string(text.pointSize) + "," + value : value) + "\n";
    }
    if (file.encoding == kUtf8Encoding) {
        bytes = utf8;
        return true;
    }
    std::u16string wide;
    Utf8ToUtf16(utf8, wide);
    char32_t missing = 0;
    if (!Utf16ToAnsi(wide, file.encoding, bytes, &missing)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
        error = std::string("code page ") + std::to_string(file.encoding) + " has no character " + code +
                " of these texts: write the file in UTF-8";
        return false;
    }
    return true;
}

bool ReadTextsFile(const std::string& input, TextsFile& file, std::vector<std::string>& errors) {
    file = TextsFile();
    errors.clear();
    std::string bytes = input;
    const bool bom = bytes.compare(0, 3, kUtf8Bom) == 0;
    if (bom)
        bytes.erase(0, 3);

    // The encoding first: its line is ASCII in every encoding.
    std::vector<std::string> lines;
    for (size_t start = 0; start <= bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    bool encodingGiven = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        const size_t equals = line.find('=');
        if (equals == std::string::npos || Upper(Trim(line.substr(0, equals))) != "ENCODING")
            continue;
        const std::string value = Upper(Trim(line.substr(equals + 1)));
        uint32_t codePage = 0;
        if (value == "UTF-8" || value == "UTF8" || value == "65001") {
            file.encoding = kUtf8Encoding;
        } else if (ParseNumber(value, codePage) && codePage != 0) {
            file.encoding = codePage;
        } else {
            errors.push_back("line " + std::to_string(i + 1) + ": ENCODING is UTF-8 or a code page number");
            return false;
        }
        encodingGiven = true;
        break;
    }
    if (bom && encodingGiven && file.encoding != kUtf8Encoding) {
        errors.push_back(
            "the file begins with a UTF-8 mark but says ENCODING=" + EncodingName(file.encoding) +
            ": save it in that code page, or write ENCODING=UTF-8");
        return false;
    }

    std::string section;
    bool languageGiven = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        std::string line;
        if (file.encoding == kUtf8Encoding) {
            std::u16string ignored;
            size_t bad = 0;
            if (!Utf8ToUtf16(lines[i], ignored, &bad)) {
                errors.push_back(where + "byte " + std::to_string(bad + 1) +
                                 " is not UTF-8: save the file as UTF-8, or name its code page in ENCODING");
                continue;
            }
            line = lines[i];
        } else {
            std::u16string wide;
            size_t bad = 0;
            if (!AnsiToUtf16(lines[i], file.encoding, wide, &bad)) {
                errors.push_back(where + "byte " + std::to_string(bad + 1) +
                                 " is no character of code page " + std::to_string(file.encoding));
                continue;
            }
            line = Utf16ToUtf8(wide);
        }
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            if (close == std::string::npos) {
                errors.push_back(where + "a section header needs its closing ]");
                continue;
            }
            section = Upper(Trim(line.substr(1, close - 1)));
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            errors.push_back(where + "expected KEY=\"text\"");
            continue;
        }
        const std::string key = Upper(Trim(line.substr(0, equals)));
        const std::string value = Trim(line.substr(equals + 1));
        if (section.empty()) {
            errors.push_back(where + "a text before the first section");
            continue;
        }
        if (section == kLibrarySection) {
            if (key == "LANGUAGE") {
                if (!ParseNumber(value, file.language) || file.language == 0)
                    errors.push_back(where + "LANGUAGE is a Windows language number such as 1034");
                languageGiven = true;
            } else if (key != "ENCODING") {
                errors.push_back(where + "[LIBRARY] has only LANGUAGE and ENCODING");
            }
            continue;
        }
        LibraryText text;
        text.section = section;
        text.key = key;
        text.line = static_cast<int>(i + 1);
        size_t at = 0;
        std::string error;
        if (key == kFontKey) {
            const size_t comma = value.find(',');
            if (comma == std::string::npos || !ParseNumber(Trim(value.substr(0, comma)), text.pointSize) ||
                text.pointSize == 0) {
                errors.push_back(where + "FONT is the size in points, a comma and the font's name in quotes");
                continue;
            }
            at = value.find_first_not_of(" \t", comma + 1);
            if (at == std::string::npos)
                at = value.size();
        }
        std::string utf8;
        if (!Unquote(value, at, utf8, error)) {
            errors.push_back(where + error);
            continue;
        }
        if (at < value.size()) {
            errors.push_back(where + "something follows the text's closing quote");
            continue;
        }
        Utf8ToUtf16(utf8, text.text);
        file.texts.push_back(text);
    }
    if (!languageGiven)
        errors.push_back("[LIBRARY] LANGUAGE is missing: the Windows language of the new library");
    return errors.empty();
}

} // namespace cdres
