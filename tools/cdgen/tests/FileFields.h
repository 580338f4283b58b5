// Reading little-endian fields out of generated files, for the tests.
#pragma once

#include "ByteWriter.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace cdgen::test {

inline std::uint32_t u16At(const Bytes& b, size_t at) {
    if (at + 2 > b.size())
        throw std::out_of_range("field beyond the end of the file");
    return b[at] | (b[at + 1] << 8);
}

inline std::uint32_t u32At(const Bytes& b, size_t at) {
    return u16At(b, at) | (u16At(b, at + 2) << 16);
}

inline std::int32_t i32At(const Bytes& b, size_t at) {
    return static_cast<std::int32_t>(u32At(b, at));
}

inline std::string tagAt(const Bytes& b, size_t at, size_t length) {
    if (at + length > b.size())
        throw std::out_of_range("tag beyond the end of the file");
    return std::string(b.begin() + at, b.begin() + at + length);
}

// The structure every bitmap file must have, whatever its bit depth: returns an empty text when it holds,
// else what is wrong.
inline std::string bitmapFault(const Bytes& b) {
    if (b.size() < 54)
        return "shorter than the headers";
    if (tagAt(b, 0, 2) != "BM")
        return "no BM signature";
    if (u32At(b, 2) != b.size())
        return "bfSize " + std::to_string(u32At(b, 2)) + " is not the file length " +
               std::to_string(b.size());
    if (u32At(b, 14) != 40)
        return "info header is not 40 bytes";
    std::uint32_t bits = u16At(b, 28);
    std::uint32_t used = u32At(b, 46);
    std::uint32_t entries = bits <= 8 ? (used ? used : 1u << bits) : 0;
    if (bits <= 8 && used > (1u << bits))
        return "more colours than the bit count allows";
    if (u32At(b, 10) != 54 + 4 * entries)
        return "bfOffBits does not follow the colour table";
    auto width = static_cast<std::uint64_t>(i32At(b, 18));
    auto height = static_cast<std::uint64_t>(std::abs(i32At(b, 22)));
    std::uint64_t stride = (width * bits + 31) / 32 * 4;
    if (u32At(b, 10) + stride * height != b.size())
        return "pixel data does not fill the file exactly";
    return "";
}

} // namespace cdgen::test
