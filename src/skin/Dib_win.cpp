// Drawing an HDib with GDI: the file's own pixels, converted afresh on every
// paint, through its palette when it has one; stretched with HALFTONE
// unless the rectangle is the image's own size.
#include "platform/win32/Handles.h"
#include "skin/Dib.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

// A logical palette made from the image's entries, for the length of one
// drawing.
win::UniquePalette MakePalette(const std::vector<DibPaletteEntry>& entries) {
    std::vector<uint8_t> block(offsetof(LOGPALETTE, palPalEntry) + entries.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        palette->palPalEntry[i] =
            PALETTEENTRY{entries[i].red, entries[i].green, entries[i].blue, entries[i].flags};
    return win::UniquePalette(CreatePalette(palette));
}

} // namespace

void HDib::Draw(platform::Handle dcHandle, int x, int y, int width, int height) const {
    if (m_bValid == 0)
        return;
    HDC dc = static_cast<HDC>(dcHandle);

    win::UniquePalette palette;
    HPALETTE oldPalette = nullptr;
    if (!m_palette.empty()) {
        palette = MakePalette(m_palette);
        if (palette) {
            oldPalette = SelectPalette(dc, palette.get(), FALSE);
            RealizePalette(dc);
        }
    }

    // The source is the whole image. A top-down image (negative height) is
    // still addressed with a positive source height: GDI refuses a negative
    // one, and a negative source height would turn the picture over.
    const int sourceHeight = std::abs(m_nHeight);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(m_pInfo);
    if (width == m_nWidth && height == sourceHeight && PixelsUncompressed()) {
        // At the image's own size there is nothing to stretch: the pixels
        // are copied as they are, which is what HALFTONE gives at 1:1 too,
        // at a fraction of its cost (a screen of pictures paints sooner).
        // Run-length encoded pixels stay with StretchDIBits: copying them at
        // 1:1 is the less travelled path of GDI drivers, and they are rare.
        SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(sourceHeight), m_pBits, info, DIB_RGB_COLORS);
    } else {
        // HALFTONE wants the brush origin reset after it is chosen.
        const int oldMode = SetStretchBltMode(dc, HALFTONE);
        POINT oldOrigin{};
        SetBrushOrgEx(dc, 0, 0, &oldOrigin);
        StretchDIBits(dc, x, y, width, height, 0, 0, m_nWidth, sourceHeight, m_pBits, info, DIB_RGB_COLORS,
                      SRCCOPY);
        SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        SetStretchBltMode(dc, oldMode);
    }

    if (oldPalette != nullptr)
        SelectPalette(dc, oldPalette, FALSE);
}

// Natural size: a top-down image is as tall as a bottom-up one.
void HDib::Draw(platform::Handle dc, int x, int y) const {
    Draw(dc, x, y, m_nWidth, std::abs(m_nHeight));
}

void HDib::Draw(platform::Handle dc) const {
    Draw(dc, 0, 0);
}
