// Move-only owners of the Windows handles that the e2e driver opens: each handle is closed exactly once.
#pragma once

#include <windows.h>

namespace e2e {

// Holds one handle and closes it on destruction, on reset or when another is moved in. A traits
// struct supplies the empty value, the validity test and the matching close function, and the
// aliases below pair each struct with this template. WindowDc and SelectedObject are separate
// classes because their clean-up needs a second value, the window or the previously selected
// object. Where they are used together, a SelectedObject has to end before the owners of its DC
// and its object.
template <typename Traits> class Unique {
public:
    using Type = typename Traits::Type;

    Unique() = default;
    explicit Unique(Type value) : m_value(value) {}
    ~Unique() { reset(); }
    // Releasing the source leaves it empty, so its destructor closes nothing.
    Unique(Unique&& other) noexcept : m_value(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;

    Type get() const { return m_value; }
    explicit operator bool() const { return Traits::IsValid(m_value); }
    // Gives the handle up without closing it; from here on the caller must close it.
    Type release() {
        Type value = m_value;
        m_value = Traits::Empty();
        return value;
    }
    // The old handle is closed before the new one is stored, so value must not be the handle
    // already held.
    void reset(Type value = Traits::Empty()) {
        if (Traits::IsValid(m_value))
            Traits::Close(m_value);
        m_value = value;
    }

private:
    Type m_value = Traits::Empty();
};

struct KernelHandleTraits {
    using Type = HANDLE;
    static Type Empty() { return nullptr; }
    // Kernel calls report failure in two ways, CreateFileW with INVALID_HANDLE_VALUE and
    // OpenProcess with null. Both count as no handle.
    static bool IsValid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Type h) { CloseHandle(h); }
};

struct FindHandleTraits {
    using Type = HANDLE;
    static Type Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    // Search handles must go to FindClose; CloseHandle is not meant for them.
    static void Close(Type h) { FindClose(h); }
};

struct RegKeyTraits {
    using Type = HKEY;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { RegCloseKey(h); }
};

struct GdiObjectTraits {
    using Type = HGDIOBJ;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    // A bitmap can't be deleted properly while it is selected into a DC, so the selection must
    // have ended by now.
    static void Close(Type h) { DeleteObject(h); }
};

struct MemoryDcTraits {
    using Type = HDC;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    // For DCs that were created. One from GetDC is given back with ReleaseDC instead, as WindowDc
    // does.
    static void Close(Type h) { DeleteDC(h); }
};

using UniqueHandle = Unique<KernelHandleTraits>;
using UniqueFindHandle = Unique<FindHandleTraits>;
using UniqueRegKey = Unique<RegKeyTraits>;
using UniqueGdiObject = Unique<GdiObjectTraits>;
using UniqueMemoryDc = Unique<MemoryDcTraits>;

// A DC from GetDC, released with the window it came from.
class WindowDc {
public:
    explicit WindowDc(HWND window) : m_window(window), m_dc(GetDC(window)) {}
    ~WindowDc() {
        if (m_dc)
            ReleaseDC(m_window, m_dc);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// Selects an object into a DC and puts the previous one back at the end of the scope.
class SelectedObject {
public:
    // SelectObject returns the object it replaced, or null on failure, in which case the
    // destructor leaves the DC alone.
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

} // namespace e2e
