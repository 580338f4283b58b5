// Window handle helpers.
#include "platform/win32/Window.h"

#include <vector>

namespace win {

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return std::string();
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    const int n = GetWindowTextW(window, buffer.data(), length + 1);
    return platform::Utf8Of(buffer.data(), n > 0 ? n : 0);
}

std::string Window::Text() const {
    return WindowText(hwnd_);
}

void Window::SetIcons(HICON icon) const {
    Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Window::AddStyle(LONG_PTR bits) const {
    SetWindowLongPtrA(hwnd_, GWL_STYLE, GetWindowLongPtrA(hwnd_, GWL_STYLE) | bits);
}

} // namespace win
