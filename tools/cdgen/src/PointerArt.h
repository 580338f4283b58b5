// The launcher's icon (a scanner in front of a disc) and its hand cursor.
#pragma once

#include "Canvas.h"
#include "Theme.h"

namespace cdgen {

// One square image of the icon; small sizes leave out the disc.
Canvas drawIconImage(const Theme& theme, int size);

struct CursorPicture {
    Canvas image;
    int hotspotX;
    int hotspotY;
};
// A 32 x 32 pointing hand whose hotspot is the tip of the index finger.
CursorPicture drawHandCursor();

} // namespace cdgen
