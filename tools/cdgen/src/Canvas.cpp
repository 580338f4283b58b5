// RGBA raster canvas: pixel access, blending and whole-canvas operations.
#include "Canvas.h"

namespace cdgen {

namespace {

Rgba premultiply(Rgba c) {
    return Rgba{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Rgba unpremultiply(Rgba c) {
    if (c.a <= 0.0f)
        return kTransparent;
    return Rgba{c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

} // namespace

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_, premultiply(fill)) {}

Rgba Canvas::pixel(int x, int y) const {
    if (!contains(x, y))
        return kTransparent;
    return unpremultiply(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void Canvas::setPixel(int x, int y, Rgba colour) {
    if (contains(x, y))
        pixels_[static_cast<size_t>(y) * width_ + x] = premultiply(colour);
}

void Canvas::blend(int x, int y, Rgba colour, float coverage) {
    if (!contains(x, y))
        return;
    float alpha = clamp01(colour.a * coverage);
    if (alpha <= 0.0f)
        return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    float keep = 1.0f - alpha;
    d.r = colour.r * alpha + d.r * keep;
    d.g = colour.g * alpha + d.g * keep;
    d.b = colour.b * alpha + d.b * keep;
    d.a = alpha + d.a * keep;
}

void Canvas::composite(const Canvas& source, int dx, int dy, float opacity) {
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            blend(x + dx, y + dy, source.pixel(x, y), opacity);
}

Canvas Canvas::crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    for (int row = 0; row < out.height(); ++row)
        for (int col = 0; col < out.width(); ++col)
            out.setPixel(col, row, pixel(x + col, y + row));
    return out;
}

Canvas Canvas::flattened(Rgba backdrop) const {
    Canvas out(width_, height_, withAlpha(backdrop, 1.0f));
    out.composite(*this, 0, 0);
    return out;
}

} // namespace cdgen
