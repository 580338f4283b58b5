// Install kinds, their sections and screen slots, and where the screens lead.
#include "install/InstallKinds.h"

#include "config/SetupState.h"

std::string SectionOfKind(int kind) {
    switch (kind) {
    case kInstallStandard:
        return "STANDARD";
    case kInstallCustom:
        return "CUSTOM";
    case kInstallCompact:
        return "COMPACT";
    default:
        return std::string();
    }
}

ScreenSlot SlotOfKind(int kind) {
    switch (kind) {
    case kInstallStandard:
        return ScreenSlot::Standard;
    case kInstallCustom:
        return ScreenSlot::Custom;
    case kInstallCompact:
        return ScreenSlot::Compact;
    default:
        return ScreenSlot::None;
    }
}

platform::Handle CurrentSelectionScreen() {
    return theScreens.Window(SlotOfKind(theSetup.m_nInstallKind));
}

namespace {

bool ListOffered(const char* section) {
    return !theSetup.theLanguageIni.Get(section, "OPTION").empty();
}

} // namespace

SelectionBack SelectionBackTarget() {
    if (ListOffered("STANDARD") && ListOffered("CUSTOM"))
        return SelectionBack::Software;
    if (theScreens.Window(ScreenSlot::Standard) != nullptr ||
        theScreens.Window(ScreenSlot::Custom) != nullptr)
        return SelectionBack::MainMenu;
    return SelectionBack::Nowhere;
}

InstallScreen ChooseInstallScreen() {
    if (theScreens.Window(ScreenSlot::Software) != nullptr)
        return InstallScreen::ShowSoftware;
    return ChooseNewInstallScreen();
}

InstallScreen ChooseNewInstallScreen() {
    const bool standard = ListOffered("STANDARD");
    const bool custom = ListOffered("CUSTOM");
    if (standard && custom)
        return InstallScreen::NewSoftware;
    theSetup.m_nInstallKind = !standard && custom ? kInstallCustom : kInstallStandard;
    return InstallScreen::NewSelection;
}
