// Shared window-side helpers of the install screens.
#include "install/ScreenSupport_win.h"

#include "config/InstallApp.h"
#include "skin/SkinFolders.h"
#include "skin/SkinnedDialog_win.h"

namespace install {

// Copies text from a control's model members to its window and skips a control that has no window.
// Tooltips and button pictures take their font and folder from application-wide state at the
// moment of the call.
void ShowLabelText(IStatic& label) {
    if (label.hwnd() != nullptr)
        label.SetText(label.m_strText);
}

void ShowCaption(IButton& button) {
    if (button.hwnd() != nullptr)
        button.SetText(button.m_strCaption);
}

void AddTip(HWND dialog, int controlId, const std::string& text) {
    ToolTipText tip;
    tip.text = text;
    tip.font = theApp.m_lfBase;
    tip.color = 0;
    AddToolTip(dialog, controlId, tip);
}

void LoadButtonPictures(IButton& button, const std::string& base) {
    // The base "Install" gives "Install_0.bmp" for state 0.
    for (int state = 0; state < 3; ++state)
        button.m_strImageFile[state] = base + "_" + std::to_string(state) + ".bmp";
    button.m_strFolder = CurrentSkinFolder();
    button.LoadImages();
}

} // namespace install
