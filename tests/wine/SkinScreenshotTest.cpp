// A screenshot of the test screen dressed as a real one: a gradient
// background, buttons in their three states with styled captions, a button
// without pictures, lines of an application list with their check pictures,
// text, link and picture labels in text styles. Saved as PNG next to the
// test program (skinned-screen.png), and checked at a few telling pixels.
#include "Png.h"
#include "SkinTestScreen.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using testbmp::BmpSpec;
using testbmp::Rgb;

namespace {

// Paints small bitmaps pixel by pixel, writes them into the shared skin folder, dresses the shared
// test screen with them and captures its client area. The capture is used twice: encoded as a PNG
// for a person to look at, and compared with expected colours at a few points. Pictures have to be
// written before a control loads them, and a text style has to be in theSetup before a caption
// names it by number. The screen outlives the test, so the test ends by clearing the styles and
// loading the ordinary skin again.
std::string Bmp(int width, int height, std::function<uint32_t(int, int)> pixel) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.pixel = std::move(pixel);
    return testbmp::MakeBmp(spec);
}

// Blends each channel in whole numbers: step 0 gives `a`, step equal to `steps` gives `b`, and
// `steps` must not be 0. From 250 to 196 at step 79 of 158 the change is -54 * 79 / 158 = -27, so
// 223. Red ends up in the low byte, as in a COLORREF, which is the reverse of the 0x00RRGGBB that
// Capture holds.
uint32_t Mix(Rgb a, Rgb b, int step, int steps) {
    auto channel = [&](uint8_t from, uint8_t to) {
        return static_cast<uint32_t>(from + (to - from) * step / steps);
    };
    return channel(a.r, b.r) | channel(a.g, b.g) << 8 | channel(a.b, b.b) << 16;
}

// A button picture: a vertical gradient with a darker rim.
std::string ButtonPicture(Rgb top, Rgb bottom) {
    return Bmp(48, 16, [=](int x, int y) {
        // The rim is the bottom colour taken halfway to black: {40, 70, 150} becomes {20, 35, 75}.
        if (x == 0 || y == 0 || x == 47 || y == 15)
            return Mix(bottom, Rgb{0, 0, 0}, 1, 2);
        // The rim has already taken rows 0 and 15, so the face shows only steps 1 to 14 of the
        // gradient.
        return Mix(top, bottom, y, 15);
    });
}

// A check box picture, 13 x 13: a rim, a face and a tick of the given
// colours (no tick when `tick` is the face colour).
std::string CheckPicture(Rgb rim, Rgb face, Rgb tick) {
    return Bmp(13, 13, [=](int x, int y) {
        if (x == 0 || y == 0 || x == 12 || y == 12)
            return testbmp::Colour(rim);
        // Two strokes, each two pixels high in every column: a short one going down to the right
        // for x 3 to 5, and a long one going up for x 5 to 9. They join at x = 5, where both
        // conditions give y 7 and 8.
        const bool onTick = (x >= 3 && x <= 5 && y - x >= 2 && y - x <= 3) ||
                            (x >= 5 && x <= 9 && x + y >= 12 && x + y <= 13);
        return testbmp::Colour(onTick ? tick : face);
    });
}

// Fields not set here stay zero. A negative height asks for the height of the characters rather
// than of the whole cell. The face name is copied without a length check, so it must fit
// lfFaceName with its terminator.
TextStyleEntry Entry(const char* face, int height, int weight, COLORREF colour, bool underline = false) {
    TextStyleEntry entry{};
    entry.font.lfHeight = height;
    entry.font.lfWeight = weight;
    entry.font.lfUnderline = underline ? 1 : 0;
    std::strcpy(entry.font.lfFaceName, face);
    entry.color = colour;
    return entry;
}

// Replaces any style already held under the number. Entries 0 to 2 follow the button states 0 to
// 2, and entry 3 is the same grey for every style, which the test later copies for the line that
// is already installed.
void AddStyle(int number, TextStyleEntry normal, TextStyleEntry pressed, TextStyleEntry hover) {
    auto record = std::make_unique<TextStyle>();
    record->entries[0] = normal;
    record->entries[1] = pressed;
    record->entries[2] = hover;
    record->entries[3] = Entry("Tahoma", -12, 400, RGB(160, 160, 160));
    theSetup.m_textStyles[number] = std::move(record);
}

std::string BesideTheProgram(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // The + 1 keeps the backslash. Without any backslash, npos + 1 wraps round to 0 and the name
    // is returned alone.
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

RECT InScreen(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // The rectangle is converted as two points, from the desktop to the client area of the
    // control's parent. For a direct child of the screen these are the coordinates that
    // Capture::At takes.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(SkinScreenshot, ShowsBackgroundButtonsChecksAndStyledTexts) {
    ResetSharedScreen();
    InjectedLeftButton left;
    SkinTestScreen& screen = SharedScreen();
    const SkinData& skin = SharedSkin();

    skin.Write("shot\\BackGround.bmp", Bmp(96, 64, [](int x, int y) {
                   return Mix(Rgb{250, 246, 236}, Rgb{196, 214, 238}, x + y, 158);
               }));
    skin.Write("shot\\b_0.bmp", ButtonPicture(Rgb{90, 130, 210}, Rgb{40, 70, 150}));
    skin.Write("shot\\b_1.bmp", ButtonPicture(Rgb{30, 60, 130}, Rgb{70, 110, 190}));
    skin.Write("shot\\b_2.bmp", ButtonPicture(Rgb{120, 170, 250}, Rgb{60, 110, 200}));
    skin.Write("shot\\CustomFALSE.bmp",
               CheckPicture(Rgb{80, 80, 80}, Rgb{255, 255, 255}, Rgb{255, 255, 255}));
    skin.Write("shot\\CustomTRUE.bmp", CheckPicture(Rgb{80, 80, 80}, Rgb{255, 255, 255}, Rgb{20, 140, 40}));
    skin.Write("shot\\CustomGarayedout.bmp",
               CheckPicture(Rgb{170, 170, 170}, Rgb{225, 225, 225}, Rgb{150, 150, 150}));
    skin.Write("shot\\MustInstall.bmp", CheckPicture(Rgb{80, 80, 80}, Rgb{255, 236, 200}, Rgb{210, 110, 0}));
    skin.Write("shot\\Logo.bmp", Bmp(8, 8, [](int x, int y) {
                   const Rgb colours[4] = {{230, 60, 50}, {250, 190, 30}, {60, 170, 80}, {50, 110, 220}};
                   return testbmp::Colour(colours[(x / 4) + 2 * (y / 4)]);
               }));
    ASSERT_TRUE(screen.m_background.LoadFromFile(skin.Path("shot\\BackGround.bmp")));

    // Styles: 1 button captions (white, bold; underlined on hover), 2 the
    // heading label, 3 plain dark text, 4 the link (blue, red and underlined
    // on hover), 5 the lines' captions (greyed colour in entry 3).
    const TextStyleEntry caption = Entry("Tahoma", -13, 700, RGB(255, 255, 255));
    AddStyle(1, caption, Entry("Tahoma", -13, 700, RGB(255, 230, 120)),
             Entry("Tahoma", -13, 700, RGB(255, 255, 255), true));
    const TextStyleEntry heading = Entry("Tahoma", -15, 700, RGB(30, 50, 110));
    AddStyle(2, heading, heading, heading);
    const TextStyleEntry plain = Entry("Tahoma", -12, 400, RGB(50, 50, 50));
    AddStyle(3, plain, plain, plain);
    AddStyle(4, Entry("Tahoma", -12, 400, RGB(20, 70, 200)),
             Entry("Tahoma", -12, 400, RGB(210, 30, 30), true), plain);
    AddStyle(5, plain, plain, Entry("Tahoma", -12, 400, RGB(20, 70, 200)));

    IButton* buttons[] = {&screen.m_btnNormal, &screen.m_btnPressed, &screen.m_btnHover};
    const char* captions[] = {"$1,Normal", "$1,Pressed", "$1,Hover"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->m_strFolder = skin.Path("shot\\");
        buttons[i]->LoadImages();
        buttons[i]->m_strCaption = theApp.ApplyTextStyle(buttons[i]->m_styles, captions[i]);
        buttons[i]->m_nState = i;
    }
    screen.m_btnNone.m_strCaption =
        theApp.ApplyTextStyle(screen.m_btnNone.m_styles, "$3,E&xit (no pictures)");

    struct Line {
        int kind, check;
        const char* caption;
    } lines[] = {{IBUTTON_TOGGLE_ITEM, 2, "$5,Selected application"},
                 {IBUTTON_TOGGLE_ITEM, 1, "$5,Not selected"},
                 {IBUTTON_TOGGLE_ITEM, 0, "$5,Already installed"},
                 {IBUTTON_FIXED_ITEM, 3, "$5,Scanner driver (required)"}};
    for (int i = 0; i < 4; ++i) {
        IButton& line = screen.AddLine(lines[i].kind, lines[i].check, "", 14, 160 + 20 * i);
        line.m_strFolder = skin.Path("shot\\");
        line.LoadImages();
        line.m_strCaption = theApp.ApplyTextStyle(line.m_styles, lines[i].caption);
        if (lines[i].check == 0)
            line.m_styles.entries[0].color = line.m_styles.entries[3].color; // greyed
    }

    screen.m_lblText.m_strText = theApp.ApplyTextStyle(
        screen.m_lblText.m_styles,
        "$2,Skinned controls && styled texts: this label wraps its words onto the next line");
    screen.m_lblLink.m_nMode = ISTATIC_LINK;
    screen.m_lblLink.m_strText = theApp.ApplyTextStyle(screen.m_lblLink.m_styles, "$4,www.example.com");
    screen.m_lblPicture.m_nMode = ISTATIC_PICTURE;
    ASSERT_TRUE(screen.m_lblPicture.m_image.LoadFromFile(skin.Path("shot\\Logo.bmp")));
    screen.m_lblRight.m_strText =
        theApp.ApplyTextStyle(screen.m_lblRight.m_styles, "$3,Right-aligned in the template");

    RedrawWindow(screen, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessageA(screen.m_lblLink, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); // the link in its hover style
    Pump();

    const Capture capture = CaptureClient(screen);
    e2e::Image image;
    image.width = capture.width;
    image.height = capture.height;
    for (uint32_t pixel : capture.pixels)
        image.rgb.insert(image.rgb.end(), {static_cast<uint8_t>(pixel >> 16),
                                           static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel)});
    const std::vector<uint8_t> png = e2e::EncodePng(image);
    const std::string path = BesideTheProgram("skinned-screen.png");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    ASSERT_FALSE(png.empty());
    std::printf("screenshot: %s\n", path.c_str());

    // Each button shows the picture of its state at its top rim's inside.
    auto topOf = [&](HWND control) {
        const RECT r = InScreen(control);
        return capture.At(r.left + 6, r.top + 2);
    };
    EXPECT_TRUE(Near(topOf(screen.m_btnNormal), 0x5A82D2, 24)) << Hex(topOf(screen.m_btnNormal));
    EXPECT_TRUE(Near(topOf(screen.m_btnPressed), 0x1E3C82, 24)) << Hex(topOf(screen.m_btnPressed));
    EXPECT_TRUE(Near(topOf(screen.m_btnHover), 0x78AAFA, 24)) << Hex(topOf(screen.m_btnHover));
    // The selected line's tick, the picture label's red quarter.
    const RECT first = InScreen(*screen.m_lines[0]);
    EXPECT_TRUE(Near(capture.At(first.left + 4, first.top + 7), 0x148C28, 24))
        << Hex(capture.At(first.left + 4, first.top + 7));
    const RECT logo = InScreen(screen.m_lblPicture);
    EXPECT_TRUE(Near(capture.At(logo.left + 3, logo.top + 3), 0xE63C32, 24));

    theSetup.m_textStyles.clear();
    screen.ReloadSkin();
}

} // namespace
