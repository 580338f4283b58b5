// Windows icon (.ico) and cursor (.cur) files with 32-bit BGRA images and their AND masks.
#pragma once

#include "ByteWriter.h"
#include "Canvas.h"

#include <vector>

namespace cdgen {

// One directory entry per image, in the given order. Images are 1 to 256 pixels square or not; throws
// std::invalid_argument for an empty list or an image outside that range.
Bytes encodeIcon(const std::vector<Canvas>& images);
// A single-image cursor whose hotspot is the given pixel; throws std::invalid_argument when it lies outside.
Bytes encodeCursor(const Canvas& image, int hotspotX, int hotspotY);

} // namespace cdgen
