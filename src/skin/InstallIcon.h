// The launcher's icon, "install.ico" of the data folder, set on every dialog
// and handed out as the skinned screens' drag icon.
#pragma once

#include "platform/Platform.h"

// Null until the icon is loaded (or when it does not load).
extern platform::Handle g_hInstallIcon;

// Loads the icon from the data folder unless one is loaded already.
void LoadInstallIcon();
// Destroys the icon, if one is loaded.
void FreeInstallIcon();
