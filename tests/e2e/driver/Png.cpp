// PNG encoding: per-row filters and zlib's deflate.
#include "Png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace e2e {

namespace {

// Turns an RGB image into the bytes of a PNG file. EncodePng sends each row through
// PutFilteredRow, which takes its fifth predictor from Paeth, then deflates all the filtered rows
// in one call and lets PutChunk wrap the result. PutChunk writes its numbers with PutBigEndian and
// its checksum with Crc32, whose table MakeCrcTable builds on the first call. Each step appends to
// a vector that the caller owns, so the order of the calls is the order of the bytes in the file.
constexpr int kBytesPerPixel = 3;

// One row filtered with each of the five filters (none, sub, up, average, Paeth); the one whose bytes, read
// as signed, add up to the least is kept, as most encoders choose. It goes to out with its type first.
void PutFilteredRow(std::vector<std::uint8_t>& out, const std::uint8_t* row, const std::uint8_t* above,
                    std::size_t rowBytes) {
    std::array<std::vector<std::uint8_t>, 5> tries;
    std::size_t best = 0;
    long bestCost = -1;
    for (std::size_t type = 0; type < tries.size(); ++type) {
        std::vector<std::uint8_t>& filtered = tries[type];
        filtered.resize(rowBytes);
        long cost = 0;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Left is the same colour byte of the previous pixel, so three bytes back. Neighbours
            // outside the image count as 0: the first pixel has no left one, the top row nothing
            // above.
            const int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
            const int up = above != nullptr ? above[i] : 0;
            const int upperLeft = above != nullptr && i >= kBytesPerPixel ? above[i - kBytesPerPixel] : 0;
            const int predictors[5] = {0, left, up, (left + up) / 2, Paeth(left, up, upperLeft)};
            // The difference wraps modulo 256, and a decoder undoes it by adding the predictor
            // back: 5 predicted as 10 gives -5, stored as 251.
            const auto value = static_cast<std::uint8_t>(row[i] - predictors[type]);
            filtered[i] = value;
            // Bytes from 128 up stand for negative differences, so 251 costs 5 and not 251.
            cost += value < 128 ? value : 256 - value;
        }
        // A tie keeps the lower type: an all-zero top row costs 0 with every filter and stays at
        // type 0. The -1 only marks that nothing has been tried yet.
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = type;
        }
    }
    out.push_back(static_cast<std::uint8_t>(best));
    out.insert(out.end(), tries[best].begin(), tries[best].end());
}

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    // Entry n is what remains of n after its eight bits are shifted out through the polynomial,
    // which lets Crc32 take a whole byte per step.
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Most significant byte first, as PNG stores its integers: a width of 640 (0x280) becomes 00
    // 00 02 80.
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// Length, type, data, and the CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, not the type or the CRC.
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // An offset rather than a pointer, because the inserts below may move the vector's storage.
    const std::size_t typeAt = out.size();
    // Four of the five characters: the literal's terminator stays out of the file.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, 4 + data.size()));
}

} // namespace

int Paeth(int left, int up, int upperLeft) {
    const int estimate = left + up - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    // The order of the tests settles ties as left, up, upper left, and a decoder must settle them
    // the same way. For 10, 20 and 15 the estimate is 15, the distances are 5, 5 and 0, and upper
    // left wins.
    if (toLeft <= toUp && toLeft <= toUpperLeft)
        return left;
    return toUp <= toUpperLeft ? up : upperLeft;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // Inverting here undoes the inversion at the end of an earlier call, so a result passed back
    // in continues the sum. The default 0 becomes all ones.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Reducing at each step keeps both sums below 65536, so they fit the two halves of the
        // result. The single byte 97 gives 98 in both, 0x00620062.
        a = (a + data[i]) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    // The size must match exactly, since the row pointers below are computed from width and height
    // without further checks.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return {};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    // Each row starts with its filter type.
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.rgb.data() + rowBytes * static_cast<std::size_t>(y);
        PutFilteredRow(raw, row, y > 0 ? row - rowBytes : nullptr, rowBytes);
    }
    // The bound covers the worst case for this input size. compress2 then overwrites packedSize
    // with the real length, to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace e2e
