// The window half that the skinned controls share: a subclassed control that
// unpacks the pointer, paint and reflected owner-draw messages once and hands
// them on as typed calls. IButton and IStatic say only what those calls do.
#pragma once

#include "platform/win32/Control.h"
#include "skin/ControlSupport_win.h"

class SkinnedControl : public win::Control {
public:
    ~SkinnedControl() override;

protected:
    // Draws the control into `dc` over `rect` (the client area, or the item
    // rectangle of an owner-draw request).
    virtual void Paint(HDC dc, const RECT& rect) const = 0;
    // The pointer moved: `inside` when it lies on the control (it may lie
    // outside while the control holds the capture); `leftDown` while the
    // left mouse button is held.
    virtual void OnPointer(bool inside, bool leftDown) = 0;
    // The pointer left the control (WM_MOUSELEAVE).
    virtual void OnPointerLeave(bool leftDown) = 0;
    // The left mouse button went down or up on the control. Return false when
    // the window no longer exists (a callback destroyed it).
    virtual bool OnLeftDown() { return true; }
    virtual bool OnLeftUp() { return true; }
    // The control got or lost the keyboard focus (after the window's own
    // processing of it).
    virtual void OnFocusChange(bool /*gained*/) {}
    // Space went down (its first press, not the repeats) or up while the
    // control has the focus; before the window's own processing. Return
    // false when the window no longer exists.
    virtual bool OnSpace(bool /*down*/) { return true; }

    // Asks for WM_MOUSELEAVE (and WM_MOUSEHOVER) for this control.
    void TrackPointerLeave() const;

    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
};
