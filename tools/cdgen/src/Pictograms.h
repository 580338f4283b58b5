// Small drawn symbols of the skin, the icon and the completion picture: scanner, disc, globe, exit door,
// back arrow, folder and check mark. Each is drawn into the box it is given.
#pragma once

#include "Draw.h"
#include "Theme.h"

namespace cdgen {

// A flatbed scanner seen slightly from above; its height is 0.62 times its width.
void drawScanner(Canvas& canvas, float x, float y, float width, const Theme& theme);
// A compact disc with its hole left clear.
void drawDisc(Canvas& canvas, float cx, float cy, float radius, const Theme& theme);
void drawGlobe(Canvas& canvas, float cx, float cy, float radius, const Theme& theme);
// Symbols for the small square buttons, drawn in one ink inside a size x size box.
void drawExitDoor(Canvas& canvas, float x, float y, float size, const Paint& ink);
void drawBackArrow(Canvas& canvas, float x, float y, float size, const Paint& ink);
void drawFolder(Canvas& canvas, float x, float y, float size, const Paint& ink);
// A check mark filling a size x size box, drawn with round strokes of the given radius.
Shape checkMarkShape(float x, float y, float size, float strokeRadius);

} // namespace cdgen
