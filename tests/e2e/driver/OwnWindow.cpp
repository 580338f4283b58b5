// The driver's own top-level window.
#include "OwnWindow.h"

#include <stdexcept>

namespace e2e {

namespace {

// Shows a small topmost window of the driver's own and counts the close requests it receives. The
// constructor registers the window class once and passes this to CreateWindowExW; Procedure stores
// that pointer in the window and uses it to reach the object. When the window is destroyed,
// Procedure clears m_hwnd.
constexpr wchar_t kClassName[] = L"LauncherE2eOwnWindow";

void RegisterOnce(WNDPROC procedure) {
    // A static local is initialised once, so later windows reuse the class. A failed registration
    // is remembered too, and each later call throws again.
    static const bool registered = [procedure] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered)
        throw std::runtime_error("cannot register the driver's window class");
}

} // namespace

OwnWindow::OwnWindow(const std::wstring& title) {
    RegisterOnce(&OwnWindow::Procedure);
    m_hwnd =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, title.c_str(), WS_POPUP | WS_CAPTION, 0,
                        0, 160, 60, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!m_hwnd)
        throw std::runtime_error("cannot create the driver's window");
    // Shows the window without activating it, so the active window keeps the focus.
    ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
}

OwnWindow::~OwnWindow() {
    if (Exists())
        DestroyWindow(m_hwnd);
}

LRESULT CALLBACK OwnWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before this one find no stored pointer, hence the checks of self below.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<OwnWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_CLOSE:
        if (self)
            ++self->m_closeCount;
        break; // DefWindowProc destroys the window, as WM_CLOSE asks
    case WM_NCDESTROY:
        // Both links are cut here, so neither side uses the other after the window is gone.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (self)
            self->m_hwnd = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace e2e
