// Vector drawing on a Canvas by signed distance functions: coverage of a pixel is taken from the distance of
// its centre to the shape's edge, which gives one pixel of anti-aliasing on every edge.
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace cdgen {

namespace {

Rgba sampleStops(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty())
        return kTransparent;
    if (t <= stops.front().position)
        return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].position) {
            float span = stops[i].position - stops[i - 1].position;
            float local = span > 0 ? (t - stops[i - 1].position) / span : 1.0f;
            return mix(stops[i - 1].colour, stops[i].colour, local);
        }
    }
    return stops.back().colour;
}

float segmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0;
    float lengthSquared = dx * dx + dy * dy;
    float t =
        lengthSquared > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.0f, 1.0f) : 0;
    float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

float coverageOf(float distance) {
    return clamp01(0.5f - distance);
}

} // namespace

Paint solid(Rgba colour) {
    return [colour](float, float) { return colour; };
}

Paint linearGradient(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops) {
    float dx = x1 - x0, dy = y1 - y0;
    float lengthSquared = dx * dx + dy * dy;
    return [=, stops = std::move(stops)](float x, float y) {
        float t = lengthSquared > 0 ? ((x - x0) * dx + (y - y0) * dy) / lengthSquared : 0;
        return sampleStops(stops, t);
    };
}

Paint radialGradient(float cx, float cy, float radius, std::vector<GradientStop> stops) {
    return [=, stops = std::move(stops)](float x, float y) {
        float d = std::hypot(x - cx, y - cy);
        return sampleStops(stops, radius > 0 ? d / radius : 1.0f);
    };
}

Shape roundedRect(float x, float y, float width, float height, float radius) {
    float hw = width / 2, hh = height / 2;
    float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    float cx = x + hw, cy = y + hh;
    Shape s;
    s.distance = [=](float px, float py) {
        float qx = std::fabs(px - cx) - (hw - r);
        float qy = std::fabs(py - cy) - (hh - r);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
    s.left = x;
    s.top = y;
    s.right = x + width;
    s.bottom = y + height;
    return s;
}

Shape circle(float cx, float cy, float radius) {
    Shape s;
    s.distance = [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; };
    s.left = cx - radius;
    s.top = cy - radius;
    s.right = cx + radius;
    s.bottom = cy + radius;
    return s;
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    Shape s;
    // Near the edge: the scaled-circle distance corrected by its gradient, close enough for anti-aliasing.
    // Farther out: (k - 1) times the smaller radius, which never exceeds the true distance.
    s.distance = [=](float px, float py) {
        float nx = (px - cx) / rx, ny = (py - cy) / ry;
        float k = std::sqrt(nx * nx + ny * ny);
        float gx = nx / rx, gy = ny / ry;
        float g = std::sqrt(gx * gx + gy * gy);
        if (k <= 0 || g <= 0)
            return -std::min(rx, ry);
        float nearEdge = (k - 1.0f) * k / g;
        if (std::fabs(nearEdge) <= 2.0f)
            return nearEdge;
        return (k - 1.0f) * std::min(rx, ry);
    };
    s.left = cx - rx;
    s.top = cy - ry;
    s.right = cx + rx;
    s.bottom = cy + ry;
    return s;
}

Shape capsule(float x0, float y0, float x1, float y1, float radius) {
    Shape s;
    s.distance = [=](float px, float py) { return segmentDistance(px, py, x0, y0, x1, y1) - radius; };
    s.left = std::min(x0, x1) - radius;
    s.top = std::min(y0, y1) - radius;
    s.right = std::max(x0, x1) + radius;
    s.bottom = std::max(y0, y1) + radius;
    return s;
}

Shape polygon(std::vector<Point> points) {
    Shape s;
    if (points.empty()) {
        s.distance = [](float, float) { return std::numeric_limits<float>::max(); };
        return s;
    }
    s.left = s.right = points[0].x;
    s.top = s.bottom = points[0].y;
    for (const Point& p : points) {
        s.left = std::min(s.left, p.x);
        s.right = std::max(s.right, p.x);
        s.top = std::min(s.top, p.y);
        s.bottom = std::max(s.bottom, p.y);
    }
    s.distance = [pts = std::move(points)](float px, float py) {
        float best = std::numeric_limits<float>::max();
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Point& a = pts[j];
            const Point& b = pts[i];
            best = std::min(best, segmentDistance(px, py, a.x, a.y, b.x, b.y));
            if ((b.y > py) != (a.y > py) && px < (a.x - b.x) * (py - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        return inside ? -best : best;
    };
    return s;
}

Shape polyline(const std::vector<Point>& points, float radius) {
    if (points.size() < 2)
        return points.empty() ? polygon({}) : circle(points[0].x, points[0].y, radius);
    Shape s = capsule(points[0].x, points[0].y, points[1].x, points[1].y, radius);
    for (size_t i = 2; i < points.size(); ++i)
        s = unite(s, capsule(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, radius));
    return s;
}

Shape unite(Shape a, Shape b) {
    Shape s;
    s.left = std::min(a.left, b.left);
    s.top = std::min(a.top, b.top);
    s.right = std::max(a.right, b.right);
    s.bottom = std::max(a.bottom, b.bottom);
    s.distance = [da = std::move(a.distance), db = std::move(b.distance)](float x, float y) {
        return std::min(da(x, y), db(x, y));
    };
    return s;
}

Shape subtract(Shape a, Shape b) {
    Shape s = a;
    s.distance = [da = std::move(a.distance), db = std::move(b.distance)](float x, float y) {
        return std::max(da(x, y), -db(x, y));
    };
    return s;
}

Shape intersect(Shape a, Shape b) {
    Shape s;
    s.left = std::max(a.left, b.left);
    s.top = std::max(a.top, b.top);
    s.right = std::min(a.right, b.right);
    s.bottom = std::min(a.bottom, b.bottom);
    s.distance = [da = std::move(a.distance), db = std::move(b.distance)](float x, float y) {
        return std::max(da(x, y), db(x, y));
    };
    return s;
}

Shape outline(Shape s, float halfWidth) {
    Shape o;
    o.left = s.left - halfWidth;
    o.top = s.top - halfWidth;
    o.right = s.right + halfWidth;
    o.bottom = s.bottom + halfWidth;
    o.distance = [d = std::move(s.distance), halfWidth](float x, float y) {
        return std::fabs(d(x, y)) - halfWidth;
    };
    return o;
}

Shape translate(Shape s, float dx, float dy) {
    Shape t;
    t.left = s.left + dx;
    t.top = s.top + dy;
    t.right = s.right + dx;
    t.bottom = s.bottom + dy;
    t.distance = [d = std::move(s.distance), dx, dy](float x, float y) { return d(x - dx, y - dy); };
    return t;
}

void fill(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity) {
    int x0 = std::max(0, static_cast<int>(std::floor(shape.left)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(shape.top)) - 1);
    int x1 = std::min(canvas.width() - 1, static_cast<int>(std::ceil(shape.right)) + 1);
    int y1 = std::min(canvas.height() - 1, static_cast<int>(std::ceil(shape.bottom)) + 1);
    // Blocks of pixels whose centre lies farther from the edge than the block reaches are wholly outside
    // (skipped) or wholly inside (filled without asking the shape again). Distances never exceed the true
    // distance, so this never misses an edge pixel.
    constexpr int kBlock = 8;
    const float reach = (kBlock - 1) * 0.5f * std::sqrt(2.0f) + 0.5f;
    for (int by = y0; by <= y1; by += kBlock) {
        for (int bx = x0; bx <= x1; bx += kBlock) {
            int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
            float d = shape.distance((bx + ex + 1) * 0.5f, (by + ey + 1) * 0.5f);
            if (d > reach)
                continue;
            bool inside = d < -reach;
            for (int y = by; y <= ey; ++y) {
                for (int x = bx; x <= ex; ++x) {
                    float cx = x + 0.5f, cy = y + 0.5f;
                    float coverage = inside ? 1.0f : coverageOf(shape.distance(cx, cy));
                    if (coverage > 0.0f)
                        canvas.blend(x, y, paint(cx, cy), coverage * opacity);
                }
            }
        }
    }
}

void fillAll(Canvas& canvas, const Paint& paint) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.blend(x, y, paint(x + 0.5f, y + 0.5f));
}

void dropShadow(Canvas& canvas, const Shape& shape, float dx, float dy, float blur, Rgba colour) {
    int radius = std::max(0, static_cast<int>(std::lround(blur)));
    int pad = 3 * radius + 2;
    int left = static_cast<int>(std::floor(shape.left)) - pad;
    int top = static_cast<int>(std::floor(shape.top)) - pad;
    int width = static_cast<int>(std::ceil(shape.right)) + pad - left;
    int height = static_cast<int>(std::ceil(shape.bottom)) + pad - top;
    if (width <= 0 || height <= 0)
        return;
    std::vector<float> mask(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[static_cast<size_t>(y) * width + x] =
                coverageOf(shape.distance(left + x + 0.5f, top + y + 0.5f));

    // Three box blurs in each direction come close to a Gaussian.
    std::vector<float> scratch(mask.size());
    auto boxPass = [&](bool horizontal) {
        int length = horizontal ? width : height;
        int lines = horizontal ? height : width;
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < length; ++i) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int j = std::clamp(i + k, 0, length - 1);
                    sum += horizontal ? mask[static_cast<size_t>(line) * width + j]
                                      : mask[static_cast<size_t>(j) * width + line];
                }
                size_t at = horizontal ? static_cast<size_t>(line) * width + i
                                       : static_cast<size_t>(i) * width + line;
                scratch[at] = sum / (2 * radius + 1);
            }
        }
        mask.swap(scratch);
    };
    for (int pass = 0; pass < 3 && radius > 0; ++pass) {
        boxPass(true);
        boxPass(false);
    }

    int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.blend(left + x + ox, top + y + oy, colour, mask[static_cast<size_t>(y) * width + x]);
}

} // namespace cdgen
