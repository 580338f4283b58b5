// The install screens as the main menu opens them.
#pragma once

#include "install/InstallKinds.h"

// Opens the screen the install-software button chose: a new install-type
// screen, or a new selection screen of theSetup.m_nInstallKind (every press
// makes a new one, which takes over its kind's slot; the older one, which
// nothing can reach any more, is destroyed). False when no screen could be
// made (its template is missing): the caller stays shown.
bool OpenInstallScreen(InstallScreen screen);
