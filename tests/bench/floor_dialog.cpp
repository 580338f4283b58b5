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

#include "resource.h"

namespace {

INT_PTR CALLBACK FloorProc(HWND window, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}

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
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_MAIN_MENU), nullptr, FloorProc, 0);
    if (dialog == nullptr || g_sameImports[0] == nullptr)
        return 1;
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return 0;
}
