// The one door from the launcher's logic to the operating system.
//
// Everything the portable code needs from Windows goes through the abstract
// `Platform`: the Win32 implementation makes the real calls, the host
// implementation answers from real files, an in-memory registry and values
// that tests script. Handles are opaque pointers here; only the platform
// knows what they are.
//
// Texts and paths are UTF-8 both ways: the Win32 platform makes the wide
// calls, so that a file, a window title or a message of any language works
// on any system. Two things stay bytes of a code page: what the profile
// functions read from an ANSI file (the file's own bytes, which the INI
// store converts), and the INI names and keys that UpperCase, IsLeadByte and
// the key lookups work on (the system's code page, as the profile functions
// have always read them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using Handle = void*;

enum class RegRoot { CurrentUser, LocalMachine };

// Win32 error codes that the portable code names.
constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorBadEnvironment = 10;
constexpr long kErrorMoreData = 234;

// Registry value types that the portable code names.
constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegDword = 4;

// What GetVersionExA reports.
struct OsVersion {
    uint32_t platformId = 0; // 1 = Windows 9x, 2 = NT
    uint32_t major = 0;
    uint32_t minor = 0;
    uint16_t suiteMask = 0;  // only when `extended`
    uint8_t productType = 0; // 1 workstation, otherwise server; only when `extended`
    bool extended = false;   // the OSVERSIONINFOEXA form was filled
};

// A wait without a time limit (INFINITE).
constexpr unsigned long kWaitForever = 0xFFFFFFFFul;

// Processor architectures as SYSTEM_INFO names them.
constexpr int kProcessorX86 = 0;
constexpr int kProcessorAmd64 = 9;

// Message box flags and answers that the portable code names.
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbOkCancel = 0x1;
constexpr unsigned kMbYesNo = 0x4;
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconExclamation = 0x30;
constexpr unsigned kMbIconWarning = 0x30;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

class Platform {
public:
    virtual ~Platform() = default;

    // Initialization files, with the semantics of GetPrivateProfile*A:
    // lists of NUL-terminated texts ending with an empty text, truncated to
    // the buffer; the return value is the number of bytes written before
    // the final NUL. The texts are the file's own bytes, a Unicode file's
    // in UTF-8 (see ProfileFile.h).
    virtual uint32_t ProfileSectionNames(char* buffer, uint32_t size, const char* path) = 0;
    virtual uint32_t ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) = 0;
    virtual uint32_t ProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                                   uint32_t size, const char* path) = 0;

    // Files. FindFile is FindFirstFileA: false when nothing is there.
    virtual bool FindFile(const char* path, uint64_t* size) = 0;
    virtual bool ReadWholeFile(const char* path, std::vector<uint8_t>& data) = 0;
    virtual bool FileExists(const char* path) = 0;
    // Whether the path names an existing folder (a drive's or a share's
    // root included).
    virtual bool IsFolder(const char* path) = 0;
    // The free bytes of the volume of a drive text such as "C:" (all free
    // bytes, not only those the caller may use); 0 when the query fails.
    virtual uint64_t FreeDiskBytes(const char* drive) = 0;

    // Process and system facts.
    virtual std::string ModuleFileName() = 0;  // the running program's full path
    virtual std::string CommandLineArgs() = 0; // the arguments after the program name, as given
    virtual std::string WindowsDirectory() = 0;
    virtual std::string SystemDirectory() = 0;
    virtual uint16_t UserDefaultLangId() = 0;
    // GetVersionExA with the extended (or plain) structure; false when the call fails.
    virtual bool VersionInfo(bool extended, OsVersion& version) = 0;
    virtual int ProcessorArchitecture() = 0;       // the native one where the system can tell
    virtual int ServerR2Metric() = 0;              // GetSystemMetrics(SM_SERVERR2)
    virtual void UpperCase(std::string& text) = 0; // CharUpperBuffA in the active code page
    virtual bool IsLeadByte(uint8_t byte) = 0;     // IsDBCSLeadByte: starts a double-byte character
    // The system's ANSI code page (GetACP), in which texts that belong to no
    // language are read.
    virtual unsigned AnsiCodePage() = 0;
    // The default ANSI code page of a language (LOCALE_IDEFAULTANSICODEPAGE),
    // 0 when the system knows none that it can convert.
    virtual unsigned LanguageAnsiCodePage(uint16_t languageId) = 0;

    // Registry, KEY_READ access for opening, KEY_READ | KEY_WRITE for creating.
    virtual long RegOpen(RegRoot root, const char* subkey, Handle* key) = 0;
    virtual long RegCreate(RegRoot root, const char* subkey, Handle* key) = 0;
    virtual long RegQuery(Handle key, const char* name, uint32_t* type, void* data, uint32_t* size) = 0;
    virtual void RegClose(Handle key) = 0;
    // The launcher's own record of an unattended run: a key created in the
    // system's native view (the 64-bit one on 64-bit Windows, whichever
    // build asks), and its values written.
    virtual long RegCreateNative(RegRoot root, const char* subkey, Handle* key) = 0;
    virtual long RegWrite(Handle key, const char* name, uint32_t type, const void* data, uint32_t size) = 0;

    // Top-level windows by title, whatever its case; an empty title finds a
    // window without one.
    virtual Handle FindTopLevelWindow(const char* title) = 0;
    virtual void SendClose(Handle window) = 0;
    virtual int ShowMessage(Handle owner, const char* text, const char* caption, unsigned flags) = 0;

    // Shell: ShellExecuteExA "open" with SW_SHOW, asking for the process
    // handle. Returns false when the shell refused; `process` may still be
    // null when the shell opened something without a process of its own.
    virtual bool ShellOpen(const char* file, const char* parameters, Handle* process) = 0;
    // Waits for the process without dispatching, at most `limitMs`
    // milliseconds (kWaitForever: no limit); false when the limit came first.
    virtual bool WaitForProcess(Handle process, unsigned long limitMs) = 0;
    virtual bool ProcessExitCode(Handle process, uint32_t* code) = 0;
    virtual void CloseHandle(Handle handle) = 0;
    virtual void Sleep(unsigned milliseconds) = 0;

    // Resource modules: where dialog templates, menus and strings come from.
    // LoadModule takes a full path only and maps the library for its
    // resources, running none of its code; null when it cannot.
    virtual Handle LoadModule(const char* path) = 0;
    virtual void ReleaseModule(Handle module) = 0;
    virtual Handle ResourceModule() = 0;
    virtual void SetResourceModule(Handle module) = 0;

    // The window system around the start-up sequence.
    virtual void InitCommonControls() = 0;
    virtual Handle LoadIconFile(const char* path) = 0; // null when it cannot be loaded
    virtual void DestroyIcon(Handle icon) = 0;
    virtual void RepaintDesktop() = 0;

    // Sound: plays a sound file (or a sound alias, or the system's default
    // sound when neither plays) on a short worker thread of its own, which
    // gets its own copy of the path. Never waits.
    virtual void PlaySoundAsync(const char* path) = 0;

    // Asks Windows to restart (ExitWindowsEx with EWX_REBOOT alone, so that
    // running programs may refuse), after enabling the shutdown privilege on
    // the Windows NT family. False when the process token could not be
    // opened and nothing was asked; the answer of the request itself is not
    // looked at.
    virtual bool RequestRestart() = 0;

    // The run's log: the user's temporary folder (ending with a backslash),
    // the local time as "YYYY-MM-DD hh:mm:ss.mmm", and text appended to a
    // file, created when missing (false when it cannot be written).
    virtual std::string TempDirectory() = 0;
    virtual std::string LocalTimeText() = 0;
    virtual bool AppendToFile(const char* path, const std::string& text) = 0;
    // Marks this process as the launcher that runs, for as long as it
    // lives, in every session of the computer where the system allows it
    // (in this session otherwise); false when another launcher holds the
    // mark already.
    virtual bool ClaimLauncherMark() = 0;
};

// Whether a Windows path is a full one: a drive letter, a colon and a
// backslash (or slash), or a UNC path.
bool IsFullPath(const std::string& path);

// The platform in use. The program installs the Win32 one at start; the host
// build starts with the host one; tests may install their own.
Platform& Sys();
void SetPlatform(Platform* platform);

} // namespace platform

namespace platform {

// While an unattended run goes on, no message box is shown: each is written
// to the run's log and takes the answer that goes on with the installation
// (OK or Yes).
void SetMessagesUnattended(bool unattended);
bool MessagesUnattended();
int UnattendedAnswer(const char* text, const char* caption, unsigned flags);
// Writes a message box and its answer to the run's log; `how` says how it
// was answered ("answered", or "not shown, answered").
void LogMessageBox(const char* text, const char* caption, int answer, const char* how);

// A fault of the CD's configuration that the screens report with a fixed
// message ("[STANDARD] DiskSpace error", a missing entry, a path that does
// not fit): each is counted, so that an unattended run that met one fails.
void NoteConfigurationError();
int ConfigurationErrors();

// Whether a path, with `more` characters still to come (a file name), fits
// the platform's file calls: fewer than 32,767 UTF-16 units, which the wide
// calls take.
constexpr const char* kLongestPathText = "32,766 characters at most";
bool PathFits(const std::string& path, size_t more = 0);
// A path for a message box, which breaks lines only at blanks: broken after
// a backslash once a line is long, or at 64 characters, so that the box
// fits the screen.
std::string PathInLines(const std::string& path);

} // namespace platform
