// Shared window-side helpers of the skinned controls.
#include "skin/ControlSupport_win.h"

#include "config/SetupState.h"
#include "config/TextParts.h"
#include "platform/win32/WideText.h"

#include <atomic>
#include <cstddef>
#include <cstring>

namespace skin {
namespace {

std::atomic<bool (*)()> g_leftButtonReader{nullptr};
bool g_keyboardCues = false;

} // namespace

bool KeyboardCuesShown() {
    return g_keyboardCues;
}

void ShowKeyboardCues() {
    if (g_keyboardCues)
        return;
    g_keyboardCues = true;
    // The background under a transparent control first, then the control.
    if (HWND focus = GetFocus())
        RepaintBehind(focus);
}

void HideKeyboardCues() {
    g_keyboardCues = false;
}

bool LeftButtonDown() {
    bool (*reader)() = g_leftButtonReader.load();
    if (reader != nullptr)
        return reader();
    // Only the high bit says the button is held. The low bit says it was
    // pressed since anyone last asked, so a click that no control read (on a
    // disabled screen, in another program) would turn the next hover into a
    // drag: no description, and the pressed picture.
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
}

void SetLeftButtonReader(bool (*reader)()) {
    g_leftButtonReader.store(reader);
}

HCURSOR HandCursor() {
    // The cursor file read last and its cursor: every control of a screen
    // reads the same file, so it is read once and the cursor shared. A
    // cursor is never destroyed, as controls made earlier may still show it;
    // only a change of data folder reads another one.
    static std::string loadedPath;
    static HCURSOR loaded = nullptr;

    const std::string path = DataDirPath("Hand.cur");
    if (loaded == nullptr || path != loadedPath) {
        const auto cursor =
            static_cast<HCURSOR>(LoadImageW(nullptr, platform::ShortEnoughPath(path.c_str()).get(),
                                            IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        if (cursor == nullptr)
            return LoadCursorA(nullptr, IDC_HAND);
        loaded = cursor;
        loadedPath = path;
    }
    return loaded;
}

platform::LogFontA StyleFontOf(HFONT font) {
    LOGFONTW wide{};
    platform::LogFontA style{};
    if (font == nullptr || GetObjectW(font, sizeof wide, &wide) == 0)
        return style;
    std::memcpy(&style, &wide, offsetof(LOGFONTW, lfFaceName));
    const std::string face = platform::Utf8Of(wide.lfFaceName);
    size_t length = face.size() < sizeof style.lfFaceName ? face.size() : sizeof style.lfFaceName - 1;
    while (length > 0 && length < face.size() && (static_cast<unsigned char>(face[length]) & 0xC0) == 0x80)
        --length; // not in the middle of a character
    std::memcpy(style.lfFaceName, face.data(), length);
    return style;
}

win::UniqueFont CreateStyleFont(const platform::LogFontA& style) {
    LOGFONTW font;
    static_assert(sizeof style == sizeof(LOGFONTA), "a style entry holds a LOGFONTA");
    // Everything but the face name has the same layout in both forms.
    static_assert(offsetof(LOGFONTW, lfFaceName) == offsetof(LOGFONTA, lfFaceName), "LOGFONT layouts");
    std::memcpy(&font, &style, offsetof(LOGFONTW, lfFaceName));
    char face[sizeof style.lfFaceName + 1] = {};
    std::memcpy(face, style.lfFaceName, sizeof style.lfFaceName);
    const platform::WideText wideFace(face);
    const size_t units = wideFace.size() < LF_FACESIZE ? wideFace.size() : LF_FACESIZE - 1;
    std::memcpy(font.lfFaceName, wideFace.get(), units * sizeof(wchar_t));
    font.lfFaceName[units] = L'\0';
    return win::UniqueFont(CreateFontIndirectW(&font));
}

void DrawStyledText(HDC dc, const TextStyleEntry& style, const std::string& text, RECT rect, UINT format) {
    const win::UniqueFont created = CreateStyleFont(style.font);
    const platform::WideText wide(text);

    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, style.color);
    {
        const win::SelectInDc selected(dc, created.get());
        DrawTextW(dc, wide.get(), static_cast<int>(wide.size()), &rect, format);
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void DrawFocusFrame(HDC dc, const RECT& rect, COLORREF colour) {
    // Every other pixel of the four edges, from the top left corner on.
    for (int x = rect.left; x < rect.right; x += 2) {
        SetPixelV(dc, x, rect.top, colour);
        SetPixelV(dc, x, rect.bottom - 1, colour);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        SetPixelV(dc, rect.left, y, colour);
        SetPixelV(dc, rect.right - 1, y, colour);
    }
}

void RepaintBehind(HWND control) {
    RepaintBehind(GetParent(control), control);
}

// A transparent label that gets a new text has to have the parent's
// background painted under it again, or the old text shows through.
void RepaintBehind(HWND parent, HWND control) {
    // A null parent would make InvalidateRect repaint every window.
    if (!IsWindow(parent) || !IsWindow(control))
        return;
    RECT rect;
    GetClientRect(control, &rect);
    MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(parent, &rect, TRUE);
    UpdateWindow(parent);
}

} // namespace skin
