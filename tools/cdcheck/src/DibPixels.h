// The colours of a bitmap's pixels, read from a picture that HDib accepted,
// for checks that look at what a screen shows: every bit depth the launcher
// draws (1, 4, 8, 16, 24 and 32 bits, bit fields, the OS/2 form) and
// run-length encoded pixels. Rows are given top first, whichever way the
// file stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class HDib;

class DibPixels {
public:
    // False for a picture that is not valid, whose compression draws through
    // another codec (JPEG, PNG), or of more than kMaxPixels pixels; the
    // pixels are then empty.
    bool Read(const HDib& dib);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return colours_.empty(); }
    // Red in the low byte, then green, then blue (a COLORREF). Pixels that a
    // run-length code skips read as the first colour of the table, as the
    // drawing call fills them.
    uint32_t At(int x, int y) const { return colours_[static_cast<size_t>(y) * width_ + x]; }

    static constexpr int64_t kMaxPixels = 16 * 1024 * 1024;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> colours_;
};
