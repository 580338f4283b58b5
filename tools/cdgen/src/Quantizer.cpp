// Median-cut and grey-ramp palettes with nearest-colour mapping.
#include "Quantizer.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace cdgen {

namespace {

std::uint32_t pack(Rgb8 c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

struct ColourCount {
    Rgb8 colour;
    std::uint32_t count;
};

int channel(Rgb8 c, int axis) {
    return axis == 0 ? c.r : axis == 1 ? c.g : c.b;
}

struct Box {
    std::vector<ColourCount> colours;

    int range(int axis) const {
        auto [lo, hi] = std::minmax_element(colours.begin(), colours.end(), [axis](auto& a, auto& b) {
            return channel(a.colour, axis) < channel(b.colour, axis);
        });
        return channel(hi->colour, axis) - channel(lo->colour, axis);
    }
    int widestAxis() const {
        int best = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (range(axis) > range(best))
                best = axis;
        return best;
    }
    std::uint64_t weight() const {
        std::uint64_t total = 0;
        for (auto& c : colours)
            total += c.count;
        return total;
    }
    Rgb8 average() const {
        std::uint64_t r = 0, g = 0, b = 0, n = 0;
        for (auto& c : colours) {
            r += std::uint64_t{c.colour.r} * c.count;
            g += std::uint64_t{c.colour.g} * c.count;
            b += std::uint64_t{c.colour.b} * c.count;
            n += c.count;
        }
        return Rgb8{static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                    static_cast<std::uint8_t>((b + n / 2) / n)};
    }
};

int distanceSquared(Rgb8 a, Rgb8 b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    // Green weighs most for the eye.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

Canvas desaturated(const Canvas& picture) {
    Canvas out(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            out.setPixel(x, y, desaturate(picture.pixel(x, y), 1.0f));
    return out;
}

IndexedImage mapToPalette(const Canvas& picture, std::vector<Rgb8> palette) {
    IndexedImage out;
    out.width = picture.width();
    out.height = picture.height();
    out.palette = std::move(palette);
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    for (Rgb8 c : toRgb8(picture)) {
        auto found = nearest.find(pack(c));
        if (found == nearest.end()) {
            size_t best = 0;
            for (size_t i = 1; i < out.palette.size(); ++i)
                if (distanceSquared(c, out.palette[i]) < distanceSquared(c, out.palette[best]))
                    best = i;
            found = nearest.emplace(pack(c), static_cast<std::uint8_t>(best)).first;
        }
        out.indices.push_back(found->second);
    }
    return out;
}

} // namespace

std::vector<Rgb8> toRgb8(const Canvas& picture) {
    std::vector<Rgb8> out;
    out.reserve(static_cast<size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            Rgba p = picture.pixel(x, y);
            out.push_back(Rgb8{toByte(p.r * p.a), toByte(p.g * p.a), toByte(p.b * p.a)});
        }
    }
    return out;
}

IndexedImage quantizeMedianCut(const Canvas& picture, int maxColours) {
    std::map<std::uint32_t, ColourCount> histogram;
    for (Rgb8 c : toRgb8(picture)) {
        auto& entry = histogram[pack(c)];
        entry.colour = c;
        ++entry.count;
    }
    std::vector<Box> boxes(1);
    for (auto& [key, entry] : histogram)
        boxes[0].colours.push_back(entry);
    if (boxes[0].colours.empty())
        boxes[0].colours.push_back({Rgb8{}, 1});

    // Split the box that spans most (by colour range times pixels) until the palette is full.
    while (static_cast<int>(boxes.size()) < std::max(1, maxColours)) {
        int pick = -1;
        double bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2)
                continue;
            double score = static_cast<double>(boxes[i].range(boxes[i].widestAxis())) * boxes[i].weight();
            if (pick < 0 || score > bestScore) {
                pick = static_cast<int>(i);
                bestScore = score;
            }
        }
        if (pick < 0)
            break;
        Box& box = boxes[pick];
        int axis = box.widestAxis();
        std::sort(box.colours.begin(), box.colours.end(),
                  [axis](auto& a, auto& b) { return channel(a.colour, axis) < channel(b.colour, axis); });
        std::uint64_t half = box.weight() / 2, running = 0;
        size_t split = 1;
        for (size_t i = 0; i + 1 < box.colours.size(); ++i) {
            running += box.colours[i].count;
            split = i + 1;
            if (running >= half)
                break;
        }
        Box upper;
        upper.colours.assign(box.colours.begin() + split, box.colours.end());
        box.colours.resize(split);
        boxes.push_back(std::move(upper));
    }

    std::vector<Rgb8> palette;
    for (auto& box : boxes)
        palette.push_back(box.average());
    return mapToPalette(picture, std::move(palette));
}

IndexedImage quantizeGrey(const Canvas& picture, int levels) {
    levels = std::clamp(levels, 2, 256);
    std::vector<Rgb8> palette;
    for (int i = 0; i < levels; ++i) {
        auto v = static_cast<std::uint8_t>((i * 255 + (levels - 1) / 2) / (levels - 1));
        palette.push_back(Rgb8{v, v, v});
    }
    return mapToPalette(desaturated(picture), std::move(palette));
}

} // namespace cdgen
