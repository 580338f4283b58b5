// Writing the contact sheet and the list of texts that do not fit.
#include "ContactSheet.h"

#include "Text.h"

#include <algorithm>
#include <cstdio>

namespace preview {

namespace {

// Turns the screens and the texts that do not fit into three outputs: a tab-separated results
// file, a plain list and an HTML page. AppendResults and ReadResults are a pair: Field escapes
// what Fields undoes, and the number of fields in a line tells a valid row. The page takes its
// order of languages, models and figures from the order of the shots, and shares CutLine with the
// plain list. Text is built in memory as wide characters and converted to UTF-8 just before it is
// written.
std::wstring Escaped(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// For reading only: backslashes are not doubled, so the result cannot be turned back as that of
// Field can. Dropping the carriage return makes a CR LF pair a single \n.
std::wstring OneLine(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\n')
            out += L"\\n";
        else if (c != L'\r')
            out += c;
    }
    return out;
}

// Replaces an existing file. Binary mode keeps each line feed as one byte instead of CR LF.
bool WriteUtf8(const std::wstring& path, const std::wstring& text) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr)
        return false;
    const std::string bytes = e2e::ToUtf8(text);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

// The box for a missing screen has the same height as the images, so a row stays even where a
// picture is absent.
constexpr wchar_t kStyle[] = LR"(body { font-family: sans-serif; margin: 1em; background: #f4f4f4; }
h2 { border-bottom: 2px solid #888; margin-top: 2em; }
.row { display: flex; gap: 12px; overflow-x: auto; padding-bottom: 8px; align-items: flex-start; }
figure { margin: 0; background: #fff; padding: 6px; border: 1px solid #ccc; flex: none; }
figure img { height: 260px; display: block; }
figure.missing div { height: 260px; width: 200px; display: flex; align-items: center; justify-content: center;
                     color: #888; background: #eee; }
figcaption { font-size: 12px; max-width: 320px; margin-top: 4px; }
.cut { font-family: monospace; font-size: 12px; }
)";

} // namespace

namespace {

// A field of a results line: tabs and line breaks written as \t and \n, backslashes doubled.
std::wstring Field(const std::wstring& text) {
    // Doubling the backslash keeps a text such as C:\temp from being read back with a tab in it.
    // Carriage returns are dropped, so CR LF comes back as a line feed alone.
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\\')
            out += L"\\\\";
        else if (c == L'\t')
            out += L"\\t";
        else if (c == L'\n')
            out += L"\\n";
        else if (c != L'\r')
            out += c;
    }
    return out;
}

// Splits and unescapes in one pass, which works because a real tab can only be a separator: Field
// writes those inside a text as \t. The result has at least one field, even for an empty line, so
// ReadResults may look at f[0] without a test.
std::vector<std::wstring> Fields(const std::wstring& line) {
    std::vector<std::wstring> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == L'\t') {
            fields.emplace_back();
        } else if (line[i] == L'\\' && i + 1 < line.size()) {
            const wchar_t next = line[++i];
            // Characters other than t and n stand for themselves, which turns a doubled backslash
            // into one.
            fields.back() += next == L't' ? L'\t' : next == L'n' ? L'\n' : next;
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

} // namespace

bool AppendResults(const std::wstring& path, const std::vector<ScreenShot>& shots,
                   const std::vector<CutRow>& cut) {
    std::wstring text;
    for (const ScreenShot& shot : shots)
        text += L"shot\t" + Field(shot.model) + L"\t" + Field(shot.language) + L"\t" + Field(shot.screen) +
                L"\t" + Field(shot.file) + L"\t" + Field(shot.note) + L"\n";
    for (const CutRow& row : cut) {
        const CutText& c = row.cut;
        text += L"cut\t" + Field(row.model) + L"\t" + Field(row.language) + L"\t" + Field(c.screen) + L"\t" +
                std::to_wstring(c.id) + L"\t" + Field(c.key) + L"\t" + Field(c.context) + L"\t" +
                Field(c.text) + L"\t" + std::to_wstring(c.fit.needs.cx) + L"\t" +
                std::to_wstring(c.fit.needs.cy) + L"\t" + std::to_wstring(c.fit.has.cx) + L"\t" +
                std::to_wstring(c.fit.has.cy) + L"\n";
    }
    FILE* file = _wfopen(path.c_str(), L"ab");
    if (file == nullptr)
        return false;
    const std::string bytes = e2e::ToUtf8(text);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

bool ReadResults(const std::wstring& path, std::vector<ScreenShot>& shots, std::vector<CutRow>& cut) {
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr)
        return false;
    std::string bytes;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    std::fclose(file);
    const std::wstring text = e2e::FromUtf8(bytes);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::vector<std::wstring> f = Fields(text.substr(start, end - start));
        start = end + 1;
        if (f[0] == L"shot" && f.size() == 6) {
            shots.push_back({f[1], f[2], f[3], f[4], f[5]});
        } else if (f[0] == L"cut" && f.size() == 12) {
            CutRow row{f[1], f[2], {}};
            row.cut.screen = f[3];
            row.cut.id = _wtoi(f[4].c_str());
            row.cut.key = f[5];
            row.cut.context = f[6];
            row.cut.text = f[7];
            row.cut.fit.needs = {_wtoi(f[8].c_str()), _wtoi(f[9].c_str())};
            row.cut.fit.has = {_wtoi(f[10].c_str()), _wtoi(f[11].c_str())};
            row.cut.fit.cut = true;
            cut.push_back(row);
        }
    }
    return true;
}

std::wstring CutLine(const CutRow& row) {
    const CutText& cut = row.cut;
    wchar_t sizes[128];
    std::swprintf(sizes, 128, L" needs %dx%d, has %dx%d", static_cast<int>(cut.fit.needs.cx),
                  static_cast<int>(cut.fit.needs.cy), static_cast<int>(cut.fit.has.cx),
                  static_cast<int>(cut.fit.has.cy));
    // Named by the Language.ini key that gives the text, else as the template's own text.
    std::wstring line = row.model + L" " + row.language + L" " + cut.screen + L" " +
                        (cut.key.empty() ? L"Language.Dll text of control " : cut.key + L", control ") +
                        std::to_wstring(cut.id);
    if (!cut.context.empty())
        line += L" (" + cut.context + L")";
    return line + L": \"" + OneLine(cut.text) + L"\"" + sizes;
}

bool WriteCutoffList(const std::wstring& path, const std::vector<CutRow>& cut) {
    std::wstring text;
    for (const CutRow& row : cut)
        text += CutLine(row) + L"\n";
    return WriteUtf8(path, text);
}

bool WriteContactSheet(const std::wstring& path, const std::wstring& cdName,
                       const std::vector<ScreenShot>& shots, const std::vector<CutRow>& cut) {
    // Languages are kept in the order of their first shot, which becomes the order of the links
    // and of the sections.
    std::vector<std::wstring> languages;
    for (const ScreenShot& shot : shots)
        if (std::find(languages.begin(), languages.end(), shot.language) == languages.end())
            languages.push_back(shot.language);

    std::wstring html = L"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screen previews of " +
                        Escaped(cdName) + L"</title>\n<style>\n" + kStyle + L"</style></head>\n<body>\n";
    html += L"<h1>Screen previews of " + Escaped(cdName) + L"</h1>\n<p>Languages:";
    for (const std::wstring& language : languages)
        html += L" <a href=\"#" + Escaped(language) + L"\">" + Escaped(language) + L"</a>";
    // The link is relative, so cutoff.txt has to lie in the same folder as the page. The same
    // holds for the image paths below.
    html += L". Texts that do not fit their controls: " + std::to_wstring(cut.size()) +
            L" (<a href=\"cutoff.txt\">cutoff.txt</a>).</p>\n";

    for (const std::wstring& language : languages) {
        // The id is built from the same escaped name as the link at the top, or the link would
        // lead nowhere.
        html += L"<h2 id=\"" + Escaped(language) + L"\">" + Escaped(language) + L"</h2>\n";
        std::vector<std::wstring> models;
        for (const ScreenShot& shot : shots)
            if (shot.language == language &&
                std::find(models.begin(), models.end(), shot.model) == models.end())
                models.push_back(shot.model);
        for (const std::wstring& model : models) {
            html += L"<h3>" + Escaped(model) + L"</h3>\n<div class=\"row\">\n";
            for (const ScreenShot& shot : shots) {
                if (shot.language != language || shot.model != model)
                    continue;
                // Already escaped here, so it goes into the markup below as it is; escaping it
                // again would show &amp;amp; for an ampersand.
                const std::wstring caption =
                    Escaped(shot.screen) + (shot.note.empty() ? L"" : L": " + Escaped(shot.note));
                // An empty file name means that no picture was saved. The figure is still written,
                // so that its caption can give the reason from the note.
                if (shot.file.empty())
                    html += L"<figure class=\"missing\"><div>not shown</div><figcaption>" + caption +
                            L"</figcaption></figure>\n";
                else
                    html += L"<figure><a href=\"" + Escaped(shot.file) + L"\"><img src=\"" +
                            Escaped(shot.file) + L"\" alt=\"" + Escaped(shot.screen) +
                            L"\"></a><figcaption>" + caption + L"</figcaption></figure>\n";
            }
            html += L"</div>\n";
        }
        html += L"<h3>Texts that do not fit</h3>\n";
        // Collected first, so that an empty result can be replaced by "None." instead of an empty
        // list.
        std::wstring items;
        for (const CutRow& row : cut)
            if (row.language == language)
                items += L"<li>" + Escaped(CutLine(row)) + L"</li>\n";
        html += items.empty() ? L"<p>None.</p>\n" : L"<ul class=\"cut\">\n" + items + L"</ul>\n";
    }
    html += L"</body></html>\n";
    return WriteUtf8(path, html);
}

} // namespace preview
