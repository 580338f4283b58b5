// Reading and validating bitmap files, and their palettes.
//
// Besides the size and signature tests, a file is only accepted when every
// byte that the drawing call will read lies inside it: the info header, the
// bit masks and colour table after it, and the pixel rows (or, for
// compressed images, the compressed data). All sums are made in 64 bits.
#include "skin/Dib.h"

#include <algorithm>
#include <cstring>

using platform::Sys;

namespace {

constexpr uint16_t kSignature = 0x4D42; // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMaxPaletteEntries = 256;

// Compression values of BITMAPINFOHEADER.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The info header fields, read from file offset 14: a BITMAPINFOHEADER of
// 40 bytes or more, or the 12-byte BITMAPCOREHEADER of OS/2 bitmaps (16-bit
// width and height, always bottom-up, uncompressed, a colour table of
// 3-byte RGBTRIPLE entries). `available` is what the file holds from there.
struct InfoHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t sizeImage = 0;
    uint32_t clrUsed = 0;
    bool core = false;
    bool readable = false; // the header lies whole in the file and has a known form

    InfoHeader(const uint8_t* info, uint64_t available) {
        if (available < 4)
            return;
        size = Read32(info);
        if (size == kCoreHeaderSize && available >= kCoreHeaderSize) {
            core = true;
            width = Read16(info + 4);
            height = Read16(info + 6);
            bitCount = Read16(info + 10);
            readable = true;
        } else if (size >= kInfoHeaderSize && available >= size) {
            width = static_cast<int32_t>(Read32(info + 4));
            height = static_cast<int32_t>(Read32(info + 8));
            bitCount = Read16(info + 14);
            compression = Read32(info + 16);
            sizeImage = Read32(info + 20);
            clrUsed = Read32(info + 32);
            readable = true;
        }
    }

    bool Uncompressed() const {
        return compression == kBiRgb || compression == kBiBitfields || compression == kBiAlphaBitfields;
    }

    uint32_t EntrySize() const { return core ? 3 : 4; }

    // Colour table entries as the drawing call counts them.
    uint64_t TableEntries() const {
        if (clrUsed != 0)
            return clrUsed;
        return bitCount <= 8 ? (uint64_t{1} << bitCount) : 0;
    }

    // Header, bit masks and colour table: what the drawing call reads from
    // the start of the info header. Masks follow a 40-byte header; longer
    // headers hold them inside.
    uint64_t InfoBlockSize() const {
        uint64_t masks = 0;
        if (compression == kBiBitfields)
            masks = 3;
        else if (compression == kBiAlphaBitfields)
            masks = 4;
        const uint64_t header = core ? size : std::max<uint64_t>(size, kInfoHeaderSize + 4 * masks);
        return header + EntrySize() * TableEntries();
    }
};

} // namespace

bool HDib::LoadFromFile(const std::string& path) {
    // Opening the file answers whether it is there and how long it is: a
    // separate directory lookup first would cost a screen of pictures as
    // much again in start-up time, and would change no outcome.
    std::vector<uint8_t> data;
    if (!Sys().ReadWholeFile(path.c_str(), data) || data.empty())
        return false;

    Release();
    m_pFileData = std::move(data);
    if (!Accept()) {
        Release();
        return false;
    }
    return true;
}

bool HDib::PixelsUncompressed() const {
    return m_bValid != 0 && InfoHeader(m_pInfo, m_pFileData.size() - kFileHeaderSize).Uncompressed();
}

int HDib::BitsPerPixel() const {
    return m_bValid != 0 ? InfoHeader(m_pInfo, m_pFileData.size() - kFileHeaderSize).bitCount : 0;
}

void HDib::Release() {
    m_bValid = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    m_pInfo = nullptr;
    m_pColors = nullptr;
    m_pBits = nullptr;
    m_palette.clear();
    m_pFileData.clear();
    m_pFileData.shrink_to_fit();
}

bool HDib::Accept() {
    const uint8_t* file = m_pFileData.data();
    const uint64_t length = m_pFileData.size();
    if (length < kFileHeaderSize)
        return false;
    std::memcpy(m_fileHeader, file, kFileHeaderSize);

    // The size test comes before the signature test.
    if (Read32(m_fileHeader + 2) != length)
        return false;
    if (Read16(m_fileHeader) != kSignature)
        return false;

    const InfoHeader header(file + kFileHeaderSize, length - kFileHeaderSize);
    if (!header.readable)
        return false;
    if (kFileHeaderSize + header.InfoBlockSize() > length)
        return false;

    // A height of -2^31 has no magnitude to draw with.
    if (header.height == INT32_MIN)
        return false;

    const uint64_t offBits = Read32(m_fileHeader + 10);
    if (offBits > length)
        return false;
    const uint64_t available = length - offBits;
    if (header.Uncompressed()) {
        if (header.width < 0)
            return false;
        const uint64_t stride = ((uint64_t(header.width) * header.bitCount + 31) / 32) * 4;
        const uint64_t rows = header.height < 0 ? -int64_t{header.height} : int64_t{header.height};
        if (rows != 0 && stride > available / rows)
            return false;
    } else if (header.sizeImage == 0 || header.sizeImage > available) {
        // Compressed data is read up to its stated size.
        return false;
    }

    m_pInfo = file + kFileHeaderSize;
    // The colour table follows the info header, whatever its length (12, 40,
    // 108 or 124 bytes).
    m_pColors = m_pInfo + header.size;
    BuildPalette();
    m_pBits = file + offBits;
    m_nWidth = header.width;
    m_nHeight = header.height;
    m_bValid = 1;
    return true;
}

void HDib::BuildPalette() {
    const InfoHeader header(m_pInfo, m_pFileData.size() - kFileHeaderSize);
    if (header.bitCount > 8)
        return;
    const uint64_t count = std::min<uint64_t>(header.TableEntries(), kMaxPaletteEntries);
    m_palette.resize(count);
    // RGBQUAD or, for OS/2 bitmaps, RGBTRIPLE: blue, green, red first.
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = m_pColors + header.EntrySize() * i;
        m_palette[i] = DibPaletteEntry{entry[2], entry[1], entry[0], 0};
    }
}
