// The fonts and character ranges of the dialog font table (DialogFontTable.inc): the fonts the screens
// draw in, as the dialog manager and the skinned controls make them. tools/preview/font_table_main.cpp
// writes the table under Wine from this list, and a wine-tier test checks it against the prefix's fonts.
#pragma once

namespace cdres {

struct MeasuredDialogFont {
    const char* face;
    int pointSize;
    int weight; // the skinned controls' bold styles ask for 900
};

struct CharRange {
    unsigned first;
    unsigned last;
};

inline constexpr MeasuredDialogFont kMeasuredDialogFonts[] = {
    {"Microsoft Sans Serif", 8, 400},
    {"Microsoft Sans Serif", 8, 900},
    {"MS Shell Dlg", 8, 400},
    {"MS Shell Dlg", 8, 900},
    {"System", 10, 400},
};

// Latin with its extensions, Greek, Cyrillic and the common punctuation.
inline constexpr CharRange kCharRanges[] = {
    {0x20, 0x24F}, {0x370, 0x3FF}, {0x400, 0x45F}, {0x2010, 0x2030}, {0x20AC, 0x20AC},
};

} // namespace cdres
