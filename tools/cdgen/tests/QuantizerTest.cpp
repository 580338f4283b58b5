// Palettes for the 8-bit and 4-bit pictures.
#include "Quantizer.h"

#include <gtest/gtest.h>

#include <set>

namespace cdgen {
namespace {

Canvas ramp(int width, int height) {
    Canvas c(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            c.setPixel(x, y, Rgba{x / float(width - 1), y / float(height - 1), 0.5f, 1});
    return c;
}

TEST(MedianCut, KeepsEveryColourExactlyWhenThePaletteHasRoom) {
    Canvas c(3, 2, kWhite);
    c.setPixel(0, 0, hexColour(0x102030));
    c.setPixel(2, 1, hexColour(0xFF8000));
    IndexedImage q = quantizeMedianCut(c, 16);
    ASSERT_EQ(q.palette.size(), 3u);
    std::vector<Rgb8> original = toRgb8(c);
    ASSERT_EQ(q.indices.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(q.palette[q.indices[i]], original[i]) << "pixel " << i;
}

TEST(MedianCut, FillsButNeverExceedsTheLimit) {
    for (int limit : {16, 256}) {
        IndexedImage q = quantizeMedianCut(ramp(64, 64), limit);
        EXPECT_EQ(q.palette.size(), static_cast<size_t>(limit));
        for (std::uint8_t index : q.indices)
            ASSERT_LT(index, q.palette.size());
        // Nearest-colour mapping keeps a smooth ramp close to the original.
        std::vector<Rgb8> original = toRgb8(ramp(64, 64));
        int worst = 0;
        for (size_t i = 0; i < original.size(); ++i) {
            Rgb8 p = q.palette[q.indices[i]];
            worst = std::max({worst, std::abs(p.r - original[i].r), std::abs(p.g - original[i].g)});
        }
        EXPECT_LT(worst, limit == 256 ? 12 : 48) << "limit " << limit;
    }
}

TEST(GreyRamp, UsesEvenlySpacedGreysFromBlackToWhite) {
    IndexedImage q = quantizeGrey(ramp(8, 8), 16);
    ASSERT_EQ(q.palette.size(), 16u);
    EXPECT_EQ(q.palette.front(), (Rgb8{0, 0, 0}));
    EXPECT_EQ(q.palette.back(), (Rgb8{255, 255, 255}));
    EXPECT_EQ(q.palette[1], (Rgb8{17, 17, 17}));
}

} // namespace
} // namespace cdgen
