// The install screens as the main menu opens them. The install-type and
// selection screens are not part of this build yet: nothing opens.
#include "install/InstallScreens_win.h"

void OpenInstallScreen(InstallScreen) {}
