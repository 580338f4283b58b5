// Drawing of the icon images and the hand cursor.
#include "PointerArt.h"

#include "Draw.h"
#include "Pictograms.h"

namespace cdgen {

Canvas drawIconImage(const Theme& theme, int size) {
    Canvas c(size, size);
    float s = static_cast<float>(size);
    if (size >= 32) {
        drawDisc(c, 0.64f * s, 0.36f * s, 0.34f * s, theme);
        drawScanner(c, 0.02f * s, 0.40f * s, 0.86f * s, theme);
    } else {
        drawScanner(c, 0.5f, 0.2f * s, s - 1, theme);
    }
    return c;
}

CursorPicture drawHandCursor() {
    // Laid out on the 32 x 32 grid: the index finger points straight up from the palm, its tip at (10, 1).
    Shape hand = capsule(10, 3.3f, 10, 16, 2.3f);
    hand = unite(hand, capsule(14.6f, 11, 14.6f, 18, 2.3f));
    hand = unite(hand, capsule(19.2f, 12, 19.2f, 19, 2.3f));
    hand = unite(hand, capsule(23.4f, 14, 23.4f, 20, 2.1f));
    hand = unite(hand, roundedRect(7.7f, 14, 17.9f, 13.5f, 4));
    hand = unite(hand, capsule(4.6f, 17.2f, 8.6f, 23.5f, 2.3f));
    hand = unite(hand, roundedRect(10.5f, 25, 13, 5, 1));

    Canvas c(32, 32);
    dropShadow(c, hand, 1, 1, 1, withAlpha(kBlack, 0.3f));
    fill(c, hand, linearGradient(0, 0, 0, 32, {{0.0f, kWhite}, {1.0f, hexColour(0xE8E8E8)}}));
    Rgba crease = hexColour(0x808080);
    fill(c, capsule(12.3f, 13.5f, 12.3f, 17, 0.35f), solid(crease));
    fill(c, capsule(16.9f, 14, 16.9f, 17.5f, 0.35f), solid(crease));
    fill(c, capsule(21.3f, 15.5f, 21.3f, 18.5f, 0.35f), solid(crease));
    fill(c, outline(hand, 0.55f), solid(kBlack));
    return {c, 10, 1};
}

} // namespace cdgen
