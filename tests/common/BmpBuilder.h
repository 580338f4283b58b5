// Bitmap and cursor files made in memory for the tests and the fuzzer's
// seeds: good files of every bit depth and header size, and the byte
// patches that break them. Plain C++, no Windows headers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testbmp {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

inline uint32_t Colour(const Rgb& c) {
    return c.r | (c.g << 8) | (c.b << 16);
}

// What a bitmap file holds. `pixel` gives, for a column and a display row
// (0 = top), a palette index for 8 bits or fewer, otherwise an Rgb packed as
// red | green << 8 | blue << 16.
//
// A `headerSize` of 12 writes the OS/2 core header (16-bit width and height,
// colour table entries of 3 bytes). `masks` (red, green, blue[, alpha]) are
// written after a 40-byte header, or into a longer one, for bit fields; 16
// and 32-bit pixels are packed with them (16 bits without masks: 5-5-5).
// Compression 1 and 2 write the pixels run-length coded, 8 and 4 bits.
struct BmpSpec {
    int32_t width = 1;
    int32_t height = 1; // negative: rows stored top-down
    uint16_t bitCount = 24;
    uint32_t headerSize = 40;
    uint32_t clrUsed = 0; // written as it is
    uint32_t compression = 0;
    std::vector<Rgb> palette; // colour table entries written
    std::vector<uint32_t> masks;
    std::function<uint32_t(int x, int y)> pixel = [](int, int) { return 0u; };
};

inline void Put16(std::string& bytes, size_t offset, uint32_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline uint32_t Get32(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

inline size_t Stride(int32_t width, uint16_t bitCount) {
    return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
}

// An 8-bit channel put into the bits of a mask, its top bits kept.
inline uint32_t IntoMask(uint32_t channel, uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    int width = 0;
    while (shift + width < 32 && ((mask >> (shift + width)) & 1) != 0)
        ++width;
    const uint32_t value = width >= 8 ? channel << (width - 8) : channel >> (8 - width);
    return (value << shift) & mask;
}

// A pixel of 16 or 32 bits packed with bit masks.
inline uint32_t PackMasked(uint32_t rgb, const std::vector<uint32_t>& masks) {
    return IntoMask(rgb & 0xFF, masks[0]) | IntoMask((rgb >> 8) & 0xFF, masks[1]) |
           IntoMask((rgb >> 16) & 0xFF, masks[2]);
}

// Run-length coding of the rows (bottom row first): runs of equal indexes,
// an end of line after each row, an end of picture.
inline std::string RunLengthPixels(const BmpSpec& spec) {
    const int32_t rows = spec.height < 0 ? -spec.height : spec.height;
    const bool four = spec.compression == 2;
    std::string out;
    for (int32_t stored = 0; stored < rows; ++stored) {
        const int32_t y = rows - 1 - stored;
        for (int32_t x = 0; x < spec.width;) {
            const uint32_t index = spec.pixel(x, y);
            int32_t run = 1;
            while (x + run < spec.width && run < 255 && spec.pixel(x + run, y) == index)
                ++run;
            out += static_cast<char>(run);
            out += static_cast<char>(four ? ((index & 15) << 4) | (index & 15) : index & 0xFF);
            x += run;
        }
        out += std::string("\x00\x00", 2);
    }
    out += std::string("\x00\x01", 2);
    return out;
}

// A complete file: file header, info header of `headerSize` bytes, masks,
// colour table, pixels; bfSize and bfOffBits match.
inline std::string MakeBmp(const BmpSpec& spec) {
    const bool core = spec.headerSize == 12;
    const int32_t rows = spec.height < 0 ? -spec.height : spec.height;
    const size_t stride = Stride(spec.width, spec.bitCount);
    const bool runLength = spec.compression == 1 || spec.compression == 2;
    const std::string coded = runLength ? RunLengthPixels(spec) : std::string();
    const size_t pixelBytes = runLength ? coded.size() : stride * rows;
    // Masks lie inside a header of 52 bytes or more, after one of 40.
    const size_t maskBytes = spec.headerSize == 40 ? 4 * spec.masks.size() : 0;
    const size_t tableOffset = 14 + spec.headerSize + maskBytes;
    const size_t entrySize = core ? 3 : 4;
    const size_t pixelOffset = tableOffset + entrySize * spec.palette.size();
    std::string bytes(pixelOffset + pixelBytes, '\0');

    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    Put32(bytes, 10, static_cast<uint32_t>(pixelOffset));
    Put32(bytes, 14, spec.headerSize);
    if (core) {
        Put16(bytes, 18, static_cast<uint32_t>(spec.width));
        Put16(bytes, 20, static_cast<uint32_t>(spec.height));
        Put16(bytes, 22, 1);
        Put16(bytes, 24, spec.bitCount);
    } else {
        Put32(bytes, 18, static_cast<uint32_t>(spec.width));
        Put32(bytes, 22, static_cast<uint32_t>(spec.height));
        Put16(bytes, 26, 1);
        Put16(bytes, 28, spec.bitCount);
        Put32(bytes, 30, spec.compression);
        Put32(bytes, 34, static_cast<uint32_t>(pixelBytes));
        Put32(bytes, 46, spec.clrUsed);
        for (size_t i = 0; i < spec.masks.size(); ++i)
            Put32(bytes, 54 + 4 * i, spec.masks[i]);
    }
    for (size_t i = 0; i < spec.palette.size(); ++i) {
        bytes[tableOffset + entrySize * i] = static_cast<char>(spec.palette[i].b);
        bytes[tableOffset + entrySize * i + 1] = static_cast<char>(spec.palette[i].g);
        bytes[tableOffset + entrySize * i + 2] = static_cast<char>(spec.palette[i].r);
    }
    if (runLength) {
        bytes.replace(pixelOffset, coded.size(), coded);
        return bytes;
    }

    for (int32_t y = 0; y < rows; ++y) {
        const int32_t stored = spec.height < 0 ? y : rows - 1 - y;
        const size_t row = pixelOffset + stride * stored;
        for (int32_t x = 0; x < spec.width; ++x) {
            const uint32_t v = spec.pixel(x, y);
            if (spec.bitCount == 16 || (spec.bitCount == 32 && !spec.masks.empty())) {
                const std::vector<uint32_t> masks =
                    spec.masks.empty() ? std::vector<uint32_t>{0x7C00, 0x03E0, 0x001F} : spec.masks;
                const uint32_t packed = PackMasked(v, masks);
                const size_t p = row + x * (spec.bitCount / 8);
                for (int i = 0; i < spec.bitCount / 8; ++i)
                    bytes[p + i] = static_cast<char>((packed >> (8 * i)) & 0xFF);
            } else if (spec.bitCount >= 24) {
                const size_t p = row + x * (spec.bitCount / 8);
                bytes[p] = static_cast<char>((v >> 16) & 0xFF);
                bytes[p + 1] = static_cast<char>((v >> 8) & 0xFF);
                bytes[p + 2] = static_cast<char>(v & 0xFF);
            } else {
                const size_t bit = static_cast<size_t>(x) * spec.bitCount;
                const int shift = 8 - spec.bitCount - static_cast<int>(bit % 8);
                auto& byte = reinterpret_cast<uint8_t&>(bytes[row + bit / 8]);
                byte = static_cast<uint8_t>(byte | ((v & ((1u << spec.bitCount) - 1)) << shift));
            }
        }
    }
    return bytes;
}

// A plain picture of one colour, 24 bits per pixel.
inline std::string SolidBmp(int32_t width, int32_t height, Rgb colour) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.pixel = [colour](int, int) { return Colour(colour); };
    return MakeBmp(spec);
}

// A 32 x 32 monochrome cursor file with its hot spot at (hotX, hotY): a
// filled square with a hole in the middle.
inline std::string MakeCursor(uint16_t hotX, uint16_t hotY) {
    const uint32_t size = 32;
    const uint32_t maskBytes = size * 4; // 1 bit per pixel, rows of 4 bytes
    const uint32_t imageBytes = 40 + 8 + 2 * maskBytes;
    std::string bytes(6 + 16 + imageBytes, '\0');
    Put16(bytes, 2, 2); // cursor
    Put16(bytes, 4, 1); // one image
    bytes[6] = static_cast<char>(size);
    bytes[7] = static_cast<char>(size);
    Put16(bytes, 10, hotX);
    Put16(bytes, 12, hotY);
    Put32(bytes, 14, imageBytes);
    Put32(bytes, 18, 22);
    const size_t info = 22;
    Put32(bytes, info, 40);
    Put32(bytes, info + 4, size);
    Put32(bytes, info + 8, size * 2); // XOR and AND masks
    Put16(bytes, info + 12, 1);
    Put16(bytes, info + 14, 1);
    Put32(bytes, info + 40 + 4, 0x00FFFFFF); // colour 1 white, colour 0 black
    const size_t xorMask = info + 48;
    const size_t andMask = xorMask + maskBytes;
    for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size; ++x) {
            const bool hole = x > 10 && x < 21 && y > 10 && y < 21;
            if (hole)
                bytes[andMask + y * 4 + x / 8] =
                    static_cast<char>(bytes[andMask + y * 4 + x / 8] | (0x80 >> (x % 8)));
        }
    }
    return bytes;
}

} // namespace testbmp
