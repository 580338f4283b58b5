// IStatic, the image label of the skinned screens, bound to a static
// control of a dialog template: a text, a link or a picture. The rules are
// LabelModel's; this half reads the mouse, paints, sets cursors and calls
// back.
#pragma once

#include "platform/win32/Control.h"
#include "skin/ControlSupport_win.h"
#include "skin/LabelModel.h"

class IStatic : public win::Control, public LabelModel {
public:
    // Loads the hand cursor (and takes the arrow) and shows the arrow.
    IStatic();
    ~IStatic() override;

protected:
    // Makes the static owner-drawn and notifying, and takes its text.
    void OnAttached() override;
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;

private:
    void Paint(HDC dc, const RECT& rect) const;
    void Perform(const LabelEffects& effects);

    skin::HandCursor handCursor_;
};
