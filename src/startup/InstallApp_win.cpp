// The application object's operations that work on windows.
#include "startup/InstallApp.h"

#include <windows.h>

// A transparent label that gets a new text has to have the parent's
// background painted under it again, or the old text shows through.
void CInstallApp::RedrawBehindControl(platform::Handle parent, platform::Handle control) {
    HWND parentWindow = static_cast<HWND>(parent);
    HWND controlWindow = static_cast<HWND>(control);
    // A null parent would make InvalidateRect repaint every window.
    if (!IsWindow(parentWindow) || !IsWindow(controlWindow))
        return;
    RECT rect;
    GetClientRect(controlWindow, &rect);
    MapWindowPoints(controlWindow, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    MapWindowPoints(HWND_DESKTOP, parentWindow, reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(parentWindow, &rect, TRUE);
    UpdateWindow(parentWindow);
}
