// The launcher's icon.
#include "skin/InstallIcon.h"

#include "config/TextParts.h"

platform::Handle g_hInstallIcon = nullptr;

void LoadInstallIcon() {
    if (g_hInstallIcon == nullptr)
        g_hInstallIcon = platform::Sys().LoadIconFile(DataDirPath("install.ico").c_str());
}

void FreeInstallIcon() {
    if (g_hInstallIcon != nullptr) {
        platform::Sys().DestroyIcon(g_hInstallIcon);
        g_hInstallIcon = nullptr;
    }
}
