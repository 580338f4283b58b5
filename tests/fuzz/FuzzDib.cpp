// Fuzz target of the bitmap loader. Each input is served as the bytes of a
// file; whatever HDib accepts is then read the way GDI's stretch-drawing
// reads a DIB (info block, bit masks, colour table, pixel rows or compressed
// data), byte by byte, so that AddressSanitizer sees any read beyond the
// file. The palette must come from the colour table after the info header,
// with entries of 4 bytes, or of 3 after the 12-byte header of OS/2 bitmaps.
#include "platform/host/HostPlatform.h"
#include "skin/Dib.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The host platform with one file whatever the path: the fuzzer's input.
class InputPlatform : public platform::HostPlatform {
public:
    const uint8_t* data = nullptr;
    size_t size = 0;

    bool FindFile(const char*, uint64_t* length) override {
        if (length != nullptr)
            *length = size;
        return true;
    }
    bool ReadWholeFile(const char*, std::vector<uint8_t>& out) override {
        out.assign(data, data + size);
        return true;
    }
};

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Reads every byte of a range after making sure it lies in the file.
volatile uint8_t g_sink;
void Touch(const HDib& dib, const uint8_t* from, unsigned __int128 length) {
    const unsigned __int128 start = static_cast<size_t>(from - dib.m_pFileData.data());
    Require(start + length <= dib.m_pFileData.size());
    uint8_t sum = 0;
    for (unsigned __int128 i = 0; i < length; ++i)
        sum = static_cast<uint8_t>(sum + from[static_cast<size_t>(i)]);
    g_sink = sum;
}

// What a drawing of an OS/2 image reads: the 12-byte core header, a colour
// table of 3-byte entries for 8 bits or fewer, bottom-up rows.
void ReadCoreLikeGdi(const HDib& dib) {
    const uint8_t* file = dib.m_pFileData.data();
    Require(dib.m_pFileData.size() >= 14 + 12);
    const uint8_t* info = dib.m_pInfo;
    const uint16_t width = Le16(info + 4);
    const uint16_t height = Le16(info + 6);
    const uint16_t bitCount = Le16(info + 10);
    Require(dib.m_nWidth == width && dib.m_nHeight == height);

    const unsigned __int128 colours = bitCount <= 8 ? 1u << bitCount : 0u;
    Touch(dib, info, 12 + 3 * colours);
    Require(dib.m_pColors == info + 12);
    Require(dib.m_pBits == file + Le32(file + 10));
    const unsigned __int128 stride = ((unsigned __int128)width * bitCount + 31) / 32 * 4;
    Touch(dib, dib.m_pBits, stride * height);

    Require(dib.m_palette.size() == colours);
    const uint8_t* table = info + 12;
    for (size_t i = 0; i < dib.m_palette.size(); ++i) {
        const DibPaletteEntry& entry = dib.m_palette[i];
        Require(entry.red == table[3 * i + 2] && entry.green == table[3 * i + 1] &&
                entry.blue == table[3 * i] && entry.flags == 0);
    }
}

// What a drawing of this image reads, worked out from the header afresh.
void ReadLikeGdi(const HDib& dib) {
    const uint8_t* file = dib.m_pFileData.data();
    Require(dib.m_pFileData.size() >= 14 + 4);
    Require(dib.m_pInfo == file + 14);
    if (Le32(dib.m_pInfo) == 12) {
        ReadCoreLikeGdi(dib);
        return;
    }
    Require(dib.m_pFileData.size() >= 54);
    const uint8_t* info = dib.m_pInfo;
    const uint32_t headerSize = Le32(info);
    const int32_t height = static_cast<int32_t>(Le32(info + 8));
    const uint16_t bitCount = Le16(info + 14);
    const uint32_t compression = Le32(info + 16);
    const uint32_t sizeImage = Le32(info + 20);
    const uint32_t clrUsed = Le32(info + 32);
    Require(dib.m_nWidth == static_cast<int32_t>(Le32(info + 4)) && dib.m_nHeight == height);

    unsigned __int128 colours = clrUsed != 0 ? clrUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
    unsigned __int128 masks = compression == 3 ? 3 : compression == 6 ? 4 : 0;
    unsigned __int128 block = headerSize > 40 + 4 * masks ? headerSize : 40 + 4 * masks;
    Touch(dib, info, block + 4 * colours);

    const unsigned __int128 offBits = Le32(file + 10);
    Require(dib.m_pBits == file + offBits);
    if (compression == 0 || compression == 3 || compression == 6) {
        const unsigned __int128 stride = ((unsigned __int128)dib.m_nWidth * bitCount + 31) / 32 * 4;
        const unsigned __int128 rows = height < 0 ? -(int64_t)height : height;
        Touch(dib, dib.m_pBits, stride * rows);
    } else {
        Touch(dib, dib.m_pBits, sizeImage);
    }

    if (bitCount > 8) {
        Require(dib.m_palette.empty());
        return;
    }
    const unsigned __int128 expected = colours < 256 ? colours : 256;
    Require(dib.m_palette.size() == expected);
    const uint8_t* table = info + headerSize;
    for (size_t i = 0; i < dib.m_palette.size(); ++i) {
        const DibPaletteEntry& entry = dib.m_palette[i];
        Require(entry.red == table[4 * i + 2] && entry.green == table[4 * i + 1] &&
                entry.blue == table[4 * i] && entry.flags == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputPlatform* input = [] {
        auto* p = new InputPlatform;
        platform::SetPlatform(p);
        return p;
    }();
    input->data = data;
    input->size = size;

    HDib dib;
    const bool loaded = dib.LoadFromFile("T:\\fuzz.bmp");
    Require(loaded == (dib.m_bValid != 0));
    if (!loaded) {
        // A rejected file leaves nothing to draw.
        Require(dib.m_pFileData.empty() && dib.m_pBits == nullptr && dib.m_palette.empty());
        return 0;
    }
    Require(dib.m_pFileData.size() == size && std::memcmp(dib.m_pFileData.data(), data, size) == 0);
    ReadLikeGdi(dib);
    return 0;
}
