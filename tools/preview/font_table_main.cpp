// Writes the table of dialog font metrics that the CD check measures texts with
// (tools/cdres/src/DialogFontTable.inc): for each font the screens draw in, as
// the dialog manager and the skinned controls create it at 96 DPI, its line
// height, average character width, dialog base units and the advance width of
// every character of the table's ranges.
//
//   wine-harness.sh run <state> 60 font_table.exe > tools/cdres/src/DialogFontTable.inc
//
// The wine-tier test DialogFontTable.MatchesTheFontsOfThePrefix compares the
// committed table with what this prefix's fonts measure.
#include "DialogFontQuery.h"
#include "MeasuredDialogFonts.h"

#include <windows.h>

#include <cstdio>
#include <vector>

int main() {
    std::printf(
        "// Dialog font metrics at 96 DPI, written by tools/preview/font_table_main.cpp under Wine\n"
        "// (whose Tahoma stands in for the templates' fonts with the Windows metrics). Do not edit.\n"
        "// clang-format off\n");
    HDC dc = CreateCompatibleDC(nullptr);
    int index = 0;
    std::vector<std::vector<INT>> written; // each table once: fonts that measure alike share it
    for (const cdres::MeasuredDialogFont& measured : cdres::kMeasuredDialogFonts) {
        const LOGFONTW font = preview::DialogFontOf(measured.face, measured.pointSize, measured.weight);
        HFONT created = CreateFontIndirectW(&font);
        HGDIOBJ old = SelectObject(dc, created);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const SIZE base = preview::DialogBaseUnits(measured.face, measured.pointSize, measured.weight);
        std::vector<INT> widths;
        for (const cdres::CharRange& range : cdres::kCharRanges)
            for (unsigned c = range.first; c <= range.last; ++c) {
                INT width = 0;
                GetCharWidth32W(dc, c, c, &width);
                widths.push_back(width);
            }
        size_t table = 0;
        while (table < written.size() && written[table] != widths)
            ++table;
        if (table == written.size()) {
            written.push_back(widths);
            std::printf("constexpr uint8_t kWidths%d[] = {", static_cast<int>(table));
            for (size_t i = 0; i < widths.size(); ++i)
                std::printf("%s%d", i == 0 ? "\n    " : (i % 32 == 0 ? ",\n    " : ","), widths[i]);
            std::printf("};\n");
        }
        std::printf(
            "constexpr DialogFontMetrics kFont%d = {\"%s\", %d, %d, %ld, %ld, %ld, %ld, kWidths%d};\n", index,
            measured.face, measured.pointSize, measured.weight, metrics.tmHeight, metrics.tmAveCharWidth, base.cx,
            base.cy, static_cast<int>(table));
        SelectObject(dc, old);
        DeleteObject(created);
        ++index;
    }
    std::printf("constexpr const DialogFontMetrics* kDialogFonts[] = {");
    for (int i = 0; i < index; ++i)
        std::printf("%s&kFont%d", i == 0 ? "" : ", ", i);
    std::printf("};\n");
    DeleteDC(dc);
    return 0;
}
