// Encoding of icon and cursor files. Both share one layout: a 6-byte header (reserved 0, type 1 for icons or
// 2 for cursors, image count), 16-byte directory entries, then per image a BITMAPINFOHEADER whose height
// counts the colour rows and the mask rows together, the colour rows and the 1-bit AND mask, all bottom-up.
// Cursors keep their hotspot where icons keep planes and bit count.
#include "IconWriter.h"

#include <stdexcept>

namespace cdgen {

namespace {

constexpr std::uint16_t kTypeIcon = 1;
constexpr std::uint16_t kTypeCursor = 2;
constexpr std::uint32_t kHeaderSize = 6;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

void checkSize(const Canvas& image) {
    if (image.width() < 1 || image.height() < 1 || image.width() > 256 || image.height() > 256)
        throw std::invalid_argument("icon and cursor images are 1 to 256 pixels wide and high");
}

std::uint32_t maskStride(int width) {
    return ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
}

// The image as stored in the file: info header, BGRA rows, AND mask rows. A pixel less than half opaque is
// marked transparent in the mask, which is what programs see when they ignore the alpha channel.
Bytes encodeImage(const Canvas& image) {
    int w = image.width(), h = image.height();
    std::uint32_t colourSize = 4u * w * h;
    std::uint32_t maskSize = maskStride(w) * h;
    ByteWriter out;
    out.u32(kInfoHeaderSize);
    out.i32(w);
    out.i32(2 * h);
    out.u16(1);
    out.u16(32);
    out.u32(0);
    out.u32(colourSize + maskSize);
    out.zeros(16);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Rgba p = image.pixel(x, y);
            out.u8(toByte(p.b));
            out.u8(toByte(p.g));
            out.u8(toByte(p.r));
            out.u8(toByte(p.a));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(maskStride(w), 0);
        for (int x = 0; x < w; ++x)
            if (image.pixel(x, y).a < 0.5f)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.append(row);
    }
    return out.take();
}

struct Entry {
    const Canvas* image;
    std::uint16_t field1; // planes, or hotspot x
    std::uint16_t field2; // bit count, or hotspot y
};

Bytes encodeDirectory(std::uint16_t type, const std::vector<Entry>& entries) {
    std::vector<Bytes> images;
    for (const Entry& e : entries)
        images.push_back(encodeImage(*e.image));
    ByteWriter out;
    out.u16(0);
    out.u16(type);
    out.u16(static_cast<std::uint16_t>(entries.size()));
    std::uint32_t offset = kHeaderSize + kEntrySize * static_cast<std::uint32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Canvas& image = *entries[i].image;
        out.u8(static_cast<std::uint8_t>(image.width() == 256 ? 0 : image.width()));
        out.u8(static_cast<std::uint8_t>(image.height() == 256 ? 0 : image.height()));
        out.u8(0); // no colour count: more than 256 colours
        out.u8(0);
        out.u16(entries[i].field1);
        out.u16(entries[i].field2);
        out.u32(static_cast<std::uint32_t>(images[i].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images)
        out.append(image);
    return out.take();
}

} // namespace

Bytes encodeIcon(const std::vector<Canvas>& images) {
    if (images.empty())
        throw std::invalid_argument("an icon needs at least one image");
    std::vector<Entry> entries;
    for (const Canvas& image : images) {
        checkSize(image);
        entries.push_back(Entry{&image, 1, 32});
    }
    return encodeDirectory(kTypeIcon, entries);
}

Bytes encodeCursor(const Canvas& image, int hotspotX, int hotspotY) {
    checkSize(image);
    if (!image.contains(hotspotX, hotspotY))
        throw std::invalid_argument("the cursor hotspot lies outside the image");
    return encodeDirectory(kTypeCursor, {Entry{&image, static_cast<std::uint16_t>(hotspotX),
                                               static_cast<std::uint16_t>(hotspotY)}});
}

} // namespace cdgen
