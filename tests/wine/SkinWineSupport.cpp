// Wine-tier helpers of the skinned control tests.
#include "SkinWineSupport.h"

#include "config/SetupState.h"
#include "skin/ControlSupport_win.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Gives the skinned control tests a controlled surrounding: theSetup pointed at a scratch folder,
// a left button whose state is a plain variable, a drained message queue and a copy of a window's
// pixels. theSetup and the button reader are shared by the whole process, so the SkinData
// activated last wins, and destroying any SkinData leaves theSetup empty until another one calls
// Activate.
bool ReadInjected() {
    return InjectedLeftButton::down;
}

std::string NewSkinName() {
    static int serial = 0;
    // Counting up gives skin1, skin2 and so on, so two folders alive together have different
    // names.
    return "skin" + std::to_string(++serial);
}

} // namespace

SkinData::SkinData() : folder_(NewSkinName()) {
    Activate();
}

void SkinData::Activate() const {
    AssignPath(theSetup.m_szDataDir, folder_.Path());
    theSetup.m_strLangCode = "1033";
    theSetup.theApIni.Clear();
    theSetup.theApIni.Get("LANGUAGE", "1033") = "ENG,1";
    theSetup.theApIni.Get("LANGUAGE", "1031") = "GER,2";
    theSetup.theApIni.Get("LANGUAGE", "DEFAULT") = "1031";
}

SkinData::~SkinData() {
    theSetup.m_szDataDir[0] = '\0';
    theSetup.m_strLangCode.clear();
    theSetup.theApIni.Clear();
}

bool InjectedLeftButton::down = false;

InjectedLeftButton::InjectedLeftButton() {
    // Clears a press that an earlier test may have left behind.
    down = false;
    skin::SetLeftButtonReader(ReadInjected);
}

InjectedLeftButton::~InjectedLeftButton() {
    skin::SetLeftButtonReader(nullptr);
}

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool PumpUntilSettled(const std::function<bool()>& done, DWORD limitMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        Pump();
        // The high word tells what is in the queue now; the low word would only tell what was
        // added since the last look.
        if (done() && HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) == 0)
            return true;
        // Unsigned subtraction stays right when the tick count wraps round.
        const DWORD waited = GetTickCount() - start;
        if (waited >= limitMs)
            return false;
        // Waits at most 20 ms at a time, so done() is asked again even when no message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(limitMs - waited, 20), QS_ALLINPUT);
    }
}

Capture CaptureClient(HWND window) {
    Capture capture;
    RECT client;
    GetClientRect(window, &client);
    capture.width = client.right;
    capture.height = client.bottom;
    capture.pixels.assign(static_cast<size_t>(capture.width) * capture.height, 0);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = capture.width;
    // A negative height makes the rows top-down, as Capture::At expects.
    info.bmiHeader.biHeight = -capture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, capture.width, capture.height, windowDc, 0, 0, SRCCOPY);
    // GDI may batch its drawing, so it is flushed before the bits are read directly.
    GdiFlush();
    const auto* source = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < capture.pixels.size(); ++i)
        capture.pixels[i] = source[i] & 0xFFFFFF;
    // A bitmap must be out of the device context before it is deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    return capture;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int da = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(da) > tolerance)
            return false;
    }
    return true;
}

std::string Hex(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
    return text;
}
