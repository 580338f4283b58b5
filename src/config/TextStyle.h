// A text style: a font and a colour for each of a control's four drawing
// states, 256 bytes in the Windows LOGFONTA and COLORREF layout.
#pragma once

#include "platform/LogFont.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct TextStyleEntry {
    platform::LogFontA font;
    uint32_t color; // COLORREF: red in the low byte, then green, then blue
};

struct TextStyle {
    TextStyleEntry entries[4];
};
static_assert(sizeof(TextStyleEntry) == 64, "a style entry is 64 bytes");
static_assert(sizeof(TextStyle) == 256, "a style record is 256 bytes");

// The numbers of a Model.ini [COLOR] value: flags, red, green and blue for
// each of the four entries.
constexpr int kTextStyleNumbers = 4 * 4;

// The style number a text's prefix names: the two characters after its first
// "$" read as a number, so a "$" anywhere counts; 0 without one.
int TextStyleNumber(const std::string& text);

// Style number -> record, style 0 the plain base font and 1 to n the keys of
// Model.ini [COLOR]. The table owns its records; emptying it frees them.
using TextStyleTable = std::map<int, std::unique_ptr<TextStyle>>;
