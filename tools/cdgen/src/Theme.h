// Colour themes of the sample CD's skins, one per scanner model, looked up by name.
#pragma once

#include "Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace cdgen {

struct Theme {
    std::string name;
    Rgba deep;      // darkest brand colour: header start, pictograms on light ground
    Rgba primary;   // main brand colour: header end, borders, filled checks
    Rgba accent;    // bright highlight: header rule, hover edges, light beams
    Rgba bodyLeft;  // page behind the texts, left end of its gradient
    Rgba bodyRight; // page, right end
    Rgba footer;    // band along the bottom edge that holds the small buttons
};

// Throws std::invalid_argument naming the known themes when the name is unknown.
const Theme& themeByName(std::string_view name);
std::vector<std::string> themeNames();

} // namespace cdgen
