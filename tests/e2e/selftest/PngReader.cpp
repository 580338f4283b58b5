// Decoding the driver's own PNG files for the self-tests and the preview comparison.
#include "PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace e2e {

namespace {

// PNG numbers have their highest byte first: 00 00 01 02 is 258. The casts come before the shifts
// because a byte would otherwise be promoted to int, where shifting 0x80 or more by 24 reaches the
// sign bit.
std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::optional<std::vector<std::uint8_t>> Inflate(const std::vector<std::uint8_t>& zlib, std::size_t size,
                                                 std::string& error) {
    std::vector<std::uint8_t> out(size);
    // Goes in as the room in out and comes back as the bytes written. A stream that is too long
    // makes uncompress fail; one that is too short shows in the comparison of length with size.
    uLongf length = static_cast<uLongf>(size);
    // uncompress checks the header and the Adler-32 of the stream.
    if (uncompress(out.data(), &length, zlib.data(), static_cast<uLong>(zlib.size())) != Z_OK ||
        length != size) {
        error = "the pixel data does not inflate to its size";
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<Image> ReadPng(const std::vector<std::uint8_t>& file, std::string& error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        error = "no PNG signature";
        return std::nullopt;
    }
    Image image;
    std::vector<std::uint8_t> zlib;
    bool ended = false;
    for (std::size_t at = 8; at < file.size() && !ended;) {
        // A chunk has at least 12 bytes: length, type and CRC, four each. This check also keeps
        // the subtraction in the next one from going below zero.
        if (at + 12 > file.size()) {
            error = "truncated chunk";
            return std::nullopt;
        }
        const std::uint32_t length = BigEndian(&file[at]);
        if (length > file.size() - at - 12) {
            error = "chunk longer than the file";
            return std::nullopt;
        }
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        // The CRC covers the type and the data but not the length field, hence the start at the
        // type and the 4 added.
        if (BigEndian(data + length) != Crc32(&file[at + 4], length + 4)) {
            error = "bad CRC in " + type;
            return std::nullopt;
        }
        if (type == "IHDR") {
            // The length is tested first, so the bytes at 8 (bit depth), 9 (colour type) and 12
            // (interlacing) are known to belong to this chunk.
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) {
                error = "not 8-bit RGB";
                return std::nullopt;
            }
            image.width = static_cast<int>(BigEndian(data));
            image.height = static_cast<int>(BigEndian(data + 4));
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, cut anywhere, so they are joined
            // before inflating.
            zlib.insert(zlib.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // A width or height of 2^31 or more has turned negative in the int and is refused here too.
    if (!ended || image.width <= 0 || image.height <= 0) {
        error = "no IEND or no IHDR";
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    // Each row has one filter byte before its pixels: a 2 by 2 image has 6 pixel bytes a row and
    // inflates to 14 bytes.
    const auto raw = Inflate(zlib, (rowBytes + 1) * static_cast<std::size_t>(image.height), error);
    if (!raw)
        return std::nullopt;
    image.rgb.resize(rowBytes * static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        const std::uint8_t type = (*raw)[(rowBytes + 1) * y];
        const std::uint8_t* in = raw->data() + (rowBytes + 1) * y + 1;
        std::uint8_t* row = image.rgb.data() + rowBytes * y;
        const std::uint8_t* above = y > 0 ? row - rowBytes : nullptr;
        if (type > 4) {
            error = "unknown row filter";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The neighbours come from the rows already decoded, not from the raw data, so the
            // order must stay top to bottom and left to right. Three bytes back is the same colour
            // of the previous pixel; outside the image counts as 0.
            const int left = i >= 3 ? row[i - 3] : 0;
            const int up = above != nullptr ? above[i] : 0;
            const int upperLeft = above != nullptr && i >= 3 ? above[i - 3] : 0;
            // Indexed by the filter type. The average is taken in int, so 200 and 100 give 150
            // without wrapping at 256.
            const int predictors[5] = {0, left, up, (left + up) / 2, Paeth(left, up, upperLeft)};
            // The cast keeps the sum modulo 256, as the filters require: 250 + 10 gives 4.
            row[i] = static_cast<std::uint8_t>(in[i] + predictors[type]);
        }
    }
    return image;
}

} // namespace e2e
