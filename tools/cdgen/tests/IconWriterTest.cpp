// Icon and cursor files: header, directory entries, image headers, masks and the hand's hotspot.
#include "IconWriter.h"
#include "FileFields.h"
#include "PointerArt.h"

#include <gtest/gtest.h>

namespace cdgen {
namespace {

using test::i32At;
using test::u16At;
using test::u32At;

std::uint32_t imageBytes(int w, int h) {
    return 40 + 4 * w * h + ((w + 31) / 32) * 4 * h;
}

TEST(IconFile, DirectoryDescribesEachImageInOrder) {
    std::vector<Canvas> images{Canvas(16, 16, kWhite), Canvas(32, 32, kWhite), Canvas(48, 48, kWhite)};
    Bytes file = encodeIcon(images);
    EXPECT_EQ(u16At(file, 0), 0u);
    EXPECT_EQ(u16At(file, 2), 1u);
    ASSERT_EQ(u16At(file, 4), 3u);
    std::uint32_t expectedOffset = 6 + 3 * 16;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        size_t entry = 6 + 16 * i;
        int size = images[i].width();
        EXPECT_EQ(file[entry], size);
        EXPECT_EQ(file[entry + 1], size);
        EXPECT_EQ(u16At(file, entry + 4), 1u);  // planes
        EXPECT_EQ(u16At(file, entry + 6), 32u); // bits
        EXPECT_EQ(u32At(file, entry + 8), imageBytes(size, size));
        EXPECT_EQ(u32At(file, entry + 12), expectedOffset);
        size_t header = u32At(file, entry + 12);
        EXPECT_EQ(u32At(file, header), 40u);
        EXPECT_EQ(i32At(file, header + 4), size);
        EXPECT_EQ(i32At(file, header + 8), 2 * size); // colour rows and mask rows
        EXPECT_EQ(u16At(file, header + 14), 32u);
        expectedOffset += imageBytes(size, size);
    }
    EXPECT_EQ(expectedOffset, file.size());
}

TEST(IconFile, MaskMarksTransparentPixelsAndKeepsOpaqueOnes) {
    Canvas image(2, 1);
    image.setPixel(1, 0, kBlack); // left transparent, right opaque
    Bytes file = encodeIcon({image});
    size_t header = u32At(file, 6 + 12);
    size_t colours = header + 40;
    EXPECT_EQ(file[colours + 3], 0);    // alpha of the transparent pixel
    EXPECT_EQ(file[colours + 7], 255);  // alpha of the opaque pixel
    EXPECT_EQ(file[colours + 8], 0x80); // mask row: left bit set, right bit clear
}

TEST(CursorFile, KeepsTheHotspotInTheDirectory) {
    Bytes file = encodeCursor(Canvas(32, 32, kWhite), 10, 1);
    EXPECT_EQ(u16At(file, 2), 2u);
    EXPECT_EQ(u16At(file, 4), 1u);
    EXPECT_EQ(u16At(file, 6 + 4), 10u);
    EXPECT_EQ(u16At(file, 6 + 6), 1u);
    EXPECT_EQ(u32At(file, 6 + 8) + u32At(file, 6 + 12), file.size());
    EXPECT_THROW(encodeCursor(Canvas(32, 32), 32, 0), std::invalid_argument);
    EXPECT_THROW(encodeIcon({}), std::invalid_argument);
    EXPECT_THROW(encodeIcon({Canvas(257, 16)}), std::invalid_argument);
}

TEST(HandCursor, HotspotIsTheTopOfTheFingertip) {
    CursorPicture hand = drawHandCursor();
    ASSERT_EQ(hand.image.width(), 32);
    ASSERT_EQ(hand.image.height(), 32);
    EXPECT_GT(hand.image.pixel(hand.hotspotX, hand.hotspotY).a, 0.5f) << "the hotspot lies on the hand";
    int topmost = 32;
    for (int y = 0; y < 32 && topmost == 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (hand.image.pixel(x, y).a > 0.5f)
                topmost = y;
    EXPECT_LE(hand.hotspotY - topmost, 1) << "nothing of the hand reaches higher than the hotspot";
}

} // namespace
} // namespace cdgen
