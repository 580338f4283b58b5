// What a control tells a screen reader about itself (Active Accessibility):
// its name (the window text, the "&" of a mnemonic left out), its role and
// its state, where it lies, the key that presses it, and a way to press it.
// The system's own answer gives every control a window's generic role and
// no checked state under some systems (Wine's among them), so the skinned
// buttons, the lines of the application list and the radio buttons answer
// WM_GETOBJECT themselves.
//
// The object a client holds may outlive the control: it keeps only the
// window handle and asks the window each time, by the messages below, so a
// control that is gone answers that it is gone. Active Accessibility is
// loaded from the system folder when the first client asks, so a run that
// no screen reader watches never loads it.
#pragma once

#include "platform/win32/Control.h"

#include <windows.h>

namespace win {

// Sent to the control by its accessible object: the role (ROLE_SYSTEM_...),
// the state bits the control knows of (STATE_SYSTEM_...: checked, pressed,
// read-only; focus, disabled and hidden are added from the window), and a
// request to do its default action (press the button, switch the line).
constexpr UINT kAccessibleRole = WM_USER + 0x3A0;
constexpr UINT kAccessibleState = kAccessibleRole + 1;
constexpr UINT kAccessibleAction = kAccessibleRole + 2;

// The answer to WM_GETOBJECT for a control that answers the messages above:
// its client object for OBJID_CLIENT, or 0 (the default processing's turn)
// for any other object or when the object cannot be handed over.
LRESULT AnswerGetObject(HWND control, WPARAM w, LPARAM l);

// A radio button of a dialog template that tells a screen reader it is a
// radio button and whether it is checked, as the system's own answer does
// not everywhere. The dialog handles its clicks as before.
class RadioButton : public Control {
protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
};

// Tells listening screen readers that a control's text changed (its name),
// so that they read the new text: a label that describes what the pointer
// or the focus is on.
void AnnounceNameChange(HWND control);

} // namespace win
