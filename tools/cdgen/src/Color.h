// Colours of the asset generator: straight (not premultiplied) RGBA with float components in 0..1.
#pragma once

#include <algorithm>
#include <cstdint>

namespace cdgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// An opaque colour from 0xRRGGBB, optionally with an alpha.
constexpr Rgba hexColour(std::uint32_t rgb, float alpha = 1.0f) {
    return Rgba{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kTransparent{0, 0, 0, 0};

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Linear interpolation of all four components; t = 0 gives a, t = 1 gives b.
inline Rgba mix(Rgba a, Rgba b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Rgba lighter(Rgba c, float t) {
    return mix(c, Rgba{1, 1, 1, c.a}, t);
}
inline Rgba darker(Rgba c, float t) {
    return mix(c, Rgba{0, 0, 0, c.a}, t);
}
inline Rgba withAlpha(Rgba c, float alpha) {
    return Rgba{c.r, c.g, c.b, alpha};
}

// Keeps the lightness and removes the colour, by the given amount.
inline Rgba desaturate(Rgba c, float t) {
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return mix(c, Rgba{grey, grey, grey, c.a}, t);
}

inline std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

} // namespace cdgen
