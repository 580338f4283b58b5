// The image label's window half.
#include "skin/IStatic_win.h"

#include "platform/win32/Dialog.h"

#include <windowsx.h>

IStatic::IStatic() {
    m_hHandCursor = handCursor_.get();
    m_hArrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(static_cast<HCURSOR>(m_hArrowCursor));
}

IStatic::~IStatic() {
    Detach();
}

void IStatic::OnAttached() {
    // The static type is replaced, not combined: OR-ing owner-draw into a
    // right-aligned static, for one, would make it an enhanced metafile.
    const LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    SetWindowLongPtrA(hwnd_, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_OWNERDRAW | SS_NOTIFY);
    m_strText = Text();
}

void IStatic::Paint(HDC dc, const RECT& rect) const {
    const LabelPaint plan = PaintPlan();
    if (plan.picture != nullptr) {
        plan.picture->Draw(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
        return;
    }
    skin::DrawStyledText(dc, *plan.style, *plan.text, rect, DT_WORDBREAK);
}

void IStatic::Perform(const LabelEffects& effects) {
    if (effects.sendLeave)
        Send(WM_MOUSELEAVE);
    if (effects.repaintBehind)
        skin::RepaintBehind(hwnd_);
    if (effects.trackLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd_, HOVER_DEFAULT};
        TrackMouseEvent(&track);
    }
    if (effects.setCursor)
        SetCursor(static_cast<HCURSOR>(effects.cursor));
    if (effects.callClick && m_pfnOnClick != nullptr)
        m_pfnOnClick(m_nClickArg);
}

LRESULT IStatic::WindowProc(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_MOUSEMOVE: {
        RECT client;
        GetClientRect(hwnd_, &client);
        const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        Perform(OnMouseMove(PtInRect(&client, point) != FALSE, skin::LeftButtonDown()));
        break;
    }
    case WM_MOUSELEAVE:
        Perform(OnMouseLeave());
        return 0;
    case WM_LBUTTONDOWN:
        Perform(OnLButtonDown());
        // The click callback may have destroyed the window.
        if (hwnd_ == nullptr)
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
