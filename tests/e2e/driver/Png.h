// A small PNG writer for the driver's screenshots: 8-bit RGB, each row filtered with the filter that suits it
// best, compressed with zlib. Windows-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace e2e {

struct Image {
    int width = 0;
    int height = 0;
    // Rows top to bottom, three bytes (red, green, blue) per pixel, no padding.
    std::vector<std::uint8_t> rgb;
};

// CRC-32 as PNG chunks use it (polynomial 0xEDB88320); continue a running value by passing it as crc.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

// The predictor of row filter 4 (Paeth): of left, up and upper left, the one nearest to left + up - upper left.
int Paeth(int left, int up, int upperLeft);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

// The PNG file of an image; empty when the image's size and pixel count do not agree.
std::vector<std::uint8_t> EncodePng(const Image& image);

} // namespace e2e
