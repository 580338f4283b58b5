// The CD check's contrast and name checks: the contrast figure of WCAG 2.x,
// the pixels read from every kind of bitmap the launcher draws, and copies of
// the sample CD with one unreadable text or one nameless button each.
#include "AccessCheck.h"
#include "DibPixels.h"
#include "SampleCd.h"

#include "BmpBuilder.h"
#include "platform/host/HostPlatform.h"
#include "resource.h"
#include "skin/Dib.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cdcheck_test;

namespace {

using testbmp::BmpSpec;
using testbmp::Rgb;

uint32_t Rgb3(uint32_t red, uint32_t green, uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

// --- the contrast figure --------------------------------------------------

TEST(AccessContrast, RatiosAsWcagGivesThem) {
    const struct {
        const char* name;
        uint32_t first;
        uint32_t second;
        double ratio;
    } rows[] = {
        {"BlackOnWhite", Rgb3(0, 0, 0), Rgb3(255, 255, 255), 21.0},
        {"WhiteOnBlack", Rgb3(255, 255, 255), Rgb3(0, 0, 0), 21.0},
        {"SameColour", Rgb3(90, 120, 200), Rgb3(90, 120, 200), 1.0},
        // The grey that just fails on white and the one that just passes.
        {"Grey77OnWhite", Rgb3(0x77, 0x77, 0x77), Rgb3(255, 255, 255), 4.48},
        {"Grey76OnWhite", Rgb3(0x76, 0x76, 0x76), Rgb3(255, 255, 255), 4.54},
        // Green weighs most, blue least.
        {"GreenOnBlack", Rgb3(0, 255, 0), Rgb3(0, 0, 0), 15.3},
        {"BlueOnBlack", Rgb3(0, 0, 255), Rgb3(0, 0, 0), 2.44},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(ContrastRatio(row.first, row.second), row.ratio, 0.01) << row.name;
}

// --- the pixels of a bitmap -----------------------------------------------

// A picture of 3 x 2 pixels whose every pixel has its own colour.
const Rgb kColours[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {16, 32, 48}};

BmpSpec Indexed(uint16_t bits) {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.bitCount = bits;
    spec.palette.assign(std::begin(kColours), std::end(kColours));
    spec.palette.resize(size_t{1} << bits);
    spec.pixel = [bits](int x, int y) { return static_cast<uint32_t>((y * 3 + x) % (1 << bits)); };
    return spec;
}

BmpSpec Direct(uint16_t bits, std::vector<uint32_t> masks = {}) {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.bitCount = bits;
    spec.masks = std::move(masks);
    spec.compression = spec.masks.empty() ? 0 : 3;
    spec.pixel = [](int x, int y) { return testbmp::Colour(kColours[y * 3 + x]); };
    return spec;
}

struct PixelRow {
    const char* name;
    std::function<std::string()> file;
    uint32_t maskOfChannel; // the channel bits a depth keeps
    int indexes = 6;        // the colours of kColours the picture can hold: its pixel (x, y) has colour
                            // (3 y + x) mod indexes
};

void PrintTo(const PixelRow& row, std::ostream* out) {
    *out << row.name;
}

class AccessPixels : public ::testing::TestWithParam<PixelRow> {};

std::string RunLength8WithLiteralAndDelta() {
    // 3 x 2, bottom row first: a literal run of three, end of line; then a
    // run of one, a delta of one column that leaves a pixel out, a run of one.
    BmpSpec spec = Indexed(8);
    spec.compression = 1;
    std::string bytes = testbmp::MakeBmp(spec);
    const std::string coded("\x00\x03\x03\x04\x05\x00\x00\x00"
                            "\x01\x00\x00\x02\x01\x00\x01\x02\x00\x01",
                            18);
    const uint32_t offset = testbmp::Get32(bytes, 10);
    bytes.resize(offset);
    bytes += coded;
    testbmp::Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    testbmp::Put32(bytes, 34, static_cast<uint32_t>(coded.size()));
    return bytes;
}

TEST_P(AccessPixels, ReadsEveryPixelTopRowFirst) {
    const PixelRow& row = GetParam();
    platform::HostPlatform host;
    platform::Platform& previous = platform::Sys();
    platform::SetPlatform(&host);
    fs::create_directories(kWork);
    const fs::path file = kWork / (std::string("pixels-") + row.name + ".bmp");
    const std::string bytes = row.file();
    WriteBytes(file, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    HDib dib;
    ASSERT_TRUE(dib.LoadFromFile(file.string()));
    DibPixels pixels;
    ASSERT_TRUE(pixels.Read(dib));
    platform::SetPlatform(&previous);
    ASSERT_EQ(pixels.Width(), 3);
    ASSERT_EQ(pixels.Height(), 2);
    const bool runLength = std::string(row.name) == "RunLength8LiteralAndDelta";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            uint32_t expected = testbmp::Colour(kColours[(y * 3 + x) % row.indexes]);
            if (runLength)
                // The top row holds index 0, a left-out pixel and index 2.
                expected =
                    y == 0 ? testbmp::Colour(kColours[x == 1 ? 0 : x]) : testbmp::Colour(kColours[3 + x]);
            EXPECT_EQ(pixels.At(x, y) & row.maskOfChannel, expected & row.maskOfChannel) << x << "," << y;
        }
    fs::remove(file);
}

const uint32_t kAll = 0xFFFFFF;
const uint32_t kFiveBits = 0xF8F8F8;
const uint32_t kFiveSixFive = 0xF8FCF8;

INSTANTIATE_TEST_SUITE_P(
    Depths, AccessPixels,
    ::testing::Values(PixelRow{"OneBit",
                               [] {
                                   BmpSpec spec = Indexed(1);
                                   return testbmp::MakeBmp(spec);
                               },
                               kAll, 2},
                      PixelRow{"FourBits", [] { return testbmp::MakeBmp(Indexed(4)); }, kAll},
                      PixelRow{"EightBits", [] { return testbmp::MakeBmp(Indexed(8)); }, kAll},
                      PixelRow{"EightBitsOs2",
                               [] {
                                   BmpSpec spec = Indexed(8);
                                   spec.headerSize = 12;
                                   return testbmp::MakeBmp(spec);
                               },
                               kAll},
                      PixelRow{"RunLength8",
                               [] {
                                   BmpSpec spec = Indexed(8);
                                   spec.compression = 1;
                                   return testbmp::MakeBmp(spec);
                               },
                               kAll},
                      PixelRow{"RunLength4",
                               [] {
                                   BmpSpec spec = Indexed(4);
                                   spec.compression = 2;
                                   return testbmp::MakeBmp(spec);
                               },
                               kAll},
                      PixelRow{"RunLength8LiteralAndDelta", RunLength8WithLiteralAndDelta, kAll},
                      PixelRow{"SixteenBits555", [] { return testbmp::MakeBmp(Direct(16)); }, kFiveBits},
                      PixelRow{"SixteenBits565",
                               [] {
                                   return testbmp::MakeBmp(Direct(16, {0xF800, 0x07E0, 0x001F}));
                               },
                               kFiveSixFive},
                      PixelRow{"TwentyFourBits", [] { return testbmp::MakeBmp(Direct(24)); }, kAll},
                      PixelRow{"TwentyFourBitsTopDown",
                               [] {
                                   BmpSpec spec = Direct(24);
                                   spec.height = -2;
                                   return testbmp::MakeBmp(spec);
                               },
                               kAll},
                      PixelRow{"ThirtyTwoBits", [] { return testbmp::MakeBmp(Direct(32)); }, kAll},
                      PixelRow{"ThirtyTwoBitsMasked",
                               [] {
                                   return testbmp::MakeBmp(Direct(32, {0x0000FF00, 0x00FF0000, 0xFF000000}));
                               },
                               kAll}),
    [](const auto& info) { return std::string(info.param.name); });

// --- one unreadable text or nameless button at a time ----------------------

const fs::path kModels = "Model.ini";
const fs::path kGermanTexts = "SP4800/GERMAN/Language.ini";

struct AccessRow {
    const char* name;
    std::function<void(const fs::path& cd)> change;
    const char* kind;
    int count;        // reports of that kind
    const char* says; // in each of them
};

void PrintTo(const AccessRow& row, std::ostream* out) {
    *out << row.name;
}

class AccessFault : public ::testing::TestWithParam<AccessRow> {};

TEST_P(AccessFault, ReportsJustThat) {
    const AccessRow& row = GetParam();
    const fs::path cd = FreshCopy(std::string("access-") + row.name);
    row.change(cd);
    const std::vector<Report> reports = CdChecker(cd.string()).Run();
    int found = 0;
    for (const Report& report : reports) {
        if (report.severity == Severity::Note)
            continue;
        if (report.kind != row.kind) {
            ADD_FAILURE() << "another report came with it: " << report.text << " [" << report.kind << "]";
            continue;
        }
        ++found;
        EXPECT_EQ(report.severity, Severity::Warning);
        EXPECT_NE(report.text.find(row.says), std::string::npos) << report.text;
    }
    EXPECT_EQ(found, row.count) << Listed(reports);
    fs::remove_all(cd);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AccessFault,
    ::testing::Values(
        // Style 8 is a light grey, on the white part of the main menu.
        AccessRow{"GreyIntroductionOnWhite",
                  [](auto cd) {
                      Replace(cd / kGermanTexts, "STATICTEXT=$2,Willkommen", "STATICTEXT=$8,Willkommen");
                  },
                  "text-contrast", 1,
                  "[INSTALL] STATICTEXT (normal): its colour RGB(160, 160, 160) has a contrast below 4.5:1 "
                  "against 100% of the background under control 1055 of the main menu (at worst 2.6:1)"},
        // The captions' hover blue on the light lower half of the blue
        // model's hover pictures: each of its twelve push buttons with a
        // caption, in each of its four languages (the teal model's hover
        // pictures are darker).
        AccessRow{"HoverCaptionOnItsHoverPicture",
                  [](auto cd) {
                      Replace(cd / kModels, "1=1,0,51,102,1,0,34,68,1,0,82,164,",
                              "1=1,0,51,102,1,0,34,68,1,0,102,204,");
                  },
                  "text-contrast", 48,
                  "(hover): its colour RGB(0, 102, 204) has a contrast below 4.5:1 against "},
        // A line's caption in white beside its check picture, in each of its
        // three states (style 9 is used by no text of the sample).
        AccessRow{"WhiteLineCaption",
                  [](auto cd) {
                      Replace(cd / kModels, "9=2,96,96,96,2,96,96,96,2,96,96,96,2,96,96,96",
                              "9=0,250,250,250,0,250,250,250,0,250,250,250,0,0,0,0");
                      Replace(cd / kGermanTexts, "PDFBINDER=$6,PDF Binder", "PDFBINDER=$9,PDF Binder");
                  },
                  "text-contrast", 3, "[STANDARD] PDFBINDER ("},
        AccessRow{
            "GreyOnGreyDescriptions",
            [](auto cd) {
                Replace(cd / kGermanTexts, "DESCRIPTION WINDOW=0,0,0,235,250,248,0,102,102,24,24",
                        "DESCRIPTION WINDOW=128,128,128,100,100,100,0,102,102,24,24");
            },
            "text-contrast", 1,
            "[STANDARD] DESCRIPTION WINDOW: the descriptions' colour RGB(128, 128, 128) has a contrast of "
            "1.4:1 against the window's fill RGB(100, 100, 100)"},
        AccessRow{
            "BackWithoutTooltip",
            [](auto cd) {
                Replace(cd / kGermanTexts,
                        "BACK=Zur\xfc"
                        "ck zum Hauptmen\xfc",
                        "BACK=");
            },
            "button-no-name", 1,
            "[SYSTEM] BACK is empty: the back buttons of the documents screen, the install-type screen and "
            "the selection screens have no caption and no tooltip"},
        // A tooltip is the text before the first comma.
        AccessRow{"ExitTooltipEmptyBeforeItsComma",
                  [](auto cd) { Replace(cd / kGermanTexts, "EXIT=Beenden,", "EXIT=,"); }, "button-no-name", 1,
                  "the exit buttons of the main menu, the documents screen, the install-type screen and the "
                  "selection screens have"},
        AccessRow{"InstallWithoutCaptionOrTooltip",
                  [](auto cd) {
                      Replace(cd / kGermanTexts, "INSTALL=$1,Starten\r\nINSTALL TEXT=Installation starten",
                              "INSTALL=\r\nINSTALL TEXT=");
                  },
                  "button-no-name", 1,
                  "[STANDARD] INSTALL is empty: the install button of the selection screen has no caption"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
