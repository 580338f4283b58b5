// The start-up benchmark's baseline: a program of ours that shows one empty
// dialog from a template, with the launcher's manifest, and does nothing
// else. It runs until its window is closed (the benchmark ends it).
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

namespace {

constexpr int kBareDialog = 100; // IDD_BARE in bare_dialog.rc

INT_PTR CALLBACK BareProc(HWND window, UINT message, WPARAM, LPARAM) {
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

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The launcher initialises the common controls too, which loads the
    // version 6 library that the manifest names.
    InitCommonControls();
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(kBareDialog), nullptr, BareProc, 0);
    if (dialog == nullptr)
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
