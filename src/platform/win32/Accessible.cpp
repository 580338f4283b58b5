// The accessible object of a control: a small IAccessible for a window
// without children, handed to a client (in another process, through COM's
// marshalling) by LresultFromObject.
#include "platform/win32/Accessible.h"

#include <oleacc.h>

#include <new>

namespace win {

namespace {

// The identifiers, given here: the import libraries' symbols are not the
// interfaces' identifiers.
const IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIidDispatch = {0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
using SysAllocStringFn = BSTR(WINAPI*)(const OLECHAR*);

// Active Accessibility and the automation library it builds on, from the
// system folder (never from the folder the program was started from), with
// the apartment its objects need; loaded once, on the first request.
struct Library {
    LresultFromObjectFn lresultFromObject = nullptr;
    AccessibleObjectFromWindowFn objectFromWindow = nullptr;
    SysAllocStringFn allocString = nullptr;
};

HMODULE LoadSystemLibrary(const char* name) {
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    const size_t nameLength = lstrlenA(name);
    if (length == 0 || length + 1 + nameLength >= MAX_PATH)
        return nullptr;
    path[length] = '\\';
    lstrcpyA(path + length + 1, name);
    return LoadLibraryA(path);
}

template <typename F> F Function(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Library& Oleacc() {
    static Library library;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        CoInitialize(nullptr);
        HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
        HMODULE oleaut = LoadSystemLibrary("oleaut32.dll");
        if (oleacc != nullptr && oleaut != nullptr) {
            library.lresultFromObject = Function<LresultFromObjectFn>(oleacc, "LresultFromObject");
            library.objectFromWindow =
                Function<AccessibleObjectFromWindowFn>(oleacc, "AccessibleObjectFromWindow");
            library.allocString = Function<SysAllocStringFn>(oleaut, "SysAllocString");
        }
    }
    return library;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The window text as a screen reader says it: "&&" is one "&", a single
// "&" (marking the next letter as the mnemonic) is left out. A name is cut
// at the buffer's length.
struct SpokenText {
    explicit SpokenText(HWND window) {
        wchar_t text[kLength];
        const int length = GetWindowTextW(window, text, kLength);
        int out = 0;
        for (int i = 0; i < length; ++i) {
            if (text[i] == L'&' && i + 1 < length)
                ++i;
            spoken[out++] = text[i];
        }
        spoken[out] = 0;
    }

    static constexpr int kLength = 256;
    wchar_t spoken[kLength] = {};
};

class ControlAccessible final : public IAccessible {
public:
    explicit ControlAccessible(HWND window) : window_(window) {}

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(riid, kIidUnknown) || IsEqualIID(riid, kIidDispatch) ||
            IsEqualIID(riid, kIidAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&references_); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: not offered; clients call the methods below directly.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** parent) override {
        *parent = nullptr;
        if (!IsWindow(window_))
            return CO_E_OBJNOTCONNECTED;
        // The client object's parent is the window object of the same window.
        const Library& library = Oleacc();
        if (library.objectFromWindow == nullptr)
            return S_FALSE;
        return library.objectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), kIidDispatch,
                                        reinterpret_cast<void**>(parent));
    }
    STDMETHODIMP get_accChildCount(long* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP get_accChild(VARIANT, IDispatch** child) override {
        *child = nullptr;
        return E_INVALIDARG;
    }
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
        *name = nullptr;
        if (!IsSelf(child))
            return E_INVALIDARG;
        if (!IsWindow(window_))
            return CO_E_OBJNOTCONNECTED;
        return Text(SpokenText(window_).spoken, name);
    }
    STDMETHODIMP get_accValue(VARIANT, BSTR* value) override {
        *value = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP get_accDescription(VARIANT, BSTR* description) override {
        *description = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
        VariantInitEmpty(role);
        if (!IsSelf(child))
            return E_INVALIDARG;
        if (!IsWindow(window_))
            return CO_E_OBJNOTCONNECTED;
        role->vt = VT_I4;
        role->lVal = static_cast<LONG>(SendMessageW(window_, kAccessibleRole, 0, 0));
        return S_OK;
    }
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
        VariantInitEmpty(state);
        if (!IsSelf(child))
            return E_INVALIDARG;
        if (!IsWindow(window_))
            return CO_E_OBJNOTCONNECTED;
        LONG bits = static_cast<LONG>(SendMessageW(window_, kAccessibleState, 0, 0));
        if (!IsWindowVisible(window_))
            bits |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(window_))
            bits |= STATE_SYSTEM_UNAVAILABLE;
        else if ((GetWindowLongW(window_, GWL_STYLE) & WS_TABSTOP) != 0)
            bits |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == window_)
            bits |= STATE_SYSTEM_FOCUSED;
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }
    STDMETHODIMP get_accHelp(VARIANT, BSTR* help) override {
        *help = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        *shortcut = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP get_accFocus(VARIANT* focus) override {
        VariantInitEmpty(focus);
        if (GetFocus() != window_)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        return S_OK;
    }
    STDMETHODIMP get_accSelection(VARIANT* selection) override {
        VariantInitEmpty(selection);
        return S_FALSE;
    }
    STDMETHODIMP get_accDefaultAction(VARIANT, BSTR* action) override {
        *action = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP accSelect(long, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        *left = *top = *width = *height = 0;
        RECT rect;
        if (!IsSelf(child))
            return E_INVALIDARG;
        if (!GetWindowRect(window_, &rect))
            return CO_E_OBJNOTCONNECTED;
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    STDMETHODIMP accNavigate(long, VARIANT, VARIANT* end) override {
        VariantInitEmpty(end);
        return S_FALSE;
    }
    STDMETHODIMP accHitTest(long, long, VARIANT* child) override {
        VariantInitEmpty(child);
        return S_FALSE;
    }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        if (!IsWindowEnabled(window_))
            return E_FAIL;
        // Posted: the action may open a dialog, which must not run inside
        // the client's call.
        return PostMessageW(window_, kAccessibleAction, 0, 0) ? S_OK : CO_E_OBJNOTCONNECTED;
    }
    STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    static void VariantInitEmpty(VARIANT* value) { value->vt = VT_EMPTY; }
    static HRESULT Text(const wchar_t* text, BSTR* out) {
        const Library& library = Oleacc();
        if (library.allocString == nullptr)
            return E_OUTOFMEMORY;
        *out = library.allocString(text);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HWND window_;
    LONG references_ = 1;
};

} // namespace

LRESULT AnswerGetObject(HWND control, WPARAM w, LPARAM l) {
    if (static_cast<LONG>(l) != static_cast<LONG>(OBJID_CLIENT))
        return 0;
    const Library& library = Oleacc();
    if (library.lresultFromObject == nullptr)
        return 0;
    auto* object = new (std::nothrow) ControlAccessible(control);
    if (object == nullptr)
        return 0;
    const LRESULT result = library.lresultFromObject(kIidAccessible, w, object);
    object->Release();
    // A failure (a negative HRESULT) leaves the question to the default
    // processing, which gives the system's own object.
    return result > 0 ? result : 0;
}

void AnnounceNameChange(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace win
