// Decoding the driver's own PNG files for the self-tests.
#include "PngReader.h"

#include <cstring>

namespace e2e {

namespace {

std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::optional<std::vector<std::uint8_t>> Inflate(const std::vector<std::uint8_t>& zlib, std::string& error) {
    if (zlib.size() < 6 || (zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0) {
        error = "bad zlib header";
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > zlib.size() || (zlib[at] & 0x06) != 0) {
            error = "not a stored block";
            return std::nullopt;
        }
        last = zlib[at] & 1;
        const unsigned length = zlib[at + 1] | (zlib[at + 2] << 8);
        const unsigned inverse = zlib[at + 3] | (zlib[at + 4] << 8);
        at += 5;
        if ((length ^ 0xFFFF) != inverse || at + length > zlib.size()) {
            error = "bad stored block length";
            return std::nullopt;
        }
        out.insert(out.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    if (at + 4 != zlib.size() || BigEndian(&zlib[at]) != Adler32(out.data(), out.size())) {
        error = "bad Adler-32";
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<Image> ReadStoredPng(const std::vector<std::uint8_t>& file, std::string& error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        error = "no PNG signature";
        return std::nullopt;
    }
    Image image;
    std::vector<std::uint8_t> zlib;
    bool ended = false;
    for (std::size_t at = 8; at < file.size() && !ended;) {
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
        if (BigEndian(data + length) != Crc32(&file[at + 4], length + 4)) {
            error = "bad CRC in " + type;
            return std::nullopt;
        }
        if (type == "IHDR") {
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) {
                error = "not 8-bit RGB";
                return std::nullopt;
            }
            image.width = static_cast<int>(BigEndian(data));
            image.height = static_cast<int>(BigEndian(data + 4));
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || image.width <= 0 || image.height <= 0) {
        error = "no IEND or no IHDR";
        return std::nullopt;
    }
    const auto raw = Inflate(zlib, error);
    if (!raw)
        return std::nullopt;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    if (raw->size() != (rowBytes + 1) * static_cast<std::size_t>(image.height)) {
        error = "pixel data of the wrong size";
        return std::nullopt;
    }
    for (int y = 0; y < image.height; ++y) {
        const auto row =
            raw->begin() + static_cast<std::ptrdiff_t>((rowBytes + 1) * static_cast<std::size_t>(y));
        if (*row != 0) {
            error = "row filter other than none";
            return std::nullopt;
        }
        image.rgb.insert(image.rgb.end(), row + 1, row + 1 + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return image;
}

} // namespace e2e
