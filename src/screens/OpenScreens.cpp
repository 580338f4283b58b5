// The open screens.
#include "screens/OpenScreens.h"

#include "config/SetupState.h"

OpenScreens theScreens;

platform::Handle OpenScreens::Window(ScreenSlot slot) const {
    return slot == ScreenSlot::None ? nullptr : windows_[static_cast<int>(slot)];
}

void OpenScreens::Register(ScreenSlot slot, platform::Handle window) {
    if (slot != ScreenSlot::None)
        windows_[static_cast<int>(slot)] = window;
}

void OpenScreens::Unregister(ScreenSlot slot, platform::Handle window) {
    if (Window(slot) == window)
        Forget(slot);
}

std::string ScreenTitle() {
    return theSetup.theLanguageIni.Get("SYSTEM", "TITLE");
}
