// What a screen reader learns of another program's windows: each control's accessible name, role and state
// as Active Accessibility gives them to a client in another process, and the events a program raises for
// them (a text that changed, a focus that moved), recorded by a hook outside the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct AccessibleInfo {
    bool read = false; // the client object could be had and asked
    std::wstring name;
    long role = 0;  // ROLE_SYSTEM_...; 0 when not given
    long state = 0; // STATE_SYSTEM_... bits
};

// The client object of a window (OBJID_CLIENT) and what it answers for itself (CHILDID_SELF).
AccessibleInfo ReadAccessible(HWND window);

// The role's name as the system gives it ("check box", "push button").
std::wstring RoleText(long role);

// Records the events that the windows of one process raise, from its start until the recorder ends. The
// hook runs out of context: its calls arrive while this thread dispatches messages (every wait of the
// driver does).
class AccessibleEvents {
public:
    struct Event {
        DWORD event = 0;
        HWND window = nullptr;
        LONG object = 0;
        LONG child = 0;
    };

    explicit AccessibleEvents(DWORD processId);
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    // The events recorded so far, and from now on only the later ones.
    std::vector<Event> Take();
    // Whether an event of this kind has come for this window since the last Take.
    bool Seen(DWORD event, HWND window) const;

private:
    static void CALLBACK Record(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                DWORD);

    HWINEVENTHOOK hook_ = nullptr;
    std::vector<Event> events_;
};

} // namespace e2e
