// Screen previews for CD authors: runs Install.exe on a copy of a CD under Wine through every screen, for
// every model and language, and writes <out>/<model>/<language>/<screen>.png, the contact sheet
// <out>/index.html and the texts that do not fit their controls, <out>/cutoff.txt.
//
//   preview.exe --cd=<CD folder> --languages
//       prints "language <code> <locale>" for each language of the CD
//   preview.exe --cd=<CD folder> --out=<folder> --language=<code> [--program=<Install.exe>]
//       the screens of every model in that language, added to <out>/preview-results.txt; run with the
//       language as the user language (LC_ALL=<locale>), which the model dialog and the not-found message
//       show. With --program, the copy of the CD runs that Install.exe instead of the CD's own (which may
//       be the i686 one a disc carries, or none).
//   preview.exe --cd=<CD folder> --out=<folder> --sheet
//       index.html and cutoff.txt from the results
//
// scripts/preview.sh runs it in these steps with the harness's Wine prefix and display.
#include "CdLayout.h"
#include "ContactSheet.h"
#include "E2eSession.h"
#include "ScreenTour.h"
#include "Screenshot.h"
#include "Text.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kResults[] = L"\\preview-results.txt";

bool TakeOption(const std::wstring& argument, const wchar_t* prefix, std::wstring& value) {
    const std::wstring start(prefix);
    if (argument.compare(0, start.size(), start) != 0)
        return false;
    value = e2e::ToWindowsPath(argument.substr(start.size()));
    while (!value.empty() && value.back() == L'\\')
        value.pop_back();
    return true;
}

// The locale name that LC_ALL takes for a language code, e.g. de_DE.UTF-8 for 1031.
std::string LocaleOf(int code) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(static_cast<LANGID>(code), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH,
                         0) == 0)
        return "C";
    // A sort order after the region ("es-ES_tradnl" for 1034) is no part of a Unix locale's name.
    std::wstring locale = name;
    locale = locale.substr(0, locale.find(L'_'));
    std::replace(locale.begin(), locale.end(), L'-', L'_');
    return e2e::ToUtf8(locale) + ".UTF-8";
}

int ListLanguages(const preview::CdLayout& layout) {
    std::vector<int> codes;
    for (const preview::CdModel& model : layout.Models())
        for (const preview::CdLanguage& language : model.languages)
            if (std::find(codes.begin(), codes.end(), language.code) == codes.end()) {
                codes.push_back(language.code);
                std::printf("language %d %s\n", language.code, LocaleOf(language.code).c_str());
            }
    return 0;
}

int Tour(e2e::CdFixture& cd, const preview::CdLayout& layout, int code, const std::wstring& outDir) {
    if (!e2e::CreateFolders(outDir)) {
        std::fprintf(stderr, "preview: cannot create %s\n", e2e::ToUtf8(outDir).c_str());
        return 2;
    }
    preview::ScreenTour tour(cd, layout, code, outDir, e2e::ProgramFolder() + L"\\preview_setup.exe");
    tour.Run();
    int shown = 0;
    for (const preview::ScreenShot& shot : tour.Shots())
        shown += shot.file.empty() ? 0 : 1;
    std::printf("preview: language %d: %d of %d screens shown, %d texts do not fit\n", code, shown,
                static_cast<int>(tour.Shots().size()), static_cast<int>(tour.Cut().size()));
    return preview::AppendResults(outDir + kResults, tour.Shots(), tour.Cut()) ? 0 : 1;
}

// A path as its author knows it: Wine's Z: drive is the Unix root.
std::wstring AuthorsPath(const std::wstring& path) {
    if (path.rfind(L"Z:\\", 0) != 0)
        return path;
    std::wstring unix = path.substr(2);
    std::replace(unix.begin(), unix.end(), L'\\', L'/');
    return unix;
}

int Sheet(const std::wstring& cdDir, const std::wstring& outDir) {
    std::vector<preview::ScreenShot> shots;
    std::vector<preview::CutRow> cut;
    if (!preview::ReadResults(outDir + kResults, shots, cut)) {
        std::fprintf(stderr, "preview: no results in %s\n", e2e::ToUtf8(outDir).c_str());
        return 1;
    }
    const bool written = preview::WriteCutoffList(outDir + L"\\cutoff.txt", cut) &&
                         preview::WriteContactSheet(outDir + L"\\index.html", AuthorsPath(cdDir), shots, cut);
    int shown = 0;
    for (const preview::ScreenShot& shot : shots)
        shown += shot.file.empty() ? 0 : 1;
    std::printf("preview: %d of %d screens shown, %d texts do not fit (cutoff.txt)\n", shown,
                static_cast<int>(shots.size()), static_cast<int>(cut.size()));
    for (const preview::CutRow& row : cut)
        std::printf("  %s\n", e2e::ToUtf8(preview::CutLine(row)).c_str());
    return written ? 0 : 1;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring cdDir;
    std::wstring outDir;
    std::wstring code;
    std::wstring program;
    bool languages = false;
    bool sheet = false;
    bool known = true;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument == L"--languages")
            languages = true;
        else if (argument == L"--sheet")
            sheet = true;
        else if (argument.rfind(L"--language=", 0) == 0)
            code = argument.substr(11);
        else
            known =
                known && (TakeOption(argument, L"--cd=", cdDir) || TakeOption(argument, L"--out=", outDir) ||
                          TakeOption(argument, L"--program=", program));
    }
    LocalFree(argv);
    const int modes = (languages ? 1 : 0) + (sheet ? 1 : 0) + (code.empty() ? 0 : 1);
    if (!known || cdDir.empty() || modes != 1 || (!languages && outDir.empty())) {
        std::fprintf(stderr,
                     "usage: preview.exe --cd=<CD folder> (--languages | --out=<folder> --language=<code>"
                     " [--program=<Install.exe>] | --out=<folder> --sheet)\n");
        return 2;
    }
    if (GetFileAttributesW((cdDir + L"\\Model.ini").c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "preview: %s has no Model.ini\n", e2e::ToUtf8(cdDir).c_str());
        return 2;
    }
    if (sheet)
        return Sheet(cdDir, outDir);
    try {
        // The tour edits its own copy of the CD, never the CD itself.
        e2e::CdFixture cd(cdDir);
        if (!program.empty() && CopyFileW(program.c_str(), cd.Path(L"Install.exe").c_str(), FALSE) == 0) {
            std::fprintf(stderr, "preview: cannot put %s into the copy of the CD\n",
                         e2e::ToUtf8(program).c_str());
            return 2;
        }
        const preview::CdLayout layout(cd);
        if (layout.Models().empty()) {
            std::fprintf(stderr, "preview: Model.ini [MODEL] names no model\n");
            return 2;
        }
        if (languages)
            return ListLanguages(layout);
        return Tour(cd, layout, preview::ParseCode(code), outDir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "preview: %s\n", error.what());
        return 1;
    }
}
