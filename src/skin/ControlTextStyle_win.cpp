// Text styles applied to the skinned controls: the style chosen by a text's
// prefix goes into the control's m_styles, and the text without the prefix
// is both stored in `result` and returned.
#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"
#include "config/InstallApp.h"

std::string& CInstallApp::ApplyButtonTextStyle(std::string& result, IButton& button, std::string text) {
    result = ApplyTextStyle(button.m_styles, std::move(text));
    return result;
}

std::string& CInstallApp::ApplyLabelTextStyle(std::string& result, IStatic& label, std::string text) {
    result = ApplyTextStyle(label.m_styles, std::move(text));
    return result;
}
