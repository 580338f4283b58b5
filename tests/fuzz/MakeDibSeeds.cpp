// Writes the seed files of fuzz_dib into a folder: good bitmaps of every bit
// depth, header size (the OS/2 one too) and compression that the launcher
// meets, and broken ones just past each of the loader's limits.
#include "BmpBuilder.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

using namespace testbmp;

namespace {

// The palette size is independent of the bit depth, so a table can be shorter than the depth
// implies: Indexed(8, 16) stores 16 colours while clrUsed 0 stands for 256, which is what the
// cut-table seeds need. Pixel values wrap at entries, which therefore must not be 0; with 5
// entries, x=3, y=2 gives 11 % 5 = 1.
BmpSpec Indexed(uint16_t bitCount, size_t entries, uint32_t clrUsed = 0) {
    BmpSpec spec;
    spec.width = 7;
    spec.height = 5;
    spec.bitCount = bitCount;
    spec.clrUsed = clrUsed;
    for (size_t i = 0; i < entries; ++i)
        spec.palette.push_back(
            Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 5)});
    spec.pixel = [entries](int x, int y) { return static_cast<uint32_t>((x * 3 + y) % entries); };
    return spec;
}

// A negative height asks for a top-down image. For x below 6 and y below 4 the products stay
// within a byte each (at most 200 and 150), so they do not run into each other: x=2, y=1 gives
// 0x803250.
BmpSpec TrueColour(int32_t height, uint16_t bitCount = 24) {
    BmpSpec spec;
    spec.width = 6;
    spec.height = height;
    spec.bitCount = bitCount;
    spec.pixel = [](int x, int y) { return static_cast<uint32_t>(x * 40 | y * 50 << 8 | 0x800000); };
    return spec;
}

std::string WithHeader(BmpSpec spec, uint32_t headerSize) {
    spec.headerSize = headerSize;
    return MakeBmp(spec);
}

// Works on its own copy, so one good bitmap can serve many seeds. Four bytes are replaced whatever
// the width of the field at that offset.
std::string Patched(std::string bytes, size_t offset, uint32_t value) {
    Put32(bytes, offset, value);
    return bytes;
}

// Run-length data after the colour table; compression 1 (8 bits) or 2 (4).
std::string RunLength(uint32_t compression) {
    // Four colours with clrUsed 4 put the data at 14 + 40 + 4 * 4 = 70.
    BmpSpec spec = Indexed(compression == 1 ? 8 : 4, 4, 4);
    spec.width = 4;
    spec.height = 2;
    spec.compression = compression;
    std::string bytes = MakeBmp(spec);
    // Drops the uncompressed rows that MakeBmp wrote, keeping everything up to the data offset
    // stored at byte 10.
    bytes.resize(Get32(bytes, 10));
    // The length is explicit because the data contains zero bytes, at which a plain C string would
    // end.
    bytes += std::string("\x04\x01\x00\x00\x02\x02\x00\x03\x00\x01", 10);
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    // Compressed data has no length that follows from width and height, so the image size field
    // must state it; "bad-rle-size-beyond-file" raises it to 11.
    Put32(bytes, 34, 10);
    return bytes;
}

std::string Bitfields() {
    std::string bytes = MakeBmp(TrueColour(3, 32));
    Put32(bytes, 30, 3);
    // The masks go straight after the 14 + 40 header bytes and push the pixels back by 12, so the
    // file size and the data offset (54, then 66) have to follow.
    bytes.insert(54, std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\x00", 12));
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    Put32(bytes, 10, Get32(bytes, 10) + 12);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_dib_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    // 6 pixels of 3 bytes pad to rows of 20, so this file has 54 + 4 * 20 = 134 bytes. The patched
    // seeds miss by little: a fifth row would need 100 bytes of pixels where 80 exist.
    const std::string good = MakeBmp(TrueColour(4));
    const std::map<std::string, std::string> seeds = {
        {"good-24-bottom-up", good},
        {"good-24-top-down", MakeBmp(TrueColour(-4))},
        {"good-32", MakeBmp(TrueColour(2, 32))},
        {"good-32-bitfields", Bitfields()},
        {"good-1", MakeBmp(Indexed(1, 2))},
        {"good-4", MakeBmp(Indexed(4, 16))},
        {"good-4-clrused-5", MakeBmp(Indexed(4, 5, 5))},
        {"good-8", MakeBmp(Indexed(8, 256))},
        {"good-4-header-108", WithHeader(Indexed(4, 16), 108)},
        {"good-8-header-124", WithHeader(Indexed(8, 256), 124)},
        {"good-rle8", RunLength(1)},
        {"good-rle4", RunLength(2)},
        {"bad-size-field", Patched(good, 2, static_cast<uint32_t>(good.size() + 1))},
        {"bad-signature", Patched(good, 0, 0x4E42)},
        {"core-header-over-info-fields", Patched(good, 14, 12)},
        {"good-os2-1", WithHeader(Indexed(1, 2), 12)},
        {"good-os2-4", WithHeader(Indexed(4, 16), 12)},
        {"good-os2-8", WithHeader(Indexed(8, 256), 12)},
        {"good-os2-24", WithHeader(TrueColour(4), 12)},
        {"bad-os2-colour-table-cut", WithHeader(Indexed(8, 16), 12)},
        {"bad-os2-one-row-too-many", Patched(WithHeader(TrueColour(4), 12), 20, 5)},
        {"bad-header-beyond-file", Patched(good, 14, 200)},
        {"bad-colour-table-cut", MakeBmp(Indexed(8, 16))},
        {"bad-clrused-huge", Patched(MakeBmp(Indexed(4, 16)), 46, 0x40000000)},
        {"bad-offbits-beyond-file", Patched(good, 10, static_cast<uint32_t>(good.size() + 4))},
        {"bad-one-row-too-many", Patched(good, 22, 5)},
        {"bad-top-down-too-tall", Patched(good, 22, static_cast<uint32_t>(-5))},
        {"bad-height-huge", Patched(good, 22, 0x7FFFFFFF)},
        {"bad-width-negative", Patched(good, 18, static_cast<uint32_t>(-6))},
        {"bad-rle-size-beyond-file", Patched(RunLength(1), 34, 11)},
        {"bad-truncated", good.substr(0, 20)},
    };
    // Binary mode keeps bytes equal to a newline from being translated on Windows. The temporary
    // stream closes its file at the end of each statement.
    for (const auto& [name, bytes] : seeds)
        std::ofstream(folder / (name + ".bmp"), std::ios::binary) << bytes;
    return 0;
}
