// The program's entry: the application object runs the whole program.
#include "platform/win32/Win32Platform.h"
#include "startup/InstallApp.h"
#include "startup/StartupViews_win.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Win32StartupViews views;
    theApp.SetViews(&views);
    theApp.InitInstance();
    return 0;
}
