// The install screens as the main menu opens them.
#pragma once

#include "install/InstallKinds.h"

// Opens the screen the install-software button chose: a new install-type
// screen, or a new selection screen of theSetup.m_nInstallKind (every press
// makes a new one, which takes over its kind's slot; an older one stays
// hidden). Showing the existing install-type screen again is the caller's.
void OpenInstallScreen(InstallScreen screen);
