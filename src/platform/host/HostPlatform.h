// The platform on Linux: real files (a drive letter maps to a folder, "\"
// becomes "/", names found whatever their case), our own profile reader, an
// in-memory registry, and every other system answer held in public fields
// that tests set and read. Where the product depends on it, it answers as
// Windows does; the wine tier runs the same cases against the real calls.
#pragma once

#include "platform/Platform.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ProfileFile;

class HostPlatform : public Platform {
public:
    HostPlatform();
    ~HostPlatform() override;

    // --- scripting ---------------------------------------------------------
    struct RegValue {
        uint32_t type = kRegSz;
        std::vector<uint8_t> data;
    };
    struct MessageBoxCall {
        std::string text;
        std::string caption;
        unsigned flags = 0;
    };
    struct ShellCall {
        std::string file;
        std::string parameters;
    };
    // What a shell open does: whether the shell accepts it and, if a process
    // results, its exit code. Unscripted, the shell accepts everything and
    // starts a process that ends with 0, except for a folder, which the
    // running shell shows without a process.
    struct ShellOutcome {
        bool accepted = true;
        bool process = true;
        uint32_t exitCode = 0;
        bool hangs = false; // the process never ends: a wait with a limit reaches it
    };

    void MapDrive(char letter, const std::string& hostFolder);
    // A Windows folder (a full path, without a backslash at its end) that
    // stands for a host folder: for paths longer than the host's own file
    // system takes. The longest folder that a path lies in wins; drives map
    // what no folder does.
    void MapFolder(const std::string& windowsFolder, const std::string& hostFolder);
    std::string HostPath(const std::string& windowsPath) const;

    void SetRegistryKey(RegRoot root, const std::string& subkey);
    void SetRegistryString(RegRoot root, const std::string& subkey, const std::string& name,
                           const std::string& value);
    void SetRegistryDword(RegRoot root, const std::string& subkey, const std::string& name, uint32_t value);
    bool RegistryKeyExists(RegRoot root, const std::string& subkey) const;
    // A value of a key, null when there is none; and the names of a key's values (upper case).
    const RegValue* RegistryValue(RegRoot root, const std::string& subkey, const std::string& name) const;
    std::vector<std::string> RegistryValueNames(RegRoot root, const std::string& subkey) const;
    void ClearRegistry();
    // Creating this key or any key below it fails with access denied, as
    // for a user without the rights to write there.
    void DenyKeyCreation(RegRoot root, const std::string& subkey);

    std::string moduleFileName = "C:\\CD\\Install.exe";
    std::string commandLine;
    std::string windowsDirectory = "C:\\WINDOWS";
    std::string systemDirectory = "C:\\WINDOWS\\system32";
    uint16_t userLangId = 1033;
    bool versionCallFails = false;
    bool extendedVersionCallFails = false;
    OsVersion version{2, 6, 1, 0x100, 1, true};
    int processor = kProcessorAmd64;
    int serverR2 = 0;
    unsigned codePage = 1252; // the active code page: 1252 or 932 (see AnsiText.h)
    // What the system says of a language's code page, by language
    // identifier; a language not named here gets 0, so the launcher's own
    // table decides, as for a language the system does not know.
    std::map<uint16_t, unsigned> languageCodePages;

    std::vector<std::string> topLevelWindows; // titles of windows that exist; "" for an untitled one
    std::vector<std::string> closedWindows;   // titles sent WM_CLOSE
    std::vector<MessageBoxCall> messageBoxes;
    int messageBoxAnswer = kIdOk;
    std::vector<ShellCall> shellOpens;
    std::function<ShellOutcome(const ShellCall&)> onShellOpen;
    std::vector<std::string> waitedProcesses; // files whose processes were waited for
    unsigned sleptMilliseconds = 0;
    std::vector<std::string> loadedLibraries; // every LoadLibrary path that succeeded
    int openHandles = 0;                      // registry keys, processes, modules, icons not yet released
    int desktopRepaints = 0;
    int commonControlsInits = 0;
    std::vector<std::string> playedSounds;         // paths handed to PlaySoundAsync
    std::map<std::string, uint64_t> freeDiskBytes; // by drive text, e.g. "C:"; others have 0 free
    std::vector<std::string> freeSpaceQueries;     // drive texts asked for, in order
    int restartRequests = 0;
    std::vector<std::string> nativeViewKeys; // key paths created in the native view, in order
    std::string tempDirectory = "C:\\TEMP\\";
    std::map<std::string, std::string> writtenFiles; // what AppendToFile wrote, by path
    bool writesFail = false;                         // AppendToFile fails, as on a read-only folder
    std::string unwritableFolder;                    // AppendToFile fails for the files below it
    bool anotherLauncher = false;                    // ClaimLauncherMark finds the mark taken

    // --- Platform --------------------------------------------------------
    uint32_t ProfileSectionNames(char* buffer, uint32_t size, const char* path) override;
    uint32_t ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) override;
    uint32_t ProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                           uint32_t size, const char* path) override;
    bool FindFile(const char* path, uint64_t* size) override;
    bool ReadWholeFile(const char* path, std::vector<uint8_t>& data) override;
    bool FileExists(const char* path) override;
    bool IsFolder(const char* path) override;
    uint64_t FreeDiskBytes(const char* drive) override;
    std::string ModuleFileName() override { return moduleFileName; }
    std::string CommandLineArgs() override { return commandLine; }
    std::string WindowsDirectory() override { return windowsDirectory; }
    std::string SystemDirectory() override { return systemDirectory; }
    uint16_t UserDefaultLangId() override { return userLangId; }
    bool VersionInfo(bool extended, OsVersion& out) override;
    int ProcessorArchitecture() override { return processor; }
    int ServerR2Metric() override { return serverR2; }
    void UpperCase(std::string& text) override;
    bool IsLeadByte(uint8_t byte) override;
    unsigned AnsiCodePage() override { return codePage; }
    unsigned LanguageAnsiCodePage(uint16_t languageId) override;
    long RegOpen(RegRoot root, const char* subkey, Handle* key) override;
    long RegCreate(RegRoot root, const char* subkey, Handle* key) override;
    long RegQuery(Handle key, const char* name, uint32_t* type, void* data, uint32_t* size) override;
    void RegClose(Handle key) override;
    long RegCreateNative(RegRoot root, const char* subkey, Handle* key) override;
    long RegWrite(Handle key, const char* name, uint32_t type, const void* data, uint32_t size) override;
    Handle FindTopLevelWindow(const char* title) override;
    void SendClose(Handle window) override;
    int ShowMessage(Handle owner, const char* text, const char* caption, unsigned flags) override;
    bool ShellOpen(const char* file, const char* parameters, Handle* process) override;
    bool WaitForProcess(Handle process, unsigned long limitMs) override;
    bool ProcessExitCode(Handle process, uint32_t* code) override;
    void CloseHandle(Handle handle) override;
    void Sleep(unsigned milliseconds) override { sleptMilliseconds += milliseconds; }
    Handle LoadModule(const char* path) override;
    void ReleaseModule(Handle module) override;
    Handle ResourceModule() override { return resourceModule_; }
    void SetResourceModule(Handle module) override { resourceModule_ = module; }
    void InitCommonControls() override { ++commonControlsInits; }
    Handle LoadIconFile(const char* path) override;
    void DestroyIcon(Handle icon) override;
    void RepaintDesktop() override { ++desktopRepaints; }
    void PlaySoundAsync(const char* path) override { playedSounds.emplace_back(path); }
    bool RequestRestart() override {
        ++restartRequests;
        return true;
    }
    std::string TempDirectory() override { return tempDirectory; }
    std::string LocalTimeText() override { return "2026-01-02 03:04:05.006"; }
    bool AppendToFile(const char* path, const std::string& text) override;
    bool ClaimLauncherMark() override { return !anotherLauncher; }

    // The module handle the program starts with as its resource module.
    Handle OwnModule() const { return ownModule_; }
    // The path a module handle was loaded from ("" for the program itself).
    std::string ModulePath(Handle module) const;
    // The title of a window that FindTopLevelWindow found.
    std::string WindowTitle(Handle window) const;

private:
    enum class Kind { RegKey, Process, Module, Icon, Window };
    struct Object {
        Kind kind;
        std::string name; // key path, file, module path, window title
        uint32_t exitCode = 0;
        bool hangs = false;
    };

    Handle NewHandle(Kind kind, const std::string& name, uint32_t exitCode = 0);
    const Object* Find(Handle handle, Kind kind) const;
    void Release(Handle handle);
    static std::string KeyPath(RegRoot root, const std::string& subkey);
    bool Denied(const std::string& keyPath) const;

    // The profile file read last, kept while the file stays the same.
    const ProfileFile& Profile(const char* path);
    struct CachedProfile {
        std::string hostPath;
        long long size = -1;
        long long modified = 0;
        std::unique_ptr<ProfileFile> file;
    } profile_;

    std::map<char, std::string> drives_;
    std::vector<std::pair<std::string, std::string>> folders_; // upper-case Windows folder, host folder
    std::map<std::string, std::map<std::string, RegValue>> registry_; // upper-case paths and names
    std::vector<std::string> deniedKeys_;                             // key paths as KeyPath gives them
    std::map<uintptr_t, Object> objects_;
    uintptr_t nextHandle_ = 0x1000;
    Handle ownModule_;
    Handle resourceModule_;
};

// The host platform that the host build starts with.
HostPlatform& TheHostPlatform();

} // namespace platform
