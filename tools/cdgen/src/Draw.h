// Vector drawing on a Canvas: paints (solid, linear and radial gradients), shapes given by signed distance
// functions (rounded rectangles, circles, capsules, polygons and their combinations) with anti-aliased edges,
// outlines and soft drop shadows.
#pragma once

#include "Canvas.h"

#include <functional>
#include <vector>

namespace cdgen {

// A colour for every point of the plane.
using Paint = std::function<Rgba(float x, float y)>;

struct GradientStop {
    float position; // 0..1 along the gradient
    Rgba colour;
};

Paint solid(Rgba colour);
// Colours along the line from (x0, y0) to (x1, y1), constant across it, clamped at both ends.
Paint linearGradient(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops);
// Colours by distance from (cx, cy); position 1 is reached at the given radius.
Paint radialGradient(float cx, float cy, float radius, std::vector<GradientStop> stops);

struct Point {
    float x, y;
};

// A region of the plane: signed distance in pixels (negative inside) and a box that holds it. The distance
// may fall short of the true distance but never exceed it (drawing relies on that to skip whole blocks).
struct Shape {
    std::function<float(float x, float y)> distance;
    float left = 0, top = 0, right = 0, bottom = 0;
};

Shape roundedRect(float x, float y, float width, float height, float radius);
Shape circle(float cx, float cy, float radius);
Shape ellipse(float cx, float cy, float rx, float ry);
// A line from (x0, y0) to (x1, y1) with round ends, `radius` wide on each side.
Shape capsule(float x0, float y0, float x1, float y1, float radius);
// A closed polygon, filled by the even-odd rule.
Shape polygon(std::vector<Point> points);
// A chain of capsules through the points (an open polyline with round joins).
Shape polyline(const std::vector<Point>& points, float radius);

Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// The band of the given half width around a shape's edge.
Shape outline(Shape s, float halfWidth);
Shape translate(Shape s, float dx, float dy);

// Blends the paint over the canvas wherever the shape covers it; edges are anti-aliased.
void fill(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity = 1.0f);
// Blends the paint over the whole canvas.
void fillAll(Canvas& canvas, const Paint& paint);
// A blurred, offset copy of the shape's coverage in the given colour (blur = box radius in pixels).
void dropShadow(Canvas& canvas, const Shape& shape, float dx, float dy, float blur, Rgba colour);

} // namespace cdgen
