/*
 * Checks the disc model with small traces, listings and read lists written out in the tests, so no
 * real disc or trace file is needed. The parsing tests compare whole results, including what must
 * be left out. The price tests use a drive with round figures, so that each expected time can be
 * added up by hand from seeks and sectors.
 */
#include "DiscModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace discmodel {
namespace {

TEST(DiscModelTrace, TakesTheReadsOfTheCdFolderWithinTheTimes) {
    // Besides plain reads, the trace holds a file outside the folder, a failed call, a descriptor
    // closed and used again, buffer text that looks like the end of a call, and a call split in
    // two around another thread's line.
    const std::string trace =
        "100 10.000000 read(5</cd/Model.ini>, \"\"..., 4096) = 4096\n"
        "100 10.100000 read(5</cd/Model.ini>, \"\"..., 4096) = 1000\n"
        "100 10.200000 pread64(6</cd/EN/Back.bmp>, \"\"..., 512, 0x400) = 512\n"
        "101 10.300000 mmap(NULL, 8192, PROT_READ, MAP_PRIVATE, 7</cd/Install.exe>, 0x1000) = 0x7f0000\n"
        "100 10.400000 read(8</other/Model.ini>, \"\"..., 10) = 10\n"
        "100 10.500000 read(9</cd/Missing.bmp>, 0x1234, 10) = -1 EISDIR (Is a directory)\n"
        "100 10.600000 close(5</cd/Model.ini>) = 0\n"
        "100 10.700000 read(5</cd/Model.ini>, \"a, b) = c\"..., 4) = 4\n"
        "100 10.800000 read(6</cd/EN/Back.bmp>,  <unfinished ...>\n"
        "102 10.810000 read(3</other/x>, \"\"..., 4) = 4\n"
        "100 10.900000 <... read resumed>\"\"..., 100) = 100\n"
        "100 9.000000 read(3</cd/Early.ini>, \"\"..., 4) = 4\n"
        "100 12.000000 read(3</cd/Late.ini>, \"\"..., 4) = 4\n";
    // The reads at 9 and 12 seconds fall outside these times.
    const std::vector<Read> reads = ReadsFromTrace(trace, "/cd", 10.0, 11.0);
    struct Expected {
        const char* file;
        std::uint64_t offset, length;
    };
    // The second read of Model.ini starts at 4096, where the first ended, and the third at 0
    // because of the close. The last read of Back.bmp starts at 0, since the pread64 before it did
    // not move the position.
    const Expected expected[] = {
        {"Model.ini", 0, 4096},        {"Model.ini", 4096, 1000}, {"EN/Back.bmp", 0x400, 512},
        {"Install.exe", 0x1000, 8192}, {"Model.ini", 0, 4},       {"EN/Back.bmp", 0, 100},
    };
    // Stops the test here on a wrong count, because the loop indexes both lists.
    ASSERT_EQ(reads.size(), std::size(expected));
    for (std::size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE("read " + std::to_string(i));
        EXPECT_EQ(reads[i].file, expected[i].file);
        EXPECT_EQ(reads[i].offset, expected[i].offset);
        EXPECT_EQ(reads[i].length, expected[i].length);
    }
}

TEST(DiscModelTrace, CutAtTheFirstReadOfAFileReadOnlyOncePainted) {
    const std::vector<Read> reads = {{"A.ini", 0, 4},
                                     {"EN/Back.bmp", 0, 8},
                                     {"EN/Idle.bmp", 0, 8},
                                     {"EN/Back.bmp", 8, 8},
                                     {"EN/Idle.bmp", 8, 8}};
    std::vector<Read> cut = reads;
    CutAtFirstRead(cut, "EN/Idle.bmp");
    // The later read of Back.bmp goes too, although only Idle.bmp is named.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].file, "EN/Back.bmp");
    cut = reads;
    CutAtFirstRead(cut, "EN/Never.bmp");
    EXPECT_EQ(cut.size(), reads.size());
}

TEST(DiscModelListing, GivesEachFileAndFolderItsFirstSector) {
    // Covers names with and without ;1, blanks after a name, and the entry for the folder itself,
    // which must not appear in the result.
    const std::string listing =
        "\nDirectory listing of /\n"
        "d---------   0    0    0            2048 Dec 15 2026 [     20 02]  .\n"
        "d---------   0    0    0            2048 Dec 15 2026 [     22 02]  MODELA \n"
        "----------   0    0    0             900 Dec 15 2026 [     30 00]  Model.ini;1\n"
        "\nDirectory listing of /MODELA/\n"
        "----------   0    0    0           60000 Dec 15 2026 [     41 00]  Back.bmp \n";
    const std::map<std::string, std::uint64_t> sectors = SectorsFromListing(listing);
    const std::map<std::string, std::uint64_t> expected = {
        {"MODELA/", 22}, {"MODEL.INI", 30}, {"MODELA/BACK.BMP", 41}};
    EXPECT_EQ(sectors, expected);
}

struct PriceCase {
    const char* name;
    std::vector<Read> reads;
    bool onImage;
    int seeks;
    double ms;
};

TEST(DiscModelPrice, SeeksAndBytesOnTheDriveModel) {
    DriveModel drive;
    drive.bytesPerSecond = 2048 * 1000; // one sector a millisecond
    drive.seekMs = 90;
    // Small enough that the hop to far.bin, 20079 sectors from the end of c.bin, costs a full
    // seek.
    drive.fullSeekSectors = 10000;
    drive.readOnSectors = 4;
    // Image: folder A at 100, a.bin at 101 (3 sectors), b.bin at 104, c.bin at 120, far.bin at 20200.
    const std::map<std::string, std::uint64_t> places = {
        {"A/", 100}, {"A/A.BIN", 101}, {"A/B.BIN", 104}, {"A/C.BIN", 120}, {"A/FAR.BIN", 20200}};
    // Each time is written as its seeks plus one millisecond a sector. On the image, 90.0 + 1 is
    // the first seek and the sector of folder A, which leaves the head at 101. In the last case
    // the gap of 3 to b.bin is read through, b.bin ends at 105, and going back to 101 is a hop of
    // 4.
    const PriceCase cases[] = {
        {"folder: one seek per file, reading on is free",
         {{"x", 0, 4096}, {"x", 4096, 100}, {"y", 0, 10}},
         false,
         2,
         2 * 90.0 + 4},
        {"folder: a sector read again comes from the cache",
         {{"x", 0, 100}, {"x", 50, 100}},
         false,
         1,
         90.0 + 1},
        {"folder: a read of nothing costs nothing", {{"x", 0, 10}, {"y", 3000, 0}}, false, 1, 90.0 + 1},
        {"folder: a jump back within a file is a seek",
         {{"x", 8192, 10}, {"x", 0, 10}},
         false,
         2,
         2 * 90.0 + 2},
        {"image: files in read order are one sweep",
         {{"A/a.bin", 0, 6144}, {"A/b.bin", 0, 2048}},
         true,
         1,
         90.0 + 1 + 3 + 1},
        {"image: a small gap is read through",
         {{"A/a.bin", 0, 2048}, {"A/b.bin", 0, 10}},
         true,
         1,
         90.0 + 1 + 1 + 2 + 1},
        {"image: a short hop costs less than a far one",
         {{"A/a.bin", 0, 10}, {"A/c.bin", 0, 10}, {"A/far.bin", 0, 10}},
         true,
         3,
         90.0 + 2 + 90.0 * (1 + 2 * std::sqrt(18.0 / 10000)) / 3 + 1 + 90.0 + 1},
        {"image: going back costs a seek by distance",
         {{"A/b.bin", 0, 10}, {"A/a.bin", 0, 10}},
         true,
         2,
         90.0 + 1 + 3 + 1 + 90.0 * (1 + 2 * std::sqrt(4.0 / 10000)) / 3 + 1},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No places at all, rather than an empty map, stands for the plain folder.
        const Estimate estimate = Price(c.reads, drive, c.onImage ? std::optional(places) : std::nullopt);
        EXPECT_EQ(estimate.seeks, c.seeks);
        // The square roots make exact equality unsuitable.
        EXPECT_NEAR(estimate.TotalMs(), c.ms, 0.01);
    }
}

} // namespace
} // namespace discmodel
