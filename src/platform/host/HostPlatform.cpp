// The host platform's answers.
#include "platform/host/HostPlatform.h"

#include "platform/AnsiText.h"
#include "platform/ProfileFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <dirent.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {
namespace {

// Paths are UTF-8. Built for Windows (the CD tools' console programs), the
// C library's calls would read them in the system's code page: the wide
// ones take them whatever their letters.
#ifdef _WIN32
using FileInfo = struct _stat64;

std::vector<wchar_t> WideOf(const std::string& path) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(units > 0 ? units : 1), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), units);
    return wide;
}

bool StatPath(const std::string& path, FileInfo& info) {
    return _wstat64(WideOf(path).data(), &info) == 0;
}

std::FILE* OpenForReading(const std::string& path) {
    return _wfopen(WideOf(path).data(), L"rb");
}
#else
using FileInfo = struct stat;

bool StatPath(const std::string& path, FileInfo& info) {
    return stat(path.c_str(), &info) == 0;
}

std::FILE* OpenForReading(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}
#endif

} // namespace

// Answers the platform's system calls from real files and from state kept in memory. File calls
// turn a Windows path into a host path with HostPath before they touch the disk, and the profile
// calls also go through a one-file cache. Registry keys, windows, processes, modules and icons are
// entries in memory: NewHandle gives each a number, Find turns the number back into the entry if
// the kind matches, and Release or SendClose removes it. Scripted fields are set before a call and
// supply its answer, while lists such as shellOpens and messageBoxes record what was asked. A
// single instance, built on first use, holds all this state, so it carries over from one caller to
// the next.
HostPlatform& TheHostPlatform() {
    static HostPlatform platform;
    return platform;
}

// Hands out the very object TheHostPlatform returns, so what is scripted on one is seen through
// the other.
Platform& DefaultPlatform() {
    return TheHostPlatform();
}

// The program's own module gets an empty name, which NewHandle takes as the sign not to count it
// in openHandles. It is also the resource module until SetResourceModule replaces it.
HostPlatform::HostPlatform() {
    ownModule_ = NewHandle(Kind::Module, "");
    resourceModule_ = ownModule_;
}

HostPlatform::~HostPlatform() = default;

// The letter is stored in upper case, as HostPath looks it up, so 'd' and 'D' are one drive.
// Mapping a letter again replaces its folder.
void HostPlatform::MapDrive(char letter, const std::string& hostFolder) {
    drives_[AnsiToUpper(letter)] = hostFolder;
}

#ifndef _WIN32
namespace {

bool Exists(const std::string& hostPath) {
    FileInfo info{};
    return StatPath(hostPath, info);
}

// Names are UTF-8, as Windows names them: their letters fold whatever their
// alphabet (the file system's upper-case table covers far more than ASCII).
bool SameNameIgnoringCase(std::string a, std::string b) {
    Utf8UpperInPlace(a);
    Utf8UpperInPlace(b);
    return a == b;
}

// The entry of `folder` whose name equals `name` but for case; the first in
// byte order when the host holds several, empty when there is none.
std::string EntryIgnoringCase(const std::string& folder, const std::string& name) {
    // readdir promises no order, so the smallest matching name is kept to give the same answer on
    // every run. With "README" and "readme" both present, "Readme" finds "README", as capitals
    // come first in byte order.
    std::string found;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return found;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (SameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
            found = candidate;
    }
    closedir(dir);
    return found;
}

// The host path with every component that does not exist as written
// replaced by the entry that differs from it only in case, as Windows finds
// file and folder names whatever their case.
std::string ResolveCase(const std::string& path) {
    // A path that exists as written is returned at once, so exact spelling wins and no folder is
    // listed. Otherwise the path is rebuilt from the left: for "/cd/SETUP/a.txt" with a folder
    // "Setup" on disk, "/cd/" is kept, "SETUP" is looked up in it and becomes "Setup", and "a.txt"
    // is then sought in "/cd/Setup/".
    if (path.empty() || Exists(path))
        return path;
    std::string resolved;
    size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    // The bound includes path.size() so that a path ending in a slash gets one last, empty
    // component, which adds nothing. The step to end + 1 then ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string name = path.substr(start, end - start);
        if (!name.empty() && name != "." && name != "..") {
            std::string next = resolved + name;
            if (!Exists(next)) {
                const std::string entry = EntryIgnoringCase(resolved, name);
                // The part already corrected is kept and the rest is appended as it was written,
                // so the result still names a missing file.
                if (entry.empty())
                    return resolved + path.substr(start); // nothing to find below a missing name
                next = resolved + entry;
            }
            resolved = std::move(next);
        } else {
            resolved += name;
        }
        // A slash is added just where the path had one, so a trailing slash survives and none is
        // invented after the last name.
        if (end < path.size())
            resolved += '/';
        start = end + 1;
    }
    return resolved;
}

} // namespace
#endif

void HostPlatform::MapFolder(const std::string& windowsFolder, const std::string& hostFolder) {
    std::string folder = windowsFolder;
    std::replace(folder.begin(), folder.end(), '/', '\\');
    Utf8UpperInPlace(folder);
    folders_.emplace_back(folder, hostFolder);
}

std::string HostPlatform::HostPath(const std::string& windowsPath) const {
    std::string path = windowsPath;
    std::string upper = windowsPath;
    std::replace(upper.begin(), upper.end(), '/', '\\');
    Utf8UpperInPlace(upper);
    size_t longest = 0;
    const std::string* mapped = nullptr;
    for (const auto& [folder, host] : folders_) {
        if (folder.size() > longest && upper.compare(0, folder.size(), folder) == 0 &&
            (upper.size() == folder.size() || upper[folder.size()] == '\\')) {
            longest = folder.size();
            mapped = &host;
        }
    }
    if (mapped != nullptr) {
        path = *mapped + path.substr(longest);
    } else if (path.size() >= 2 && path[1] == ':') {
        auto it = drives_.find(AnsiToUpper(path[0]));
        if (it != drives_.end())
            path = it->second + "/" + path.substr(2);
    }
#ifdef _WIN32
    // Built for Windows (the CD tools' console programs), paths are real
    // Windows paths and the file system finds names whatever their case.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
#else
    std::replace(path.begin(), path.end(), '\\', '/');
    return ResolveCase(path);
#endif
}

namespace {

bool ReadBytes(const std::string& hostPath, std::vector<uint8_t>& data) {
    FileInfo info{};
    if (!StatPath(hostPath, info) || !S_ISREG(info.st_mode))
        return false;
    std::FILE* in = OpenForReading(hostPath);
    if (in == nullptr)
        return false;
    // In one read: pictures of many megabytes come in at once.
    data.resize(static_cast<size_t>(info.st_size));
    data.resize(std::fread(data.data(), 1, data.size(), in));
    std::fclose(in);
    return true;
}

} // namespace

const ProfileFile& HostPlatform::Profile(const char* path) {
    const std::string hostPath = HostPath(path);
    FileInfo info{};
    const bool exists = StatPath(hostPath, info);
    const long long size = exists ? static_cast<long long>(info.st_size) : -1;
    const long long modified =
#ifdef _WIN32
        exists ? static_cast<long long>(info.st_mtime) : 0;
#else
        exists ? static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec : 0;
#endif
    if (!profile_.file || profile_.hostPath != hostPath || profile_.size != size ||
        profile_.modified != modified) {
        std::vector<uint8_t> bytes;
        ReadBytes(hostPath, bytes);
        profile_.file = std::make_unique<ProfileFile>(bytes);
        profile_.hostPath = hostPath;
        profile_.size = size;
        profile_.modified = modified;
    }
    return *profile_.file;
}

uint32_t HostPlatform::ProfileSectionNames(char* buffer, uint32_t size, const char* path) {
    return Profile(path).SectionNames(buffer, size);
}

uint32_t HostPlatform::ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) {
    return Profile(path).Section(section, buffer, size);
}

uint32_t HostPlatform::ProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                                     uint32_t size, const char* path) {
    return Profile(path).String(section, key, fallback, buffer, size);
}

bool HostPlatform::FindFile(const char* path, uint64_t* size) {
    FileInfo info{};
    if (!StatPath(HostPath(path), info))
        return false;
    if (size != nullptr)
        *size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
    return true;
}

bool HostPlatform::ReadWholeFile(const char* path, std::vector<uint8_t>& data) {
    return ReadBytes(HostPath(path), data);
}

bool HostPlatform::FileExists(const char* path) {
    FileInfo info{};
    return StatPath(HostPath(path), info);
}

bool HostPlatform::IsFolder(const char* path) {
    struct stat info {};
    return path != nullptr && stat(HostPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The query is recorded even when no figure is set for the drive. The text is matched exactly, so
// an entry for "C:" does not answer "c:" or "C:\".
uint64_t HostPlatform::FreeDiskBytes(const char* drive) {
    const std::string text = drive != nullptr ? drive : "";
    freeSpaceQueries.push_back(text);
    const auto it = freeDiskBytes.find(text);
    return it == freeDiskBytes.end() ? 0 : it->second;
}

// extendedVersionCallFails refuses the extended form alone, so a caller's second try with the
// short form can still succeed; versionCallFails refuses both. On failure out is untouched.
bool HostPlatform::VersionInfo(bool extended, OsVersion& out) {
    if (versionCallFails || (extended && extendedVersionCallFails))
        return false;
    out = version;
    out.extended = extended;
    // The short form has no suite or product fields, so scripted values for them must not leak
    // through.
    if (!extended) {
        out.suiteMask = 0;
        out.productType = 0;
    }
    return true;
}

void HostPlatform::UpperCase(std::string& text) {
    AnsiUpperInPlace(text, codePage);
}

bool HostPlatform::IsLeadByte(uint8_t byte) {
    return IsLeadByteIn(codePage, byte);
}

unsigned HostPlatform::LanguageAnsiCodePage(uint16_t languageId) {
    const auto found = languageCodePages.find(languageId);
    return found == languageCodePages.end() ? 0 : found->second;
}

std::string HostPlatform::KeyPath(RegRoot root, const std::string& subkey) {
    std::string path = root == RegRoot::CurrentUser ? "HKCU" : "HKLM";
    // Empty components ("a\\\\b", a trailing backslash) are ignored, as the
    // registry does; a leading backslash it refuses (see RegOpen).
    size_t start = 0;
    while (start <= subkey.size()) {
        size_t end = subkey.find('\\', start);
        if (end == std::string::npos)
            end = subkey.size();
        if (end > start)
            path += "\\" + subkey.substr(start, end - start);
        start = end + 1;
    }
    Utf8UpperInPlace(path);
    return path;
}

// For "HKLM\A\B" the loop makes "HKLM" and "HKLM\A", and the last line makes the key itself.
// Indexing the map adds only what is absent, so values already stored under these keys stay.
void HostPlatform::SetRegistryKey(RegRoot root, const std::string& subkey) {
    std::string path = KeyPath(root, subkey);
    // Creating a key creates its parents.
    for (size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1))
        registry_[path.substr(0, pos)];
    registry_[path];
}

void HostPlatform::SetRegistryString(RegRoot root, const std::string& subkey, const std::string& name,
                                     const std::string& value) {
    SetRegistryKey(root, subkey);
    std::string upperName = name;
    Utf8UpperInPlace(upperName);
    RegValue& v = registry_[KeyPath(root, subkey)][upperName];
    v.type = kRegSz;
    v.data.assign(value.begin(), value.end());
    v.data.push_back(0);
}

void HostPlatform::SetRegistryDword(RegRoot root, const std::string& subkey, const std::string& name,
                                    uint32_t value) {
    SetRegistryKey(root, subkey);
    std::string upperName = name;
    Utf8UpperInPlace(upperName);
    RegValue& v = registry_[KeyPath(root, subkey)][upperName];
    v.type = kRegDword;
    v.data.resize(4);
    std::memcpy(v.data.data(), &value, 4);
}

// Looks only at stored keys, so a bare root is reported once a key has been set under it, although
// RegOpen opens it at any time.
bool HostPlatform::RegistryKeyExists(RegRoot root, const std::string& subkey) const {
    return registry_.count(KeyPath(root, subkey)) != 0;
}

// Handles already open stay valid, but RegQuery on them then returns kErrorFileNotFound. Denied
// keys are kept.
void HostPlatform::ClearRegistry() {
    registry_.clear();
}

void HostPlatform::DenyKeyCreation(RegRoot root, const std::string& subkey) {
    deniedKeys_.push_back(KeyPath(root, subkey));
}

// The character after the prefix must be a backslash, so denying "HKLM\SOFT" covers "HKLM\SOFT\A"
// but not "HKLM\SOFTWARE".
bool HostPlatform::Denied(const std::string& path) const {
    for (const std::string& denied : deniedKeys_) {
        if (path == denied || (path.size() > denied.size() && path.compare(0, denied.size(), denied) == 0 &&
                               path[denied.size()] == '\\'))
            return true;
    }
    return false;
}

namespace {

// A path that starts with a backslash is refused by the registry.
constexpr long kErrorBadPathname = 161;

bool BadKeyPath(const char* subkey) {
    return subkey != nullptr && subkey[0] == '\\';
}

} // namespace

long HostPlatform::RegOpen(RegRoot root, const char* subkey, Handle* key) {
    *key = nullptr;
    if (BadKeyPath(subkey))
        return kErrorBadPathname;
    const std::string path = KeyPath(root, subkey);
    // The root keys always exist.
    if (registry_.count(path) == 0 && path.find('\\') != std::string::npos)
        return kErrorFileNotFound;
    *key = NewHandle(Kind::RegKey, path);
    return kErrorSuccess;
}

// The denial is checked before anything is stored, so a refused call leaves the registry as it
// was. It applies to keys that already exist as well, though RegOpen can still open those.
// SetRegistryKey does not check it, so a test can fill a denied branch.
long HostPlatform::RegCreate(RegRoot root, const char* subkey, Handle* key) {
    *key = nullptr;
    if (BadKeyPath(subkey))
        return kErrorBadPathname;
    const std::string path = KeyPath(root, subkey);
    if (Denied(path))
        return kErrorAccessDenied;
    SetRegistryKey(root, subkey);
    *key = NewHandle(Kind::RegKey, path);
    return kErrorSuccess;
}

long HostPlatform::RegQuery(Handle key, const char* name, uint32_t* type, void* data, uint32_t* size) {
    const Object* object = Find(key, Kind::RegKey);
    if (object == nullptr)
        return 6; // ERROR_INVALID_HANDLE
    auto keyIt = registry_.find(object->name);
    if (keyIt == registry_.end())
        return kErrorFileNotFound;
    std::string upperName = name != nullptr ? name : "";
    Utf8UpperInPlace(upperName);
    auto valueIt = keyIt->second.find(upperName);
    if (valueIt == keyIt->second.end())
        return kErrorFileNotFound;
    const RegValue& value = valueIt->second;
    if (type != nullptr)
        *type = value.type;
    if (size == nullptr)
        return kErrorSuccess;
    const auto needed = static_cast<uint32_t>(value.data.size());
    if (data != nullptr && *size < needed) {
        *size = needed;
        return kErrorMoreData;
    }
    if (data != nullptr)
        std::memcpy(data, value.data.data(), needed);
    *size = needed;
    return kErrorSuccess;
}

void HostPlatform::RegClose(Handle key) {
    Release(key);
}

long HostPlatform::RegCreateNative(RegRoot root, const char* subkey, Handle* key) {
    const long r = RegCreate(root, subkey, key);
    if (r == kErrorSuccess)
        nativeViewKeys.push_back(KeyPath(root, subkey));
    return r;
}

long HostPlatform::RegWrite(Handle key, const char* name, uint32_t type, const void* data, uint32_t size) {
    const Object* object = Find(key, Kind::RegKey);
    if (object == nullptr)
        return 6; // ERROR_INVALID_HANDLE
    std::string upperName = name != nullptr ? name : "";
    AnsiUpperInPlace(upperName);
    RegValue& value = registry_[object->name][upperName];
    value.type = type;
    const auto* bytes = static_cast<const uint8_t*>(data);
    value.data.assign(bytes, bytes + size);
    return kErrorSuccess;
}

const HostPlatform::RegValue* HostPlatform::RegistryValue(RegRoot root, const std::string& subkey,
                                                          const std::string& name) const {
    const auto keyIt = registry_.find(KeyPath(root, subkey));
    if (keyIt == registry_.end())
        return nullptr;
    std::string upperName = name;
    AnsiUpperInPlace(upperName);
    const auto valueIt = keyIt->second.find(upperName);
    return valueIt == keyIt->second.end() ? nullptr : &valueIt->second;
}

std::vector<std::string> HostPlatform::RegistryValueNames(RegRoot root, const std::string& subkey) const {
    std::vector<std::string> names;
    const auto keyIt = registry_.find(KeyPath(root, subkey));
    if (keyIt != registry_.end())
        for (const auto& [name, value] : keyIt->second)
            names.push_back(name);
    return names;
}

// Titles are compared as FindWindowA compares them: whatever the case, and an
// empty title finds a window without one.
Handle HostPlatform::FindTopLevelWindow(const char* title) {
    std::string wanted = title != nullptr ? title : "";
    Utf8UpperInPlace(wanted);
    for (const std::string& existing : topLevelWindows) {
        std::string upper = existing;
        Utf8UpperInPlace(upper);
        if (upper == wanted)
            return NewHandle(Kind::Window, existing);
    }
    return nullptr;
}

std::string HostPlatform::WindowTitle(Handle window) const {
    const Object* object = Find(window, Kind::Window);
    return object != nullptr ? object->name : std::string();
}

// The window closes at once: one entry with its title leaves topLevelWindows and the handle dies,
// so sending again does nothing. The erase comes last because object points into the entry it
// removes.
void HostPlatform::SendClose(Handle window) {
    const Object* object = Find(window, Kind::Window);
    if (object == nullptr)
        return;
    closedWindows.push_back(object->name);
    auto it = std::find(topLevelWindows.begin(), topLevelWindows.end(), object->name);
    if (it != topLevelWindows.end())
        topLevelWindows.erase(it);
    objects_.erase(reinterpret_cast<uintptr_t>(window));
}

// The call is recorded before the answer is chosen, so boxes answered unattended show up in
// messageBoxes too.
int HostPlatform::ShowMessage(Handle, const char* text, const char* caption, unsigned flags) {
    messageBoxes.push_back({text != nullptr ? text : "", caption != nullptr ? caption : "", flags});
    if (MessagesUnattended())
        return UnattendedAnswer(text, caption, flags);
    return messageBoxAnswer;
}

bool HostPlatform::AppendToFile(const char* path, const std::string& text) {
    if (writesFail || path == nullptr ||
        (!unwritableFolder.empty() && std::string(path).rfind(unwritableFolder, 0) == 0))
        return false;
    writtenFiles[path] += text;
    return true;
}

bool HostPlatform::ShellOpen(const char* file, const char* parameters, Handle* process) {
    ShellCall call{file != nullptr ? file : "", parameters != nullptr ? parameters : ""};
    shellOpens.push_back(call);
    ShellOutcome outcome;
    if (onShellOpen) {
        outcome = onShellOpen(call);
    } else {
        // A folder is shown by the shell that is already running: no
        // process of its own comes back.
        FileInfo info{};
        outcome.process = !(StatPath(HostPath(call.file), info) && S_ISDIR(info.st_mode));
    }
    if (process != nullptr)
        *process = nullptr;
    if (!outcome.accepted)
        return false;
    if (outcome.process && process != nullptr) {
        *process = NewHandle(Kind::Process, call.file, outcome.exitCode);
        objects_[reinterpret_cast<uintptr_t>(*process)].hangs = outcome.hangs;
    }
    return true;
}

bool HostPlatform::WaitForProcess(Handle process, unsigned long limitMs) {
    const Object* object = Find(process, Kind::Process);
    if (object == nullptr)
        return true;
    waitedProcesses.push_back(object->name);
    // A process that never ends is waited for until the limit; without
    // one, the host cannot hang, and says the process ended.
    return !(object->hangs && limitMs != kWaitForever);
}

// The code can be read without waiting first, since it was stored when the process was opened. On
// failure *code is untouched.
bool HostPlatform::ProcessExitCode(Handle process, uint32_t* code) {
    const Object* object = Find(process, Kind::Process);
    if (object == nullptr)
        return false;
    *code = object->exitCode;
    return true;
}

void HostPlatform::CloseHandle(Handle handle) {
    Release(handle);
}

// Nothing is really loaded: a full path to something that exists is enough to get a handle. Only
// successes enter loadedLibraries.
Handle HostPlatform::LoadModule(const char* path) {
    if (path == nullptr || !IsFullPath(path) || !FileExists(path))
        return nullptr;
    loadedLibraries.emplace_back(path);
    return NewHandle(Kind::Module, path);
}

// The program's own module must outlive every release. It was also never counted, so releasing it
// would bring openHandles one too low.
void HostPlatform::ReleaseModule(Handle module) {
    if (module != ownModule_)
        Release(module);
}

std::string HostPlatform::ModulePath(Handle module) const {
    const Object* object = Find(module, Kind::Module);
    return object != nullptr ? object->name : std::string();
}

Handle HostPlatform::LoadIconFile(const char* path) {
    uint64_t size = 0;
    // FindFile reports size 0 for folders, so this test turns away both empty files and folders.
    if (!FindFile(path, &size) || size == 0)
        return nullptr;
    return NewHandle(Kind::Icon, path);
}

void HostPlatform::DestroyIcon(Handle icon) {
    Release(icon);
}

// Numbers go up in steps of 4 and are not handed out again, so a stale handle finds nothing
// instead of a newer object. Windows are left out of openHandles because finding one gives the
// caller nothing to release.
Handle HostPlatform::NewHandle(Kind kind, const std::string& name, uint32_t exitCode) {
    const uintptr_t id = nextHandle_;
    nextHandle_ += 4;
    objects_[id] = Object{kind, name, exitCode};
    if (kind != Kind::Window && !(kind == Kind::Module && name.empty()))
        ++openHandles;
    return reinterpret_cast<Handle>(id);
}

// A handle of another kind is treated as unknown, so a registry key passed as a process fails
// cleanly. The pointer holds until that entry is erased; adding others does not move it.
const HostPlatform::Object* HostPlatform::Find(Handle handle, Kind kind) const {
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end() || it->second.kind != kind)
        return nullptr;
    return &it->second;
}

// A null, unknown or already released handle is ignored, so a second release cannot lower
// openHandles twice.
void HostPlatform::Release(Handle handle) {
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end())
        return;
    // Mirrors NewHandle, which did not count windows either.
    if (it->second.kind != Kind::Window)
        --openHandles;
    objects_.erase(it);
}

} // namespace platform
