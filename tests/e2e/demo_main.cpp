// The demo: runs Install.exe from the sample CD as a user would meet it on a
// computer where the CD's scanners are already set up (their device keys
// exist). With --interactive it only waits for the user to leave; otherwise
// it saves a screenshot of every window the launcher shows, picks the first
// model, looks at the main menu for a while and leaves.
//   launcher_demo.exe --cd=<CD folder> [--shots=<folder>] [--interactive]
#include "CdFixture.h"
#include "E2eSession.h"
#include "JobProcess.h"
#include "MessageBoxes.h"
#include "Registry.h"
#include "Screenshot.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using e2e::Millis;

// The device key an AP.INI's [DEVICE] INSTALL entry names: field 2, "%4" or
// "%5" for the root, then the subkey.
bool DeviceKey(const std::wstring& apIni, e2e::RegKeyPath& key) {
    wchar_t entry[1024] = {};
    GetPrivateProfileStringW(L"DEVICE", L"INSTALL", L"", entry, 1024, apIni.c_str());
    const std::wstring text = entry;
    const size_t first = text.find(L',');
    if (first == std::wstring::npos)
        return false;
    const size_t second = text.find(L',', first + 1);
    const std::wstring field =
        text.substr(first + 1, second == std::wstring::npos ? second : second - first - 1);
    if (field.size() < 4 || field[0] != L'%' || field[2] != L'\\')
        return false;
    key.root = field[1] == L'4' ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    key.subkey = field.substr(3);
    return true;
}

// Marks every model of the CD as set up, as a computer with the scanners
// connected would have them.
void CreateDeviceKeys(const std::wstring& cd) {
    const std::wstring modelIni = cd + L"\\Model.ini";
    wchar_t keys[8192] = {};
    GetPrivateProfileSectionW(L"MODEL", keys, 8192, modelIni.c_str());
    for (const wchar_t* line = keys; *line != L'\0'; line += wcslen(line) + 1) {
        const std::wstring text = line;
        const size_t equals = text.find(L'=');
        if (equals == std::wstring::npos)
            continue;
        e2e::RegKeyPath key{};
        if (DeviceKey(cd + L"\\" + text.substr(equals + 1) + L"\\AP.INI", key) && e2e::CreateKey(key))
            std::printf("demo: device key %s\n", e2e::ToUtf8(key.subkey).c_str());
    }
}

std::string Shot(HWND window, const std::wstring& folder, int& number, const std::string& what) {
    char name[64];
    std::snprintf(name, sizeof name, "%02d-", ++number);
    const std::wstring file = folder + L"\\" + e2e::FromUtf8(name + what) + L".png";
    e2e::WaitUntilSettled(window, Millis(1500));
    e2e::SaveWindowShot(window, file);
    std::printf("demo: %s (\"%s\")\n", e2e::ToUtf8(file).c_str(),
                e2e::ToUtf8(e2e::WindowTitle(window)).c_str());
    return e2e::ToUtf8(file);
}

// Walks through what the launcher shows, answering as a user would.
void Tour(const e2e::JobProcess& launcher, const std::wstring& shots) {
    e2e::CreateFolders(shots);
    int number = 0;
    std::set<HWND> seen;
    bool menuShown = false;
    bool documentsVisited = false;
    const auto deadline = GetTickCount64() + 120000;
    while (!launcher.HasExited() && GetTickCount64() < deadline) {
        e2e::PumpFor(Millis(200));
        for (HWND window : e2e::TopLevelWindows(launcher)) {
            if (seen.count(window) != 0)
                continue;
            if (e2e::IsMessageBox(window)) {
                seen.insert(window);
                Shot(window, shots, number, "message");
                const e2e::MessageBoxInfo box = e2e::ReadMessageBox(window);
                e2e::PressMessageBoxButton(window, box.buttons.empty() ? IDOK : box.buttons.front());
            } else if (e2e::FindControl(window, 1059) && e2e::FindControl(window, 1060)) {
                seen.insert(window);
                Shot(window, shots, number, "model-dialog");
                e2e::ClickControl(window, 1059);
            } else if (e2e::FindControl(window, 1031) && e2e::FindControl(window, 1004)) {
                // The documents screen: a look at it with a hover text, then back.
                seen.insert(window);
                Shot(window, shots, number, "documents");
                e2e::HoverControl(window, 1001);
                e2e::PumpFor(Millis(800));
                Shot(window, shots, number, "documents-hover");
                documentsVisited = true;
                e2e::MovePointerTo(window, 5, 5);
                e2e::ClickControl(window, 1004);
            } else if (e2e::FindControl(window, 1008) && e2e::FindControl(window, 1005)) {
                if (!menuShown) {
                    // First sight of the main menu: as it opens, with a hover text, then the documents.
                    menuShown = true;
                    Shot(window, shots, number, "main-menu");
                    e2e::HoverControl(window, 1001);
                    e2e::PumpFor(Millis(800));
                    Shot(window, shots, number, "main-menu-hover");
                    e2e::MovePointerTo(window, 5, 5);
                    e2e::ClickControl(window, 1004);
                    continue;
                }
                if (!documentsVisited)
                    continue;
                // Back from the documents: leave.
                seen.insert(window);
                e2e::PumpFor(Millis(800));
                e2e::ClickControl(window, 1005);
            }
        }
    }
    if (!menuShown)
        std::printf("demo: the launcher showed no main menu\n");
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    bool interactive = false;
    std::vector<wchar_t*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--interactive")
            interactive = true;
        else
            rest.push_back(argv[i]);
    }
    const std::string error = e2e::ParseSessionArguments(static_cast<int>(rest.size()), rest.data());
    LocalFree(argv);
    const e2e::E2eSession& session = e2e::Session();
    if (!error.empty() || session.cdDir.empty() || (!interactive && session.shotsDir.empty())) {
        std::fprintf(stderr, "usage: launcher_demo --cd=<CD folder> (--shots=<folder> | --interactive)\n%s\n",
                     error.c_str());
        return 2;
    }
    GetDesktopWindow();
    CreateDeviceKeys(session.cdDir);

    e2e::JobProcess launcher(session.cdDir + L"\\Install.exe", L"", session.cdDir);
    if (interactive) {
        while (!launcher.WaitForExit(Millis(1000))) {
        }
        return 0;
    }
    Tour(launcher, session.shotsDir);
    const bool ended = launcher.WaitForNoProcess(Millis(10000));
    if (!ended)
        std::printf("demo: the launcher was still running; it has been stopped\n");
    return ended ? 0 : 1;
}
