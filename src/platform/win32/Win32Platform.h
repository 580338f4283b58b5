// The platform on Windows: the real calls.
#pragma once

#include "platform/Platform.h"

#include <windows.h>

namespace platform {

class ProfileFile;

// The access the program asks for when it opens and creates registry keys. Neither names a registry view
// (KEY_WOW64_32KEY or KEY_WOW64_64KEY), so each build sees its own: the i686 program that a CD carries sees
// the 32-bit view on 64-bit Windows (HKEY_LOCAL_MACHINE\Software redirected to Wow6432Node), the x86_64
// one the 64-bit view. Which setups' keys the launcher finds depends on these flags.
constexpr REGSAM kRegOpenAccess = KEY_READ;
constexpr REGSAM kRegCreateAccess = KEY_READ | KEY_WRITE;

class Win32Platform : public Platform {
public:
    explicit Win32Platform(HINSTANCE instance) : instance_(instance), resourceModule_(instance) {}

    HINSTANCE Instance() const { return instance_; }

    uint32_t ProfileSectionNames(char* buffer, uint32_t size, const char* path) override;
    uint32_t ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) override;
    uint32_t ProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                           uint32_t size, const char* path) override;
    bool FindFile(const char* path, uint64_t* size) override;
    bool ReadWholeFile(const char* path, std::vector<uint8_t>& data) override;
    bool FileExists(const char* path) override;
    bool IsFolder(const char* path) override;
    uint64_t FreeDiskBytes(const char* drive) override;
    std::string ModuleFileName() override;
    std::string CommandLineArgs() override;
    std::string WindowsDirectory() override;
    std::string SystemDirectory() override;
    uint16_t UserDefaultLangId() override;
    bool VersionInfo(bool extended, OsVersion& version) override;
    int ProcessorArchitecture() override;
    int ServerR2Metric() override;
    void UpperCase(std::string& text) override;
    bool IsLeadByte(uint8_t byte) override { return IsDBCSLeadByte(byte) != FALSE; }
    unsigned AnsiCodePage() override;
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
    void Sleep(unsigned milliseconds) override;
    Handle LoadModule(const char* path) override;
    void ReleaseModule(Handle module) override;
    Handle ResourceModule() override { return resourceModule_; }
    void SetResourceModule(Handle module) override { resourceModule_ = static_cast<HINSTANCE>(module); }
    void InitCommonControls() override;
    Handle LoadIconFile(const char* path) override;
    void DestroyIcon(Handle icon) override;
    void RepaintDesktop() override;
    void PlaySoundAsync(const char* path) override;
    bool RequestRestart() override;
    std::string TempDirectory() override;
    std::string LocalTimeText() override;
    bool AppendToFile(const char* path, const std::string& text) override;
    bool ClaimLauncherMark() override;

private:
    const ProfileFile& Profile(const char* path);

    HINSTANCE instance_;
    HINSTANCE resourceModule_;
};

// The Win32 platform of this process, created on first use with the module
// that contains this code.
Win32Platform& TheWin32Platform();

// The call that the sound workers make, PlaySoundW unless a test put its
// own in place (null puts PlaySoundW back).
using SoundPlayer = BOOL(WINAPI*)(LPCWSTR sound, HMODULE module, DWORD flags);
void SetSoundPlayer(SoundPlayer player);

// The module from which dialog templates, menus and strings are taken now.
inline HINSTANCE ResourceInstance() {
    return static_cast<HINSTANCE>(Sys().ResourceModule());
}

} // namespace platform
