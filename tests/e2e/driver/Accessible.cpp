// Reading another process's controls through Active Accessibility. The client object comes from
// AccessibleObjectFromWindow: the program's own answer to WM_GETOBJECT, marshalled across the processes,
// or the system's standard object for the window when the program gives none.
#include "Accessible.h"

#include <oleacc.h>

#include <algorithm>

namespace e2e {

namespace {

// The import library's IID_IAccessible is not the interface's identifier: it is given here.
const IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The apartment of the driver's thread, entered on first use and kept: the client objects are proxies
// that need it.
void EnterApartment() {
    static const HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)entered;
}

// The one hook of each recorder, found by its handle.
std::vector<std::pair<HWINEVENTHOOK, AccessibleEvents*>>& Recorders() {
    static std::vector<std::pair<HWINEVENTHOOK, AccessibleEvents*>> recorders;
    return recorders;
}

} // namespace

AccessibleInfo ReadAccessible(HWND window) {
    EnterApartment();
    AccessibleInfo info;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return info;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(self, &name)) && name != nullptr)
        info.name = name;
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        info.role = role.lVal;
    VariantClear(&role);
    VARIANT state;
    VariantInit(&state);
    if (SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4)
        info.state = state.lVal;
    VariantClear(&state);
    object->Release();
    info.read = true;
    return info;
}

std::wstring RoleText(long role) {
    wchar_t text[64] = L"";
    GetRoleTextW(static_cast<DWORD>(role), text, 64);
    return text;
}

AccessibleEvents::AccessibleEvents(DWORD processId) {
    hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Record, processId, 0, WINEVENT_OUTOFCONTEXT);
    if (hook_ != nullptr)
        Recorders().push_back({hook_, this});
}

AccessibleEvents::~AccessibleEvents() {
    if (hook_ == nullptr)
        return;
    UnhookWinEvent(hook_);
    auto& recorders = Recorders();
    recorders.erase(std::remove_if(recorders.begin(), recorders.end(),
                                   [this](const auto& entry) { return entry.second == this; }),
                    recorders.end());
}

std::vector<AccessibleEvents::Event> AccessibleEvents::Take() {
    std::vector<Event> taken;
    taken.swap(events_);
    return taken;
}

bool AccessibleEvents::Seen(DWORD event, HWND window) const {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const Event& e) { return e.event == event && e.window == window; });
}

void CALLBACK AccessibleEvents::Record(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                       DWORD, DWORD) {
    for (const auto& entry : Recorders())
        if (entry.first == hook)
            entry.second->events_.push_back({event, window, object, child});
}

} // namespace e2e
