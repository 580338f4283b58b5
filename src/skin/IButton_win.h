// IButton, the image button of the skinned screens: a button control of a
// dialog template bound to it, or a plain child window created for it (the
// lines of the application list). The rules are ButtonModel's; this half
// performs what an event asks for, sets cursors and paints what the model's
// paint plan says.
#pragma once

#include "skin/ButtonModel.h"
#include "skin/SkinnedControl_win.h"

class IButton : public SkinnedControl, public ButtonModel {
public:
    // Loads the hand cursor (and takes the arrow), shows the arrow, and
    // reads the sound paths.
    IButton();

protected:
    // Makes a bound button owner-drawn, notifying and transparent.
    void OnAttached() override;
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;

    void Paint(HDC dc, const RECT& rect) const override;
    void OnPointer(bool inside, bool leftDown) override { Perform(OnMouseMove(inside, leftDown)); }
    void OnPointerLeave(bool leftDown) override { Perform(OnMouseLeave(leftDown)); }
    bool OnLeftDown() override;
    bool OnLeftUp() override;
    void OnFocusChange(bool gained) override;
    bool OnSpace(bool down) override;

private:
    void Perform(const ButtonEffects& effects);
    // The button has the focus and keyboard cues are on.
    bool FocusShown() const;
    void PressBySpace();
};
