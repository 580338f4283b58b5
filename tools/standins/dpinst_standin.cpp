// A stand-in for the Driver Package Installer, copied into a CD folder as
// dpinst.exe or dpinst64.exe. The launcher starts the installer without
// parameters and only looks at its exit code, so the stand-in takes its
// orders from files beside itself, named after its own file name:
//
//   <name>.exitcode  the exit code to end with, decimal or 0x-hexadecimal
//                    (for example 0x80000000, the installer's failure);
//                    0 when the file is missing or unreadable
//   <name>.ran       appended by the stand-in: one line with its command
//                    line per run, so that a test sees that it ran and which
//                    copy it was
//
// A /exitcode=N argument, for runs by hand, takes precedence over the file.
// A test fixture, not part of the launcher.
#include "StandinArgs.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The program's own path without its extension, e.g. D:\CD\dpinst64.
std::string OwnBase() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    std::string base(path, n);
    const size_t dot = base.rfind('.');
    const size_t slash = base.rfind('\\');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        base.erase(dot);
    return base;
}

std::string ReadSmallFile(const std::string& path) {
    std::string text;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[64] = {};
        const size_t n = std::fread(buffer, 1, sizeof buffer - 1, in);
        text.assign(buffer, n);
        std::fclose(in);
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const std::string base = OwnBase();
    if (!base.empty()) {
        if (FILE* out = std::fopen((base + ".ran").c_str(), "ab")) {
            std::fprintf(out, "%s\r\n", GetCommandLineA());
            std::fclose(out);
        }
    }

    std::string value;
    if (!standin::FindOption(argc, argv, "exitcode", &value) && !base.empty())
        value = ReadSmallFile(base + ".exitcode");
    // ExitProcess takes the full 32 bits, 0x80000000 included.
    ExitProcess(static_cast<UINT>(standin::ParseNumber(value, 0)));
}
