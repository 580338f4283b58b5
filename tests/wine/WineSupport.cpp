// Wine-tier test helpers.
#include "WineSupport.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "screens/OpenScreens.h"
#include "screens/ScreenTable_win.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <fstream>
#include <vector>

namespace {

// Every screen a test makes binds against the program's screen table, as in
// the program, and a binding fault fails the test that made the screen.
class ScreenTableEnvironment : public testing::Environment {
public:
    void SetUp() override {
        screens::UseScreenTable();
        win::Dialog::SetBindingFaultHandler(
            [](const char* fault) { ADD_FAILURE() << "binding fault: " << fault; });
    }
};

const bool g_screenTableUsed = (testing::AddGlobalTestEnvironment(new ScreenTableEnvironment), true);

void ResetSharedState() {
    theSetup = CSetupState();
    theScreens = OpenScreens();
    theApp = CInstallApp();
    theApp.m_hDefaultResource = platform::Sys().ResourceModule();
}

void CreateFolders(const std::string& path) {
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
}

} // namespace

FreshAppState::FreshAppState() {
    ResetSharedState();
}

FreshAppState::~FreshAppState() {
    // A library left loaded by a test goes with it.
    if (theApp.m_hLangDll != nullptr)
        theApp.LoadLanguage(false);
    platform::Sys().SetResourceModule(theApp.m_hDefaultResource);
    ResetSharedState();
}

ScratchFolder::ScratchFolder(const std::string& name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "launcher-" + name + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateFolders(path_);
}

ScratchFolder::~ScratchFolder() {
    // SHFileOperation wants a list ending with two NULs.
    std::vector<char> from(path_.begin(), path_.end() - 1);
    from.push_back('\0');
    from.push_back('\0');
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.data();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&operation);
}

void ScratchFolder::Write(const std::string& relative, const std::string& content) const {
    const std::string path = path_ + relative;
    CreateFolders(path);
    std::ofstream(path, std::ios::binary) << content;
}

bool ScratchFolder::Copy(const std::string& from, const std::string& relative) const {
    const std::string path = path_ + relative;
    CreateFolders(path);
    return CopyFileA(from.c_str(), path.c_str(), FALSE) != FALSE;
}

std::string ToolText(HWND tooltip, HWND control) {
    wchar_t text[600] = {};
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = control;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = text;
    if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)))
        return "(no tool)";
    SendMessageW(tooltip, TTM_GETTEXTW, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(&info));
    char ansi[600] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
    return ansi;
}

std::string BuildFolder() {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    folder.erase(folder.rfind('\\') + 1);
    folder += LAUNCHER_TESTS_TO_BUILD;
    char full[MAX_PATH] = {};
    GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
    std::string path = full;
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

std::string LanguageLibraryPath(const std::string& folder) {
    return BuildFolder() + "langdll\\" + folder + "\\Language.Dll";
}

namespace {

// One watchdog at a time per test program: the timer procedure has no other
// way to tell which one fired.
bool g_watchdogFired = false;

BOOL CALLBACK EndDialogOfThread(HWND window, LPARAM) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
        g_watchdogFired = true;
        EndDialog(window, ModalWatchdog::kEndedByWatchdog);
    }
    return TRUE;
}

void CALLBACK WatchdogTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EnumThreadWindows(GetCurrentThreadId(), EndDialogOfThread, 0);
}

} // namespace

ModalWatchdog::ModalWatchdog(UINT milliseconds) : timer_(SetTimer(nullptr, 0, milliseconds, WatchdogTimer)) {
    g_watchdogFired = false;
}

ModalWatchdog::~ModalWatchdog() {
    KillTimer(nullptr, timer_);
}

bool ModalWatchdog::Fired() const {
    return g_watchdogFired;
}
