// Little-endian reading and writing of the structures of Windows files (PE
// images, resources, icons). A read past the end fails instead of reading
// beyond the buffer, so a damaged file gives an error, never an overread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cdres {

using Bytes = std::vector<uint8_t>;

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const Bytes& bytes) : data_(bytes.data()), size_(bytes.size()) {}

    bool U8(size_t at, uint32_t& value) const;
    bool U16(size_t at, uint32_t& value) const;
    bool U32(size_t at, uint32_t& value) const;
    bool U64(size_t at, uint64_t& value) const;
    // A NUL-terminated UTF-16 text from `at`; `at` moves behind its NUL.
    bool Text(size_t& at, std::u16string& text) const;
    // `count` bytes from `at`.
    bool Slice(size_t at, size_t count, Bytes& out) const;

    size_t Size() const { return size_; }
    const uint8_t* Data() const { return data_; }

private:
    const uint8_t* data_;
    size_t size_;
};

class ByteWriter {
public:
    void U8(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
    void U16(uint32_t value);
    void U32(uint32_t value);
    void U64(uint64_t value);
    // The text and a terminating NUL.
    void Text(const std::u16string& text);
    void Append(const Bytes& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    void Append(const uint8_t* data, size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
    // Zero bytes up to the next multiple of `alignment`.
    void Align(size_t alignment);
    void PutU16(size_t at, uint32_t value);
    void PutU32(size_t at, uint32_t value);

    size_t Size() const { return bytes_.size(); }
    Bytes& Data() { return bytes_; }
    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
};

inline size_t AlignUp(size_t value, size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// UTF-8 and UTF-16. Utf8ToUtf16 fails on bytes that are no UTF-8 and tells
// the 0-based byte offset of the first such byte.
std::string Utf16ToUtf8(const std::u16string& text);
bool Utf8ToUtf16(const std::string& text, std::u16string& out, size_t* badOffset = nullptr);
// True when every byte is ASCII, or the bytes are valid UTF-8.
bool IsValidUtf8(const std::string& text);

} // namespace cdres
