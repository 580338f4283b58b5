// Subclassed controls.
#include "platform/win32/Control.h"

#include <commctrl.h>

namespace win {
namespace {

constexpr UINT_PTR kSubclassId = 0x4C43; // any fixed number identifying our subclass
const wchar_t kChildClass[] = L"LauncherControl";

void RegisterChildClass() {
    static bool registered = false;
    if (registered)
        return;
    // A Unicode class, as every window of the launcher.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kChildClass;
    RegisterClassW(&wc);
    registered = true;
}

} // namespace

// Only unhooks the object: the window itself lives on with its own procedure.
Control::~Control() {
    Detach();
}

bool Control::Bind(HWND dialog, int id) {
    return Attach(GetDlgItem(dialog, id));
}

bool Control::Attach(HWND window) {
    if (window == nullptr)
        return false;
    // The previous window must stop calling this object before another takes its place. A null
    // argument has already returned by now and left the old binding intact.
    Detach();
    hwnd_ = window;
    OnAttached();
    return SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

bool Control::CreateChild(HWND parent, const RECT& rect, int id, DWORD style) {
    RegisterChildClass();
    HWND window = CreateWindowExW(
        0, kChildClass, L"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    return Attach(window);
}

void Control::Detach() {
    if (hwnd_ != nullptr) {
        RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
        hwnd_ = nullptr;
    }
}

LRESULT Control::Default(UINT message, WPARAM w, LPARAM l) {
    return DefSubclassProc(hwnd_, message, w, l);
}

LRESULT CALLBACK Control::SubclassProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                       DWORD_PTR data) {
    auto* self = reinterpret_cast<Control*>(data);
    // The last message a window gets. It bypasses WindowProc, so an override cannot clean up here.
    // Clearing hwnd_ keeps a later Detach or the destructor off the dead handle.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, SubclassProc, kSubclassId);
        LRESULT result = DefSubclassProc(window, message, w, l);
        if (self != nullptr && self->hwnd_ == window)
            self->hwnd_ = nullptr;
        return result;
    }
    try {
        return self->WindowProc(message, w, l);
    } catch (...) {
        // Exceptions never travel back into Windows.
        return DefSubclassProc(window, message, w, l);
    }
}

} // namespace win
