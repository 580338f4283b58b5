// The application object's life: the program's resources, the launcher's
// folder and, around the start-up sequence, the clean-up when it returns.
#include "config/InstallApp.h"

#include "config/SetupState.h"

using platform::Sys;

CInstallApp theApp;

bool CInstallApp::InitInstance(IStartupSequence& startup) {
    m_hDefaultResource = Sys().ResourceModule();
    m_hLangDll = nullptr;
    Sys().InitCommonControls();

    const std::string module = Sys().ModuleFileName();
    const size_t slash = module.rfind('\\');
    const std::string folder = slash == std::string::npos ? std::string() : module.substr(0, slash + 1);
    // Everything the launcher reads lies under its folder: without it, the
    // model table, the data folders and the driver installer would be looked
    // up relative to the current folder, so nothing runs.
    if (AssignPath(theSetup.m_szProgramDir, folder) && !folder.empty())
        startup.RunSetup();
    else if (!folder.empty())
        startup.FolderTooLong(folder);

    if (m_hLangDll != nullptr) {
        Sys().ReleaseModule(m_hLangDll);
        m_hLangDll = nullptr;
        Sys().SetResourceModule(m_hDefaultResource);
    }
    Sys().RepaintDesktop();
    FreeTextStyles();
    return false;
}
