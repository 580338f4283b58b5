// The cases the host platform must answer as Windows does, run here against
// the real calls behind the Win32 platform: file and folder names whatever
// their case, window titles, registry paths, folders opened through the
// shell. The host tier runs the same table against the host platform.
#include "PlatformCases.h"
#include "RowName.h"
#include "WineSupport.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platformcases;

// The object under test. The tests prepare windows and registry keys with direct Windows calls, so
// a fault in the platform cannot hide in its own preparation.
platform::Platform& Real() {
    return platform::TheWin32Platform();
}

// The layout of PlatformCases.h under a scratch folder.
class Layout {
public:
    Layout() : folder_("platform-cases") {
        for (const FixtureFile& file : platformcases::Layout()) {
            if (file.content == nullptr)
                CreateDirectoryW(platform::WideText(folder_.Path() + file.relative).get(), nullptr);
            else
                folder_.Write(file.relative, file.content);
        }
    }
    std::string Path(const std::string& relative) const { return folder_.Path() + relative; }

private:
    ScratchFolder folder_;
};

class PlatformFiles : public testing::TestWithParam<FileCase> {};

TEST_P(PlatformFiles, AnswerAsWindows) {
    const FileCase& row = GetParam();
    const Layout layout;
    const std::string path = layout.Path(row.query);
    EXPECT_EQ(Real().FileExists(path.c_str()), row.exists);
    // A starting value that a found file must replace: if FindFile reported success and left the
    // size alone, the comparison below would see 12345.
    uint64_t size = 12345;
    EXPECT_EQ(Real().FindFile(path.c_str(), &size), row.found);
    if (row.found) {
        EXPECT_EQ(size, static_cast<uint64_t>(row.size));
    }
    std::vector<uint8_t> data;
    const bool read = Real().ReadWholeFile(path.c_str(), data);
    // A row with null content must fail to read; a row with empty content must succeed and give no
    // bytes.
    EXPECT_EQ(read, row.content != nullptr);
    // Both conditions are tested, so a read that wrongly succeeds is reported above and no string
    // is made from a null pointer.
    if (read && row.content != nullptr) {
        EXPECT_EQ(std::string(data.begin(), data.end()), row.content);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformFiles, testing::ValuesIn(FileCases()), RowName());

class PlatformProfiles : public testing::TestWithParam<ProfileCase> {};

TEST_P(PlatformProfiles, AnswerAsWindows) {
    const ProfileCase& row = GetParam();
    const Layout layout;
    char value[64] = {};
    // A lookup that finds nothing gives "default", so rows for missing keys expect that word. The
    // path is a full one because Windows looks for a bare file name in its own folder.
    Real().ProfileString(row.section, row.key, "default", value, sizeof value, layout.Path(row.file).c_str());
    EXPECT_STREQ(value, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformProfiles, testing::ValuesIn(ProfileCases()), RowName());

// Top-level windows of this test. Every title but the empty one gets a
// suffix of this process, so that no window of another program answers.
class TitledWindows {
public:
    explicit TitledWindows(const std::vector<std::string>& titles) {
        // Unicode windows: the titles are UTF-8 texts of any language.
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = L"LauncherPlatformCases";
            return RegisterClassW(&wc);
        }();
        (void)atom;
        for (const std::string& title : titles)
            windows_.push_back(CreateWindowExW(0, L"LauncherPlatformCases",
                                               platform::WideText(Titled(title)).get(), WS_OVERLAPPED, 0, 0,
                                               10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    }
    ~TitledWindows() {
        for (HWND window : windows_)
            DestroyWindow(window);
    }
    TitledWindows(const TitledWindows&) = delete;
    TitledWindows& operator=(const TitledWindows&) = delete;

    // In process 4321, "Setup" becomes "Setup #4321", while an empty title stays empty. Titles,
    // query and expected title all pass through here, so they remain comparable.
    static std::string Titled(const std::string& title) {
        return title.empty() ? title : title + " #" + std::to_string(GetCurrentProcessId());
    }

private:
    std::vector<HWND> windows_;
};

class PlatformWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(PlatformWindows, AreFoundAsByWindows) {
    const WindowCase& row = GetParam();
    const TitledWindows windows(row.titles);
    const auto found = static_cast<HWND>(Real().FindTopLevelWindow(TitledWindows::Titled(row.query).c_str()));
    if (row.found == nullptr) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    wchar_t title[256] = {};
    GetWindowTextW(found, title, 256);
    EXPECT_EQ(platform::Utf8Of(title), TitledWindows::Titled(row.found));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformWindows, testing::ValuesIn(WindowCases()), RowName());

// A scratch key under HKEY_CURRENT_USER, removed with everything below it.
class ScratchKey {
public:
    // The process id keeps runs at the same time apart. The delete clears what an earlier process
    // with the same id may have left behind.
    ScratchKey() : path_("Software\\LauncherPlatformCases-" + std::to_string(GetCurrentProcessId())) {
        RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    }
    ~ScratchKey() { RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str()); }
    // The destructor of a copy would delete the key while the original still uses it.
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    // Puts the scratch path in place of the first '~': in process 4321, "~\A" becomes
    // "Software\LauncherPlatformCases-4321\A". A text without a tilde comes back unchanged.
    std::string Expand(const std::string& subkey) const {
        std::string out = subkey;
        const size_t tilde = out.find('~');
        if (tilde != std::string::npos)
            out.replace(tilde, 1, path_);
        return out;
    }

private:
    std::string path_;
};

class PlatformRegistry : public testing::TestWithParam<RegistryCase> {};

TEST_P(PlatformRegistry, TreatsPathsAsTheRegistry) {
    const RegistryCase& row = GetParam();
    const ScratchKey scratch;
    for (const char* existing : row.existing) {
        HKEY key = nullptr;
        // Creates the missing keys on the way to the last one too. A failure ends the test, since
        // the row's result would mean nothing without its starting keys.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, scratch.Expand(existing).c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    platform::Handle key = nullptr;
    const std::string subkey = scratch.Expand(row.subkey);
    const long result = row.call == RegCall::Open
                            ? Real().RegOpen(platform::RegRoot::CurrentUser, subkey.c_str(), &key)
                            : Real().RegCreate(platform::RegRoot::CurrentUser, subkey.c_str(), &key);
    EXPECT_EQ(result, row.result);
    // The handle starts as null and must be set exactly when the call succeeds, so a failed call
    // may not leave one behind.
    EXPECT_EQ(key != nullptr, result == 0);
    if (key != nullptr)
        Real().RegClose(key);
    // Looks with the Windows call itself at which keys are there after the platform's call, and
    // goes on to the remaining keys when one is absent.
    for (const char* after : row.existsAfter) {
        HKEY opened = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, scratch.Expand(after).c_str(), 0, KEY_READ, &opened),
                  ERROR_SUCCESS)
            << after;
        if (opened != nullptr)
            RegCloseKey(opened);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformRegistry, testing::ValuesIn(RegistryCases()), RowName());

class PlatformShell : public testing::TestWithParam<ShellCase> {};

TEST_P(PlatformShell, OpensAsTheShell) {
    const ShellCase& row = GetParam();
    const Layout layout;
    platform::Handle process = nullptr;
    EXPECT_EQ(Real().ShellOpen(layout.Path(row.target).c_str(), nullptr, &process), row.accepted);
    // Windows shows the folder in the shell that is running and gives no
    // process; Wine starts an explorer of its own, which goes again here.
    if (process != nullptr) {
        TerminateProcess(static_cast<HANDLE>(process), 0);
        // TerminateProcess returns before the process has gone, so the test waits for its end, at
        // most ten seconds, while the handle is still open.
        WaitForSingleObject(static_cast<HANDLE>(process), 10000);
        Real().CloseHandle(process);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformShell, testing::ValuesIn(ShellCases()), RowName());

} // namespace
