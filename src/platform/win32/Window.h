// A borrowed window handle with the few calls the screens need. It owns
// nothing: windows are destroyed by their dialogs or by DestroyWindow. It
// takes its window when it is made; a control object takes one later
// through Control::Attach, which subclasses it, so that no call through a
// Window can give a control its window without its subclass.
// Every window of the launcher is a Unicode one, and texts pass as UTF-8:
// a text of any language shows on any system.
#pragma once

#include "platform/win32/WideText.h"

#include <windows.h>

#include <string>

namespace win {

class Window {
public:
    Window() = default;
    explicit Window(HWND window) : hwnd_(window) {}
    Window(const Window&) = default;
    // Not assignable: through a Window that is a control, an assignment
    // would change its window behind its subclass.
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }
    operator HWND() const { return hwnd_; }

    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) const {
        return SendMessageW(hwnd_, message, w, l);
    }
    bool Post(UINT message, WPARAM w = 0, LPARAM l = 0) const {
        return PostMessageW(hwnd_, message, w, l) != 0;
    }
    void SetText(const std::string& text) const { SetWindowTextW(hwnd_, platform::WideText(text).get()); }
    std::string Text() const;
    void Show(int command = SW_SHOW) const { ShowWindow(hwnd_, command); }
    void Enable(bool enable) const { EnableWindow(hwnd_, enable ? TRUE : FALSE); }
    bool IsVisible() const { return IsWindowVisible(hwnd_) != 0; }
    // Adds style bits (WS_TABSTOP, WS_GROUP) to the window's style.
    void AddStyle(LONG_PTR bits) const;
    void SetIcons(HICON icon) const;

protected:
    HWND hwnd_ = nullptr;
};

// The text of any window, in UTF-8.
std::string WindowText(HWND window);
// Sets a window's text (UTF-8).
inline void SetWindowText(HWND window, const std::string& text) {
    SetWindowTextW(window, platform::WideText(text).get());
}

} // namespace win
