// The three install kinds and the selection screen of each: the section of
// Language.ini that holds its texts and the slot of the open screens that
// holds its screen. Also the command codes that the selection screens send
// themselves, which no template control uses.
#pragma once

#include "config/SetupState.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "screens/OpenScreens.h"

#include <string>

// Hover codes of the install-type screen's three buttons.
constexpr int kHoverStandardButton = 16384;
constexpr int kHoverCustomButton = 16385;
constexpr int kHoverCompactButton = 16386;

// Hover codes of the application list: the driver line, then one per
// application line from the first on. Only the first eleven application
// lines are described.
constexpr int kHoverDeviceLine = 16384;
constexpr int kHoverFirstItemLine = 16385;
constexpr int kHoverLastItemLine = 16395;
constexpr int kDescribedLines = kHoverLastItemLine - kHoverFirstItemLine + 1;
// Clicks on the lines.
constexpr int kCommandDeviceClicked = 24576;
constexpr int kCommandItemClicked = 24577;
// Control IDs of the lines, which the screen creates itself.
constexpr int kDeviceLineId = IDC_STANDARD_DEVICE_LINE;
constexpr int kFirstItemLineId = IDC_STANDARD_FIRST_ITEM_LINE;

// "STANDARD", "CUSTOM" or "COMPACT"; empty for any other kind.
std::string SectionOfKind(int kind);
// The slot of the open screens that holds the selection screen of a kind;
// None for any other kind.
ScreenSlot SlotOfKind(int kind);
// The selection screen of the kind chosen last (theSetup.m_nInstallKind):
// the window that the lines' callbacks talk to, or null.
platform::Handle CurrentSelectionScreen();

// Where Back on a selection screen leads: the install-type screen when both
// the standard and the custom list exist, else the main menu when a
// standard or custom screen exists, else nowhere (the screen only hides).
enum class SelectionBack { Software, MainMenu, Nowhere };
SelectionBack SelectionBackTarget();

// The screen the main menu's install-software button opens.
enum class InstallScreen {
    ShowSoftware, // the install-type screen exists: show it again
    NewSoftware,  // a new install-type screen
    NewSelection, // a new selection screen of theSetup.m_nInstallKind
};

// The open install-type screen when there is one; otherwise decided by
// Language.ini [STANDARD] OPTION and [CUSTOM] OPTION: both set give a new
// install-type screen; otherwise a new selection screen, custom (kind 2)
// when only CUSTOM is set, else standard (kind 1), with
// theSetup.m_nInstallKind set to that kind.
InstallScreen ChooseInstallScreen();
// The same decision as if no install-type screen were open.
InstallScreen ChooseNewInstallScreen();
