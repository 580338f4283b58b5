// Shared window-side helpers of the install screens.
#include "screens/ScreenSupport_win.h"

#include "config/InstallApp.h"
#include "platform/win32/Resources.h"
#include "resources/resource.h"
#include "skin/ControlSupport_win.h"
#include "skin/SkinFolders.h"
#include "skin/SkinnedDialog_win.h"

namespace screens {

// Keeps the controls' model fields and their windows in step, and gives the screens their tips,
// pictures and system menu item. ShowLabelText and ShowCaption do nothing without a window, so a
// model can be filled before its control exists.
void ShowLabelText(IStatic& label) {
    if (label.hwnd() != nullptr)
        label.SetText(label.m_strText);
}

void ShowCaption(IButton& button, const std::string& tip) {
    if (button.hwnd() != nullptr)
        button.SetText(button.m_strCaption.empty() ? tip : button.m_strCaption);
}

void SetLabelText(IStatic& label, const std::string& text) {
    label.m_strText = text;
    ShowLabelText(label);
}

bool ClearHoverText(HWND dialog, IStatic& label, bool clearWindowText) {
    // An already empty label ends here, which spares repeated calls a repaint.
    if (label.m_strText.empty())
        return false;
    // Emptied first, so that the model holds no text when the dialog is repainted.
    label.m_strText.clear();
    if (clearWindowText)
        ShowLabelText(label);
    skin::RepaintBehind(dialog, label.hwnd());
    return true;
}

void AddTip(HWND dialog, int controlId, const std::string& text) {
    ToolTipText tip;
    tip.text = text;
    tip.font = theApp.m_lfBase;
    tip.color = 0;
    AddToolTip(dialog, controlId, tip);
}

void LoadButtonPictures(IButton& button) {
    // Must be set before LoadImages, which builds each picture's path from it.
    button.m_strFolder = CurrentSkinFolder();
    button.LoadImages();
}

void AddAboutItem(HWND dialog, unsigned command) {
    const std::string about = win::LoadResourceString(IDS_ABOUTBOX);
    if (about.empty())
        return;
    if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, command, platform::WideText(about).get());
    }
}

void ReturnTo(HWND screen, HWND focus) {
    if (!IsWindow(screen) || !IsWindowVisible(screen) || IsIconic(screen) || !IsWindowEnabled(screen))
        return;
    SetForegroundWindow(screen);
    SetActiveWindow(screen);
    if (focus == nullptr || !IsChild(screen, focus) || !IsWindowVisible(focus) || !IsWindowEnabled(focus))
        focus = IsChild(screen, GetFocus()) ? GetFocus() : GetNextDlgTabItem(screen, nullptr, FALSE);
    if (focus == nullptr)
        return;
    SetFocus(focus);
}

LRESULT SendCodeToScreen(platform::Handle screen, int code) {
    return SendMessageW(static_cast<HWND>(screen), WM_COMMAND, static_cast<WPARAM>(code), 0);
}

} // namespace screens
