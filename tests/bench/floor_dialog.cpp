// The start-up benchmark's floor: a program of ours that shows the launcher's
// main menu template unskinned (no pictures, no texts from a CD, no styles),
// with the launcher's manifest, its system libraries and its common-controls
// start. What the launcher takes beyond this program is its own work. It runs
// until its window is closed (the benchmark ends it).
#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "DialogProgram.h"
#include "resource.h"

namespace {

// One function of each system library the launcher imports, so that the
// loader maps the same libraries before WinMain as for the launcher. Never
// called.
void* volatile g_sameImports[] = {
    reinterpret_cast<void*>(&RegOpenKeyExA),   reinterpret_cast<void*>(&CoInitialize),
    reinterpret_cast<void*>(&ShellExecuteExA), reinterpret_cast<void*>(&SHBrowseForFolderA),
    reinterpret_cast<void*>(&PathFileExistsA), reinterpret_cast<void*>(&PlaySoundA),
    reinterpret_cast<void*>(&GetStockObject),
};

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The launcher's own common-controls start.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (g_sameImports[0] == nullptr)
        return 1;
    return bench::RunDialogUntilClosed(instance, IDD_MAIN_MENU);
}
