// The image button's window half.
#include "skin/IButton_win.h"

#include "platform/win32/Accessible.h"

// Turns window messages into model events and carries out the answers. Each pointer, press or
// cursor event goes to a ButtonModel method, whose ButtonEffects Perform applies in a fixed order;
// painting asks PaintPlan for a picture and caption. Both halves share m_nState, which Perform may
// change only after the callbacks have run.
IButton::IButton() {
    m_hHandCursor = skin::HandCursor();
    m_hArrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    m_hCursor = m_hHandCursor;
    SetCursor(static_cast<HCURSOR>(m_hArrowCursor));
}

void IButton::OnAttached() {
    // The button type is replaced, not combined: OR-ing owner-draw into
    // another type would give a different type.
    const LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    // BS_TYPEMASK clears the low four bits first: a group box (7) OR-ed with BS_OWNERDRAW (11)
    // would otherwise give 15.
    SetWindowLongPtrA(hwnd_, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW | BS_NOTIFY);
    const LONG_PTR exStyle = GetWindowLongPtrA(hwnd_, GWL_EXSTYLE);
    SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, exStyle | WS_EX_TRANSPARENT);
}

bool IButton::FocusShown() const {
    return hwnd_ != nullptr && GetFocus() == hwnd_ && skin::KeyboardCuesShown();
}

void IButton::Paint(HDC dc, const RECT& rect) const {
    const ButtonPaint plan = PaintPlan(SkinRect{rect.left, rect.top, rect.right, rect.bottom}, FocusShown());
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
    if (plan.focusRect)
        skin::DrawFocusFrame(dc, RECT{plan.focus.left, plan.focus.top, plan.focus.right, plan.focus.bottom},
                             plan.style->color);
}

void IButton::Perform(const ButtonEffects& effects) {
    if (effects.sendLeave)
        Send(WM_MOUSELEAVE);
    if (effects.setCursor)
        SetCursor(static_cast<HCURSOR>(effects.cursor));
    // Painting finishes here, so the new look is on screen before a slow callback runs.
    if (effects.repaintBehind)
        skin::RepaintBehind(hwnd_);
    if (effects.trackLeave)
        TrackPointerLeave();
    if (effects.callHover && m_pfnOnHover != nullptr)
        m_pfnOnHover(m_nHoverCode);
    if (effects.callClick && m_pfnOnClick != nullptr)
        m_pfnOnClick();
    if (effects.sound == ButtonEffects::Sound::Hover)
        PlayButtonSound(m_strHoverSound);
    else if (effects.sound == ButtonEffects::Sound::Click)
        PlayButtonSound(m_strClickSound);
    // Members are still used after the callbacks, so this object must outlive them even when its
    // window does not. A stateAfter of -1 keeps m_nState.
    if (effects.stateAfter >= 0)
        m_nState = effects.stateAfter;
}

bool IButton::OnLeftDown() {
    Perform(OnLButtonDown());
    return true;
}

bool IButton::OnLeftUp() {
    Perform(OnLButtonUp());
    // The click callback may have destroyed the window.
    return hwnd_ != nullptr;
}

void IButton::OnFocusChange(bool gained) {
    Perform(gained ? OnFocus(skin::KeyboardCuesShown()) : OnFocusLost());
}

// A bound button's own processing of Space then sends the click
// notification, as a push button's does.
bool IButton::OnSpace(bool down) {
    Perform(down ? OnSpaceDown() : OnSpaceUp());
    return hwnd_ != nullptr;
}

void IButton::PressBySpace() {
    if (OnSpace(true))
        OnSpace(false);
}

LRESULT IButton::WindowProc(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = win::AnswerGetObject(hwnd_, w, l))
            return answer;
        break;
    case win::kAccessibleRole:
        return AccessibleRole();
    case win::kAccessibleState:
        return static_cast<LRESULT>(AccessibleState());
    case win::kAccessibleAction:
        // A bound button is clicked as the mouse clicks it, notification
        // and all; a line is switched as Space switches it.
        if (m_nKind == IBUTTON_PUSH)
            return Default(BM_CLICK, 0, 0);
        PressBySpace();
        return 0;
    case WM_SETCURSOR:
        // Handled in every case, so that the class cursor is never applied.
        Perform(OnSetCursor());
        return TRUE;
    case WM_ERASEBKGND:
        // Transparent: the parent has painted its background underneath.
        return TRUE;
    default:
        break;
    }
    return SkinnedControl::WindowProc(message, w, l);
}
