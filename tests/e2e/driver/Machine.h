// Which Windows a program runs on, as far as it changes what the program sees: 64-bit Windows running a
// 32-bit program under WOW64 (the CD's i686 Install.exe on almost every user's machine), 64-bit Windows
// running a 64-bit one, or 32-bit Windows. Under WOW64, HKEY_LOCAL_MACHINE\Software is the 32-bit view
// (Wow6432Node) and "ProgramFilesDir" reads "C:\Program Files (x86)"; the native machine is x64 either way
// on 64-bit Windows.
#pragma once

#include <windows.h>

namespace e2e {

enum class Machine { Windows32, Windows64, Wow64 };

// The machine of a running process (one the driver may query).
Machine MachineOf(HANDLE process);
const char* MachineName(Machine machine);

} // namespace e2e
