// The completion dialog's texts and picture.
#include "install/CompleteModel.h"

#include "config/SetupState.h"
#include "skin/SkinFolders.h"

// Supplies the completion dialog's content without touching a window: the texts are copied
// unchanged into a plain structure, and the picture goes into an image the caller provides.
// Neither function depends on the other.
CompleteTexts ReadCompleteTexts() {
    CIniStore& ini = theSetup.theLanguageIni;
    CompleteTexts texts;
    texts.caption = ini.Get("REBOOT", "CAPTION");
    texts.top = ini.Get("REBOOT", "DESCRPTION-TOP");
    texts.bottom = ini.Get("REBOOT", "DESCRPTION-BOTTOM");
    texts.restartNow = ini.Get("REBOOT", "RESTART-YES");
    texts.restartLater = ini.Get("REBOOT", "RESTART-NO");
    texts.confirm = ini.Get("REBOOT", "BUTTON TEXT");
    return texts;
}

bool LoadFinishPicture(HDib& picture) {
    return LoadSkinPicture(picture, kFinishPicture);
}
