// RGBA raster canvas of the asset generator: premultiplied float pixels with source-over blending.
#pragma once

#include "Color.h"

#include <vector>

namespace cdgen {

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = kTransparent);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Straight-alpha colour of a pixel; transparent outside the canvas.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba colour);
    // Source-over blend of a colour whose alpha is further scaled by coverage; outside is ignored.
    void blend(int x, int y, Rgba colour, float coverage = 1.0f);

    // Blends another canvas onto this one with its top left corner at (dx, dy).
    void composite(const Canvas& source, int dx, int dy, float opacity = 1.0f);
    // A copy of a rectangle; parts outside this canvas come out transparent.
    Canvas crop(int x, int y, int width, int height) const;
    // Every pixel's colour made opaque over the given backdrop.
    Canvas flattened(Rgba backdrop) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_; // premultiplied
};

} // namespace cdgen
