// What the four skinned screens do alike: a background picture over the
// whole client area, a white brush for the dialog's own background, moving
// the window by dragging the background, the drag icon, Enter and Esc that
// do nothing, and tooltips for controls in one tooltip window shared by the
// whole process.
#pragma once

#include "platform/win32/Dialog.h"
#include "platform/win32/Handles.h"
#include "skin/Dib.h"
#include "skin/ToolTipText.h"

class SkinnedDialog : public win::Dialog {
public:
    explicit SkinnedDialog(int templateId) : win::Dialog(templateId) {}

    HDib m_background;

protected:
    // Loads the background from the current, else the default language's
    // folder; when neither has one, says so in a message box with this
    // screen's caption and icon (MB_ICONERROR, MB_ICONWARNING).
    bool LoadBackground(const char* caption, UINT icon);

    // Sets the launcher's icon; screens call it first in their OnInit.
    bool OnInit() override;
    bool OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) override;
    void OnOK() override {}
    void OnCancel() override {}

    // The screen's white brush, made on first use.
    HBRUSH WhiteBrush();

private:
    void PaintBackground();

    win::UniqueBrush whiteBrush_;
};

// Registers a control of a dialog with the shared tooltip window, creating
// that window on first use (or again when it has been destroyed).
void AddToolTip(HWND dialog, int controlId, const ToolTipText& tip);
// The shared tooltip window: null before the first tooltip, and possibly a
// window already gone (its owner, a screen's owner, took it with it).
HWND SharedToolTip();
// Destroys the shared tooltip window when it is there, and forgets it.
void CloseSharedToolTip();
