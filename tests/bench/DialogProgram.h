// The body of the start-up benchmark's comparison programs: show one dialog
// from a template of the program's own and run its messages until the window
// is closed (the benchmark closes it). Each program does its own start before.
#pragma once

#include <windows.h>

namespace bench {

inline INT_PTR CALLBACK ClosingDialogProc(HWND window, UINT message, WPARAM, LPARAM) {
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

// Returns the program's exit code: 1 when the dialog could not be made.
inline int RunDialogUntilClosed(HINSTANCE instance, int templateId) {
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), nullptr, ClosingDialogProc, 0);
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

} // namespace bench
