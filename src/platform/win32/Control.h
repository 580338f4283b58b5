// A control object bound to a window by subclassing: either a control of a
// dialog template (Bind) or a plain child window created for it
// (CreateChild), whose own default processing does nothing. Its messages,
// owner-draw requests reflected by the dialog included, arrive at the virtual
// WindowProc; Default hands a message on to the window's own procedure.
#pragma once

#include "platform/win32/Window.h"

namespace win {

class Control : public Window {
public:
    Control() = default;
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    bool Bind(HWND dialog, int id);
    bool Attach(HWND window);
    bool CreateChild(HWND parent, const RECT& rect, int id, DWORD style = WS_CHILD | WS_VISIBLE);
    void Detach();

protected:
    // Called once the window is subclassed, before any message arrives.
    virtual void OnAttached() {}
    virtual LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) { return Default(message, w, l); }
    LRESULT Default(UINT message, WPARAM w, LPARAM l);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                         DWORD_PTR data);
};

} // namespace win
