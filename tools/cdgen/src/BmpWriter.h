// Windows bitmap files: 14-byte file header, 40-byte BITMAPINFOHEADER, colour table for palette pictures,
// rows bottom-up, each padded to four bytes.
#pragma once

#include "ByteWriter.h"
#include "Canvas.h"
#include "Quantizer.h"

namespace cdgen {

// A 24-bit picture; transparent parts are laid over white.
Bytes encodeBmp24(const Canvas& picture);
// A palette picture of 1, 4 or 8 bits per pixel. The colour table holds exactly the palette's entries;
// biClrUsed names their number, or is 0 when the palette is full (2 to the power of the bit count).
// Throws std::invalid_argument for another bit count or a palette that does not fit it.
Bytes encodeBmpIndexed(const IndexedImage& picture, int bitsPerPixel);

} // namespace cdgen
