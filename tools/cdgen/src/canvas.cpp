// RGBA raster canvas: pixel access, blending and whole-canvas operations.
#include "canvas.h"

namespace cdgen {

namespace {

// Stores pixels multiplied by their alpha, while callers give and receive plain colours. The
// conversion happens at pixel and setPixel, and composite, crop and flattened are built on those
// and blend. Coordinates outside the canvas read as transparent and are ignored on writing, so
// callers may pass rectangles that hang over the edge.
Rgba premultiply(Rgba c) {
    return Rgba{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Rgba unpremultiply(Rgba c) {
    // Avoids a division by zero; a fully transparent pixel keeps no colour.
    if (c.a <= 0.0f)
        return kTransparent;
    return Rgba{c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

} // namespace

// m_pixels is sized from m_width and m_height, so these must stay declared before it.
Canvas::Canvas(int width, int height, Rgba fill)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
      m_pixels(static_cast<size_t>(m_width) * m_height, premultiply(fill)) {}

Rgba Canvas::pixel(int x, int y) const {
    if (!contains(x, y))
        return kTransparent;
    return unpremultiply(m_pixels[static_cast<size_t>(y) * m_width + x]);
}

void Canvas::setPixel(int x, int y, Rgba colour) {
    if (contains(x, y))
        m_pixels[static_cast<size_t>(y) * m_width + x] = premultiply(colour);
}

void Canvas::blend(int x, int y, Rgba colour, float coverage) {
    if (!contains(x, y))
        return;
    // White at alpha 0.5 with coverage 0.5 gives 0.25; over opaque black that leaves grey 0.25 and
    // alpha 0.25 + 0.75 = 1.
    float alpha = clamp01(colour.a * coverage);
    if (alpha <= 0.0f)
        return;
    Rgba& d = m_pixels[static_cast<size_t>(y) * m_width + x];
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
    // An opaque start keeps alpha at 1 through the blending.
    Canvas out(m_width, m_height, withAlpha(backdrop, 1.0f));
    out.composite(*this, 0, 0);
    return out;
}

} // namespace cdgen
