// The host platform's answers.
#include "platform/host/HostPlatform.h"

#include "platform/AnsiText.h"
#include "platform/ProfileFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace platform {

HostPlatform& TheHostPlatform() {
    static HostPlatform platform;
    return platform;
}

Platform& DefaultPlatform() {
    return TheHostPlatform();
}

HostPlatform::HostPlatform() {
    ownModule_ = NewHandle(Kind::Module, "");
    resourceModule_ = ownModule_;
}

HostPlatform::~HostPlatform() = default;

void HostPlatform::MapDrive(char letter, const std::string& hostFolder) {
    drives_[AnsiToUpper(letter)] = hostFolder;
}

std::string HostPlatform::HostPath(const std::string& windowsPath) const {
    std::string path = windowsPath;
    if (path.size() >= 2 && path[1] == ':') {
        auto it = drives_.find(AnsiToUpper(path[0]));
        if (it != drives_.end())
            path = it->second + "/" + path.substr(2);
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

namespace {

bool ReadBytes(const std::string& hostPath, std::vector<uint8_t>& data) {
    struct stat info {};
    if (stat(hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

const ProfileFile& HostPlatform::Profile(const char* path) {
    const std::string hostPath = HostPath(path);
    struct stat info {};
    const bool exists = stat(hostPath.c_str(), &info) == 0;
    const long long size = exists ? static_cast<long long>(info.st_size) : -1;
    const long long modified =
        exists ? static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec : 0;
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
    struct stat info {};
    if (stat(HostPath(path).c_str(), &info) != 0)
        return false;
    if (size != nullptr)
        *size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
    return true;
}

bool HostPlatform::ReadWholeFile(const char* path, std::vector<uint8_t>& data) {
    return ReadBytes(HostPath(path), data);
}

bool HostPlatform::FileExists(const char* path) {
    struct stat info {};
    return stat(HostPath(path).c_str(), &info) == 0;
}

uint64_t HostPlatform::FreeDiskBytes(const char* drive) {
    const std::string text = drive != nullptr ? drive : "";
    freeSpaceQueries.push_back(text);
    const auto it = freeDiskBytes.find(text);
    return it == freeDiskBytes.end() ? 0 : it->second;
}

bool HostPlatform::VersionInfo(bool extended, OsVersion& out) {
    if (versionCallFails || (extended && extendedVersionCallFails))
        return false;
    out = version;
    out.extended = extended;
    if (!extended) {
        out.suiteMask = 0;
        out.productType = 0;
    }
    return true;
}

void HostPlatform::UpperCase(std::string& text) {
    AnsiUpperInPlace(text);
}

std::string HostPlatform::KeyPath(RegRoot root, const std::string& subkey) {
    std::string path = root == RegRoot::CurrentUser ? "HKCU" : "HKLM";
    // Empty components ("a\\\\b", a trailing backslash) are ignored, as the
    // registry does.
    size_t start = 0;
    while (start <= subkey.size()) {
        size_t end = subkey.find('\\', start);
        if (end == std::string::npos)
            end = subkey.size();
        if (end > start)
            path += "\\" + subkey.substr(start, end - start);
        start = end + 1;
    }
    AnsiUpperInPlace(path);
    return path;
}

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
    AnsiUpperInPlace(upperName);
    RegValue& v = registry_[KeyPath(root, subkey)][upperName];
    v.type = kRegSz;
    v.data.assign(value.begin(), value.end());
    v.data.push_back(0);
}

void HostPlatform::SetRegistryDword(RegRoot root, const std::string& subkey, const std::string& name,
                                    uint32_t value) {
    SetRegistryKey(root, subkey);
    std::string upperName = name;
    AnsiUpperInPlace(upperName);
    RegValue& v = registry_[KeyPath(root, subkey)][upperName];
    v.type = kRegDword;
    v.data.resize(4);
    std::memcpy(v.data.data(), &value, 4);
}

bool HostPlatform::RegistryKeyExists(RegRoot root, const std::string& subkey) const {
    return registry_.count(KeyPath(root, subkey)) != 0;
}

void HostPlatform::ClearRegistry() {
    registry_.clear();
}

long HostPlatform::RegOpen(RegRoot root, const char* subkey, Handle* key) {
    const std::string path = KeyPath(root, subkey);
    if (registry_.count(path) == 0)
        return kErrorFileNotFound;
    *key = NewHandle(Kind::RegKey, path);
    return kErrorSuccess;
}

long HostPlatform::RegCreate(RegRoot root, const char* subkey, Handle* key) {
    SetRegistryKey(root, subkey);
    *key = NewHandle(Kind::RegKey, KeyPath(root, subkey));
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
    AnsiUpperInPlace(upperName);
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

Handle HostPlatform::FindTopLevelWindow(const char* title) {
    auto it = std::find(topLevelWindows.begin(), topLevelWindows.end(), title);
    if (it == topLevelWindows.end())
        return nullptr;
    return NewHandle(Kind::Window, *it);
}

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

int HostPlatform::ShowMessage(Handle, const char* text, const char* caption, unsigned flags) {
    messageBoxes.push_back({text != nullptr ? text : "", caption != nullptr ? caption : "", flags});
    return messageBoxAnswer;
}

bool HostPlatform::ShellOpen(const char* file, const char* parameters, Handle* process) {
    ShellCall call{file != nullptr ? file : "", parameters != nullptr ? parameters : ""};
    shellOpens.push_back(call);
    ShellOutcome outcome = onShellOpen ? onShellOpen(call) : ShellOutcome{};
    if (process != nullptr)
        *process = nullptr;
    if (!outcome.accepted)
        return false;
    if (outcome.process && process != nullptr)
        *process = NewHandle(Kind::Process, call.file, outcome.exitCode);
    return true;
}

void HostPlatform::WaitForProcess(Handle process) {
    if (const Object* object = Find(process, Kind::Process))
        waitedProcesses.push_back(object->name);
}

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

Handle HostPlatform::LoadModule(const char* path) {
    if (!FileExists(path))
        return nullptr;
    loadedLibraries.emplace_back(path);
    return NewHandle(Kind::Module, path);
}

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
    if (!FindFile(path, &size) || size == 0)
        return nullptr;
    return NewHandle(Kind::Icon, path);
}

void HostPlatform::DestroyIcon(Handle icon) {
    Release(icon);
}

Handle HostPlatform::NewHandle(Kind kind, const std::string& name, uint32_t exitCode) {
    const uintptr_t id = nextHandle_;
    nextHandle_ += 4;
    objects_[id] = Object{kind, name, exitCode};
    if (kind != Kind::Window && !(kind == Kind::Module && name.empty()))
        ++openHandles;
    return reinterpret_cast<Handle>(id);
}

const HostPlatform::Object* HostPlatform::Find(Handle handle, Kind kind) const {
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end() || it->second.kind != kind)
        return nullptr;
    return &it->second;
}

void HostPlatform::Release(Handle handle) {
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end())
        return;
    if (it->second.kind != Kind::Window)
        --openHandles;
    objects_.erase(it);
}

} // namespace platform
