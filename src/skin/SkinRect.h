// A rectangle in a control's client coordinates, as the portable halves of
// the skinned controls hand it to their window halves (laid out like RECT).
#pragma once

struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
