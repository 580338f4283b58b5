// The start-up benchmark's baseline: a program of ours that shows one empty
// dialog from a template, with the launcher's manifest, and does nothing
// else. It runs until its window is closed (the benchmark ends it).
#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>

#include "DialogProgram.h"

namespace {

constexpr int kBareDialog = 100; // IDD_BARE in bare_dialog.rc

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The launcher initialises the common controls too, which loads the
    // version 6 library that the manifest names.
    InitCommonControls();
    return bench::RunDialogUntilClosed(instance, kBareDialog);
}
