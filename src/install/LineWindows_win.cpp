// The application list's line windows.
#include "install/LineWindows_win.h"

#include "install/InstallKinds.h"
#include "screens/ScreenSupport_win.h"

ButtonModel* ScreenLineWindows::CreateLine(int id) {
    auto line = std::make_unique<IButton>();
    if (!line->CreateChild(screen_, place_, id, kLineStyle))
        return nullptr;
    const int height = place_.bottom - place_.top;
    place_.top += height;
    place_.bottom += height;
    line->m_pfnOnHover = ItemHoverCallback;
    line->m_pfnOnClick = ItemClickCallback;
    PutInTabOrder(line->hwnd(), tabAfter_, firstLine_);
    tabAfter_ = line->hwnd();
    firstLine_ = false;
    pending_ = std::move(line);
    return pending_.get();
}

void ScreenLineWindows::DestroyLine(ButtonModel* line) {
    if (pending_ && pending_.get() == line) {
        DestroyWindow(pending_->hwnd());
        pending_.reset();
    }
}

void ScreenLineWindows::KeepLine(int index, ButtonModel* line) {
    if (!pending_ || pending_.get() != line)
        return;
    pending_->Show(SW_SHOW);
    lines_[index] = std::move(pending_);
}

void PutInTabOrder(HWND line, HWND after, bool startsGroup) {
    if (startsGroup)
        win::Window(line).AddStyle(WS_GROUP);
    SetWindowPos(line, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ItemHoverCallback(int code) {
    if (platform::Handle screen = CurrentSelectionScreen())
        screens::SendCodeToScreen(screen, code);
}

void ItemClickCallback() {
    if (platform::Handle screen = CurrentSelectionScreen())
        screens::SendCodeToScreen(screen, kCommandItemClicked);
}

void DeviceClickCallback() {
    if (platform::Handle screen = CurrentSelectionScreen())
        screens::SendCodeToScreen(screen, kCommandDeviceClicked);
}
