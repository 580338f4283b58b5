// The skinned controls' shared message handling.
#include "skin/SkinnedControl_win.h"

#include "platform/win32/Dialog.h"

#include <windowsx.h>

SkinnedControl::~SkinnedControl() {
    // The window may outlive the object (a dialog's children die after its
    // members); it must not call into it any more.
    Detach();
}

void SkinnedControl::TrackPointerLeave() const {
    // Windows drops the request once it has sent WM_MOUSELEAVE, so it has to be made again for
    // each new entry.
    TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd_, HOVER_DEFAULT};
    TrackMouseEvent(&track);
}

LRESULT SkinnedControl::WindowProc(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_MOUSEMOVE: {
        RECT client;
        GetClientRect(hwnd_, &client);
        const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        OnPointer(PtInRect(&client, point) != FALSE, skin::LeftButtonDown());
        break;
    }
    case WM_MOUSELEAVE:
        OnPointerLeave(skin::LeftButtonDown());
        return 0;
    case WM_LBUTTONDOWN:
        if (!OnLeftDown() || hwnd_ == nullptr)
            return 0;
        break;
    case WM_LBUTTONUP:
        if (!OnLeftUp() || hwnd_ == nullptr)
            return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = Default(message, w, l);
        OnFocusChange(message == WM_SETFOCUS);
        return result;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Space acts on its first press and on its release, not on the
        // repeats in between.
        if (w == VK_SPACE && (message == WM_KEYUP || (l & 0x40000000) == 0) &&
            !OnSpace(message == WM_KEYDOWN))
            return 0;
        break;
    case WM_PAINT: {
        const win::PaintDc dc(hwnd_);
        RECT client;
        GetClientRect(hwnd_, &client);
        Paint(dc.get(), client);
        return 0;
    }
    case win::kReflectBase + WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        Paint(item->hDC, item->rcItem);
        return TRUE;
    }
    default:
        break;
    }
    return Default(message, w, l);
}
