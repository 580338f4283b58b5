// Self-tests of the PNG writer and of window screenshots.
#include "CdFixture.h"
#include "JobProcess.h"
#include "PngReader.h"
#include "Screenshot.h"
#include "SelftestSupport.h"
#include "Text.h"
#include "WindowQuery.h"
#include "standin_ids.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>

namespace e2e {
namespace {

struct ChecksumRow {
    const char* name;
    std::string data;
    std::uint32_t crc;
    std::uint32_t adler;
};

void PrintTo(const ChecksumRow& row, std::ostream* out) {
    *out << row.name;
}

class Checksums : public ::testing::TestWithParam<ChecksumRow> {};

TEST_P(Checksums, MatchTheStandardCheckValues) {
    const ChecksumRow& row = GetParam();
    const auto* data = reinterpret_cast<const std::uint8_t*>(row.data.data());
    EXPECT_EQ(Crc32(data, row.data.size()), row.crc);
    EXPECT_EQ(Adler32(data, row.data.size()), row.adler);
}

INSTANTIATE_TEST_SUITE_P(Vectors, Checksums,
                         ::testing::Values(ChecksumRow{"Empty", "", 0x00000000u, 0x00000001u},
                                           ChecksumRow{"CheckString", "123456789", 0xCBF43926u, 0x091E01DEu},
                                           ChecksumRow{"Wikipedia", "Wikipedia", 0xADAAC02Eu, 0x11E60398u},
                                           // 5552 bytes of 0xFF is where a lazy Adler-32 modulo overflows.
                                           ChecksumRow{"LongRunOfFF", std::string(5600, '\xFF'), 0x6AC5FACEu,
                                                       0xB135CB5Cu}),
                         RowName<ChecksumRow>);

TEST(Checksums, CrcContinuesARunningValue) {
    const std::string text = "123456789";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(Crc32(data + 4, 5, Crc32(data, 4)), 0xCBF43926u);
}

// The encoder and the reader share this predictor, so a round trip cannot see it wrong: it is checked
// against worked values here, one row for each of its choices and for the ties, which go to left, then up.
TEST(PngFilters, PaethPicksThePredictorNearestToTheEstimate) {
    struct Row {
        int left, up, upperLeft, expected;
    };
    const Row rows[] = {
        {10, 20, 5, 20},   // estimate 25: up is nearest
        {20, 10, 5, 20},   // estimate 25: left is nearest
        {10, 20, 30, 10},  // estimate 0: left is nearest
        {50, 40, 45, 45},  // estimate 45: upper left is nearest
        {10, 10, 10, 10},  // all equal: left
        {0, 255, 128, 128} // estimate 127: upper left (1) beats up (128) and left (127)
    };
    for (const Row& row : rows)
        EXPECT_EQ(Paeth(row.left, row.up, row.upperLeft), row.expected)
            << row.left << "," << row.up << "," << row.upperLeft;
}

Image Gradient(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgb.insert(image.rgb.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                               static_cast<std::uint8_t>(x ^ y)});
    return image;
}

struct SizeRow {
    const char* name;
    int width;
    int height;
};

void PrintTo(const SizeRow& row, std::ostream* out) {
    *out << row.name;
}

class PngRoundTrip : public ::testing::TestWithParam<SizeRow> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const Image image = Gradient(GetParam().width, GetParam().height);
    std::string error;
    const auto decoded = ReadPng(EncodePng(image), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, image.width);
    EXPECT_EQ(decoded->height, image.height);
    EXPECT_TRUE(decoded->rgb == image.rgb);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(SizeRow{"OnePixel", 1, 1}, SizeRow{"Small", 3, 2},
                                           // Rows of every filter: the gradient suits sub, up and Paeth.
                                           SizeRow{"Medium", 200, 120},
                                           // One row longer than deflate's 32 KiB window.
                                           SizeRow{"OneLongRow", 21845, 1}),
                         RowName<SizeRow>);

// Every byte value in every position, so that no filter's arithmetic may wrap wrongly unnoticed.
TEST(PngRoundTrip, NoisyPixelsComeBackExactly) {
    Image image;
    image.width = 97;
    image.height = 61;
    std::uint32_t state = 12345;
    for (int i = 0; i < image.width * image.height * 3; ++i) {
        state = state * 1103515245u + 12345u;
        image.rgb.push_back(static_cast<std::uint8_t>(state >> 16));
    }
    std::string error;
    const auto decoded = ReadPng(EncodePng(image), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_TRUE(decoded->rgb == image.rgb);
}

TEST(PngRoundTrip, ImageWhosePixelsDoNotFitItsSizeGivesNoFile) {
    Image image = Gradient(4, 4);
    image.rgb.pop_back();
    EXPECT_TRUE(EncodePng(image).empty());
    image.width = 0;
    EXPECT_TRUE(EncodePng(image).empty());
}

std::vector<std::uint8_t> ReadWholeFile(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Screenshot, ShowsWhatTheWindowPaintsAndSavesItAsPng) {
    JobProcess job(StandinPath(), L"controls");
    HWND dialog = WaitForWindow(job, {L"#32770", L"Stand-in controls"}, kSelftestLimit);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitUntilSettled(dialog, kSelftestLimit));
    const auto swatch = FindControl(dialog, IDC_STANDIN_SWATCH);
    ASSERT_TRUE(swatch);
    RECT window;
    RECT patch;
    ASSERT_TRUE(GetWindowRect(dialog, &window));
    ASSERT_TRUE(GetWindowRect(swatch->hwnd, &patch));

    const auto shot = CaptureWindow(dialog);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, window.right - window.left);
    EXPECT_EQ(shot->height, window.bottom - window.top);
    const int x = (patch.left + patch.right) / 2 - window.left;
    const int y = (patch.top + patch.bottom) / 2 - window.top;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot->width) + x) * 3;
    ASSERT_LT(at + 2, shot->rgb.size());
    EXPECT_EQ(shot->rgb[at], STANDIN_SWATCH_RED);
    EXPECT_EQ(shot->rgb[at + 1], STANDIN_SWATCH_GREEN);
    EXPECT_EQ(shot->rgb[at + 2], STANDIN_SWATCH_BLUE);

    const std::wstring folder = MakeTempDir(L"e2e-selftest");
    ASSERT_FALSE(folder.empty());
    const std::wstring file = folder + L"\\nested\\shot.png";
    ASSERT_TRUE(SavePng(*shot, file));
    const std::vector<std::uint8_t> saved = ReadWholeFile(file);
    std::string error;
    const auto decoded = ReadPng(saved, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_TRUE(decoded->rgb == shot->rgb);
    // Compressed: a dialog's flat faces take a small part of the raw pixels.
    EXPECT_LT(saved.size(), shot->rgb.size() / 10);
    RemoveTree(folder);
}

} // namespace
} // namespace e2e
