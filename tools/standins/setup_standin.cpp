// A stand-in for a setup program that the launcher starts: it marks its
// software as installed in the registry and reports its end, as a setup
// would. A test fixture, not part of the launcher.
//
//   setup_standin.exe [/delay=MS] [/key=ROOT\SUBKEY] [/installed=N]
//                     [/signal=TITLE | /sendsignal=TITLE | /broadcast]
//                     [/record=FILE] [/exitcode=N]
//
// In this order it: appends its command line as one line to FILE (/record);
// waits MS milliseconds (/delay); creates the key ROOT\SUBKEY, ROOT being
// HKCU, HKLM, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE (/key); writes the
// DWORD value INSTALLED = N into it (/installed, needs /key); posts the
// registered window message "VantrelInstallation" to the top-level window
// titled TITLE (/signal), sends it there (/sendsignal, waiting at most 10 s),
// or posts it to every top-level window (/broadcast); and ends with exit
// code N (/exitcode, default 0). Numbers are decimal or 0x-hexadecimal.
// Values with blanks go in double quotes: "/key=HKLM\Software\A B".
// Failures end it with exit code 1 (bad arguments), 2 (registry), 3 (no
// window with that title).
#include "StandinArgs.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool SplitKey(const std::string& path, HKEY* root, std::string* subkey) {
    const size_t slash = path.find('\\');
    if (slash == std::string::npos)
        return false;
    const std::string name = path.substr(0, slash);
    if (name == "HKCU" || name == "HKEY_CURRENT_USER")
        *root = HKEY_CURRENT_USER;
    else if (name == "HKLM" || name == "HKEY_LOCAL_MACHINE")
        *root = HKEY_LOCAL_MACHINE;
    else
        return false;
    *subkey = path.substr(slash + 1);
    return !subkey->empty();
}

void Record(const std::string& file) {
    if (FILE* out = std::fopen(file.c_str(), "ab")) {
        std::fprintf(out, "%s\r\n", GetCommandLineA());
        std::fclose(out);
    }
}

int WriteKey(const std::string& path, bool withInstalled, DWORD installed) {
    HKEY root = nullptr;
    std::string subkey;
    if (!SplitKey(path, &root, &subkey))
        return 1;
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return 2;
    LONG r = ERROR_SUCCESS;
    if (withInstalled)
        r = RegSetValueExA(key, "INSTALLED", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&installed),
                           sizeof installed);
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string value;
    if (standin::FindOption(argc, argv, "record", &value))
        Record(value);
    if (standin::FindOption(argc, argv, "delay", &value))
        Sleep(static_cast<DWORD>(standin::ParseNumber(value, 0)));

    std::string key;
    const bool withKey = standin::FindOption(argc, argv, "key", &key);
    const bool withInstalled = standin::FindOption(argc, argv, "installed", &value);
    const DWORD installed = static_cast<DWORD>(standin::ParseNumber(value, 1));
    if (withInstalled && !withKey)
        return 1;
    if (withKey) {
        const int failure = WriteKey(key, withInstalled, installed);
        if (failure != 0)
            return failure;
    }

    const UINT message = RegisterWindowMessageA("VantrelInstallation");
    if (standin::FindOption(argc, argv, "broadcast", nullptr)) {
        PostMessageA(HWND_BROADCAST, message, 0, 0);
    } else if (standin::FindOption(argc, argv, "signal", &value)) {
        HWND window = FindWindowA(nullptr, value.c_str());
        if (window == nullptr)
            return 3;
        PostMessageA(window, message, 0, 0);
    } else if (standin::FindOption(argc, argv, "sendsignal", &value)) {
        HWND window = FindWindowA(nullptr, value.c_str());
        if (window == nullptr)
            return 3;
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(window, message, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
    }

    std::string exitCode;
    if (standin::FindOption(argc, argv, "exitcode", &exitCode))
        return static_cast<int>(standin::ParseNumber(exitCode, 0));
    return 0;
}
