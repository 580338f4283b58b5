// The screens' shared bases.
#include "screens/FurtherScreen_win.h"

#include "screens/Navigation_win.h"
#include "screens/ScreenSupport_win.h"

bool RegisteredScreen::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    switch (message) {
    case WM_INITDIALOG:
        slot_ = Slot();
        theScreens.Register(slot_, hwnd_);
        return SkinnedDialog::OnMessage(message, w, l, result);
    case WM_DESTROY: {
        const bool handled = SkinnedDialog::OnMessage(message, w, l, result);
        theScreens.Unregister(slot_, hwnd_);
        return handled;
    }
    default:
        return SkinnedDialog::OnMessage(message, w, l, result);
    }
}

void FurtherScreen::SetHoverLabel(IStatic& label, bool clearWindowText) {
    hoverLabel_ = &label;
    clearWindowText_ = clearWindowText;
}

bool FurtherScreen::OnInit() {
    SkinnedDialog::OnInit();
    SetText(ScreenTitle());
    return true;
}

bool FurtherScreen::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    switch (message) {
    case WM_CLOSE:
        // The screen itself never closes: its close command asks the exit
        // question, and after Cancel the screen is still in use.
        ForwardExit();
        result = 0;
        return true;
    case WM_MOUSEMOVE:
        OnBackgroundPointer();
        return false;
    default:
        return RegisteredScreen::OnMessage(message, w, l, result);
    }
}

bool FurtherScreen::OnButtonClicked(int id) {
    if (id == exitId_) {
        ForwardExit();
        return true;
    }
    return RegisteredScreen::OnButtonClicked(id);
}

void FurtherScreen::OnBackgroundPointer() {
    if (hoverLabel_ != nullptr)
        screens::ClearHoverText(hwnd_, *hoverLabel_, clearWindowText_);
}
