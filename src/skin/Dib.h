// HDib: one Windows bitmap file held whole in memory and drawn straight from
// it, at its natural size or stretched. Every picture of the skinned screens
// is one of these. Reading, validating and the palette are portable; the
// drawing lives in Dib_win.cpp.
#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <vector>

// One logical palette entry, laid out like PALETTEENTRY.
struct DibPaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};

class HDib {
public:
    HDib() = default;
    virtual ~HDib() = default;
    // The views below point into the owned file data: no copies, no moves.
    HDib(const HDib&) = delete;
    HDib& operator=(const HDib&) = delete;

    // Reads and validates a .bmp file. A missing, empty or unreadable file
    // fails and keeps the picture held before; a file that was read and then
    // rejected leaves the image empty.
    bool LoadFromFile(const std::string& path);

    // Draws the whole image stretched into the rectangle (HALFTONE), at its
    // natural size at (x, y), or at its natural size at (0, 0). Nothing is
    // drawn while the image is not valid. `dc` is an HDC.
    void Draw(platform::Handle dc, int x, int y, int width, int height) const;
    void Draw(platform::Handle dc, int x, int y) const;
    void Draw(platform::Handle dc) const;

    // True for a valid image whose pixels are stored as they are: not run-
    // length encoded.
    bool PixelsUncompressed() const;
    // The bits per pixel of a valid image; 0 while none is held.
    int BitsPerPixel() const;

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0; // with its sign: negative for top-down images
    int m_bValid = 0;
    std::vector<uint8_t> m_pFileData;   // the whole file, as read
    uint8_t m_fileHeader[14] = {};      // the first 14 bytes of the file
    const uint8_t* m_pInfo = nullptr;   // info header (or OS/2 core header) and colour table, file offset 14
    const uint8_t* m_pColors = nullptr; // colour table, right after the header
    const uint8_t* m_pBits = nullptr;   // pixel data, file offset bfOffBits
    std::vector<DibPaletteEntry> m_palette; // images of 8 bits per pixel or fewer

private:
    void Release();
    bool Accept();
    void BuildPalette();
};
