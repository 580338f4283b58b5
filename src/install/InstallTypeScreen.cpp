// The install-type screen's decisions.
#include "install/InstallTypeScreen.h"

#include "config/SetupState.h"
#include "install/InstallKinds.h"
#include "skin/SkinFolders.h"

// Setup comes first because its result says whether the compact button is kept. Without that
// button no hover callback is set for it; its picture names are set all the same, and Pictures
// leaves them out.
SoftwareSetup InstallTypeScreen::Initialise(void (*notify)(int)) {
    const SoftwareSetup setup = SetUpSoftwareControls(c_);
    c_.standard.m_pfnOnHover = notify;
    c_.custom.m_pfnOnHover = notify;
    if (setup.compactEnabled)
        c_.compact.m_pfnOnHover = notify;

    c_.exit.SetStatePictures("ExitLogo");
    c_.back.SetStatePictures("BackLogo");
    c_.standard.SetStatePictures("InstallSTD");
    c_.custom.SetStatePictures("InstallCtm");
    c_.compact.SetStatePictures("InstallCompact");
    return setup;
}

std::vector<std::string> InstallTypeScreen::Pictures(const SoftwareSetup& setup) const {
    std::vector<std::string> pictures{kBackgroundPicture};
    for (const ButtonModel* button : {&c_.exit, &c_.back, &c_.standard, &c_.custom})
        button->AddStatePictures(pictures);
    if (setup.compactEnabled)
        c_.compact.AddStatePictures(pictures);
    return pictures;
}

std::vector<int> InstallTypeScreen::OfferedKinds() {
    const int kind = theSetup.m_nInstallKind;
    const InstallScreen screen = ChooseNewInstallScreen();
    std::vector<int> kinds;
    if (screen == InstallScreen::NewSelection) {
        kinds.push_back(theSetup.m_nInstallKind);
    } else {
        ButtonModel exit, back, standard, custom, compact;
        LabelModel intro, hoverText;
        kinds = {kInstallStandard, kInstallCustom};
        if (SetUpSoftwareControls({exit, back, standard, custom, compact, intro, hoverText}).compactEnabled)
            kinds.push_back(kInstallCompact);
    }
    theSetup.m_nInstallKind = kind;
    return kinds;
}
