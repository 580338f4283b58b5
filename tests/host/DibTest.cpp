// Bitmap files as HDib reads them: which files it accepts, what it takes
// from them (size, palette, where the colours and pixels are), and what a
// failed load leaves behind.
#include "skin/Dib.h"
#include "BmpBuilder.h"
#include "RowName.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using testbmp::BmpSpec;
using testbmp::MakeBmp;
using testbmp::Put16;
using testbmp::Put32;
using testbmp::Rgb;

namespace {

// The three channels follow different formulas, so a loader that swaps two of them is caught:
// entry 1 is 7, 254, 3. The casts keep the low 8 bits, so entry 100 has red 700 - 512 = 188. Green
// falls by one per entry, which makes the first 256 entries differ from each other; entry 256 is
// equal to entry 0 again.
std::vector<Rgb> Palette(size_t count) {
    std::vector<Rgb> colours(count);
    for (size_t i = 0; i < count; ++i)
        colours[i] =
            Rgb{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)};
    return colours;
}

// tableEntries is how many colours are put in the file, clrUsed is what the header claims. Rows
// that need a file to contradict itself pass different numbers, such as 16 entries with a clrUsed
// of 0 at 8 bits.
BmpSpec Indexed(uint16_t bitCount, size_t tableEntries, uint32_t clrUsed = 0) {
    BmpSpec spec;
    spec.width = 5;
    spec.height = 3;
    spec.bitCount = bitCount;
    spec.clrUsed = clrUsed;
    spec.palette = Palette(tableEntries);
    // The remainder keeps each index inside the table, so tableEntries must not be 0. The count is
    // captured by value because the function object lives on in the returned spec after this call
    // has ended.
    spec.pixel = [tableEntries](int x, int y) { return static_cast<uint32_t>((x + y) % tableEntries); };
    return spec;
}

// Bit count and header size stay at the defaults of BmpSpec, 24 bits and 40 bytes. A negative
// height asks for a top-down file.
BmpSpec TrueColour(int32_t width, int32_t height) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    // Column and row go into different bytes: pixel (2, 1) gives 80 | 60 << 8 = 0x3C50.
    spec.pixel = [](int x, int y) { return static_cast<uint32_t>(x * 40 | (y * 60) << 8); };
    return spec;
}

// The same picture with the 12-byte OS/2 header.
BmpSpec Os2(BmpSpec spec) {
    spec.headerSize = 12;
    return spec;
}

// The file with its size field set to its new length.
std::string Resized(std::string bytes, size_t length) {
    // Cuts a longer file and pads a shorter one with zeros. The size field is then made to agree,
    // so that a cut file gets past the size test and has to be turned down for what it lacks. The
    // length must be at least 6, or the field at offset 2 does not fit.
    bytes.resize(length, '\0');
    Put32(bytes, 2, static_cast<uint32_t>(length));
    return bytes;
}

// Works on its own copy, so calls can be nested to change two fields and kGood stays as it is.
// Four bytes are written: in the 12-byte header, where width and height have 16 bits each, the
// value 0x00020005 at offset 18 sets width 5 and height 2.
std::string Patched(std::string bytes, size_t offset, uint32_t value) {
    Put32(bytes, offset, value);
    return bytes;
}

// A run-length encoded 8-bit image: two rows of 4 pixels, end of bitmap.
std::string Rle8(uint32_t sizeImage) {
    BmpSpec spec = Indexed(8, 4, 4);
    spec.width = 4;
    spec.height = 2;
    spec.compression = 1;
    std::string bytes = MakeBmp(spec);
    // The length is given because the data contains zero bytes; without it the string would end
    // after the first two.
    const std::string data("\x04\x01\x00\x00\x04\x02\x00\x01", 8);
    const uint32_t offBits = testbmp::Get32(bytes, 10);
    // The uncompressed rows from MakeBmp are dropped and the 8 encoded bytes take their place.
    // With a 4-colour table the pixels start at 14 + 40 + 16 = 70 and the file ends at 78.
    bytes.resize(offBits);
    bytes += data;
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    // Encoded rows have no length that follows from width and height, so this field has to tell
    // it. 8 is exactly what the file holds, 9 reaches one byte past the end and 0 tells nothing.
    Put32(bytes, 34, sizeImage);
    return bytes;
}

// 32 bits per pixel with three bit masks after a 40-byte header; without
// them, an empty image whose file ends with its header.
std::string Bitfields(bool withMasks) {
    // The empty image needs no pixel bytes, so a file that ends after 54 bytes lacks nothing but
    // the masks. With a real picture the missing rows could be the reason for the rejection.
    BmpSpec spec = withMasks ? TrueColour(2, 2) : TrueColour(0, 0);
    spec.bitCount = 32;
    spec.compression = 3;
    std::string bytes = MakeBmp(spec);
    if (!withMasks)
        return bytes;
    const std::string masks("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\x00", 12);
    // 54 is 14 + 40, directly after the header. The insertion moves the pixels by 12 bytes, so the
    // size field and the pixel offset must both be rewritten; the offset goes from 54 to 66.
    bytes.insert(54, masks);
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    Put32(bytes, 10, testbmp::Get32(bytes, 10) + 12);
    return bytes;
}

// The file is a function, so its bytes are built when the test runs. The last three members
// describe an accepted picture; rejected rows leave them at 0 and the test returns before
// comparing them.
struct FileCase {
    const char* name;
    std::function<std::string()> file;
    bool accepted;
    int32_t width = 0;
    int32_t height = 0;
    size_t paletteEntries = 0;
};

// Googletest finds this overload through the namespace of FileCase, so it has to stay beside the
// type. Without it a failure would print the raw bytes of the row.
void PrintTo(const FileCase& row, std::ostream* out) {
    *out << row.name;
}

class DibFiles : public testing::TestWithParam<FileCase> {};

// The return value and m_bValid must agree in both directions. An accepted file is then checked by
// distances from the start of the kept bytes, which shows that the pointers lead into HDib's own
// buffer.
TEST_P(DibFiles, AcceptOrReject) {
    HostTest test;
    const FileCase& row = GetParam();
    const std::string bytes = row.file();
    test.folder.Write("a.bmp", bytes);

    HDib dib;
    EXPECT_EQ(dib.LoadFromFile(HostTest::OnT("a.bmp")), row.accepted);
    EXPECT_EQ(dib.m_bValid != 0, row.accepted);
    if (!row.accepted) {
        // Rejected after reading: nothing is kept, nothing is drawn.
        EXPECT_TRUE(dib.m_pFileData.empty());
        EXPECT_EQ(dib.m_pBits, nullptr);
        EXPECT_EQ(dib.m_nWidth, 0);
        return;
    }
    EXPECT_EQ(dib.m_nWidth, row.width);
    EXPECT_EQ(dib.m_nHeight, row.height);
    EXPECT_EQ(dib.m_palette.size(), row.paletteEntries);
    // The whole file is kept, headers included. This check stops the test because the offsets
    // below mean nothing in a buffer of another size.
    ASSERT_EQ(dib.m_pFileData.size(), bytes.size());
    const uint8_t* start = dib.m_pFileData.data();
    EXPECT_EQ(dib.m_pInfo - start, 14);
    // The header length comes from the file, so the expected start is 26 for OS/2, 54 for 40 bytes
    // and 122 for 108 bytes. With bit masks it is also 54, where the masks lie, while the palette
    // stays empty.
    EXPECT_EQ(dib.m_pColors - start, 14 + testbmp::Get32(bytes, 14));
    EXPECT_EQ(dib.m_pBits - start, testbmp::Get32(bytes, 10));
    EXPECT_EQ(0, std::memcmp(dib.m_fileHeader, bytes.data(), 14));
}

// The base for most rejected rows. Three pixels of 3 bytes make 9, padded to 12 per row, so the
// file is 54 + 2 * 12 = 78 bytes long and has no spare byte after its last row.
const std::string kGood = MakeBmp(TrueColour(3, 2));

// Patched offsets are those of the 40-byte header: 10 pixel start, 14 header size, 18 width, 22
// height, 46 colour count. Width 5 is the first that fails in kGood, as 4 pixels still fit in 12
// bytes while 5 need 16. HeightMostNegative sets the width to 0 so that the rows need no bytes and
// only the height, which has no positive counterpart in 32 bits, can be the reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, DibFiles,
    testing::Values(
        FileCase{"TrueColourBottomUp", [] { return MakeBmp(TrueColour(3, 2)); }, true, 3, 2, 0},
        FileCase{"TrueColourTopDownKeepsSign", [] { return MakeBmp(TrueColour(3, -2)); }, true, 3, -2, 0},
        FileCase{"OneBitGetsTwoColours", [] { return MakeBmp(Indexed(1, 2)); }, true, 5, 3, 2},
        FileCase{"FourBitsClrUsedZeroGetsSixteen", [] { return MakeBmp(Indexed(4, 16)); }, true, 5, 3, 16},
        FileCase{"FourBitsClrUsedFiveGetsFive", [] { return MakeBmp(Indexed(4, 5, 5)); }, true, 5, 3, 5},
        FileCase{"EightBitsGets256", [] { return MakeBmp(Indexed(8, 256)); }, true, 5, 3, 256},
        // Deliberate: a palette holds at most the 256 colours an index of 8 bits can name.
        FileCase{"PaletteStopsAt256EntriesDeliberate", [] { return MakeBmp(Indexed(8, 300, 300)); }, true, 5,
                 3, 256},
        FileCase{"TrueColourWithClrUsedGetsNoPalette",
                 [] {
                     BmpSpec spec = TrueColour(2, 2);
                     spec.clrUsed = 4;
                     // The table really is in the file, so the empty palette expected here comes
                     // from the 24 bits per pixel and not from missing data.
                     spec.palette = Palette(4);
                     return MakeBmp(spec);
                 },
                 true, 2, 2, 0},
        // Deliberate: the colour table follows the header, whatever its length.
        FileCase{"Header108TableAfterTheHeaderDeliberate",
                 [] {
                     BmpSpec spec = Indexed(4, 16);
                     spec.headerSize = 108;
                     return MakeBmp(spec);
                 },
                 true, 5, 3, 16},
        FileCase{"Header124TableAfterTheHeaderDeliberate",
                 [] {
                     BmpSpec spec = Indexed(8, 256);
                     spec.headerSize = 124;
                     return MakeBmp(spec);
                 },
                 true, 5, 3, 256},
        FileCase{"BitfieldsWithMasks", [] { return Bitfields(true); }, true, 2, 2, 0},
        FileCase{"Rle8WithinFile", [] { return Rle8(8); }, true, 4, 2, 4},
        // OS/2 bitmaps: a 12-byte header with 16-bit sizes, no colour count,
        // 3-byte colour table entries.
        FileCase{"Os2TrueColour", [] { return MakeBmp(Os2(TrueColour(3, 2))); }, true, 3, 2, 0},
        FileCase{"Os2OneBitGetsTwoColours", [] { return MakeBmp(Os2(Indexed(1, 2))); }, true, 5, 3, 2},
        FileCase{"Os2FourBitsGetSixteen", [] { return MakeBmp(Os2(Indexed(4, 16))); }, true, 5, 3, 16},
        FileCase{"Os2EightBitsGet256", [] { return MakeBmp(Os2(Indexed(8, 256))); }, true, 5, 3, 256},
        FileCase{"Os2SizesAreUnsigned16Bit", [] { return MakeBmp(Os2(TrueColour(0x8001, 1))); }, true, 0x8001,
                 1, 0},
        FileCase{"EmptyImageHasNoRows", [] { return MakeBmp(TrueColour(0, 0)); }, true, 0, 0, 0},
        // The two tests of the format itself; size first.
        FileCase{"SizeFieldOneMore",
                 [] { return Patched(kGood, 2, static_cast<uint32_t>(kGood.size() + 1)); }, false},
        FileCase{"SizeFieldOneLess",
                 [] { return Patched(kGood, 2, static_cast<uint32_t>(kGood.size() - 1)); }, false},
        FileCase{"SignatureNotBM",
                 [] {
                     std::string bytes = kGood;
                     // The length stays the same, so the size field still fits and the signature
                     // is the only thing wrong.
                     bytes[1] = 'N';
                     return bytes;
                 },
                 false},
        // Nothing may be read beyond the file.
        FileCase{"ShorterThanFileHeader", [] { return Resized("BM", 10); }, false},
        FileCase{"FileHeaderOnly", [] { return Resized(kGood, 14); }, false},
        FileCase{"InfoHeaderCut", [] { return Resized(kGood, 40); }, false},
        // OS/2: 12 bytes of header, but every byte of the 3-byte colour table
        // entries and of the rows must be there.
        FileCase{"Os2HeaderCut", [] { return Resized(MakeBmp(Os2(TrueColour(3, 2))), 14 + 11); }, false},
        FileCase{"Os2ColourTableCut",
                 [] {
                     BmpSpec spec = Os2(Indexed(8, 256));
                     // The OS/2 header cannot say that there are fewer colours, so 8 bits call for
                     // 256 * 3 = 768 bytes of table. Only 48 are written, and even with the 24
                     // bytes of rows behind them the file is too short.
                     spec.palette.resize(16);
                     spec.pixel = [](int, int) { return 0u; };
                     return MakeBmp(spec);
                 },
                 false},
        FileCase{"Os2OneRowTooMany", [] { return Patched(MakeBmp(Os2(TrueColour(3, 2))), 20, 3); }, false},
        FileCase{"Os2WidthTooLarge", [] { return Patched(MakeBmp(Os2(TrueColour(3, 2))), 18, 0x0002'0005); },
                 false},
        FileCase{"HeaderSizeBeyondFile", [] { return Patched(kGood, 14, 1000); }, false},
        FileCase{"HeaderSizeHuge", [] { return Patched(kGood, 14, 0xFFFFFFF0u); }, false},
        // 8 bits with biClrUsed 0 means 256 colours, but only 16 are there.
        FileCase{"ColourTableCut", [] { return MakeBmp(Indexed(8, 16)); }, false},
        FileCase{"ClrUsedHuge", [] { return Patched(MakeBmp(Indexed(8, 16, 16)), 46, 0xFFFFFFFFu); }, false},
        FileCase{"BitMasksMissing", [] { return Bitfields(false); }, false},
        FileCase{"PixelOffsetBeyondFile",
                 [] { return Patched(kGood, 10, static_cast<uint32_t>(kGood.size() + 1)); }, false},
        FileCase{"PixelOffsetAtEndWithRowsDue",
                 [] { return Patched(kGood, 10, static_cast<uint32_t>(kGood.size())); }, false},
        FileCase{"OneRowTooMany", [] { return Patched(kGood, 22, 3); }, false},
        FileCase{"OneRowTooManyTopDown", [] { return Patched(kGood, 22, static_cast<uint32_t>(-3)); }, false},
        FileCase{"WidthTooLarge", [] { return Patched(kGood, 18, 5); }, false},
        FileCase{"HeightHuge", [] { return Patched(kGood, 22, 0x7FFFFFFF); }, false},
        FileCase{"HeightMostNegative", [] { return Patched(Patched(kGood, 18, 0), 22, 0x80000000u); }, false},
        FileCase{"RowBytesOverflow64Bits",
                 [] {
                     // A row would take about 2^31 * 2^16 / 8 = 2^44 bytes, and 2^31 rows of that
                     // make 2^75. A product cut to 64 bits could look small enough to fit.
                     std::string bytes = Patched(Patched(kGood, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF);
                     // The bit count has only two bytes. Put32 would also overwrite the
                     // compression field at offset 30.
                     Put16(bytes, 28, 0xFFFF);
                     return bytes;
                 },
                 false},
        FileCase{"NegativeWidth", [] { return Patched(kGood, 18, static_cast<uint32_t>(-3)); }, false},
        FileCase{"Rle8SizeBeyondFile", [] { return Rle8(9); }, false},
        FileCase{"Rle8WithoutSize", [] { return Rle8(0); }, false}),
    RowName());

// Deliberate: the table is read where the drawing call reads it, right after
// the header, not at a fixed offset of 54.
TEST(DibPalette, TakesTheColourTableAfterTheHeaderWhateverItsLengthDeliberate) {
    const struct {
        const char* name;
        uint32_t headerSize;
    } rows[] = {{"Os2", 12}, {"40", 40}, {"108", 108}, {"124", 124}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HostTest test;
        BmpSpec spec = Indexed(4, 16);
        spec.headerSize = row.headerSize;
        // The loop below does nothing for headers of 12 and 40 bytes, which end at 26 and 54. It
        // fills 68 bytes for length 108 and 84 for length 124, so a reader with a fixed offset
        // would find 0xEE in place of colours.
        std::string bytes = MakeBmp(spec);
        // Whatever lies at offset 54 inside a longer header must not be taken.
        for (size_t i = 54; i < 14 + row.headerSize; ++i)
            bytes[i] = static_cast<char>(0xEE);
        test.folder.Write("p.bmp", bytes);

        HDib dib;
        ASSERT_TRUE(dib.LoadFromFile(HostTest::OnT("p.bmp")));
        // Stops here if the count differs, because the loop below indexes 16 entries.
        ASSERT_EQ(dib.m_palette.size(), 16u);
        EXPECT_EQ(dib.m_pColors - dib.m_pFileData.data(), 14 + row.headerSize);
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(dib.m_palette[i].red, spec.palette[i].r) << i;
            EXPECT_EQ(dib.m_palette[i].green, spec.palette[i].g) << i;
            EXPECT_EQ(dib.m_palette[i].blue, spec.palette[i].b) << i;
            // OS/2 entries have no fourth byte, so for them the 0 cannot come from the file.
            EXPECT_EQ(dib.m_palette[i].flags, 0) << i;
        }
    }
}

// What a second load leaves when it fails at different points.
struct ReloadCase {
    // widthAfter tells the outcomes apart: 7 is the first picture kept, 0 an emptied object, 4 the
    // second picture.
    const char* name;
    std::function<void(HostTest&)> second; // writes (or not) T:\b.bmp
    int32_t widthAfter;
    bool validAfter;
};

void PrintTo(const ReloadCase& row, std::ostream* out) {
    *out << row.name;
}

class DibReload : public testing::TestWithParam<ReloadCase> {};

// A file that yields no bytes leaves the former picture alone, while one that was read and then
// turned down empties the object. The result of the second load is not compared; the state it
// leaves is.
TEST_P(DibReload, KeepsOrEmpties) {
    HostTest test;
    test.folder.Write("a.bmp", MakeBmp(TrueColour(7, 2)));
    GetParam().second(test);

    HDib dib;
    ASSERT_TRUE(dib.LoadFromFile(HostTest::OnT("a.bmp")));
    dib.LoadFromFile(HostTest::OnT("b.bmp"));
    EXPECT_EQ(dib.m_nWidth, GetParam().widthAfter);
    EXPECT_EQ(dib.m_bValid != 0, GetParam().validAfter);
    EXPECT_EQ(dib.m_pFileData.empty(), !GetParam().validAfter);
}

// Writing b.bmp/x makes b.bmp a folder. The added "x" in WrongSizeEmpties makes the file one byte
// longer than its size field says.
INSTANTIATE_TEST_SUITE_P(
    Cases, DibReload,
    testing::Values(
        ReloadCase{"MissingFileKeepsPicture", [](HostTest&) {}, 7, true},
        ReloadCase{"EmptyFileKeepsPicture", [](HostTest& t) { t.folder.Write("b.bmp", ""); }, 7, true},
        ReloadCase{"FolderKeepsPicture", [](HostTest& t) { t.folder.Write("b.bmp/x", "x"); }, 7, true},
        ReloadCase{"WrongSignatureEmpties",
                   [](HostTest& t) {
                       std::string bytes = MakeBmp(TrueColour(4, 4));
                       bytes[0] = 'X';
                       t.folder.Write("b.bmp", bytes);
                   },
                   0, false},
        ReloadCase{"WrongSizeEmpties",
                   [](HostTest& t) { t.folder.Write("b.bmp", MakeBmp(TrueColour(4, 4)) + "x"); }, 0, false},
        ReloadCase{"GoodFileReplaces",
                   [](HostTest& t) { t.folder.Write("b.bmp", MakeBmp(TrueColour(4, 4))); }, 4, true}),
    RowName());

// Bits per pixel come from either header form; a rejected file has none.
TEST(DibBitsPerPixel, FromEitherHeader) {
    // The bit count is at offset 28 in the 40-byte header and at 24 in the OS/2 one, so one fixed
    // offset cannot serve both. The last row is rejected because 8 bits without a colour count
    // need 256 entries and 16 are there.
    const struct {
        const char* name;
        std::string file;
        int bits;
    } rows[] = {
        {"TrueColour", MakeBmp(TrueColour(3, 2)), 24},
        {"FourBits", MakeBmp(Indexed(4, 16)), 4},
        {"Os2EightBits", MakeBmp(Os2(Indexed(8, 256))), 8},
        {"Os2TrueColour", MakeBmp(Os2(TrueColour(3, 2))), 24},
        {"Rejected", MakeBmp(Indexed(8, 16)), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HostTest test;
        test.folder.Write("a.bmp", row.file);
        HDib dib;
        // The result is ignored because the last row is meant to fail.
        dib.LoadFromFile(HostTest::OnT("a.bmp"));
        EXPECT_EQ(dib.BitsPerPixel(), row.bits);
    }
}

// A plain TEST can share the name DibReload, since the parameterised suite is registered as
// Cases/DibReload.
TEST(DibReload, AnEmptyImageStaysEmptyWhenTheFileIsMissing) {
    HostTest test;
    HDib dib;
    EXPECT_FALSE(dib.LoadFromFile(HostTest::OnT("none.bmp")));
    EXPECT_EQ(dib.m_bValid, 0);
    EXPECT_EQ(dib.m_pInfo, nullptr);
}

} // namespace
