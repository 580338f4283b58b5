// HDib drawn by GDI into a memory bitmap: natural size and stretched, rows
// stored bottom-up and top-down, colours through the colour table, and
// nothing at all from an image that is not valid.
//
// Into a 32-bit bitmap the drawing call maps indexes through the colour
// table it finds after the info header itself; the palette that HDib builds
// from its own view of the table only counts on a palette device. So the
// rows with a colour table also compare that palette with the file's table.
#include "RowName.h"
#include "SkinWineSupport.h"
#include "skin/Dib.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using testbmp::BmpSpec;
using testbmp::Rgb;

namespace {

constexpr Rgb kRed{220, 20, 30};
constexpr Rgb kGreen{30, 200, 40};
constexpr Rgb kBlue{20, 40, 210};
constexpr Rgb kYellow{240, 230, 20};
constexpr uint32_t kUntouched = 0x808080;

// A memory bitmap of 16 x 16 pixels, grey, to draw into.
class Canvas {
public:
    Canvas() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = 16;
        info.bmiHeader.biHeight = -16;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        for (int i = 0; i < 256; ++i)
            bits_[i] = kUntouched;
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    uint32_t At(int x, int y) const {
        GdiFlush();
        return bits_[y * 16 + x] & 0xFFFFFF;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
};

// A 4 x 4 picture of four quadrants: red top left, green top right, blue
// bottom left, yellow bottom right; as indexes into a colour table for 8
// bits or fewer.
BmpSpec Quadrants(int32_t height, uint16_t bitCount, uint32_t headerSize = 40) {
    BmpSpec spec;
    spec.width = 4;
    spec.height = height;
    spec.bitCount = bitCount;
    spec.headerSize = headerSize;
    const Rgb colours[4] = {kRed, kGreen, kBlue, kYellow};
    const bool indexed = bitCount <= 8;
    if (indexed) {
        // The quadrant colours sit at the end of the table, which the pixels
        // index; the rest of the table holds a colour of its own.
        const size_t entries = size_t{1} << bitCount; // 4 or 8 bits
        spec.palette.assign(entries, Rgb{1, 2, 3});
        for (int i = 0; i < 4; ++i)
            spec.palette[entries - 4 + i] = colours[i];
    }
    spec.pixel = [indexed, colours, bitCount](int x, int y) {
        const int quadrant = (y >= 2 ? 2 : 0) + (x >= 2 ? 1 : 0);
        if (!indexed)
            return testbmp::Colour(colours[quadrant]);
        return static_cast<uint32_t>((1u << bitCount) - 4 + quadrant);
    };
    return spec;
}

// The same picture compressed or packed another way.
BmpSpec Coded(BmpSpec spec, uint32_t compression, std::vector<uint32_t> masks = {}) {
    spec.compression = compression;
    spec.masks = std::move(masks);
    return spec;
}

// A 4 x 4 picture of two colours in a 1-bit table: red top left and bottom
// right, green in the other two quadrants.
BmpSpec Checker(uint32_t headerSize = 40) {
    BmpSpec spec;
    spec.width = 4;
    spec.height = 4;
    spec.bitCount = 1;
    spec.headerSize = headerSize;
    spec.palette = {kRed, kGreen};
    spec.pixel = [](int x, int y) { return static_cast<uint32_t>((x >= 2) != (y >= 2)); };
    return spec;
}

struct DrawCase {
    const char* name;
    std::function<BmpSpec()> picture;
    std::function<void(const HDib&, HDC)> draw;
    // Pixels and the colour expected there.
    std::vector<std::pair<POINT, uint32_t>> expected;
};

void PrintTo(const DrawCase& row, std::ostream* out) {
    *out << row.name;
}

// Natural size at (2, 2): the quadrants are 2 x 2 pixels each.
const std::vector<std::pair<POINT, uint32_t>> kNatural = {{{2, 2}, Packed(kRed)},  {{5, 2}, Packed(kGreen)},
                                                          {{2, 5}, Packed(kBlue)}, {{5, 5}, Packed(kYellow)},
                                                          {{1, 1}, kUntouched},    {{6, 6}, kUntouched}};
// Stretched over (0, 0, 16, 16): quadrant centres.
const std::vector<std::pair<POINT, uint32_t>> kStretched = {
    {{3, 3}, Packed(kRed)}, {{12, 3}, Packed(kGreen)}, {{3, 12}, Packed(kBlue)}, {{12, 12}, Packed(kYellow)}};
// The checker at natural size at (2, 2).
const std::vector<std::pair<POINT, uint32_t>> kCheckerNatural = {
    {{2, 2}, Packed(kRed)}, {{5, 2}, Packed(kGreen)}, {{2, 5}, Packed(kGreen)},
    {{5, 5}, Packed(kRed)}, {{1, 1}, kUntouched},     {{6, 6}, kUntouched}};

void AtTwoTwo(const HDib& dib, HDC dc) {
    dib.Draw(dc, 2, 2);
}
void Stretched(const HDib& dib, HDC dc) {
    dib.Draw(dc, 0, 0, 16, 16);
}

class DibDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(DibDraw, Pixels) {
    SkinData data;
    const BmpSpec picture = GetParam().picture();
    data.Write("p.bmp", testbmp::MakeBmp(picture));
    HDib dib;
    ASSERT_TRUE(dib.LoadFromFile(data.Path("p.bmp")));
    // Deliberate for headers longer than 40 bytes: the table is taken from
    // right after the header, where the drawing call reads it too.
    ASSERT_EQ(dib.m_palette.size(), picture.palette.size());
    for (size_t i = 0; i < picture.palette.size(); ++i) {
        const DibPaletteEntry& entry = dib.m_palette[i];
        EXPECT_EQ((Packed(Rgb{entry.red, entry.green, entry.blue})), Packed(picture.palette[i]))
            << "palette entry " << i;
    }
    Canvas canvas;
    GetParam().draw(dib, canvas.dc());
    for (const auto& [point, colour] : GetParam().expected)
        EXPECT_TRUE(Near(canvas.At(point.x, point.y), colour))
            << "at " << point.x << "," << point.y << ": " << Hex(canvas.At(point.x, point.y))
            << " instead of " << Hex(colour);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DibDraw,
    testing::Values(DrawCase{"NaturalBottomUp", [] { return Quadrants(4, 24); }, AtTwoTwo, kNatural},
                    DrawCase{"NaturalTopDown", [] { return Quadrants(-4, 24); }, AtTwoTwo, kNatural},
                    DrawCase{"StretchedBottomUp", [] { return Quadrants(4, 24); }, Stretched, kStretched},
                    DrawCase{"StretchedTopDown", [] { return Quadrants(-4, 24); }, Stretched, kStretched},
                    DrawCase{"NaturalAtOrigin",
                             [] { return Quadrants(4, 32); },
                             [](const HDib& dib, HDC dc) { dib.Draw(dc); },
                             {{{0, 0}, Packed(kRed)}, {{3, 3}, Packed(kYellow)}, {{4, 4}, kUntouched}}},
                    DrawCase{"FourBitColourTable", [] { return Quadrants(4, 4); }, Stretched, kStretched},
                    DrawCase{"EightBitColourTable", [] { return Quadrants(-4, 8); }, AtTwoTwo, kNatural},
                    DrawCase{"EightBitHeader124TableAfterTheHeaderDeliberate", [] { return Quadrants(4, 8, 124); }, Stretched, kStretched},
                    DrawCase{"FourBitHeader108TableAfterTheHeaderDeliberate", [] { return Quadrants(4, 4, 108); }, AtTwoTwo, kNatural},
                    DrawCase{"OneBitColourTable", [] { return Checker(); }, AtTwoTwo, kCheckerNatural},
                    DrawCase{"SixteenBitFiveFiveFive", [] { return Quadrants(4, 16); }, AtTwoTwo, kNatural},
                    DrawCase{"SixteenBitTopDown", [] { return Quadrants(-4, 16); }, Stretched, kStretched},
                    DrawCase{"SixteenBitFieldsFiveSixFive",
                             [] {
                                 return Coded(Quadrants(4, 16), 3, {0xF800, 0x07E0, 0x001F});
                             },
                             AtTwoTwo, kNatural},
                    // Red in the low byte, blue in the third: the masks, not the usual order, decide.
                    DrawCase{"ThirtyTwoBitFields",
                             [] {
                                 return Coded(Quadrants(4, 32), 3, {0x0000FF, 0x00FF00, 0xFF0000});
                             },
                             AtTwoTwo, kNatural},
                    DrawCase{"ThirtyTwoBitFieldsInHeader124",
                             [] {
                                 return Coded(Quadrants(-4, 32, 124), 3, {0x0000FF, 0x00FF00, 0xFF0000});
                             },
                             Stretched, kStretched},
                    DrawCase{"RunLengthEight", [] { return Coded(Quadrants(4, 8), 1); }, AtTwoTwo, kNatural},
                    DrawCase{"RunLengthFour", [] { return Coded(Quadrants(4, 4), 2); }, Stretched,
                             kStretched},
                    // OS/2 bitmaps: a 12-byte header and a colour table of 3-byte entries.
                    DrawCase{"Os2OneBit", [] { return Checker(12); }, AtTwoTwo, kCheckerNatural},
                    DrawCase{"Os2FourBit", [] { return Quadrants(4, 4, 12); }, AtTwoTwo, kNatural},
                    DrawCase{"Os2EightBit", [] { return Quadrants(4, 8, 12); }, Stretched, kStretched},
                    DrawCase{"Os2TwentyFourBit", [] { return Quadrants(4, 24, 12); }, AtTwoTwo, kNatural}),
    RowName());

TEST(DibDrawInvalid, DrawsNothingWhateverTheRectangle) {
    SkinData data;
    std::string bytes = testbmp::MakeBmp(Quadrants(4, 24));
    bytes[0] = 'X';
    data.Write("broken.bmp", bytes);
    HDib never;
    HDib rejected;
    EXPECT_FALSE(rejected.LoadFromFile(data.Path("broken.bmp")));
    Canvas canvas;
    for (const HDib* dib : {&never, &rejected}) {
        dib->Draw(canvas.dc(), 0, 0, 16, 16);
        dib->Draw(canvas.dc(), 3, 3);
        dib->Draw(canvas.dc());
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(canvas.At(x, y), kUntouched) << x << "," << y;
}

TEST(DibDrawState, LeavesTheStretchModeAndPaletteOfTheDcAsTheyWere) {
    SkinData data;
    data.Write("p.bmp", testbmp::MakeBmp(Quadrants(4, 8)));
    HDib dib;
    ASSERT_TRUE(dib.LoadFromFile(data.Path("p.bmp")));
    Canvas canvas;
    SetStretchBltMode(canvas.dc(), COLORONCOLOR);
    const HGDIOBJ palette = GetCurrentObject(canvas.dc(), OBJ_PAL);
    dib.Draw(canvas.dc(), 0, 0, 16, 16);
    EXPECT_EQ(GetStretchBltMode(canvas.dc()), COLORONCOLOR);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PAL), palette);
}

} // namespace
