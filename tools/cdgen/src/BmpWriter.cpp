// Encoding of 24-bit and palette bitmap files.
#include "BmpWriter.h"

#include <stdexcept>
#include <string>

namespace cdgen {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835; // 72 dpi

std::uint32_t rowStride(int width, int bitsPerPixel) {
    return ((static_cast<std::uint32_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

void writeHeaders(ByteWriter& out, int width, int height, int bitsPerPixel, std::uint32_t paletteEntries,
                  std::uint32_t colourTableEntries) {
    std::uint32_t imageSize = rowStride(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
    std::uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + 4 * colourTableEntries;
    out.tag("BM");
    out.u32(offBits + imageSize); // bfSize: the whole file
    out.u16(0);
    out.u16(0);
    out.u32(offBits);
    out.u32(kInfoHeaderSize);
    out.i32(width);
    out.i32(height); // positive: rows are stored bottom-up
    out.u16(1);      // planes
    out.u16(static_cast<std::uint16_t>(bitsPerPixel));
    out.u32(0); // BI_RGB
    out.u32(imageSize);
    out.i32(kPixelsPerMetre);
    out.i32(kPixelsPerMetre);
    out.u32(paletteEntries); // biClrUsed
    out.u32(0);              // biClrImportant: all
}

} // namespace

Bytes encodeBmp24(const Canvas& picture) {
    Canvas opaque = picture.flattened(kWhite);
    ByteWriter out;
    writeHeaders(out, opaque.width(), opaque.height(), 24, 0, 0);
    std::uint32_t padding = rowStride(opaque.width(), 24) - 3u * opaque.width();
    for (int y = opaque.height() - 1; y >= 0; --y) {
        for (int x = 0; x < opaque.width(); ++x) {
            Rgba p = opaque.pixel(x, y);
            out.u8(toByte(p.b));
            out.u8(toByte(p.g));
            out.u8(toByte(p.r));
        }
        out.zeros(padding);
    }
    return out.take();
}

Bytes encodeBmpIndexed(const IndexedImage& picture, int bitsPerPixel) {
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("palette bitmaps have 1, 4 or 8 bits per pixel, not " +
                                    std::to_string(bitsPerPixel));
    size_t capacity = size_t{1} << bitsPerPixel;
    if (picture.palette.empty() || picture.palette.size() > capacity)
        throw std::invalid_argument("a palette of " + std::to_string(picture.palette.size()) +
                                    " colours does not fit " + std::to_string(bitsPerPixel) +
                                    " bits per pixel");
    if (picture.indices.size() != static_cast<size_t>(picture.width) * picture.height)
        throw std::invalid_argument("pixel count does not match the picture size");

    auto entries = static_cast<std::uint32_t>(picture.palette.size());
    ByteWriter out;
    writeHeaders(out, picture.width, picture.height, bitsPerPixel, entries == capacity ? 0 : entries,
                 entries);
    for (const Rgb8& c : picture.palette) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }
    std::uint32_t stride = rowStride(picture.width, bitsPerPixel);
    for (int y = picture.height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t index = picture.indices[static_cast<size_t>(y) * picture.width + x];
            if (index >= entries)
                throw std::invalid_argument("pixel index beyond the palette");
            size_t bit = static_cast<size_t>(x) * bitsPerPixel;
            int shift = 8 - bitsPerPixel - static_cast<int>(bit % 8); // leftmost pixel in the high bits
            row[bit / 8] |= static_cast<std::uint8_t>(index << shift);
        }
        out.append(row);
    }
    return out.take();
}

} // namespace cdgen
