// The real Windows calls behind the platform.
#include "platform/win32/Win32Platform.h"

#include "platform/ProfileFile.h"
#include "platform/RunLog.h"
#include "platform/win32/WideText.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {

Win32Platform& TheWin32Platform() {
    static Win32Platform platform(GetModuleHandleA(nullptr));
    return platform;
}

Platform& DefaultPlatform() {
    return TheWin32Platform();
}

namespace {

HKEY RootKey(RegRoot root) {
    return root == RegRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// How long a window of another program may take to handle WM_CLOSE.
constexpr UINT kSendCloseTimeoutMs = 3000;

std::string BoundedCall(UINT(WINAPI* call)(LPWSTR, UINT)) {
    wchar_t buffer[MAX_PATH] = {};
    const UINT n = call(buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? Utf8Of(buffer, static_cast<int>(n)) : std::string();
}

// The profile file read last, kept while the file stays the same: the
// profile calls of one start-up ask the same file more than once.
struct CachedProfile {
    std::string path;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    std::unique_ptr<ProfileFile> file;
};

bool SameAttributes(const WIN32_FILE_ATTRIBUTE_DATA& a, const WIN32_FILE_ATTRIBUTE_DATA& b) {
    return a.nFileSizeLow == b.nFileSizeLow && a.nFileSizeHigh == b.nFileSizeHigh &&
           CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0;
}

} // namespace

// The profile calls are answered by our own reader, which parses a file as
// the system's profile functions do (checked against them on the same files),
// from the file's own bytes: the system's functions would pass an ANSI file
// through its own code page and name it by a path in that code page.
const ProfileFile& Win32Platform::Profile(const char* path) {
    static CachedProfile cached;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(FileSystemPath(path).get(), GetFileExInfoStandard, &attributes))
        attributes = WIN32_FILE_ATTRIBUTE_DATA{};
    if (!cached.file || cached.path != path || !SameAttributes(cached.attributes, attributes)) {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes);
        cached.file.reset(new ProfileFile(bytes));
        cached.path = path;
        cached.attributes = attributes;
    }
    return *cached.file;
}

uint32_t Win32Platform::ProfileSectionNames(char* buffer, uint32_t size, const char* path) {
    return Profile(path).SectionNames(buffer, size);
}

uint32_t Win32Platform::ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) {
    return Profile(path).Section(section, buffer, size);
}

uint32_t Win32Platform::ProfileString(const char* section, const char* key, const char* fallback,
                                      char* buffer, uint32_t size, const char* path) {
    return Profile(path).String(section, key, fallback, buffer, size);
}

bool Win32Platform::FindFile(const char* path, uint64_t* size) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(FileSystemPath(path).get(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    if (size != nullptr)
        *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool Win32Platform::ReadWholeFile(const char* path, std::vector<uint8_t>& data) {
    HANDLE file = CreateFileW(FileSystemPath(path).get(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < 0x40000000;
    if (ok) {
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok =
            data.empty() || (::ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &read, nullptr) &&
                             read == data.size());
    }
    ::CloseHandle(file);
    return ok;
}

bool Win32Platform::FileExists(const char* path) {
    // As PathFileExists: a file or a folder.
    return path != nullptr && GetFileAttributesW(FileSystemPath(path).get()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32Platform::IsFolder(const char* path) {
    const DWORD attributes =
        path != nullptr ? GetFileAttributesW(FileSystemPath(path).get()) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

uint64_t Win32Platform::FreeDiskBytes(const char* drive) {
    ULARGE_INTEGER available{}, total{}, totalFree{};
    if (!GetDiskFreeSpaceExW(WideText(drive != nullptr ? drive : "").get(), &available, &total, &totalFree))
        totalFree.QuadPart = 0;
    return totalFree.QuadPart;
}

std::string Win32Platform::ModuleFileName() {
    // The whole path, however long, so that the caller can tell a path that
    // is too long for it from no path at all.
    constexpr DWORD kLongestPath = 32768;
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (n == 0)
            return std::string();
        if (n < size)
            return Utf8Of(buffer.data(), static_cast<int>(n));
        if (size >= kLongestPath)
            return std::string();
        buffer.resize(size * 2);
    }
}

std::string Win32Platform::CommandLineArgs() {
    // The text after the program name, without the blanks between them, as
    // the command line was given.
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p != L'\0' && *p != L'"')
            ++p;
        if (*p == L'"')
            ++p;
    } else {
        while (*p != L'\0' && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return Utf8Of(p);
}

std::string Win32Platform::WindowsDirectory() {
    return BoundedCall(GetWindowsDirectoryW);
}

std::string Win32Platform::SystemDirectory() {
    return BoundedCall(GetSystemDirectoryW);
}

uint16_t Win32Platform::UserDefaultLangId() {
    return GetUserDefaultLangID();
}

bool Win32Platform::VersionInfo(bool extended, OsVersion& version) {
    OSVERSIONINFOEXA info;
    std::memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = extended ? sizeof(OSVERSIONINFOEXA) : sizeof(OSVERSIONINFOA);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return false;
    version.platformId = info.dwPlatformId;
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    version.suiteMask = extended ? info.wSuiteMask : 0;
    version.productType = extended ? info.wProductType : 0;
    version.extended = extended;
    return true;
}

int Win32Platform::ProcessorArchitecture() {
    SYSTEM_INFO info;
    std::memset(&info, 0, sizeof info);
    using NativeInfoProc = void(WINAPI*)(LPSYSTEM_INFO);
    auto native = reinterpret_cast<NativeInfoProc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetNativeSystemInfo")));
    if (native != nullptr)
        native(&info);
    else
        GetSystemInfo(&info);
    return info.wProcessorArchitecture;
}

int Win32Platform::ServerR2Metric() {
    return GetSystemMetrics(SM_SERVERR2);
}

void Win32Platform::UpperCase(std::string& text) {
    if (!text.empty())
        CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
}

unsigned Win32Platform::AnsiCodePage() {
    return GetACP();
}

unsigned Win32Platform::LanguageAnsiCodePage(uint16_t languageId) {
    DWORD codePage = 0;
    if (GetLocaleInfoW(MAKELCID(languageId, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t)) == 0)
        return 0;
    // 0 is a language that has no ANSI code page (one written in Unicode only).
    return codePage != 0 && IsValidCodePage(codePage) ? codePage : 0;
}

long Win32Platform::RegOpen(RegRoot root, const char* subkey, Handle* key) {
    HKEY opened = nullptr;
    const LONG r = RegOpenKeyExW(RootKey(root), WideText(subkey).get(), 0, kRegOpenAccess, &opened);
    *key = r == ERROR_SUCCESS ? opened : nullptr;
    return r;
}

namespace {

long CreateKey(RegRoot root, const char* subkey, REGSAM access, Handle* key) {
    HKEY created = nullptr;
    const LONG r = RegCreateKeyExW(RootKey(root), WideText(subkey).get(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   access, nullptr, &created, nullptr);
    *key = r == ERROR_SUCCESS ? created : nullptr;
    return r;
}

} // namespace

long Win32Platform::RegCreate(RegRoot root, const char* subkey, Handle* key) {
    return CreateKey(root, subkey, kRegCreateAccess, key);
}

long Win32Platform::RegCreateNative(RegRoot root, const char* subkey, Handle* key) {
    // The 32-bit program on 64-bit Windows would otherwise write below
    // Wow6432Node; 32-bit Windows ignores the flag.
    return CreateKey(root, subkey, kRegCreateAccess | KEY_WOW64_64KEY, key);
}

long Win32Platform::RegWrite(Handle key, const char* name, uint32_t type, const void* data, uint32_t size) {
    const WideText valueName(name);
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ)
        return RegSetValueExW(static_cast<HKEY>(key), valueName.get(), 0, type,
                              static_cast<const BYTE*>(data), size);
    // Texts come as UTF-8 with their NULs (a list of them ends with two) and are stored as UTF-16.
    const auto* text = static_cast<const char*>(data);
    const int units =
        size == 0 ? 0 : MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(size), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(units) + 1, L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(size), wide.data(), units);
    return RegSetValueExW(static_cast<HKEY>(key), valueName.get(), 0, type,
                          reinterpret_cast<const BYTE*>(wide.data()),
                          static_cast<DWORD>(static_cast<size_t>(units) * sizeof(wchar_t)));
}

long Win32Platform::RegQuery(Handle key, const char* name, uint32_t* type, void* data, uint32_t* size) {
    // The value is read whole in its own form; a text comes back as UTF-8,
    // its size the UTF-8 bytes with the NUL, as the ANSI call gives its own.
    const WideText valueName(name);
    DWORD valueType = 0;
    DWORD valueSize = 0;
    LONG r =
        RegQueryValueExW(static_cast<HKEY>(key), valueName.get(), nullptr, &valueType, nullptr, &valueSize);
    if (type != nullptr)
        *type = valueType;
    if (r != ERROR_SUCCESS || size == nullptr)
        return r;
    std::vector<BYTE> raw(valueSize + sizeof(wchar_t), 0);
    r = RegQueryValueExW(static_cast<HKEY>(key), valueName.get(), nullptr, &valueType, raw.data(),
                         &valueSize);
    if (r != ERROR_SUCCESS)
        return r;
    std::string bytes(reinterpret_cast<const char*>(raw.data()), valueSize);
    if (valueType == REG_SZ || valueType == REG_EXPAND_SZ) {
        // A text stored without its NUL still ends with one here.
        const auto* text = reinterpret_cast<const wchar_t*>(raw.data());
        size_t units = valueSize / sizeof(wchar_t);
        while (units > 0 && text[units - 1] == L'\0')
            --units;
        bytes = Utf8Of(text, static_cast<int>(units));
        bytes += '\0';
    }
    const auto needed = static_cast<uint32_t>(bytes.size());
    if (data != nullptr && *size < needed)
        r = ERROR_MORE_DATA;
    else if (data != nullptr)
        std::memcpy(data, bytes.data(), needed);
    *size = needed;
    return r;
}

void Win32Platform::RegClose(Handle key) {
    RegCloseKey(static_cast<HKEY>(key));
}

Handle Win32Platform::FindTopLevelWindow(const char* title) {
    return FindWindowW(nullptr, WideText(title != nullptr ? title : "").get());
}

void Win32Platform::SendClose(Handle window) {
    // The window belongs to another program, which may hang: give up on a
    // hung one at once, and on any other after a while, rather than wait
    // with it for ever.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(static_cast<HWND>(window), WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, kSendCloseTimeoutMs,
                        &result);
}

int Win32Platform::ShowMessage(Handle owner, const char* text, const char* caption, unsigned flags) {
    if (MessagesUnattended())
        return UnattendedAnswer(text, caption, flags);
    const int answer =
        MessageBoxW(static_cast<HWND>(owner), WideText(text).get(), WideText(caption).get(), flags);
    LogMessageBox(text, caption, answer, "answered");
    return answer;
}

bool Win32Platform::ShellOpen(const char* file, const char* parameters, Handle* process) {
    const WideText wideFile = ShortEnoughPath(file);
    const WideText wideParameters(parameters);
    SHELLEXECUTEINFOW info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    // Unattended, a program that cannot start must not leave the shell's
    // error box waiting for no one.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | (MessagesUnattended() ? SEE_MASK_FLAG_NO_UI : 0);
    info.lpVerb = L"open";
    info.lpFile = wideFile.get();
    info.lpParameters = wideParameters.get();
    info.nShow = SW_SHOW;
    const bool ok = ShellExecuteExW(&info) != FALSE;
    if (!ok)
        runlog::Line("The shell could not open %s (Windows error %lu)", file, GetLastError());
    if (process != nullptr)
        *process = ok ? info.hProcess : nullptr;
    else if (ok && info.hProcess != nullptr)
        ::CloseHandle(info.hProcess);
    return ok;
}

bool Win32Platform::WaitForProcess(Handle process, unsigned long limitMs) {
    return WaitForSingleObject(static_cast<HANDLE>(process), limitMs) != WAIT_TIMEOUT;
}

bool Win32Platform::ProcessExitCode(Handle process, uint32_t* code) {
    DWORD value = 0;
    if (!GetExitCodeProcess(static_cast<HANDLE>(process), &value))
        return false;
    *code = value;
    return true;
}

void Win32Platform::CloseHandle(Handle handle) {
    if (handle != nullptr)
        ::CloseHandle(static_cast<HANDLE>(handle));
}

void Win32Platform::Sleep(unsigned milliseconds) {
    ::Sleep(milliseconds);
}

Handle Win32Platform::LoadModule(const char* path) {
    // A name that is not a full path would be looked for along the search
    // order of libraries, in a process that runs as administrator.
    if (path == nullptr || !IsFullPath(path))
        return nullptr;
    // A resource library is mapped for its resources only: none of its code
    // runs, and nothing it imports is loaded. The system checks the image's
    // layout as for any image before it maps it.
    const WideText widePath = ShortEnoughPath(path);
    HMODULE module =
        LoadLibraryExW(widePath.get(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // Systems before Vista know no image-resource mapping and refuse the flag.
    if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER)
        module = LoadLibraryExW(widePath.get(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return module;
}

void Win32Platform::ReleaseModule(Handle module) {
    ::FreeLibrary(static_cast<HMODULE>(module));
}

void Win32Platform::InitCommonControls() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

Handle Win32Platform::LoadIconFile(const char* path) {
    return LoadImageW(nullptr, ShortEnoughPath(path).get(), IMAGE_ICON, 0, 0,
                      LR_LOADFROMFILE | LR_DEFAULTSIZE);
}

void Win32Platform::DestroyIcon(Handle icon) {
    ::DestroyIcon(static_cast<HICON>(icon));
}

void Win32Platform::RepaintDesktop() {
    HWND desktop = GetDesktopWindow();
    RECT rect;
    GetClientRect(desktop, &rect);
    InvalidateRect(desktop, &rect, TRUE);
    UpdateWindow(desktop);
}

namespace {

std::atomic<SoundPlayer> g_soundPlayer{nullptr};

// A sound worker: one call with its own copy of the path, then it ends.
DWORD WINAPI SoundThreadProc(LPVOID parameter) {
    const std::unique_ptr<std::string> path(static_cast<std::string*>(parameter));
    SoundPlayer player = g_soundPlayer.load();
    if (player == nullptr)
        player = PlaySoundW;
    // Without SND_FILENAME the name may also be a sound alias; a name that
    // plays nothing gives the system's default sound.
    player(ShortEnoughPath(path->c_str()).get(), nullptr, SND_ASYNC | SND_NOWAIT);
    return 0;
}

} // namespace

void SetSoundPlayer(SoundPlayer player) {
    g_soundPlayer.store(player);
}

void Win32Platform::PlaySoundAsync(const char* path) {
    auto copy = std::make_unique<std::string>(path);
    HANDLE thread = CreateThread(nullptr, 0, SoundThreadProc, copy.get(), 0, nullptr);
    if (thread == nullptr)
        return;
    copy.release(); // the worker owns it now
    ::CloseHandle(thread);
}

bool Win32Platform::RequestRestart() {
    // The highest bit of GetVersion is clear on the Windows NT family, where
    // a restart needs the shutdown privilege.
    if ((GetVersion() & 0x80000000u) == 0) {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
            return false;
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        // Without the privilege the request below fails quietly.
        if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
        ::CloseHandle(token);
    }
    ExitWindowsEx(EWX_REBOOT, 0);
    return true;
}

std::string Win32Platform::TempDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    return length > 0 && length < MAX_PATH + 1 ? Utf8Of(buffer, static_cast<int>(length)) : std::string();
}

std::string Win32Platform::LocalTimeText() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char buffer[32];
    wsprintfA(buffer, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
              t.wSecond, t.wMilliseconds);
    return buffer;
}

bool Win32Platform::AppendToFile(const char* path, const std::string& text) {
    HANDLE file = CreateFileW(FileSystemPath(path).get(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == text.size();
}

bool Win32Platform::ClaimLauncherMark() {
    // The mutex lives as long as the process: its handle is never closed.
    // In the global namespace a run as SYSTEM in session 0 (a deployment
    // tool's) and a user's launcher see each other. A mark there that this
    // process may not open is another launcher's; where the system refuses
    // the namespace itself, the session's own one serves.
    constexpr const char* kGlobalMark = "Global\\VantrelLauncherRunning";
    HANDLE mark = CreateMutexA(nullptr, FALSE, kGlobalMark);
    if (mark == nullptr && GetLastError() == ERROR_ACCESS_DENIED) {
        HANDLE other = OpenMutexA(SYNCHRONIZE, FALSE, kGlobalMark);
        if (other != nullptr || GetLastError() == ERROR_ACCESS_DENIED) {
            if (other != nullptr)
                ::CloseHandle(other);
            return false;
        }
    }
    if (mark == nullptr)
        mark = CreateMutexA(nullptr, FALSE, "VantrelLauncherRunning");
    return mark == nullptr || GetLastError() != ERROR_ALREADY_EXISTS;
}

} // namespace platform
