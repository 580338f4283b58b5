// The install-type screen without its window: every caption, text, tooltip,
// hover code, callback and picture, and the description an install-kind
// button shows under the pointer. CSoftwareDlg (SoftwareDlg_win.h) puts the
// results on its window.
#pragma once

#include "install/ScreenTexts.h"

#include <string>
#include <vector>

class InstallTypeScreen {
public:
    explicit InstallTypeScreen(const SoftwareControls& controls) : c_(controls) {}

    // The texts of SetUpSoftwareControls, `notify` as the hover callback of
    // the install-kind buttons that are there, and every button's pictures.
    SoftwareSetup Initialise(void (*notify)(int));

    // The description for a hover code, applied to the hover label; empty
    // for any other code.
    std::string HoverText(int code) { return SoftwareHoverText(code, c_.hoverText); }

    // The install kinds whose selection screens can be reached, in kind
    // order: the buttons of this screen when ChooseInstallScreen opens it
    // (compact only when its button is kept), else the one kind it opens
    // directly. theSetup is left as it was.
    static std::vector<int> OfferedKinds();

    // The pictures the screen shows after Initialise: its background and
    // the state pictures of every button it keeps.
    std::vector<std::string> Pictures(const SoftwareSetup& setup) const;

private:
    SoftwareControls c_;
};
