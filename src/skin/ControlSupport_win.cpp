// Shared window-side helpers of the skinned controls.
#include "skin/ControlSupport_win.h"

#include "startup/InstallApp.h"
#include "startup/SetupState.h"

#include <atomic>
#include <cstring>

namespace skin {
namespace {

std::atomic<bool (*)()> g_leftButtonReader{nullptr};

} // namespace

bool LeftButtonDown() {
    bool (*reader)() = g_leftButtonReader.load();
    if (reader != nullptr)
        return reader();
    return GetAsyncKeyState(VK_LBUTTON) != 0;
}

void SetLeftButtonReader(bool (*reader)()) {
    g_leftButtonReader.store(reader);
}

HandCursor::HandCursor() {
    const std::string path = std::string(theSetup.m_szDataDir) + "Hand.cur";
    loaded_.reset(static_cast<HCURSOR>(
        LoadImageA(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    shown_ = loaded_ ? loaded_.get() : LoadCursorA(nullptr, IDC_HAND);
}

void DrawStyledText(HDC dc, const TextStyleEntry& style, const std::string& text, RECT rect, UINT format) {
    LOGFONTA font;
    static_assert(sizeof font == sizeof style.font, "a style entry holds a LOGFONTA");
    std::memcpy(&font, &style.font, sizeof font);
    const win::UniqueFont created(CreateFontIndirectA(&font));

    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, style.color);
    {
        const win::SelectInDc selected(dc, created.get());
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void RepaintBehind(HWND control) {
    theApp.RedrawBehindControl(GetParent(control), control);
}

} // namespace skin
