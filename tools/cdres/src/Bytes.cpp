// Byte reading and writing, and the UTF-8/UTF-16 conversions.
#include "Bytes.h"

namespace cdres {

bool ByteReader::U8(size_t at, uint32_t& value) const {
    if (at >= size_)
        return false;
    value = data_[at];
    return true;
}

bool ByteReader::U16(size_t at, uint32_t& value) const {
    if (at > size_ || size_ - at < 2)
        return false;
    value = data_[at] | static_cast<uint32_t>(data_[at + 1]) << 8;
    return true;
}

bool ByteReader::U32(size_t at, uint32_t& value) const {
    if (at > size_ || size_ - at < 4)
        return false;
    value = static_cast<uint32_t>(data_[at]) | static_cast<uint32_t>(data_[at + 1]) << 8 |
            static_cast<uint32_t>(data_[at + 2]) << 16 | static_cast<uint32_t>(data_[at + 3]) << 24;
    return true;
}

bool ByteReader::U64(size_t at, uint64_t& value) const {
    uint32_t low = 0;
    uint32_t high = 0;
    if (!U32(at, low) || !U32(at + 4, high))
        return false;
    value = static_cast<uint64_t>(high) << 32 | low;
    return true;
}

bool ByteReader::Text(size_t& at, std::u16string& text) const {
    text.clear();
    uint32_t c = 0;
    while (true) {
        if (!U16(at, c))
            return false;
        at += 2;
        if (c == 0)
            return true;
        text.push_back(static_cast<char16_t>(c));
    }
}

bool ByteReader::Slice(size_t at, size_t count, Bytes& out) const {
    if (at > size_ || size_ - at < count)
        return false;
    out.assign(data_ + at, data_ + at + count);
    return true;
}

void ByteWriter::U16(uint32_t value) {
    U8(value);
    U8(value >> 8);
}

void ByteWriter::U32(uint32_t value) {
    U16(value);
    U16(value >> 16);
}

void ByteWriter::U64(uint64_t value) {
    U32(static_cast<uint32_t>(value));
    U32(static_cast<uint32_t>(value >> 32));
}

void ByteWriter::Text(const std::u16string& text) {
    for (char16_t c : text)
        U16(c);
    U16(0);
}

void ByteWriter::Align(size_t alignment) {
    bytes_.resize(AlignUp(bytes_.size(), alignment), 0);
}

void ByteWriter::PutU16(size_t at, uint32_t value) {
    bytes_[at] = static_cast<uint8_t>(value);
    bytes_[at + 1] = static_cast<uint8_t>(value >> 8);
}

void ByteWriter::PutU32(size_t at, uint32_t value) {
    PutU16(at, value);
    PutU16(at + 2, value >> 16);
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD; // a lone surrogate
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool Utf8ToUtf16(const std::string& text, std::u16string& out, size_t* badOffset) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        uint32_t c = 0;
        size_t length = 0;
        uint32_t least = 0;
        if (lead < 0x80) {
            c = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            c = lead & 0x1F;
            length = 2;
            least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            c = lead & 0x0F;
            length = 3;
            least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            c = lead & 0x07;
            length = 4;
            least = 0x10000;
        }
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        valid = valid && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c < 0xE000);
        if (!valid) {
            if (badOffset != nullptr)
                *badOffset = i;
            return false;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return true;
}

bool IsValidUtf8(const std::string& text) {
    std::u16string ignored;
    return Utf8ToUtf16(text, ignored);
}

} // namespace cdres
