// A library with code of its own, standing in for a Language.Dll that is not
// just resources: when its code runs it leaves a mark in the environment of
// the process. The tests load it the way the launcher loads a language
// library and look for the mark.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        SetEnvironmentVariableA("LAUNCHER_LIBRARY_CODE_RAN", "1");
    return TRUE;
}
