// The main menu's pictures on a real window: the first paint needs only the
// background, the buttons' normal pictures and the language picture; the
// pressed, hover and check pictures are read once the menu is painted, while
// it waits for input; a hover or press that comes before them shows its
// picture all the same.
#include "SkinWineSupport.h"
#include "config/SetupState.h"
#include "menu/InstallDlg_win.h"
#include "platform/win32/Win32Platform.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const testbmp::Rgb kBack{220, 220, 220};
// The colour of each state picture (normal, pressed, hover), alike for every button.
const testbmp::Rgb kStateColours[3] = {{40, 40, 200}, {200, 40, 40}, {40, 200, 40}};
const char* const kStems[] = {"ExitLogo", "installSW", "InstallAcrobat", "BrowseCD", "ViewDoc"};
const char* const kChecks[] = {"MustInstall.bmp", "StandardInstall.bmp", "CustomFALSE.bmp"};

// The Win32 platform, with the name of every file it reads recorded.
class ReadRecorder : public platform::Win32Platform {
public:
    ReadRecorder() : Win32Platform(GetModuleHandleA(nullptr)) {}
    bool ReadWholeFile(const char* path, std::vector<uint8_t>& data) override {
        const std::string full = path;
        read.push_back(full.substr(full.find_last_of('\\') + 1));
        return Win32Platform::ReadWholeFile(path, data);
    }
    bool WasRead(const std::string& name) const { return std::count(read.begin(), read.end(), name) > 0; }
    std::vector<std::string> read;
};

BOOL CALLBACK AnyChildToPaint(HWND child, LPARAM found) {
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE))
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

bool NothingToPaint(HWND window) {
    bool found = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    EnumChildWindows(window, AnyChildToPaint, reinterpret_cast<LPARAM>(&found));
    return !found;
}

// Dispatches messages one at a time until the window is visible with nothing
// of it left to paint, and stops there: the moment the user first sees the
// whole menu.
bool PumpUntilPainted(HWND window) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 5000) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        if (IsWindowVisible(window) && NothingToPaint(window))
            return true;
    }
    return false;
}

class MainMenuWindow : public testing::Test {
protected:
    void SetUp() override {
        data.Picture("ENG\\BackGround.bmp", 8, 8, kBack);
        data.Picture("ENG\\Languages.bmp", 6, 6, {90, 90, 90});
        for (const char* stem : kStems)
            for (int picture = 0; picture < 3; ++picture)
                data.Picture(std::string("ENG\\") + stem + "_" + std::to_string(picture) + ".bmp", 8, 4,
                             kStateColours[picture]);
        for (const char* check : kChecks)
            data.Picture(std::string("ENG\\") + check, 6, 6, {0, 0, 0});
        theSetup.theLanguageIni.Get("INSTALL", "ACROBAT EXE") =
            "1,%4\\Software\\LauncherWineTest\\Reader,1,0,Reader.exe,";
        platform::SetPlatform(&recorder);
        menu = std::make_unique<CInstallDlg>();
        ASSERT_TRUE(menu->Create(nullptr));
        SetWindowPos(*menu, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    }

    void TearDown() override {
        if (menu != nullptr) {
            ReleaseCapture();
            menu->Destroy();
            menu.reset();
        }
        platform::SetPlatform(nullptr);
        CloseSharedToolTip();
    }

    // Paints a button at once, with no message taken from the queue (so no
    // timer either).
    void PaintNow(int id) const {
        HWND button = GetDlgItem(*menu, id);
        InvalidateRect(button, nullptr, FALSE);
        UpdateWindow(button);
    }

    // The colour a button shows near its top left corner, read from the screen.
    uint32_t ButtonColour(int id) const { return CaptureClient(GetDlgItem(*menu, id)).At(2, 2); }

    FreshAppState state;
    SkinData data;
    InjectedLeftButton left;
    ReadRecorder recorder;
    std::unique_ptr<CInstallDlg> menu;
};

TEST_F(MainMenuWindow, PaintedBeforeThePressedHoverAndCheckPicturesAreRead) {
    ASSERT_TRUE(PumpUntilPainted(*menu));
    EXPECT_TRUE(Near(ButtonColour(IDC_MENU_SOFTWARE), Packed(kStateColours[0])))
        << Hex(ButtonColour(IDC_MENU_SOFTWARE));
    EXPECT_TRUE(Near(ButtonColour(IDC_MENU_EXIT), Packed(kStateColours[0])))
        << Hex(ButtonColour(IDC_MENU_EXIT));
    for (const char* name : {"BackGround.bmp", "Languages.bmp", "ExitLogo_0.bmp", "ViewDoc_0.bmp"})
        EXPECT_TRUE(recorder.WasRead(name)) << name;
    for (const char* stem : kStems)
        for (const char* ending : {"_1.bmp", "_2.bmp"})
            EXPECT_FALSE(recorder.WasRead(stem + std::string(ending))) << stem << ending << " read before";
    for (const char* check : kChecks)
        EXPECT_FALSE(recorder.WasRead(check)) << check << " read before";

    // Then, with nothing else to do, every one of them.
    const auto allRead = [this] {
        for (const char* stem : kStems)
            for (const char* ending : {"_1.bmp", "_2.bmp"})
                if (!recorder.WasRead(stem + std::string(ending)))
                    return false;
        // The last picture of each of the five buttons.
        return std::count(recorder.read.begin(), recorder.read.end(), "CustomFALSE.bmp") == 5;
    };
    EXPECT_TRUE(PumpUntilSettled(allRead));
    for (const IButton* button : {&menu->m_btnExit, &menu->m_btnSoftware, &menu->m_btnAcrobat,
                                  &menu->m_btnBrowseCd, &menu->m_btnDocuments}) {
        EXPECT_TRUE(button->m_stateImages[IBUTTON_PRESSED].m_bValid);
        EXPECT_TRUE(button->m_stateImages[IBUTTON_HOVER].m_bValid);
        EXPECT_TRUE(button->m_checkImages[1].m_bValid);
    }
}

TEST_F(MainMenuWindow, HoverAndPressBeforeTheirPicturesWereReadShowThemAtOnce) {
    ASSERT_TRUE(PumpUntilPainted(*menu));
    // The first picture the idle reading takes is the exit button's pressed one: not yet.
    ASSERT_FALSE(recorder.WasRead("ExitLogo_1.bmp"));

    SendMessageA(GetDlgItem(*menu, IDC_MENU_SOFTWARE), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    PaintNow(IDC_MENU_SOFTWARE);
    EXPECT_TRUE(Near(ButtonColour(IDC_MENU_SOFTWARE), Packed(kStateColours[2])))
        << "hovered: " << Hex(ButtonColour(IDC_MENU_SOFTWARE));
    EXPECT_FALSE(recorder.WasRead("installSW_1.bmp")) << "a hover reads only the hover picture";

    SendMessageA(GetDlgItem(*menu, IDC_MENU_SOFTWARE), WM_MOUSELEAVE, 0, 0);
    InjectedLeftButton::down = true;
    SendMessageA(GetDlgItem(*menu, IDC_MENU_DOCUMENTS), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PaintNow(IDC_MENU_DOCUMENTS);
    EXPECT_TRUE(Near(ButtonColour(IDC_MENU_DOCUMENTS), Packed(kStateColours[1])))
        << "pressed: " << Hex(ButtonColour(IDC_MENU_DOCUMENTS));
    EXPECT_FALSE(recorder.WasRead("ExitLogo_1.bmp")) << "the idle reading has not begun";
    InjectedLeftButton::down = false;
}

} // namespace
