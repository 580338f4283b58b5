// IButton, the image button of the skinned screens: a button control of a
// dialog template bound to it, or a plain child window created for it (the
// lines of the application list). The rules are ButtonModel's; this half
// reads the mouse, paints, sets cursors, tracks the pointer and calls back.
#pragma once

#include "platform/win32/Control.h"
#include "skin/ButtonModel.h"
#include "skin/ControlSupport_win.h"

class IButton : public win::Control, public ButtonModel {
public:
    // Loads the hand cursor (and takes the arrow), shows the arrow, and
    // reads the sound paths.
    IButton();
    ~IButton() override;

protected:
    // Makes a bound button owner-drawn, notifying and transparent.
    void OnAttached() override;
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;

private:
    void Paint(HDC dc, const RECT& rect) const;
    void Perform(const ButtonEffects& effects);

    skin::HandCursor handCursor_;
};
