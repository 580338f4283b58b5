// Which Windows a process runs on.
#include "Machine.h"

namespace e2e {

Machine MachineOf(HANDLE process) {
    BOOL wow64 = FALSE;
    if (IsWow64Process(process, &wow64) && wow64)
        return Machine::Wow64;
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    return system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ? Machine::Windows64
                                                                         : Machine::Windows32;
}

const char* MachineName(Machine machine) {
    switch (machine) {
    case Machine::Windows32:
        return "32-bit Windows";
    case Machine::Windows64:
        return "64-bit Windows, 64-bit program";
    case Machine::Wow64:
        return "64-bit Windows, 32-bit program (WOW64)";
    }
    return "?";
}

} // namespace e2e
