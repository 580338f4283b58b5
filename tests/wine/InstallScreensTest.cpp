// The install screens' window halves on real windows: the selection screen's lines created on the places
// its template marks, a click on a toggle line reaching the space figure, the rounded description window
// drawn with its colours and its text inside the inset rectangle, the tooltips of both screens, and the
// install-type screen without its compact button.
#include "SkinWineSupport.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/InstallKinds.h"
#include "install/SoftwareDlg_win.h"
#include "install/StandardDlg_win.h"
#include "menu/DocumentDlg_win.h"
#include "menu/InstallDlg_win.h"
#include "platform/win32/Win32Platform.h"
#include "resource.h"
#include "screens/Navigation_win.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

namespace {

const testbmp::Rgb kBack{200, 210, 220};
const testbmp::Rgb kFill{255, 255, 225};
const testbmp::Rgb kBorder{0, 0, 128};
const char kTestKey[] = "Software\\LauncherWineTest";

// Check pictures of different colours and widths, so that a line's picture tells its state.
struct CheckPicture {
    const char* file;
    testbmp::Rgb colour;
};
const CheckPicture kChecks[] = {{"StandardInstall.bmp", {250, 250, 0}},
                                {"CustomFALSE.bmp", {250, 0, 0}},
                                {"CustomTRUE.bmp", {0, 200, 0}},
                                {"MustInstall.bmp", {0, 0, 250}},
                                {"CustomGarayedout.bmp", {128, 128, 128}}};

std::string ToolText(HWND control) {
    return ToolText(SharedToolTip(), control);
}

RECT RectIn(HWND parent, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class InstallScreenWindows : public testing::Test {
protected:
    void SetUp() override {
        data.Picture("ENG\\BackGround.bmp", 8, 8, kBack);
        for (const CheckPicture& check : kChecks)
            data.Picture(std::string("ENG\\") + check.file, 12, 12, check.colour);
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        theSetup.m_strInstallPath = "C:\\Apps";
        theSetup.theApIni.Get("DEVICE", "INSTALL") = Entry("DRIVER");
        theSetup.theApIni.Get("DEVICE", "SIZES") = "100";
        Ini("SYSTEM", "EXIT") = "Exit,Leave?";
        Ini("SYSTEM", "BACK") = "Back, to the menu";
        for (const char* section : {"STANDARD", "CUSTOM"}) {
            Ini(section, "OPTION") = "ONE,TWO,THREE";
            Ini(section, "DEVICE") = "Driver,The driver of the scanner";
            Ini(section, "DISKSPACE") = "Free on %c:";
            Ini(section, "NEEDED") = "Needed on %c:";
            Ini(section, "FOLDER") = "Into %1";
            Ini(section, "BROWSE") = "Another folder, please";
            Ini(section, "INSTALL") = "Install";
            Ini(section, "INSTALL TEXT") = "$1,Start";
            Ini(section, "DESCRIPTION WINDOW") = "0,0,0,255,255,225,0,0,128,20,20";
        }
        for (const char* name : {"ONE", "TWO", "THREE"}) {
            theSetup.theApIni.Get("APPLICATION", name) = Entry(name);
            theSetup.theApIni.Get("APPLICATION", std::string(name) + " SIZES") = "10";
            Ini("STANDARD", name) = std::string(name) + ",About " + name + " and what it does for you";
            Ini("CUSTOM", name) = std::string("0,") + name + ",About " + name + " and what it does for you";
        }
        Ini("CUSTOM", "ONE") = "1,ONE,About ONE and what it does for you";
    }

    void TearDown() override {
        selection.reset();
        software.reset();
        // The shared tooltip window outlives the screens; it goes with the test, so that later tests of
        // this process do not meet a top-level window they did not make.
        CloseSharedToolTip();
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
    }

    static std::string& Ini(const std::string& section, const std::string& key) {
        return theSetup.theLanguageIni.Get(section, key);
    }
    static std::string Entry(const std::string& name) {
        return std::string("1,%4\\") + kTestKey + "\\" + name + ",1,0,Setup.exe,/quiet";
    }

    CStandardDlg& OpenSelection(int mode) {
        theSetup.m_nInstallKind = mode;
        selection = std::make_unique<CStandardDlg>();
        selection->m_nInstallMode = static_cast<uint16_t>(mode);
        EXPECT_TRUE(selection->Create(nullptr));
        SetWindowPos(*selection, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        Pump();
        return *selection;
    }

    // The colour of a line's check picture, at its top left.
    static uint32_t PictureColour(HWND line) { return CaptureClient(line).At(2, 2); }

    FreshAppState state;
    SkinData data;
    InjectedLeftButton left;
    std::unique_ptr<CStandardDlg> selection;
    std::unique_ptr<CSoftwareDlg> software;
};

TEST_F(InstallScreenWindows, LinesLieOnTheTemplatesPlacesOneUnderTheOther) {
    CStandardDlg& screen = OpenSelection(kInstallStandard);
    EXPECT_EQ(theScreens.Window(ScreenSlot::Standard), screen.hwnd());
    HWND device = screen.Item(kDeviceLineId);
    ASSERT_NE(device, nullptr);
    const RECT place = RectIn(screen, screen.Item(IDC_STANDARD_DEVICE_PLACE));
    const RECT deviceRect = RectIn(screen, device);
    EXPECT_TRUE(EqualRect(&place, &deviceRect));
    EXPECT_FALSE(IsWindowVisible(screen.Item(IDC_STANDARD_DEVICE_PLACE)));

    RECT expected = RectIn(screen, screen.Item(IDC_STANDARD_LIST_ORIGIN));
    const int height = expected.bottom - expected.top;
    ASSERT_EQ(screen.m_items.size(), 3u);
    for (int index = 0; index < 3; ++index) {
        HWND line = screen.Item(kFirstItemLineId + index);
        ASSERT_NE(line, nullptr) << index;
        EXPECT_EQ(screen.m_items[index]->hwnd(), line);
        const RECT rect = RectIn(screen, line);
        EXPECT_TRUE(EqualRect(&expected, &rect)) << index << ": " << rect.top << " not " << expected.top;
        EXPECT_TRUE(IsWindowVisible(line));
        EXPECT_EQ(win::WindowText(line), index == 0 ? "ONE" : index == 1 ? "TWO" : "THREE");
        OffsetRect(&expected, 0, height);
    }
    EXPECT_EQ(screen.Item(kFirstItemLineId + 3), nullptr);
    // Fixed lines that are part of the set show MustInstall.bmp, the driver too.
    EXPECT_TRUE(Near(PictureColour(screen.Item(kFirstItemLineId)), Packed(kChecks[3].colour)));
    EXPECT_TRUE(Near(PictureColour(device), Packed(kChecks[3].colour)));
    EXPECT_EQ(win::WindowText(screen.Item(IDC_STANDARD_NEEDED)), "Needed on C:     130 MB");
    EXPECT_EQ(win::WindowText(screen.Item(IDC_STANDARD_FOLDER)), "Into C:\\Apps");
}

TEST_F(InstallScreenWindows, AClickOnAToggleLineFlipsItAndUpdatesTheNeededFigure) {
    // TWO is installed already: greyed, not counted, and it does not flip.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (std::string(kTestKey) + "\\TWO").c_str(), &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    CStandardDlg& screen = OpenSelection(kInstallCustom);
    EXPECT_EQ(win::WindowText(screen.Item(IDC_STANDARD_NEEDED)), "Needed on C:     120 MB");
    HWND three = screen.Item(kFirstItemLineId + 2);
    HWND two = screen.Item(kFirstItemLineId + 1);
    EXPECT_TRUE(Near(PictureColour(three), Packed(kChecks[2].colour)));
    EXPECT_TRUE(Near(PictureColour(two), Packed(kChecks[4].colour)));

    const auto click = [](HWND line) {
        SendMessageA(line, WM_MOUSEMOVE, 0, MAKELPARAM(20, 5));
        InjectedLeftButton::down = true;
        SendMessageA(line, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
        InjectedLeftButton::down = false;
        SendMessageA(line, WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
        Pump();
    };
    click(three);
    EXPECT_EQ(screen.m_items[2]->m_nCheck, 1);
    EXPECT_EQ(win::WindowText(screen.Item(IDC_STANDARD_NEEDED)), "Needed on C:     110 MB");
    EXPECT_TRUE(Near(PictureColour(three), Packed(kChecks[1].colour)));
    click(three);
    EXPECT_EQ(screen.m_items[2]->m_nCheck, 2);
    EXPECT_EQ(win::WindowText(screen.Item(IDC_STANDARD_NEEDED)), "Needed on C:     120 MB");

    click(two);
    EXPECT_EQ(screen.m_items[1]->m_nCheck, 0);
    EXPECT_TRUE(Near(PictureColour(two), Packed(kChecks[4].colour)));
    // The required line ONE is fixed: it stays as it is.
    click(screen.Item(kFirstItemLineId));
    EXPECT_EQ(screen.m_items[0]->m_nCheck, 2);
    EXPECT_EQ(screen.m_items[0]->m_nKind, IBUTTON_FIXED_ITEM);
    EXPECT_EQ(win::WindowText(screen.Item(IDC_STANDARD_NEEDED)), "Needed on C:     120 MB");
}

TEST_F(InstallScreenWindows, DescriptionWindowIsARoundedBoxWithItsTextInside) {
    CStandardDlg& screen = OpenSelection(kInstallStandard);
    HWND description = screen.Item(IDC_STANDARD_DESCRIPTION);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(description, GWL_STYLE) & SS_TYPEMASK, SS_OWNERDRAW);

    // A hover on the second line shows its description.
    SendMessageA(screen, WM_COMMAND, kHoverFirstItemLine + 1, 0);
    Pump();
    EXPECT_EQ(win::WindowText(description), "About TWO and what it does for you");
    EXPECT_TRUE(IsWindowVisible(description));

    const Capture capture = CaptureClient(description);
    const int w = capture.width, h = capture.height;
    ASSERT_GT(w, 40);
    ASSERT_GT(h, 40);
    EXPECT_FALSE(Near(capture.At(0, 0), Packed(kFill))) << "the corner lies outside the rounded region";
    EXPECT_TRUE(Near(capture.At(w / 2, h - 4), Packed(kFill))) << Hex(capture.At(w / 2, h - 4));
    EXPECT_TRUE(Near(capture.At(1, h / 2), Packed(kBorder))) << Hex(capture.At(1, h / 2));
    EXPECT_TRUE(Near(capture.At(w / 2, 1), Packed(kBorder))) << Hex(capture.At(w / 2, 1));
    // The text is black, and only inside (8, 8)-(w - 9, h - 9).
    int dark = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Near(capture.At(x, y), 0x000000, 60)) {
                ++dark;
                EXPECT_TRUE(x >= 8 && x < w - 9 && y >= 8 && y < h - 9) << x << "," << y;
            }
    EXPECT_GT(dark, 20) << "no text drawn";

    // The driver's description; then the pointer on the background hides the window.
    SendMessageA(screen, WM_COMMAND, kHoverDeviceLine, 0);
    EXPECT_EQ(win::WindowText(description), "The driver of the scanner");
    SendMessageA(screen, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(IsWindowVisible(description));
    EXPECT_EQ(win::WindowText(description), "");
}

TEST_F(InstallScreenWindows, SelectionTooltips) {
    CStandardDlg& screen = OpenSelection(kInstallCustom);
    EXPECT_EQ(theScreens.Window(ScreenSlot::Custom), screen.hwnd());
    EXPECT_EQ(ToolText(screen.Item(IDC_STANDARD_EXIT)), "Exit");
    EXPECT_EQ(ToolText(screen.Item(IDC_STANDARD_BACK)), "Back, to the menu");
    EXPECT_EQ(ToolText(screen.Item(IDC_STANDARD_BROWSE)), "Another folder, please");
    EXPECT_EQ(ToolText(screen.Item(IDC_STANDARD_INSTALL)), "$1,Start");
}

TEST_F(InstallScreenWindows, InstallTypeScreenWithoutCompactAndItsDescriptions) {
    Ini("SOFTWARE", "STANDARD") = "Standard";
    Ini("SOFTWARE", "CUSTOM") = "Custom";
    Ini("SOFTWARE", "STANDARD TEXT") = "Everything";
    Ini("SOFTWARE", "CUSTOM TEXT") = "Your choice";
    Ini("SOFTWARE", "COMPACT TEXT") = "Smallest";
    Ini("SYSTEM", "EXIT") = "$1,Exit,Leave?";
    software = std::make_unique<CSoftwareDlg>();
    ASSERT_TRUE(software->Create(nullptr));
    Pump();
    EXPECT_EQ(theScreens.Window(ScreenSlot::Software), software->hwnd());
    EXPECT_EQ(software->Item(IDC_SOFTWARE_COMPACT), nullptr);
    EXPECT_EQ(software->m_bCompactEnabled, 0);
    EXPECT_EQ(ToolText(software->Item(IDC_SOFTWARE_EXIT)), "Exit");
    EXPECT_EQ(ToolText(software->Item(IDC_SOFTWARE_BACK)), "Back, to the menu");
    EXPECT_EQ(win::WindowText(software->Item(IDC_SOFTWARE_STANDARD)), "Standard");

    SoftwareHoverCallback(kHoverCustomButton);
    EXPECT_EQ(win::WindowText(software->Item(IDC_SOFTWARE_HOVER_TEXT)), "Your choice");
    // Where the compact button would be there is no control, so the pointer there is on the background,
    // which clears the description (the compact text is set, yet never shown).
    SoftwareHoverCallback(kHoverStandardButton);
    EXPECT_EQ(software->m_lblHoverText.m_strText, "Everything");
    RECT compact{261, 131, 261 + 110, 131 + 14};
    MapDialogRect(*software, &compact);
    const POINT middle{(compact.left + compact.right) / 2, (compact.top + compact.bottom) / 2};
    EXPECT_EQ(ChildWindowFromPointEx(*software, middle, CWP_ALL), software->hwnd());
    SendMessageA(*software, WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    EXPECT_EQ(software->m_lblHoverText.m_strText, "");
    SoftwareHoverCallback(kHoverStandardButton);
    EXPECT_EQ(software->m_lblHoverText.m_strText, "Everything");
    SendMessageA(*software, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(software->m_lblHoverText.m_strText, "");

    software->Destroy();
    EXPECT_EQ(theScreens.Window(ScreenSlot::Software), nullptr) << "the slot goes with the window";
}

// ---- the message of a screen without its background

// The Win32 platform with message boxes recorded instead of shown.
class RecordingPlatform : public platform::Win32Platform {
public:
    RecordingPlatform() : Win32Platform(GetModuleHandleA(nullptr)) {}
    int ShowMessage(platform::Handle owner, const char* text, const char* caption, unsigned flags) override {
        shown.push_back({static_cast<HWND>(owner), text, caption, flags});
        return IDOK;
    }
    struct Shown {
        HWND owner;
        std::string text, caption;
        unsigned flags;
    };
    std::vector<Shown> shown;
};

struct BackgroundRow {
    const char* name;
    std::unique_ptr<win::Dialog> (*make)();
    const char* caption;
    unsigned icon;
};

// Each real screen says with its own caption and icon that its background is missing, owned by itself.
TEST_F(InstallScreenWindows, EachScreenSaysItsBackgroundIsMissingInItsOwnWay) {
    const BackgroundRow rows[] = {
        {"MainMenu", [] { return std::unique_ptr<win::Dialog>(new CInstallDlg); }, "Error", MB_ICONERROR},
        {"Documents", [] { return std::unique_ptr<win::Dialog>(new CDocumentDlg); }, "Warning",
         MB_ICONWARNING},
        {"InstallType", [] { return std::unique_ptr<win::Dialog>(new CSoftwareDlg); }, "Error", MB_ICONERROR},
        {"Selection",
         [] {
             auto screen = std::make_unique<CStandardDlg>();
             screen->m_nInstallMode = kInstallStandard;
             return std::unique_ptr<win::Dialog>(std::move(screen));
         },
         "Error", MB_ICONERROR},
    };
    // Not a picture in the language folder, which is the default language's folder too.
    data.Write("ENG\\BackGround.bmp", "not a bitmap");
    theSetup.m_nInstallKind = kInstallStandard;
    for (const BackgroundRow& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingPlatform recording;
        platform::SetPlatform(&recording);
        std::unique_ptr<win::Dialog> screen = row.make();
        const bool created = screen->Create(nullptr);
        platform::SetPlatform(nullptr);
        ASSERT_TRUE(created);
        std::vector<RecordingPlatform::Shown> backgrounds;
        for (const RecordingPlatform::Shown& shown : recording.shown)
            if (shown.text == "Background.bmp not found")
                backgrounds.push_back(shown);
        ASSERT_EQ(backgrounds.size(), 1u);
        EXPECT_EQ(backgrounds[0].caption, row.caption);
        EXPECT_EQ(backgrounds[0].flags, row.icon);
        EXPECT_EQ(backgrounds[0].owner, screen->hwnd());
        screen->Destroy();
        screen.reset();
        Pump();
    }
}

// ---- screens whose windows go while one of their handlers is still running

// Deletions of screens opened as the program opens them (OpenScreen), which delete themselves once their
// windows have gone.
int g_screensDeleted = 0;
template <class Screen> class CountedScreen : public Screen {
public:
    ~CountedScreen() override { ++g_screensDeleted; }
};

// What the timer saw inside the nested loop: deletions so far, and whether the screen's window had gone.
int g_deletedInTheLoop = -1;
bool g_windowGoneInTheLoop = false;
HWND g_watched = nullptr;

// Fires inside the message box of the screen's handler: the change of language that destroys every further
// screen, as a user reaches it through Back and the main menu's list.
void CALLBACK DestroyScreensInTheLoop(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    DestroyFurtherScreens();
    g_deletedInTheLoop = g_screensDeleted;
    g_windowGoneInTheLoop = !IsWindow(g_watched);
}

class ScreenLifetime : public InstallScreenWindows {
protected:
    void SetUp() override {
        InstallScreenWindows::SetUp();
        g_screensDeleted = 0;
        g_deletedInTheLoop = -1;
        g_windowGoneInTheLoop = false;
    }
    void TearDown() override {
        win::Dialog::DeleteClosed();
        InstallScreenWindows::TearDown();
    }
};

// The install-type screen opens a selection screen whose set-up shows a message box (an application the CD
// does not describe); in that box's loop the install-type screen's window goes. Its object must outlive the
// handler, which goes on to hide the screen once the box is answered.
TEST_F(ScreenLifetime, InstallTypeScreenGoneWhileTheNextScreenIsSetUpIsDeletedAfterItsHandler) {
    Ini("STANDARD", "OPTION") = "ONE,GHOST";
    CSoftwareDlg* installType = OpenScreen(std::make_unique<CountedScreen<CSoftwareDlg>>());
    ASSERT_NE(installType, nullptr);
    g_watched = installType->hwnd();
    SetTimer(nullptr, 0, 100, DestroyScreensInTheLoop);
    SendMessageA(g_watched, WM_COMMAND, IDC_SOFTWARE_STANDARD, 0);

    EXPECT_TRUE(g_windowGoneInTheLoop) << "the timer did not fire inside the message box";
    EXPECT_EQ(g_deletedInTheLoop, 0) << "deleted while its handler was still running";
    EXPECT_EQ(g_screensDeleted, 0);
    EXPECT_EQ(theScreens.Window(ScreenSlot::Software), nullptr);
    win::Dialog::DeleteClosed();
    EXPECT_EQ(g_screensDeleted, 1) << "deleted once no handler is on the stack";
}

// The same for a selection screen whose installation run shows a message box (too little space) and then
// shows its space figures again: the window goes in the box's loop, the object stays until the run is over.
TEST_F(ScreenLifetime, SelectionScreenGoneDuringItsRunIsDeletedAfterTheRun) {
    theSetup.theApIni.Get("APPLICATION", "ONE SIZES") = "2000000000";
    theSetup.m_nInstallKind = kInstallStandard;
    auto made = std::make_unique<CountedScreen<CStandardDlg>>();
    made->m_nInstallMode = kInstallStandard;
    CStandardDlg* screen = OpenScreen(std::move(made));
    ASSERT_NE(screen, nullptr);
    g_watched = screen->hwnd();
    SetTimer(nullptr, 0, 100, DestroyScreensInTheLoop);
    SendMessageA(g_watched, WM_COMMAND, IDC_STANDARD_INSTALL, 0);

    EXPECT_TRUE(g_windowGoneInTheLoop) << "the timer did not fire inside the message box";
    EXPECT_EQ(g_deletedInTheLoop, 0) << "deleted while its run was still going";
    EXPECT_EQ(g_screensDeleted, 0);
    win::Dialog::DeleteClosed();
    EXPECT_EQ(g_screensDeleted, 1);
}

} // namespace
