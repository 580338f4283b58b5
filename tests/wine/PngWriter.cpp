// PNG encoding with stored deflate blocks.
#include "PngWriter.h"

#include <algorithm>
#include <fstream>

namespace {

// PNG numbers have their highest byte first: 13 is written as 00 00 00 0D.
void PutBig32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers the four letters of the type as
// well. An empty chunk such as IEND still gets both.
void Chunk(std::string& out, const char* type, const std::string& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBig32(out, Crc32(reinterpret_cast<const uint8_t*>(typed.data()), typed.size()));
}

} // namespace

// Inverting on entry and on return lets a result be passed back as `crc` to go on with the next
// piece of the same data.
uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc) {
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t length) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < length; ++i) {
        // Reducing at each byte keeps both sums below 65521, so each fits its 16 bits of the
        // result. The single byte 97 gives a = 98 and b = 98, thus 0x00620062.
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        return false;

    // Raw scan lines: filter byte 0, then red, green, blue.
    std::string raw;
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
    for (int y = 0; y < height; ++y) {
        // Each row starts with its own filter byte, which the reserve above counts as the 1 beside
        // three bytes per pixel.
        raw += '\0';
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            raw += static_cast<char>((p >> 16) & 0xFF);
            raw += static_cast<char>((p >> 8) & 0xFF);
            raw += static_cast<char>(p & 0xFF);
        }
    }

    // zlib: header, stored blocks of at most 65535 bytes, Adler-32.
    std::string zlib("\x78\x01", 2);
    size_t position = 0;
    do {
        // 100000 raw bytes become a block of 65535 and a last one of 34465.
        const size_t length = std::min<size_t>(65535, raw.size() - position);
        const bool last = position + length == raw.size();
        // Bit 0 marks the last block; the zero bits above it say that the block is stored.
        zlib += static_cast<char>(last ? 1 : 0);
        zlib += static_cast<char>(length & 0xFF);
        zlib += static_cast<char>(length >> 8);
        // The length is repeated with its bits inverted, low byte first: a length of 5 is written
        // 05 00 FA FF.
        zlib += static_cast<char>(~length & 0xFF);
        zlib += static_cast<char>((~length >> 8) & 0xFF);
        zlib.append(raw, position, length);
        position += length;
    } while (position < raw.size());
    // The checksum is of the raw rows, without the block headers, and has its highest byte first,
    // unlike the block lengths.
    PutBig32(zlib, Adler32(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));

    std::string header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace

    std::string png("\x89PNG\r\n\x1A\n", 8);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out << png;
    return static_cast<bool>(out);
}
