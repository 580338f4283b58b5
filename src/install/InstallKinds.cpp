// Install kinds, their sections and window slots, and where the screens lead.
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

platform::Handle* SlotOfKind(int kind) {
    switch (kind) {
    case kInstallStandard:
        return &theSetup.m_hStandardWnd;
    case kInstallCustom:
        return &theSetup.m_hCustomWnd;
    case kInstallCompact:
        return &theSetup.m_hCompactWnd;
    default:
        return nullptr;
    }
}

// Null has two causes: the kind has no slot, or its slot holds no screen at the moment.
platform::Handle CurrentSelectionScreen() {
    platform::Handle* slot = SlotOfKind(theSetup.m_nInstallKind);
    return slot != nullptr ? *slot : nullptr;
}

namespace {

bool ListOffered(const char* section) {
    return !theSetup.theLanguageIni.Get(section, "OPTION").empty();
}

} // namespace

SelectionBack SelectionBackTarget() {
    // The lists in Language.ini are asked before the open windows, so with both offered Back leads
    // to the install-type screen whichever selection screen is open.
    if (ListOffered("STANDARD") && ListOffered("CUSTOM"))
        return SelectionBack::Software;
    if (theSetup.m_hStandardWnd != nullptr || theSetup.m_hCustomWnd != nullptr)
        return SelectionBack::MainMenu;
    return SelectionBack::Nowhere;
}

InstallScreen ChooseInstallScreen() {
    // An existing install-type screen wins before Language.ini is read, and m_nInstallKind is left
    // alone. OfferedKinds empties this slot for a moment to get past this test.
    if (theSetup.m_hSoftwareWnd != nullptr)
        return InstallScreen::ShowSoftware;
    const bool standard = ListOffered("STANDARD");
    const bool custom = ListOffered("CUSTOM");
    if (standard && custom)
        return InstallScreen::NewSoftware;
    // With neither list offered the kind is still standard. It is stored before returning because
    // the caller reads it to know which selection screen to make.
    theSetup.m_nInstallKind = !standard && custom ? kInstallCustom : kInstallStandard;
    return InstallScreen::NewSelection;
}
