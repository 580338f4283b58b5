// Reading the pixels of an accepted bitmap. HDib has checked that the
// headers, masks, colour table and pixel rows (or the stated compressed
// size) lie inside the file; the run-length decoder still stops at the end
// of the data and at the picture's edges.
#include "DibPixels.h"

#include "skin/Dib.h"

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

uint32_t Read16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}

uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

// One channel of a masked pixel, scaled to 8 bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    int width = 0;
    while (shift + width < 32 && ((mask >> (shift + width)) & 1) != 0)
        ++width;
    const uint32_t value = (pixel & mask) >> shift;
    if (width >= 8)
        return value >> (width - 8);
    const uint32_t top = (1u << width) - 1;
    return top == 0 ? 0 : value * 255 / top;
}

} // namespace

bool DibPixels::Read(const HDib& dib) {
    width_ = height_ = 0;
    colours_.clear();
    if (!dib.m_bValid || dib.m_pInfo == nullptr || dib.m_pBits == nullptr)
        return false;
    const uint8_t* info = dib.m_pInfo;
    const uint32_t headerSize = Read32(info);
    const bool core = headerSize == kCoreHeaderSize;
    const uint32_t bitCount = core ? Read16(info + 10) : Read16(info + 14);
    const uint32_t compression = core ? kBiRgb : Read32(info + 16);
    const uint32_t sizeImage = core ? 0 : Read32(info + 20);
    const int64_t width = dib.m_nWidth;
    const bool topDown = dib.m_nHeight < 0;
    const int64_t height = topDown ? -static_cast<int64_t>(dib.m_nHeight) : dib.m_nHeight;
    if (width <= 0 || height <= 0 || width * height > kMaxPixels)
        return false;

    const std::vector<DibPaletteEntry>& palette = dib.m_palette;
    const auto indexed = [&palette](uint32_t index) {
        if (index >= palette.size())
            return 0u;
        const DibPaletteEntry& entry = palette[index];
        return Rgb(entry.red, entry.green, entry.blue);
    };

    std::vector<uint32_t> colours(static_cast<size_t>(width * height), indexed(0));
    // Stored row `row` (0 = the first row of the file) as a display row.
    const auto displayRow = [&](int64_t row) { return topDown ? row : height - 1 - row; };

    if (compression == kBiRle8 || compression == kBiRle4) {
        if (topDown)
            return false; // the drawing call refuses top-down run-length bitmaps
        const bool four = compression == kBiRle4;
        const uint8_t* data = dib.m_pBits;
        const size_t size = sizeImage;
        size_t at = 0;
        int64_t x = 0;
        int64_t row = 0;
        const auto put = [&](uint32_t index) {
            if (x < width && row < height)
                colours[static_cast<size_t>(displayRow(row) * width + x)] = indexed(index);
            ++x;
        };
        while (at + 1 < size && row < height) {
            const uint32_t count = data[at];
            const uint32_t value = data[at + 1];
            at += 2;
            if (count != 0) {
                for (uint32_t i = 0; i < count; ++i)
                    put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
                continue;
            }
            if (value == 0) { // end of line
                x = 0;
                ++row;
            } else if (value == 1) { // end of bitmap
                break;
            } else if (value == 2) { // delta
                if (at + 1 >= size)
                    break;
                x += data[at];
                row += data[at + 1];
                at += 2;
            } else { // a literal run, padded to 16 bits
                const uint32_t bytes = four ? (value + 1) / 2 : value;
                if (at + bytes > size)
                    break;
                for (uint32_t i = 0; i < value; ++i)
                    put(four ? ((i % 2 == 0) ? data[at + i / 2] >> 4 : data[at + i / 2] & 0x0F)
                             : data[at + i]);
                at += bytes + (bytes % 2);
            }
        }
    } else if (compression == kBiRgb || compression == kBiBitfields || compression == kBiAlphaBitfields) {
        uint32_t masks[3] = {0, 0, 0};
        if (compression != kBiRgb) {
            // After a 40-byte header, or inside a longer one.
            const uint8_t* at = info + kInfoHeaderSize;
            for (uint32_t& mask : masks) {
                mask = Read32(at);
                at += 4;
            }
        } else if (bitCount == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        } else if (bitCount == 32) {
            masks[0] = 0xFF0000;
            masks[1] = 0x00FF00;
            masks[2] = 0x0000FF;
        }
        const size_t stride = static_cast<size_t>((width * bitCount + 31) / 32 * 4);
        for (int64_t row = 0; row < height; ++row) {
            const uint8_t* line = dib.m_pBits + static_cast<size_t>(row) * stride;
            uint32_t* out = &colours[static_cast<size_t>(displayRow(row) * width)];
            for (int64_t x = 0; x < width; ++x) {
                const size_t bit = static_cast<size_t>(x) * bitCount;
                switch (bitCount) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    const uint32_t byte = line[bit / 8];
                    const uint32_t shift = 8 - bitCount - bit % 8;
                    out[x] = indexed((byte >> shift) & ((1u << bitCount) - 1));
                    break;
                }
                case 16: {
                    const uint32_t pixel = Read16(line + bit / 8);
                    out[x] =
                        Rgb(Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2]));
                    break;
                }
                case 24: {
                    const uint8_t* p = line + bit / 8;
                    out[x] = Rgb(p[2], p[1], p[0]);
                    break;
                }
                case 32: {
                    const uint32_t pixel = Read32(line + bit / 8);
                    out[x] =
                        Rgb(Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2]));
                    break;
                }
                default:
                    return false;
                }
            }
        }
    } else {
        return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    colours_ = std::move(colours);
    return true;
}
