// The install screens as the main menu opens them.
#pragma once

#include "menu/MainMenu.h"

// Opens (or shows again) the screen the install-software button chose.
void OpenInstallScreen(InstallScreen screen);
