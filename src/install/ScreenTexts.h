// What the install-type screen and the selection screen show, without
// windows: captions and styles of their buttons, label texts, tooltips, the
// compact button's presence, the install-type screen's hover descriptions,
// and the look of the selection screen's description window.
#pragma once

#include "skin/ButtonModel.h"
#include "skin/LabelModel.h"
#include "skin/SkinRect.h"

#include <cstdint>
#include <string>

// The exit button's tooltip: its caption before the first comma (empty
// without one). The back button's tooltip is its whole caption.
std::string ExitToolTip(const std::string& caption);

// The install-type screen's controls, as their portable halves.
struct SoftwareControls {
    ButtonModel& exit;
    ButtonModel& back;
    ButtonModel& standard;
    ButtonModel& custom;
    ButtonModel& compact;
    LabelModel& intro;
    LabelModel& hoverText;
};

struct SoftwareSetup {
    std::string exitTip;
    std::string backTip;
    bool compactEnabled = false; // else the compact button is removed
};

// Captions and styles from Language.ini [SYSTEM] and [SOFTWARE], hover codes
// of the three install-kind buttons, the introduction; the exit and back
// buttons keep no caption (they show their pictures), the hover text none.
SoftwareSetup SetUpSoftwareControls(SoftwareControls controls);

// The description of an install-kind button for its hover code, in the
// label's style; empty for any other code.
std::string SoftwareHoverText(int code, LabelModel& hoverText);

// The selection screen's controls, as their portable halves.
struct SelectionControls {
    ButtonModel& exit;
    ButtonModel& back;
    ButtonModel& browse;
    ButtonModel& install;
    LabelModel& scannerHeading;
    LabelModel& applicationHeading;
    LabelModel& intro;
};

struct SelectionSetup {
    std::string exitTip;
    std::string backTip;
    std::string browseTip;
    std::string installTip; // [section] INSTALL TEXT as it is, no prefix handling
};

// Captions, styles and texts of a selection screen whose texts are in
// Language.ini [section]. The application heading is empty when neither a
// standard nor a custom list exists.
SelectionSetup SetUpSelectionControls(const std::string& section, SelectionControls controls);

// The description window: text, fill and border colours (COLORREF) and the
// corner ellipse, from eleven numbers separated by commas (missing ones 0).
constexpr int kDescriptionWindowNumbers = 11;
struct DescriptionLook {
    uint32_t text = 0;
    uint32_t fill = 0;
    uint32_t border = 0;
    int cornerWidth = 0;
    int cornerHeight = 0;
};
DescriptionLook ParseDescriptionWindow(const std::string& value);
// For a description window of width x height pixels: the rounded box drawn
// with a pen of width 2, and the rectangle its text is wrapped in.
SkinRect DescriptionBox(int width, int height);
SkinRect DescriptionTextRect(int width, int height, int cornerWidth, int cornerHeight);
