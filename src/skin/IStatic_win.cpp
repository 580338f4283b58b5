// The image label's window half.
#include "skin/IStatic_win.h"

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
    const LabelPaint plan = PaintPlan();
    if (plan.picture != nullptr) {
        plan.picture->Draw(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
        return;
    }
    skin::DrawStyledText(dc, *plan.style, *plan.text, rect, DT_WORDBREAK);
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
