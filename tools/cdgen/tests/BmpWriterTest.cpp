// Bitmap files: header fields, colour tables, row order and padding for every bit depth.
#include "BmpWriter.h"
#include "FileFields.h"

#include <gtest/gtest.h>

namespace cdgen {
namespace {

using test::i32At;
using test::u16At;
using test::u32At;

IndexedImage stripes(int width, int height, int colours) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < colours; ++i)
        image.palette.push_back(Rgb8{static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.indices.push_back(static_cast<std::uint8_t>((x + y) % colours));
    return image;
}

struct LayoutCase {
    const char* name;
    int bits;
    int width;
    int height;
    int colours;             // 0: a 24-bit picture
    std::uint32_t clrUsed;   // expected biClrUsed
    std::uint32_t rowStride; // expected bytes per row
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) {
    return os << c.name;
}

class BmpLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(BmpLayout, HeadersDescribeTheFileExactly) {
    const LayoutCase& c = GetParam();
    Bytes file = c.colours == 0 ? encodeBmp24(Canvas(c.width, c.height, kWhite))
                                : encodeBmpIndexed(stripes(c.width, c.height, c.colours), c.bits);
    EXPECT_EQ(test::bitmapFault(file), "");
    EXPECT_EQ(u32At(file, 2), file.size());
    EXPECT_EQ(u32At(file, 14), 40u);
    EXPECT_EQ(i32At(file, 18), c.width);
    EXPECT_EQ(i32At(file, 22), c.height);
    EXPECT_EQ(u16At(file, 26), 1u);
    EXPECT_EQ(u16At(file, 28), static_cast<std::uint32_t>(c.bits));
    EXPECT_EQ(u32At(file, 30), 0u);
    EXPECT_EQ(u32At(file, 46), c.clrUsed);
    EXPECT_EQ(u32At(file, 10), 54u + 4u * c.colours);
    EXPECT_EQ(u32At(file, 34), c.rowStride * c.height);
    EXPECT_EQ(file.size(), 54u + 4u * c.colours + c.rowStride * c.height);
}

INSTANTIATE_TEST_SUITE_P(AllDepths, BmpLayout,
                         testing::Values(LayoutCase{"rgb24_width1_padded_to_4", 24, 1, 3, 0, 0, 4},
                                         LayoutCase{"rgb24_width4_padded_to_12", 24, 4, 2, 0, 0, 12},
                                         LayoutCase{"rgb24_width5_padded_to_16", 24, 5, 2, 0, 0, 16},
                                         LayoutCase{"pal8_few_colours_counted", 8, 5, 3, 3, 3, 8},
                                         LayoutCase{"pal8_full_palette_counts_zero", 8, 4, 4, 256, 0, 4},
                                         LayoutCase{"pal4_full_palette_counts_zero", 4, 9, 2, 16, 0, 8},
                                         LayoutCase{"pal4_five_colours_counted", 4, 3, 2, 5, 5, 4},
                                         LayoutCase{"pal1_two_colours", 1, 33, 2, 2, 0, 8}),
                         [](const testing::TestParamInfo<LayoutCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(BmpPixels, Rgb24RowsRunBottomUpInBlueGreenRedOrder) {
    Canvas picture(2, 2, kWhite);
    picture.setPixel(0, 0, hexColour(0xFF0000)); // top left: red
    picture.setPixel(1, 1, hexColour(0x0000FF)); // bottom right: blue
    Bytes file = encodeBmp24(picture);
    const size_t bottomRow = 54, topRow = 54 + 8;
    EXPECT_EQ(file[topRow + 0], 0x00);
    EXPECT_EQ(file[topRow + 1], 0x00);
    EXPECT_EQ(file[topRow + 2], 0xFF);
    EXPECT_EQ(file[bottomRow + 3], 0xFF);
    EXPECT_EQ(file[bottomRow + 4], 0x00);
    EXPECT_EQ(file[bottomRow + 5], 0x00);
}

TEST(BmpPixels, Pal4PacksTheLeftPixelInTheHighNibbleAndTheTableAsBgr0) {
    IndexedImage image;
    image.width = 3;
    image.height = 1;
    image.palette = {Rgb8{10, 20, 30}, Rgb8{1, 2, 3}, Rgb8{4, 5, 6}};
    image.indices = {1, 2, 1};
    Bytes file = encodeBmpIndexed(image, 4);
    EXPECT_EQ(file[54], 30);
    EXPECT_EQ(file[55], 20);
    EXPECT_EQ(file[56], 10);
    EXPECT_EQ(file[57], 0);
    const size_t pixels = 54 + 3 * 4;
    EXPECT_EQ(file[pixels], 0x12);
    EXPECT_EQ(file[pixels + 1], 0x10);
}

TEST(BmpRejects, PalettesAndIndicesThatDoNotFit) {
    EXPECT_THROW(encodeBmpIndexed(stripes(2, 2, 17), 4), std::invalid_argument);
    EXPECT_THROW(encodeBmpIndexed(stripes(2, 2, 2), 2), std::invalid_argument);
    IndexedImage outOfRange = stripes(2, 2, 2);
    outOfRange.indices[3] = 2;
    EXPECT_THROW(encodeBmpIndexed(outOfRange, 8), std::invalid_argument);
    IndexedImage shortPixels = stripes(2, 2, 2);
    shortPixels.indices.pop_back();
    EXPECT_THROW(encodeBmpIndexed(shortPixels, 8), std::invalid_argument);
}

} // namespace
} // namespace cdgen
