// The image button's window half.
#include "skin/IButton_win.h"

#include "platform/win32/Dialog.h"

#include <windowsx.h>

IButton::IButton() {
    m_hHandCursor = handCursor_.get();
    m_hArrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    m_hCursor = m_hHandCursor;
    SetCursor(static_cast<HCURSOR>(m_hArrowCursor));
}

IButton::~IButton() {
    // The window may outlive the object (a dialog's children die after its
    // members); it must not call into it any more.
    Detach();
}

void IButton::OnAttached() {
    // The button type is replaced, not combined: OR-ing owner-draw into
    // another type would give a different type.
    const LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    SetWindowLongPtrA(hwnd_, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW | BS_NOTIFY);
    const LONG_PTR exStyle = GetWindowLongPtrA(hwnd_, GWL_EXSTYLE);
    SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, exStyle | WS_EX_TRANSPARENT);
}

void IButton::Paint(HDC dc, const RECT& rect) const {
    const ButtonPaint plan = PaintPlan(SkinRect{rect.left, rect.top, rect.right, rect.bottom});
    if (plan.picture != nullptr) {
        if (plan.stretch)
            plan.picture->Draw(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
        else
            plan.picture->Draw(dc, 0, 0);
    }
    const RECT textRect{plan.textRect.left, plan.textRect.top, plan.textRect.right, plan.textRect.bottom};
    const UINT format =
        plan.text == ButtonPaint::Text::CentredLine ? DT_SINGLELINE | DT_VCENTER | DT_CENTER : 0;
    skin::DrawStyledText(dc, *plan.style, m_strCaption, textRect, format);
}

void IButton::Perform(const ButtonEffects& effects) {
    if (effects.sendLeave)
        Send(WM_MOUSELEAVE);
    if (effects.setCursor)
        SetCursor(static_cast<HCURSOR>(effects.cursor));
    if (effects.repaintBehind)
        skin::RepaintBehind(hwnd_);
    if (effects.trackLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd_, HOVER_DEFAULT};
        TrackMouseEvent(&track);
    }
    if (effects.callHover && m_pfnOnHover != nullptr)
        m_pfnOnHover(m_nHoverCode);
    if (effects.callClick && m_pfnOnClick != nullptr)
        m_pfnOnClick();
    if (effects.sound == ButtonEffects::Sound::Hover)
        PlayButtonSound(m_strHoverSound);
    else if (effects.sound == ButtonEffects::Sound::Click)
        PlayButtonSound(m_strClickSound);
    if (effects.stateAfter >= 0)
        m_nState = effects.stateAfter;
}

LRESULT IButton::WindowProc(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_MOUSEMOVE: {
        RECT client;
        GetClientRect(hwnd_, &client);
        const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        // Outside is possible while the button holds the mouse capture.
        Perform(OnMouseMove(PtInRect(&client, point) != FALSE, skin::LeftButtonDown()));
        break;
    }
    case WM_MOUSELEAVE:
        Perform(OnMouseLeave(skin::LeftButtonDown()));
        return 0;
    case WM_LBUTTONDOWN:
        Perform(OnLButtonDown());
        break;
    case WM_LBUTTONUP:
        Perform(OnLButtonUp());
        // The click callback may have destroyed the window.
        if (hwnd_ == nullptr)
            return 0;
        break;
    case WM_SETCURSOR:
        // Handled in every case, so that the class cursor is never applied.
        Perform(OnSetCursor());
        return TRUE;
    case WM_ERASEBKGND:
        // Transparent: the parent has painted its background underneath.
        return TRUE;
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
