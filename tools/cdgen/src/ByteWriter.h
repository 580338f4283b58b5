// Little-endian byte output shared by the file writers (BMP, ICO, CUR, WAV).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cdgen {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void tag(std::string_view fourCc) {
        for (char c : fourCc)
            u8(static_cast<std::uint8_t>(c));
    }
    void zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void append(const Bytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    // Overwrites four bytes already written, for sizes known only at the end.
    void patchU32(size_t offset, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

    size_t size() const { return bytes_.size(); }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

} // namespace cdgen
