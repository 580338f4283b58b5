// The shared behaviour of the skinned screens.
#include "skin/SkinnedDialog_win.h"

#include "skin/ControlSupport_win.h"
#include "skin/InstallIcon.h"
#include "skin/SkinFolders.h"

#include <commctrl.h>

#include <cstring>

namespace {

constexpr size_t kMaxToolTipLength = 259;

// The one tooltip window of the process.
HWND g_toolTip = nullptr;
// The font handed to the shared tooltip window; it must live as long as the
// window uses it, so the previous one goes only when a new one is set.
win::UniqueFont g_toolTipFont;

} // namespace

bool SkinnedDialog::LoadBackground(const char* caption, UINT icon) {
    return LoadScreenBackground(m_background, hwnd_, caption, icon);
}

bool SkinnedDialog::OnInit() {
    SetIcons(static_cast<HICON>(g_hInstallIcon));
    return true;
}

HBRUSH SkinnedDialog::WhiteBrush() {
    if (!whiteBrush_)
        whiteBrush_.reset(CreateSolidBrush(RGB(255, 255, 255)));
    return whiteBrush_.get();
}

void SkinnedDialog::PaintBackground() {
    const win::PaintDc dc(hwnd_);
    RECT client;
    GetClientRect(hwnd_, &client);
    m_background.Draw(dc.get(), 0, 0, client.right, client.bottom);
}

bool SkinnedDialog::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        PaintBackground();
        result = 0;
        return true;
    case WM_QUERYDRAGICON:
        result = reinterpret_cast<LRESULT>(g_hInstallIcon);
        return true;
    case WM_CTLCOLORDLG:
        // The dialog's own background is white; every control keeps the
        // default colours.
        if (reinterpret_cast<HWND>(l) == hwnd_) {
            result = reinterpret_cast<LRESULT>(WhiteBrush());
            return true;
        }
        return false;
    case WM_LBUTTONDOWN: {
        // A press on the background (not on a control) moves the window as
        // if its caption had been grabbed. The message wants the point in
        // screen coordinates.
        POINT point{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        ClientToScreen(hwnd_, &point);
        Post(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        return false;
    }
    default:
        return win::Dialog::OnMessage(message, w, l, result);
    }
}

void AddToolTip(HWND dialog, int controlId, const ToolTipText& tip) {
    HWND control = GetDlgItem(dialog, controlId);
    if (control == nullptr)
        return;

    // The tooltip window is owned by the dialog's owner; when that owner has
    // gone, so has the window, and a new one is made.
    HWND tooltip = g_toolTip;
    if (tooltip == nullptr || !IsWindow(tooltip)) {
        tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  GetParent(dialog), nullptr, nullptr, nullptr);
        g_toolTip = tooltip;
        if (tooltip == nullptr)
            return;
    }
    SetWindowPos(tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);

    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE; // up to and including lParam
    // The tools of screens that are gone (every change of language makes new
    // ones) are dropped, so that the list does not grow without end. A failed
    // look-up leaves a window already gone, or none: deleting that does nothing.
    for (auto index = SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0); index-- > 0;) {
        SendMessageW(tooltip, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&info));
        if (!IsWindow(info.hwnd))
            SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }

    // A copy of at most 259 characters, a pair of surrogates kept whole.
    platform::WideText text(tip.text);
    if (text.size() > kMaxToolTipLength) {
        size_t cut = kMaxToolTipLength;
        if (text.get()[cut - 1] >= 0xD800 && text.get()[cut - 1] <= 0xDBFF)
            --cut;
        text.data()[cut] = L'\0';
    }
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_DI_SETITEM;
    info.hwnd = control;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.hinst = GetModuleHandleW(nullptr);
    info.lpszText = text.data();
    info.lParam = 0;

    // An ANSI base font leaves the tooltip its own font.
    if (tip.font.lfCharSet != 0) {
        win::UniqueFont created = skin::CreateStyleFont(tip.font);
        SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(created.get()), TRUE);
        g_toolTipFont = std::move(created);
    }
    // The tooltip keeps its own copy of the text.
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

HWND SharedToolTip() {
    return g_toolTip;
}

void CloseSharedToolTip() {
    if (g_toolTip != nullptr && IsWindow(g_toolTip))
        DestroyWindow(g_toolTip);
    g_toolTip = nullptr;
}
