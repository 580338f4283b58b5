// Owning wrappers for Windows handles: each handle has exactly one owner,
// which releases it when it goes out of scope. They move, they never copy.
#pragma once

#include <windows.h>

#include <utility>

namespace win {

// A handle released by a fixed function when its owner dies.
template <typename T, auto Release, T Invalid = T{}> class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(T handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    // The source is left at Invalid, so its destructor releases nothing.
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    T get() const { return handle_; }
    // Compares with Invalid, which is null unless the template argument says otherwise.
    // INVALID_HANDLE_VALUE from a failed CreateFile would therefore count as a held handle in
    // UniqueKernelHandle.
    explicit operator bool() const { return handle_ != Invalid; }
    T release() { return std::exchange(handle_, Invalid); }
    // Releases the held handle before storing the new one, so never pass the handle already held:
    // it would be kept after its release.
    void reset(T handle = Invalid) {
        if (handle_ != Invalid)
            Release(handle_);
        handle_ = handle;
    }

private:
    T handle_ = Invalid;
};

inline void CloseKernelHandle(HANDLE h) {
    ::CloseHandle(h);
}
// Serves every GDI alias below, since their handles convert to HGDIOBJ. DeleteObject fails on a
// pen, brush, font or bitmap still selected into a DC, so declare the owner before the SelectInDc
// that uses it; scopes unwind in reverse.
inline void DeleteGdiObject(HGDIOBJ h) {
    ::DeleteObject(h);
}
// For DCs made with CreateCompatibleDC; one from GetDC goes back through ReleaseDC, as in
// WindowDc.
inline void DeleteMemoryDc(HDC h) {
    ::DeleteDC(h);
}
inline void FreeModuleHandle(HMODULE h) {
    ::FreeLibrary(h);
}
inline void DestroyIconHandle(HICON h) {
    ::DestroyIcon(h);
}
inline void DestroyCursorHandle(HCURSOR h) {
    ::DestroyCursor(h);
}
inline void DestroyWindowHandle(HWND h) {
    ::DestroyWindow(h);
}
// A menu assigned to a window is destroyed with that window, so the owner must release() it once
// it is assigned.
inline void DestroyMenuHandle(HMENU h) {
    ::DestroyMenu(h);
}

using UniqueKernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;
using UniqueFont = UniqueHandle<HFONT, DeleteGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteGdiObject>;
using UniquePen = UniqueHandle<HPEN, DeleteGdiObject>;
using UniqueRegion = UniqueHandle<HRGN, DeleteGdiObject>;
using UniquePalette = UniqueHandle<HPALETTE, DeleteGdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteGdiObject>;
using UniqueMemoryDc = UniqueHandle<HDC, DeleteMemoryDc>;
using UniqueModule = UniqueHandle<HMODULE, FreeModuleHandle>;
using UniqueIcon = UniqueHandle<HICON, DestroyIconHandle>;
using UniqueCursor = UniqueHandle<HCURSOR, DestroyCursorHandle>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindowHandle>;
using UniqueMenu = UniqueHandle<HMENU, DestroyMenuHandle>;

// A window's DC borrowed with GetDC and given back with ReleaseDC.
class WindowDc {
public:
    // A null window borrows the DC of the whole screen.
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_ != nullptr)
            ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint / EndPaint.
class PaintDc {
public:
    // BeginPaint runs in the body because paint_ is declared after dc_: called from the
    // initializer list, it would fill paint_ before the member's own initializer cleared it again.
    explicit PaintDc(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~PaintDc() { EndPaint(window_, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const { return dc_; }
    const PAINTSTRUCT& paint() const { return paint_; }

private:
    HWND window_;
    HDC dc_;
    PAINTSTRUCT paint_{};
};

// An object selected into a DC for the length of a scope.
class SelectInDc {
public:
    SelectInDc(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectInDc() {
        // Either value means the selection failed and there is nothing to put back.
        if (old_ != nullptr && old_ != HGDI_ERROR)
            SelectObject(dc_, old_);
    }
    SelectInDc(const SelectInDc&) = delete;
    SelectInDc& operator=(const SelectInDc&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace win
