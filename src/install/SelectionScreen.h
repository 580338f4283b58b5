// The selection screen without its window, for one install kind: the
// section of its texts, every caption, text, tooltip and picture of its
// buttons, and the pictures its lines show. CStandardDlg (StandardDlg_win.h)
// puts the results on its window; ApplicationList builds the lines.
#pragma once

#include "install/ScreenTexts.h"

#include <string>
#include <vector>

class SelectionScreen {
public:
    SelectionScreen(int kind, const SelectionControls& controls);

    int Kind() const { return kind_; }
    // "STANDARD", "CUSTOM" or "COMPACT"; empty for any other kind.
    const std::string& Section() const { return section_; }

    // The texts of SetUpSelectionControls and every button's pictures.
    SelectionSetup Initialise();

    // The pictures the screen shows after Initialise: its background, the
    // state pictures of its buttons and the check pictures of its lines.
    std::vector<std::string> Pictures() const;

private:
    int kind_;
    std::string section_;
    SelectionControls c_;
};
