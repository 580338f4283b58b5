// The image label's window half.
#include "skin/IStatic_win.h"

#include "platform/win32/Accessible.h"

IStatic::IStatic() {
    m_hHandCursor = skin::HandCursor();
    m_hArrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(static_cast<HCURSOR>(m_hArrowCursor));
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
    const bool focusShown = hwnd_ != nullptr && GetFocus() == hwnd_ && skin::KeyboardCuesShown();
    const LabelPaint plan = PaintPlan(focusShown);
    if (plan.picture != nullptr) {
        plan.picture->Draw(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
        return;
    }
    skin::DrawStyledText(dc, *plan.style, *plan.text, rect, DT_WORDBREAK);
    if (plan.focusRect)
        skin::DrawFocusFrame(dc, rect, plan.style->color);
}

LRESULT IStatic::WindowProc(UINT message, WPARAM w, LPARAM l) {
    if (message != WM_SETTEXT)
        return SkinnedControl::WindowProc(message, w, l);
    // A label that describes what the pointer or the focus is on tells a
    // screen reader of its new text.
    const LRESULT result = Default(message, w, l);
    if (IsWindowVisible(hwnd_))
        win::AnnounceNameChange(hwnd_);
    return result;
}

void IStatic::OnFocusChange(bool) {
    skin::RepaintBehind(hwnd_);
}

// A link label acts on the release of Space, as a click does.
bool IStatic::OnSpace(bool down) {
    if (!down)
        Perform(OnSpaceUp());
    return hwnd_ != nullptr;
}

bool IStatic::OnLeftDown() {
    Perform(OnLButtonDown());
    // The click callback may have destroyed the window.
    return hwnd_ != nullptr;
}

void IStatic::Perform(const LabelEffects& effects) {
    if (effects.sendLeave)
        Send(WM_MOUSELEAVE);
    if (effects.repaintBehind)
        skin::RepaintBehind(hwnd_);
    if (effects.trackLeave)
        TrackPointerLeave();
    if (effects.setCursor)
        SetCursor(static_cast<HCURSOR>(effects.cursor));
    if (effects.callClick && m_pfnOnClick != nullptr)
        m_pfnOnClick(m_nClickArg);
}
