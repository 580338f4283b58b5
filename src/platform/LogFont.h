// The font description the text styles carry, laid out byte for byte like
// the Windows LOGFONTA so that a style entry can be handed to the font calls
// as it is.
#pragma once

#include <cstdint>

namespace platform {

struct LogFontA {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;
    int32_t lfOrientation;
    int32_t lfWeight;
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[32];
};
static_assert(sizeof(LogFontA) == 60, "LogFontA must match LOGFONTA");

} // namespace platform
