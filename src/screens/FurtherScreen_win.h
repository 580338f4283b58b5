// The bases of the program's skinned screens. A RegisteredScreen holds its
// slot of the open screens while its window exists. A FurtherScreen, every
// screen that opens from the main menu, also does what they all do alike: it
// shows the launcher's title, its exit button and its close command ask the
// main menu's exit question, and the pointer on its background takes its
// hover text away.
#pragma once

#include "screens/OpenScreens.h"
#include "skin/IStatic_win.h"
#include "skin/SkinnedDialog_win.h"

class RegisteredScreen : public SkinnedDialog {
public:
    explicit RegisteredScreen(int templateId) : SkinnedDialog(templateId) {}

protected:
    // The slot the screen holds, asked when its window is made.
    virtual ScreenSlot Slot() const = 0;
    // Takes the slot before the controls are bound, and gives it up once
    // OnDestroy has run.
    bool OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) override;

private:
    ScreenSlot slot_ = ScreenSlot::None;
};

class FurtherScreen : public RegisteredScreen {
public:
    // `exitId`: the screen's exit button.
    FurtherScreen(int templateId, int exitId) : RegisteredScreen(templateId), exitId_(exitId) {}

protected:
    // The label whose text the pointer on the background takes away, with
    // its window text when asked.
    void SetHoverLabel(IStatic& label, bool clearWindowText);
    // Sets the launcher's icon and the title; screens call it first in
    // their OnInit.
    bool OnInit() override;
    bool OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) override;
    bool OnButtonClicked(int id) override;
    // The pointer is on the background, not on a control: by default the
    // hover label's text goes.
    virtual void OnBackgroundPointer();

private:
    int exitId_;
    IStatic* hoverLabel_ = nullptr;
    bool clearWindowText_ = false;
};
