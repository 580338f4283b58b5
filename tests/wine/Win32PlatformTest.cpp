// The Win32 platform's calls where a careless one would hurt: a language
// library is taken by its full path only and mapped for its resources, none
// of its code run; a leftover window whose program hangs does not hang the
// launcher with it.
#include "platform/win32/Win32Platform.h"
#include "WineSupport.h"
#include "platform/win32/WideText.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string TestProgramFolder() {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    return folder.erase(folder.rfind('\\') + 1);
}

bool CodeRan() {
    char value[8] = {};
    return GetEnvironmentVariableA("LAUNCHER_LIBRARY_CODE_RAN", value, sizeof value) > 0;
}

// Sets the current folder for the length of a test.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) {
        GetCurrentDirectoryA(MAX_PATH, previous_);
        SetCurrentDirectoryA(path.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryA(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    char previous_[MAX_PATH] = {};
};

TEST(LanguageLibraryLoading, RunsNoCodeOfTheLibrary) {
    const std::string library = TestProgramFolder() + "CodeLibrary.dll";
    SetEnvironmentVariableA("LAUNCHER_LIBRARY_CODE_RAN", nullptr);
    platform::Platform& sys = platform::TheWin32Platform();
    platform::Handle module = sys.LoadModule(library.c_str());
    ASSERT_NE(module, nullptr) << GetLastError();
    EXPECT_FALSE(CodeRan());
    sys.ReleaseModule(module);

    // The library's code does run when it is loaded as a program library,
    // so the mark shows what it is meant to.
    HMODULE loaded = LoadLibraryA(library.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(CodeRan());
    FreeLibrary(loaded);
    SetEnvironmentVariableA("LAUNCHER_LIBRARY_CODE_RAN", nullptr);
}

TEST(LanguageLibraryLoading, TakesFullPathsOnly) {
    ScratchFolder folder("relative-library");
    ASSERT_TRUE(folder.Copy(LanguageLibraryPath("ENGLISH"), "Language.Dll"));
    ASSERT_TRUE(folder.Copy(LanguageLibraryPath("ENGLISH"), "ENGLISH\\Language.Dll"));
    CurrentFolder here(folder.Path());
    platform::Platform& sys = platform::TheWin32Platform();
    // Found in the current folder by the search order, or relative to it.
    for (const char* name : {"Language.Dll", "ENGLISH\\Language.Dll", ".\\Language.Dll", "\\Language.Dll"}) {
        SCOPED_TRACE(name);
        platform::Handle module = sys.LoadModule(name);
        EXPECT_EQ(module, nullptr);
        if (module != nullptr)
            sys.ReleaseModule(module);
    }
    platform::Handle module = sys.LoadModule((folder.Path() + "Language.Dll").c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_NE(FindResourceA(static_cast<HMODULE>(module), MAKEINTRESOURCEA(IDD_MAIN_MENU), RT_DIALOG),
              nullptr);
    sys.ReleaseModule(module);
}

TEST(LanguageLibraryLoading, RefusesFilesThatAreNoLibrary) {
    ScratchFolder folder("broken-library");
    std::string random(4096, '\0');
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919u) >> 3);
    folder.Write("empty.dll", "");
    folder.Write("random.dll", random);
    folder.Write("header-only.dll", std::string("MZ") + std::string(62, '\0'));
    // A real library cut off in the middle of its sections.
    folder.Write("truncated.dll", [] {
        std::string bytes;
        if (HANDLE file = CreateFileA(LanguageLibraryPath("ENGLISH").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
            file != INVALID_HANDLE_VALUE) {
            bytes.resize(GetFileSize(file, nullptr) / 2);
            DWORD read = 0;
            ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
            CloseHandle(file);
        }
        return bytes;
    }());
    platform::Platform& sys = platform::TheWin32Platform();
    for (const char* name : {"empty.dll", "random.dll", "header-only.dll", "truncated.dll", "missing.dll"}) {
        SCOPED_TRACE(name);
        platform::Handle module = sys.LoadModule((folder.Path() + name).c_str());
        EXPECT_EQ(module, nullptr);
        if (module != nullptr)
            sys.ReleaseModule(module);
    }
}

// --- The leftover window of a program that hangs -------------------------------

LRESULT CALLBACK QuietProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcA(window, message, w, l);
}

// A window on a thread of its own that stops handling messages until told
// to go on: a program that hangs.
class HungWindow {
public:
    HungWindow() {
        created_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(created_, 10000);
    }
    ~HungWindow() {
        SetEvent(release_);
        WaitForSingleObject(thread_, 10000);
        CloseHandle(thread_);
        CloseHandle(release_);
        CloseHandle(created_);
    }
    HungWindow(const HungWindow&) = delete;
    HungWindow& operator=(const HungWindow&) = delete;

    HWND hwnd() const { return window_; }
    void Release() { SetEvent(release_); }

private:
    static DWORD WINAPI Run(LPVOID parameter) {
        auto* self = static_cast<HungWindow*>(parameter);
        WNDCLASSA wc{};
        wc.lpfnWndProc = QuietProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "LauncherHungWindow";
        RegisterClassA(&wc);
        self->window_ = CreateWindowExA(0, "LauncherHungWindow", "Hung Scanner Setup", WS_OVERLAPPED, 0, 0,
                                        10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetEvent(self->created_);
        // Hung: no message is taken until the test lets go.
        WaitForSingleObject(self->release_, INFINITE);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        DestroyWindow(self->window_);
        return 0;
    }

    HANDLE created_ = nullptr;
    HANDLE release_ = nullptr;
    HANDLE thread_ = nullptr;
    HWND window_ = nullptr;
};

DWORD WINAPI SendCloseThread(LPVOID window) {
    platform::TheWin32Platform().SendClose(window);
    return 0;
}

TEST(LeftoverWindowHang, ClosingAHungWindowGivesUp) {
    HungWindow hung;
    ASSERT_NE(hung.hwnd(), nullptr);
    platform::Handle found = platform::TheWin32Platform().FindTopLevelWindow("Hung Scanner Setup");
    ASSERT_EQ(found, hung.hwnd());
    // The close is sent from a thread of its own, so that a send that waits
    // for ever fails the test instead of hanging it.
    HANDLE sender = CreateThread(nullptr, 0, SendCloseThread, found, 0, nullptr);
    const DWORD waited = WaitForSingleObject(sender, 30000);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the close still waits for the hung window";
    hung.Release();
    WaitForSingleObject(sender, INFINITE);
    CloseHandle(sender);
}

// The registry view. The launcher names none, so each build sees its own: on 64-bit Windows the CD's i686
// program reads HKEY_LOCAL_MACHINE\Software through Wow6432Node, where 32-bit setups write, and never sees
// a key that a 64-bit setup wrote. No prefix of the tests shows that view to the i686 program (a 32-bit
// prefix has no WOW64), so the flags themselves are pinned here: a change to them changes which setups the
// launcher finds installed on a user's machine.
TEST(RegistryView, TheLauncherNamesNoView) {
    EXPECT_EQ(platform::kRegOpenAccess, static_cast<REGSAM>(KEY_READ));
    EXPECT_EQ(platform::kRegCreateAccess, static_cast<REGSAM>(KEY_READ | KEY_WRITE));
    EXPECT_EQ(platform::kRegOpenAccess & (KEY_WOW64_32KEY | KEY_WOW64_64KEY), 0u);
    EXPECT_EQ(platform::kRegCreateAccess & (KEY_WOW64_32KEY | KEY_WOW64_64KEY), 0u);
}

// A program reads its own view: in the 64-bit prefix the value of the 32-bit view (Wow6432Node) differs
// from the 64-bit one; in a 32-bit prefix there is one view, and the second write replaces the first.
TEST(RegistryView, TheLauncherReadsItsOwnView) {
    const char* subkey = "Software\\LauncherRegistryViewProbe";
    const struct {
        REGSAM view;
        const char* value;
    } writes[] = {{KEY_WOW64_32KEY, "32-bit view"}, {0, "own view"}};
    for (const auto& write : writes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, subkey, 0, nullptr, 0, KEY_WRITE | write.view, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS)
            << write.value;
        RegSetValueExA(key, "View", 0, REG_SZ, reinterpret_cast<const BYTE*>(write.value),
                       static_cast<DWORD>(strlen(write.value) + 1));
        RegCloseKey(key);
    }
    platform::Platform& sys = platform::TheWin32Platform();
    platform::Handle key = nullptr;
    ASSERT_EQ(sys.RegOpen(platform::RegRoot::LocalMachine, subkey, &key), ERROR_SUCCESS);
    char value[32] = {};
    uint32_t size = sizeof value;
    EXPECT_EQ(sys.RegQuery(key, "View", nullptr, value, &size), ERROR_SUCCESS);
    sys.RegClose(key);
    EXPECT_STREQ(value, "own view");
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, subkey, KEY_WOW64_32KEY, 0);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, subkey);
}

} // namespace

namespace {

// Folders of any name, and so deep that the files in them lie beyond MAX_PATH: what the launcher reads
// itself, the libraries it maps and the programs it starts are found all the same (the calls that stay
// limited to MAX_PATH get the short form of such a path).
class LongPaths : public testing::Test {
protected:
    LongPaths() : folder_("long-paths") {
        deep_ = folder_.Path() + "Драйверы сканера Ελληνικά ユーザー\\" + std::string(120, 'a') + "\\" +
                std::string(120, 'b') + "\\";
        folder_.Write(Relative("Model.ini"), "[MODEL]\r\nSP2400=SP2400\r\n");
        folder_.Copy(LanguageLibraryPath("ENGLISH"), Relative("Language.Dll"));
        folder_.Copy(BuildFolder() + "tools\\standins\\setup_standin.exe", Relative("Setup.exe"));
    }

    std::string Relative(const std::string& name) const { return deep_.substr(folder_.Path().size()) + name; }
    std::string Path(const std::string& name) const { return deep_ + name; }

    ScratchFolder folder_;
    std::string deep_;
};

TEST_F(LongPaths, AreReadFoundAndStarted) {
    platform::Platform& sys = platform::TheWin32Platform();
    ASSERT_GT(Path("Model.ini").size(), static_cast<size_t>(MAX_PATH));
    EXPECT_TRUE(sys.FileExists(Path("Model.ini").c_str()));
    uint64_t size = 0;
    EXPECT_TRUE(sys.FindFile(Path("Model.ini").c_str(), &size));
    EXPECT_EQ(size, 24u);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(sys.ReadWholeFile(Path("Model.ini").c_str(), bytes));
    EXPECT_EQ(bytes.size(), 24u);
    char value[32] = {};
    sys.ProfileString("MODEL", "SP2400", "", value, sizeof value, Path("Model.ini").c_str());
    EXPECT_STREQ(value, "SP2400");
    EXPECT_FALSE(sys.FileExists(Path("Missing.ini").c_str()));

    platform::Handle library = sys.LoadModule(Path("Language.Dll").c_str());
    EXPECT_NE(library, nullptr) << "the library beyond MAX_PATH did not load";
    if (library != nullptr)
        sys.ReleaseModule(library);

    platform::Handle process = nullptr;
    ASSERT_TRUE(sys.ShellOpen(Path("Setup.exe").c_str(), "/exitcode=7", &process)) << GetLastError();
    ASSERT_NE(process, nullptr);
    sys.WaitForProcess(process, platform::kWaitForever);
    uint32_t code = 0;
    EXPECT_TRUE(sys.ProcessExitCode(process, &code));
    EXPECT_EQ(code, 7u);
    sys.CloseHandle(process);

    EXPECT_TRUE(sys.AppendToFile(Path("журнал.log").c_str(), "строка\r\n"));
    bytes.clear();
    ASSERT_TRUE(sys.ReadWholeFile(Path("журнал.log").c_str(), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "строка\r\n");
}

// What the system names comes back in UTF-8: the launcher's own path, its command line and the registry's
// texts, whatever their letters.
TEST(WideAnswers, ComeBackInUtf8) {
    platform::Platform& sys = platform::TheWin32Platform();
    const char* subkey = "Software\\LauncherWideAnswers\\Сканер";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\LauncherWideAnswers\\Сканер", 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const wchar_t folder[] = L"C:\\Программы";
    RegSetValueExW(key, L"Папка", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), sizeof folder);
    RegCloseKey(key);
    platform::Handle opened = nullptr;
    ASSERT_EQ(sys.RegOpen(platform::RegRoot::CurrentUser, subkey, &opened), ERROR_SUCCESS);
    char value[64] = {};
    uint32_t size = sizeof value;
    uint32_t type = 0;
    EXPECT_EQ(sys.RegQuery(opened, "Папка", &type, value, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<uint32_t>(REG_SZ));
    EXPECT_STREQ(value, "C:\\Программы");
    EXPECT_EQ(size, sizeof("C:\\Программы"));
    // A buffer too small for the UTF-8 says how much it needs.
    uint32_t small = 8;
    EXPECT_EQ(sys.RegQuery(opened, "Папка", nullptr, value, &small), ERROR_MORE_DATA);
    EXPECT_EQ(small, sizeof("C:\\Программы"));
    sys.RegClose(opened);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\LauncherWideAnswers");

    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    EXPECT_EQ(sys.ModuleFileName(), platform::Utf8Of(module));
}

} // namespace
