// Wine-tier test helpers.
#include "WineSupport.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "platform/win32/WideText.h"
#include "screens/OpenScreens.h"
#include "screens/ScreenTable_win.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <cwchar>
#include <string>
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

// Paths are UTF-8, as the launcher's: a test may name files of any language.
void CreateFolders(const std::string& path) {
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryW(platform::FileSystemPath(path.substr(0, at).c_str()).get(), nullptr);
}

} // namespace

FreshAppState::FreshAppState() {
    ResetSharedState();
}

FreshAppState::~FreshAppState() {
    // A library left loaded by a test goes with it.
    if (theApp.m_hLangDll != nullptr)
        theApp.LoadLanguage(false);
    // Must come before the reset, which reads the module back from the platform as the new
    // default.
    platform::Sys().SetResourceModule(theApp.m_hDefaultResource);
    ResetSharedState();
}

namespace {

// A folder and everything in it, removed through the "\\?\" form of its paths, however long they are. Not
// the shell's SHFileOperation: Wine's cuts paths longer than MAX_PATH, and a cut path may name another
// folder (the current one) whose files it then deletes.
void RemoveFolderTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0)
                continue;
            const std::wstring path = folder + L"\\" + data.cFileName;
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveFolderTree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

ScratchFolder::ScratchFolder(const std::string& name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = platform::Utf8Of(temp) + "launcher-" + name + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    // What a run that ended before its clean-up left under the same name (Wine gives its processes the
    // same few ids again and again).
    RemoveFolderTree(L"\\\\?\\" + std::wstring(platform::WideText(path_.substr(0, path_.size() - 1)).get()));
    CreateFolders(path_);
}

ScratchFolder::~ScratchFolder() {
    // Only ever a folder of our own in the temporary folder.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::string own = platform::Utf8Of(temp) + "launcher-";
    if (path_.compare(0, own.size(), own) != 0)
        return;
    const std::wstring folder =
        L"\\\\?\\" + std::wstring(platform::WideText(path_.substr(0, path_.size() - 1)).get());
    RemoveFolderTree(folder);
}

void ScratchFolder::Write(const std::string& relative, const std::string& content) const {
    const std::string path = path_ + relative;
    CreateFolders(path);
    HANDLE file = CreateFileW(platform::FileSystemPath(path.c_str()).get(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
}

bool ScratchFolder::Copy(const std::string& from, const std::string& relative) const {
    const std::string path = path_ + relative;
    CreateFolders(path);
    return CopyFileW(platform::FileSystemPath(from.c_str()).get(),
                     platform::FileSystemPath(path.c_str()).get(), FALSE) != FALSE;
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
    return platform::Utf8Of(text);
}

std::string BuildFolder() {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    folder.erase(folder.rfind('\\') + 1);
    folder += LAUNCHER_TESTS_TO_BUILD;
    char full[MAX_PATH] = {};
    // Makes the joined path absolute and resolves any ".." in it.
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

// "#32770" is the window class of the system's dialog boxes, message boxes included. The TRUE
// result keeps the enumeration going, so nested dialogs are ended too.
BOOL CALLBACK EndDialogOfThread(HWND window, LPARAM) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
        g_watchdogFired = true;
        EndDialog(window, ModalWatchdog::kEndedByWatchdog);
    }
    return TRUE;
}

// SetTimer repeats until killed, so the timer is killed first and fires once.
void CALLBACK WatchdogTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EnumThreadWindows(GetCurrentThreadId(), EndDialogOfThread, 0);
}

} // namespace

// A timer without a window gets its id from SetTimer, so the result is kept for KillTimer. Its
// procedure runs only while this thread dispatches messages, hence not before the flag is cleared.
ModalWatchdog::ModalWatchdog(UINT milliseconds) : timer_(SetTimer(nullptr, 0, milliseconds, WatchdogTimer)) {
    g_watchdogFired = false;
}

ModalWatchdog::~ModalWatchdog() {
    KillTimer(nullptr, timer_);
}

bool ModalWatchdog::Fired() const {
    return g_watchdogFired;
}
