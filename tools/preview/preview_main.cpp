// Screen previews for CD authors: runs Install.exe on a copy of a CD under Wine through every screen, for
// every model and language, and writes <out>/<model>/<language>/<screen>.png, the contact sheet
// <out>/index.html and the texts that do not fit their controls, <out>/cutoff.txt.
//   preview.exe --cd=<CD folder> --out=<folder>
// scripts/preview.sh runs it with the harness's Wine prefix and display.
#include "CdLayout.h"
#include "ContactSheet.h"
#include "E2eSession.h"
#include "ScreenTour.h"
#include "Screenshot.h"
#include "Text.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <string>

namespace {

bool TakeOption(const std::wstring& argument, const wchar_t* prefix, std::wstring& value) {
    const std::wstring start(prefix);
    if (argument.compare(0, start.size(), start) != 0)
        return false;
    value = e2e::ToWindowsPath(argument.substr(start.size()));
    while (!value.empty() && value.back() == L'\\')
        value.pop_back();
    return true;
}

int Run(const std::wstring& cdDir, const std::wstring& outDir) {
    if (GetFileAttributesW((cdDir + L"\\Model.ini").c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "preview: %s has no Model.ini\n", e2e::ToUtf8(cdDir).c_str());
        return 2;
    }
    if (!e2e::CreateFolders(outDir)) {
        std::fprintf(stderr, "preview: cannot create %s\n", e2e::ToUtf8(outDir).c_str());
        return 2;
    }
    // The tour edits its own copy of the CD, never the CD itself.
    e2e::CdFixture cd(cdDir);
    const preview::CdLayout layout(cd);
    if (layout.Models().empty()) {
        std::fprintf(stderr, "preview: Model.ini [MODEL] names no model\n");
        return 2;
    }
    preview::ScreenTour tour(cd, layout, outDir, e2e::ProgramFolder() + L"\\preview_setup.exe");
    tour.Run();

    const bool written =
        preview::WriteCutoffList(outDir + L"\\cutoff.txt", tour.Cut()) &&
        preview::WriteContactSheet(outDir + L"\\index.html", cdDir, tour.Shots(), tour.Cut());
    int shown = 0;
    for (const preview::ScreenShot& shot : tour.Shots())
        shown += shot.file.empty() ? 0 : 1;
    std::printf("preview: %d of %d screens shown, %d texts do not fit (cutoff.txt)\n", shown,
                static_cast<int>(tour.Shots().size()), static_cast<int>(tour.Cut().size()));
    for (const preview::CutRow& row : tour.Cut())
        std::printf("  %s\n", e2e::ToUtf8(preview::CutLine(row)).c_str());
    std::printf("preview: %s\\index.html\n", e2e::ToUtf8(outDir).c_str());
    return written ? 0 : 1;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring cdDir;
    std::wstring outDir;
    bool known = true;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        known = known && (TakeOption(argument, L"--cd=", cdDir) || TakeOption(argument, L"--out=", outDir));
    }
    LocalFree(argv);
    if (!known || cdDir.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: preview.exe --cd=<CD folder> --out=<folder>\n");
        return 2;
    }
    // The driver's windows, if any, belong to the desktop this program was started on.
    GetDesktopWindow();
    try {
        return Run(cdDir, outDir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "preview: %s\n", error.what());
        return 1;
    }
}
