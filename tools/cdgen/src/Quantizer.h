// Reduction of a picture to a palette for the 8-bit and 4-bit bitmap files: median cut over the picture's own
// colours, or a fixed grey ramp.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <vector>

namespace cdgen {

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb8> palette;
    std::vector<std::uint8_t> indices; // row by row from the top, one palette index per pixel
};

// The picture's colours as opaque bytes (transparent parts come out black: flatten first).
std::vector<Rgb8> toRgb8(const Canvas& picture);

// A palette of at most maxColours entries chosen by median cut; exact when the picture has no more colours.
IndexedImage quantizeMedianCut(const Canvas& picture, int maxColours);
// Every pixel mapped to the nearest of `levels` evenly spaced greys.
IndexedImage quantizeGrey(const Canvas& picture, int levels);

} // namespace cdgen
