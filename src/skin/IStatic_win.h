// IStatic, the image label of the skinned screens, bound to a static
// control of a dialog template: a text, a link or a picture. The rules are
// LabelModel's; this half performs what an event asks for and paints what
// the model's paint plan says.
#pragma once

#include "skin/LabelModel.h"
#include "skin/SkinnedControl_win.h"

class IStatic : public SkinnedControl, public LabelModel {
public:
    // Loads the hand cursor (and takes the arrow) and shows the arrow.
    IStatic();

protected:
    // Makes the static owner-drawn and notifying, and takes its text.
    void OnAttached() override;

    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
    void Paint(HDC dc, const RECT& rect) const override;
    void OnPointer(bool inside, bool leftDown) override { Perform(OnMouseMove(inside, leftDown)); }
    void OnPointerLeave(bool) override { Perform(OnMouseLeave()); }
    bool OnLeftDown() override;
    void OnFocusChange(bool gained) override;
    bool OnSpace(bool down) override;

private:
    void Perform(const LabelEffects& effects);
};
