// The test screen of the skinned controls.
#include "SkinTestScreen.h"

#include "SkinTestResource.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <cstdio>

// Keeps one skinned dialog and one data folder for the whole test process, makes them on first
// request, and logs in a shared string what reaches the dialog. Pictures are looked up through
// theSetup, so a skin must be active before the screen is opened or reloaded. OnInit binds the
// controls and then loads their pictures. OnCommand and OnMessage add to the log and pass
// everything on to SkinnedDialog, except a caption press that is being recorded.
std::string& Trace() {
    static std::string trace;
    return trace;
}

namespace {

void Note(const std::string& text) {
    // The space goes only between entries, so a single event compares equal to its bare text,
    // while two read like "drag(5,7) BN_CLICKED(101)".
    Trace() += (Trace().empty() ? "" : " ") + text;
}

} // namespace

namespace {

std::unique_ptr<SkinData> g_skin;
std::unique_ptr<SkinTestScreen> g_screen;

class SharedScreenEnvironment : public testing::Environment {
public:
    // The screen goes before the skin, because the SkinData destructor empties theSetup.
    void TearDown() override {
        g_screen.reset();
        g_skin.reset();
    }
};

// The comma operator turns the registration into an initialiser, so it runs before the tests
// start. GoogleTest takes ownership of the environment and deletes it.
const bool g_registered = (testing::AddGlobalTestEnvironment(new SharedScreenEnvironment), true);

} // namespace

// Only the first call makes the folder and thereby activates it. Later calls leave theSetup alone,
// so a caller that needs this skin current calls Activate itself.
const SkinData& SharedSkin() {
    if (!g_skin) {
        g_skin = std::make_unique<SkinData>();
        WriteTestSkin(*g_skin);
    }
    return *g_skin;
}

SkinTestScreen& SharedScreen() {
    if (!g_screen) {
        // Another SkinData may have taken over theSetup since the skin was made, and OnInit loads
        // from whatever folder is set there.
        SharedSkin().Activate();
        g_screen = std::make_unique<SkinTestScreen>();
        g_screen->Open();
    }
    return *g_screen;
}

void ResetSharedScreen() {
    SkinTestScreen& screen = SharedScreen();
    SharedSkin().Activate();
    ReleaseCapture();
    // The far corner of the desktop keeps the real pointer from hovering over the screen, which
    // opens at (0, 0).
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    screen.ClearLines();
    screen.recordCaptionPress = true;
    IButton* buttons[] = {&screen.m_btnNormal, &screen.m_btnPressed, &screen.m_btnHover, &screen.m_btnNone};
    for (IButton* button : buttons) {
        button->m_nState = 0;
        button->m_nCheck = 0;
        button->m_nKind = IBUTTON_PUSH;
        button->m_styles = TextStyle{};
        button->m_hCursor = button->m_hHandCursor;
        button->m_pfnOnClick = nullptr;
        button->m_pfnOnHover = nullptr;
        button->m_nHoverCode = 0;
        button->m_strCaption.clear();
    }
    IStatic* labels[] = {&screen.m_lblText, &screen.m_lblLink, &screen.m_lblPicture, &screen.m_lblRight};
    for (IStatic* label : labels) {
        label->m_nState = 0;
        label->m_nMode = ISTATIC_TEXT;
        label->m_pfnOnClick = nullptr;
        // Takes the text back from the control's window, undoing what a test put into m_strText
        // alone.
        label->m_strText = win::WindowText(*label);
    }
    RedrawWindow(screen, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    // Comes last, since the messages pumped just before may still add entries of the earlier test.
    Trace().clear();
}

void WriteTestSkin(const SkinData& data) {
    data.Picture("ENG\\BackGround.bmp", 32, 32, kBackground);
    data.Picture("ENG\\b_0.bmp", 24, 8, kNormal);
    data.Picture("ENG\\b_1.bmp", 24, 8, kPressed);
    data.Picture("ENG\\b_2.bmp", 24, 8, kHover);
    // The check pictures are written under GER alone, while AddLine points its lines at ENG, so
    // finding them relies on the fallback to the default language.
    const char* checks[] = {"StandardInstall.bmp", "CustomFALSE.bmp", "MustInstall.bmp",
                            "CustomGarayedout.bmp", "CustomTRUE.bmp"};
    // Indexes into kCheckColours, in step with the names: MustInstall.bmp is third and gets entry
    // 3, {200, 120, 0}, while StandardInstall.bmp and CustomGarayedout.bmp share entry 0.
    const int colour[] = {0, 1, 3, 0, 2};
    for (int i = 0; i < 5; ++i)
        data.Picture(std::string("GER\\") + checks[i], 13, 13, kCheckColours[colour[i]]);
}

SkinTestScreen::SkinTestScreen() : SkinnedDialog(IDD_SKIN_TEST) {}

SkinTestScreen::~SkinTestScreen() {
    // The lines go before the window that holds them.
    ClearLines();
    Destroy();
}

void SkinTestScreen::ClearLines() {
    // A line's window outlives its object; it goes first, so that no line of
    // an earlier test stays on the screen.
    for (const auto& line : m_lines)
        DestroyWindow(*line);
    m_lines.clear();
}

bool SkinTestScreen::Open() {
    if (!Create(nullptr))
        return false;
    // SWP_NOSIZE keeps the size the dialog was created with; only the position and the place in
    // front are set.
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(hwnd_);
    return true;
}

bool SkinTestScreen::OnInit() {
    SkinnedDialog::OnInit();
    m_btnNormal.Bind(hwnd_, IDC_TEST_NORMAL);
    m_btnPressed.Bind(hwnd_, IDC_TEST_PRESSED);
    m_btnHover.Bind(hwnd_, IDC_TEST_HOVER);
    m_btnNone.Bind(hwnd_, IDC_TEST_NO_PICTURE);
    m_lblText.Bind(hwnd_, IDC_TEST_TEXT);
    m_lblLink.Bind(hwnd_, IDC_TEST_LINK);
    m_lblPicture.Bind(hwnd_, IDC_TEST_PICTURE);
    m_lblRight.Bind(hwnd_, IDC_TEST_RIGHT);
    // Needs the controls bound first. m_btnNone is left out of the loading, which is what makes it
    // the button without pictures.
    ReloadSkin();
    return true;
}

void SkinTestScreen::ReloadSkin() {
    LoadBackground("Error", MB_ICONERROR);
    for (IButton* button : {&m_btnNormal, &m_btnPressed, &m_btnHover}) {
        // The folder is read from theSetup at each call, so the pictures come from whichever
        // SkinData is active at that moment.
        button->m_strFolder = std::string(theSetup.m_szDataDir) + "ENG\\";
        button->m_strImageFile[0] = "b_0.bmp";
        button->m_strImageFile[1] = "b_1.bmp";
        button->m_strImageFile[2] = "b_2.bmp";
        button->LoadImages();
    }
}

IButton& SkinTestScreen::AddLine(int kind, int check, const std::string& caption, int x, int y) {
    auto line = std::make_unique<IButton>();
    // Numbered from the lines present: the first gets 301, the second 302, and after ClearLines
    // counting starts at 301 again.
    const int id = IDC_TEST_FIRST_LINE + static_cast<int>(m_lines.size());
    line->CreateChild(hwnd_, RECT{x, y, x + 200, y + 17}, id, WS_CHILD | WS_VISIBLE | 3);
    line->m_nKind = kind;
    line->m_nCheck = check;
    line->m_strCaption = caption;
    line->m_strFolder = std::string(theSetup.m_szDataDir) + "ENG\\";
    line->LoadImages();
    InvalidateRect(*line, nullptr, TRUE);
    m_lines.push_back(std::move(line));
    // The vector holds pointers, so this reference survives further calls of AddLine and ends with
    // ClearLines.
    return *m_lines.back();
}

bool SkinTestScreen::OnCommand(int id, int code, HWND control) {
    // BN_CLICKED and STN_CLICKED are both 0.
    if (code == BN_CLICKED && control != nullptr) {
        char name[32] = {};
        GetClassNameA(control, name, sizeof name);
        // The window class has to tell the two notifications apart, as their code is the same.
        Note((lstrcmpiA(name, "Static") == 0 ? "STN_CLICKED(" : "BN_CLICKED(") + std::to_string(id) + ")");
    }
    return SkinnedDialog::OnCommand(id, code, control);
}

bool SkinTestScreen::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    if (message == WM_NCLBUTTONDOWN && w == HTCAPTION && recordCaptionPress) {
        // Recorded instead of starting the system's move loop.
        char text[48];
        // The casts keep the sign of 16-bit screen coordinates: a low word of 0xFFFB is -5, not
        // 65531.
        std::snprintf(text, sizeof text, "drag(%d,%d)", static_cast<short>(LOWORD(l)),
                      static_cast<short>(HIWORD(l)));
        Note(text);
        result = 0;
        return true;
    }
    return SkinnedDialog::OnMessage(message, w, l, result);
}
