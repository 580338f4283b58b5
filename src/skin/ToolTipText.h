// The argument record of AddToolTip: the tip text and the font and colour
// the screens fill from the base font (colour 0).
#pragma once

#include "platform/LogFont.h"

#include <cstdint>
#include <string>

struct ToolTipText {
    std::string text;
    platform::LogFontA font{};
    uint32_t color = 0;
};
