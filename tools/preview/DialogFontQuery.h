// What the dialog manager and GDI make of a dialog font on this system, for the dialog font table
// (font_table_main.cpp writes it, a wine-tier test checks it): the font as a template names it, and the
// base units a dialog of that font gets.
#pragma once

#include <windows.h>

#include <vector>

namespace preview {

// The font at 96 DPI, as a template of this face, size and weight makes it.
inline LOGFONTW DialogFontOf(const char* face, int pointSize, int weight) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(pointSize, 96, 72);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i)
        font.lfFaceName[i] = static_cast<wchar_t>(face[i]);
    return font;
}

inline INT_PTR CALLBACK QuietFontDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The base units of a dialog with this font: a hidden dialog without controls, asked to map 4 by 8
// dialog units.
inline SIZE DialogBaseUnits(const char* face, int pointSize, int weight) {
    std::vector<WORD> t = {
        1, 0xFFFF, 0,   0, 0, 0, LOWORD(DS_SETFONT | WS_POPUP), HIWORD(DS_SETFONT | WS_POPUP), 0, 0,
        0, 100,    100, 0, 0, 0, static_cast<WORD>(pointSize),  static_cast<WORD>(weight),     0};
    for (int i = 0; face[i] != 0; ++i)
        t.push_back(static_cast<WORD>(face[i]));
    t.push_back(0);
    HWND dialog = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(t.data()), nullptr, QuietFontDialogProc, 0);
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    DestroyWindow(dialog);
    return {units.right, units.bottom};
}

} // namespace preview
