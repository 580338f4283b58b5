// The description window.
#include "install/DescriptionWindow_win.h"

#include "platform/win32/Accessible.h"
#include "platform/win32/Dialog.h"
#include "platform/win32/Handles.h"
#include "skin/ControlSupport_win.h"
#include "skin/SkinRect.h"

void DescriptionWindow::SetLook(const DescriptionLook& look) {
    m_crDescText = look.text;
    m_crDescFill = look.fill;
    m_crDescBorder = look.border;
    m_nDescCornerWidth = look.cornerWidth;
    m_nDescCornerHeight = look.cornerHeight;

    if (hwnd_ == nullptr)
        return;
    RECT client;
    GetClientRect(hwnd_, &client);
    // The window takes over the region.
    HRGN region = CreateRoundRectRgn(client.left, client.top, client.right, client.bottom, m_nDescCornerWidth,
                                     m_nDescCornerHeight);
    if (region != nullptr && SetWindowRgn(hwnd_, region, FALSE) == 0)
        DeleteObject(region);
    // Owner-drawn from now on: its painting arrives as the dialog's
    // WM_DRAWITEM, reflected here. The static type is replaced, not combined.
    const LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    SetWindowLongPtrA(hwnd_, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_OWNERDRAW);
}

void DescriptionWindow::ShowText(const std::string& text) {
    Show(SW_SHOW);
    SetText(text);
    RepaintBehind();
}

void DescriptionWindow::Clear() {
    if (hwnd_ == nullptr)
        return;
    Show(SW_HIDE);
    if (!Text().empty()) {
        SetText("");
        RepaintBehind();
    }
}

void DescriptionWindow::RepaintBehind() const {
    skin::RepaintBehind(GetParent(hwnd_), hwnd_);
}

LRESULT DescriptionWindow::WindowProc(UINT message, WPARAM w, LPARAM l) {
    if (message == win::kReflectBase + WM_DRAWITEM) {
        Paint(reinterpret_cast<const DRAWITEMSTRUCT*>(l)->hDC);
        return TRUE;
    }
    const LRESULT result = Default(message, w, l);
    // A screen reader listening for it reads the new description.
    if (message == WM_SETTEXT && IsWindowVisible(hwnd_))
        win::AnnounceNameChange(hwnd_);
    return result;
}

void DescriptionWindow::Paint(HDC dc) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    const win::UniqueBrush fill(CreateSolidBrush(m_crDescFill));
    const win::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(hwnd_, region.get()) != ERROR)
        FillRgn(dc, region.get(), fill.get());
    else
        FillRect(dc, &client, fill.get());

    const win::UniquePen pen(CreatePen(PS_SOLID, 2, m_crDescBorder));
    {
        const win::SelectInDc selectedPen(dc, pen.get());
        const win::SelectInDc selectedBrush(dc, fill.get());
        const SkinRect box = DescriptionBox(width, height);
        RoundRect(dc, box.left, box.top, box.right, box.bottom, m_nDescCornerWidth, m_nDescCornerHeight);
    }

    const SkinRect text = DescriptionTextRect(width, height, m_nDescCornerWidth, m_nDescCornerHeight);
    RECT textRect{text.left, text.top, text.right, text.bottom};
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, m_crDescText);
    const platform::WideText shown(Text());
    DrawTextW(dc, shown.get(), static_cast<int>(shown.size()), &textRect, DT_WORDBREAK);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}
