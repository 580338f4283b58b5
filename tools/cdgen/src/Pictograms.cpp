// Drawing of the skin's symbols from the shapes and paints of Draw.h.
#include "Pictograms.h"

#include <algorithm>
#include <cmath>

namespace cdgen {

namespace {

Shape rect(float x, float y, float w, float h) {
    return roundedRect(x, y, w, h, 0);
}

} // namespace

void drawScanner(Canvas& canvas, float x, float y, float w, const Theme& theme) {
    float h = 0.62f * w;
    // At icon sizes glows and reflections only blur the shape, and edges need a whole pixel.
    bool small = w < 24;
    float line = small ? 0.5f : std::max(0.3f, w / 170);
    dropShadow(canvas, ellipse(x + w / 2, y + 0.95f * h, 0.5f * w, 0.07f * h), 0, 0, std::max(1.0f, w / 40),
               withAlpha(kBlack, 0.35f));

    // Body: the brand colour, glossy, with the light beam and a status light on its front.
    Shape body = roundedRect(x, y + 0.30f * h, w, 0.64f * h, 0.10f * w);
    fill(canvas, body,
         linearGradient(0, y + 0.45f * h, 0, y + 0.94f * h,
                        {{0.0f, lighter(theme.primary, 0.18f)}, {0.5f, theme.primary}, {1.0f, theme.deep}}));
    fill(canvas, intersect(body, rect(x, y + 0.47f * h, w, 0.12f * h)), solid(withAlpha(kWhite, 0.12f)));
    fill(canvas, outline(body, line), solid(withAlpha(theme.deep, 0.9f)));
    float beamY = y + 0.72f * h, beamR = std::max(0.6f, 0.028f * w);
    Shape beam = capsule(x + 0.10f * w, beamY, x + 0.64f * w, beamY, beamR);
    if (!small)
        dropShadow(canvas, beam, 0, 0, std::max(1.0f, w / 30), withAlpha(theme.accent, 0.9f));
    fill(canvas, beam, solid(lighter(theme.accent, 0.6f)));
    Shape led = circle(x + 0.84f * w, beamY, std::max(0.7f, 0.035f * w));
    if (!small)
        dropShadow(canvas, led, 0, 0, std::max(1.0f, w / 40), withAlpha(theme.accent, 0.9f));
    fill(canvas, led, solid(lighter(theme.accent, 0.4f)));

    // Lid: a silver slab seen from above, its front edge a darker band.
    Shape top = polygon({{x + 0.06f * w, y + 0.02f * h},
                         {x + 0.94f * w, y + 0.02f * h},
                         {x + 0.995f * w, y + 0.38f * h},
                         {x + 0.005f * w, y + 0.38f * h}});
    fill(canvas, top,
         linearGradient(0, y, 0, y + 0.38f * h, {{0.0f, hexColour(0xFFFFFF)}, {1.0f, hexColour(0xD3DAE4)}}));
    if (!small)
        fill(canvas,
             intersect(top, polygon({{x + 0.52f * w, y},
                                     {x + 0.70f * w, y},
                                     {x + 0.58f * w, y + 0.4f * h},
                                     {x + 0.36f * w, y + 0.4f * h}})),
             solid(withAlpha(kWhite, 0.6f)));
    fill(canvas, outline(top, line), solid(withAlpha(theme.deep, 0.55f)));
    Shape edge = roundedRect(x + 0.005f * w, y + 0.38f * h, 0.99f * w, 0.08f * h, 0.02f * w);
    fill(canvas, edge,
         linearGradient(0, y + 0.38f * h, 0, y + 0.46f * h,
                        {{0.0f, hexColour(0xBCC6D3)}, {1.0f, hexColour(0x96A3B5)}}));
    fill(canvas, outline(edge, line), solid(withAlpha(theme.deep, 0.6f)));
}

void drawDisc(Canvas& canvas, float cx, float cy, float r, const Theme& theme) {
    Shape disc = subtract(circle(cx, cy, r), circle(cx, cy, 0.12f * r));
    fill(canvas, disc,
         radialGradient(
             cx - 0.3f * r, cy - 0.3f * r, 1.4f * r,
             {{0.0f, hexColour(0xFFFFFF)}, {0.6f, hexColour(0xD9DFE7)}, {1.0f, hexColour(0xAAB4C2)}}));
    // Coloured sheen in two opposite wedges, as light breaks on the tracks.
    auto wedge = [&](float a0, float a1) {
        return polygon({{cx, cy},
                        {cx + 2 * r * std::cos(a0), cy + 2 * r * std::sin(a0)},
                        {cx + 2 * r * std::cos(a1), cy + 2 * r * std::sin(a1)}});
    };
    Shape tracks = subtract(circle(cx, cy, 0.96f * r), circle(cx, cy, 0.36f * r));
    fill(canvas, intersect(tracks, wedge(-2.6f, -1.9f)), solid(withAlpha(theme.accent, 0.35f)));
    fill(canvas, intersect(tracks, wedge(0.55f, 1.25f)), solid(withAlpha(theme.accent, 0.30f)));
    fill(canvas, intersect(tracks, wedge(-1.9f, -1.5f)), solid(withAlpha(kWhite, 0.55f)));
    fill(canvas, intersect(tracks, wedge(1.25f, 1.6f)), solid(withAlpha(kWhite, 0.5f)));
    Shape hub = subtract(circle(cx, cy, 0.32f * r), circle(cx, cy, 0.12f * r));
    fill(canvas, hub, solid(withAlpha(hexColour(0xF4F6F9), 0.9f)));
    float line = std::max(0.35f, r / 60);
    fill(canvas, outline(circle(cx, cy, 0.32f * r), line), solid(withAlpha(theme.deep, 0.25f)));
    fill(canvas, outline(circle(cx, cy, 0.12f * r), line), solid(withAlpha(theme.deep, 0.45f)));
    fill(canvas, outline(circle(cx, cy, r), line * 1.2f), solid(withAlpha(theme.deep, 0.45f)));
}

void drawGlobe(Canvas& canvas, float cx, float cy, float r, const Theme& theme) {
    Shape ball = circle(cx, cy, r);
    fill(canvas, ball,
         radialGradient(cx - 0.35f * r, cy - 0.4f * r, 1.6f * r,
                        {{0.0f, lighter(theme.accent, 0.45f)}, {0.55f, theme.primary}, {1.0f, theme.deep}}));
    float line = std::max(0.45f, r / 14);
    Paint grid = solid(withAlpha(kWhite, 0.8f));
    fill(canvas, intersect(outline(ellipse(cx, cy, 0.45f * r, r), line), ball), grid);
    fill(canvas, intersect(capsule(cx, cy - r, cx, cy + r, line), ball), grid);
    fill(canvas, intersect(capsule(cx - r, cy, cx + r, cy, line), ball), grid);
    fill(canvas, intersect(capsule(cx - r, cy - 0.5f * r, cx + r, cy - 0.5f * r, line * 0.8f), ball), grid);
    fill(canvas, intersect(capsule(cx - r, cy + 0.5f * r, cx + r, cy + 0.5f * r, line * 0.8f), ball), grid);
    fill(canvas, intersect(ellipse(cx - 0.3f * r, cy - 0.45f * r, 0.45f * r, 0.25f * r), ball),
         solid(withAlpha(kWhite, 0.25f)));
    fill(canvas, outline(ball, line * 0.8f), solid(withAlpha(theme.deep, 0.8f)));
}

void drawExitDoor(Canvas& canvas, float x, float y, float s, const Paint& ink) {
    float r = std::max(0.7f, 0.075f * s);
    Shape frame = polyline({{x + 0.55f * s, y + 0.12f * s},
                            {x + 0.14f * s, y + 0.12f * s},
                            {x + 0.14f * s, y + 0.88f * s},
                            {x + 0.55f * s, y + 0.88f * s}},
                           r);
    Shape shaft = capsule(x + 0.40f * s, y + 0.5f * s, x + 0.86f * s, y + 0.5f * s, r);
    Shape head = polyline(
        {{x + 0.66f * s, y + 0.29f * s}, {x + 0.88f * s, y + 0.5f * s}, {x + 0.66f * s, y + 0.71f * s}}, r);
    fill(canvas, unite(unite(frame, shaft), head), ink);
}

void drawBackArrow(Canvas& canvas, float x, float y, float s, const Paint& ink) {
    float r = std::max(0.7f, 0.075f * s);
    Shape shaft = capsule(x + 0.16f * s, y + 0.5f * s, x + 0.86f * s, y + 0.5f * s, r);
    Shape head = polyline(
        {{x + 0.42f * s, y + 0.22f * s}, {x + 0.14f * s, y + 0.5f * s}, {x + 0.42f * s, y + 0.78f * s}}, r);
    fill(canvas, unite(shaft, head), ink);
}

void drawFolder(Canvas& canvas, float x, float y, float s, const Paint& ink) {
    Shape back = unite(roundedRect(x + 0.06f * s, y + 0.24f * s, 0.88f * s, 0.62f * s, 0.08f * s),
                       roundedRect(x + 0.06f * s, y + 0.14f * s, 0.38f * s, 0.2f * s, 0.07f * s));
    fill(canvas, back, ink);
    Shape flap = polygon({{x + 0.20f * s, y + 0.42f * s},
                          {x + 0.98f * s, y + 0.42f * s},
                          {x + 0.90f * s, y + 0.86f * s},
                          {x + 0.06f * s, y + 0.86f * s}});
    fill(canvas, flap, ink);
    fill(canvas, flap, solid(withAlpha(kWhite, 0.35f)));
}

Shape checkMarkShape(float x, float y, float s, float strokeRadius) {
    return polyline(
        {{x + 0.16f * s, y + 0.52f * s}, {x + 0.40f * s, y + 0.76f * s}, {x + 0.84f * s, y + 0.24f * s}},
        strokeRadius);
}

} // namespace cdgen
