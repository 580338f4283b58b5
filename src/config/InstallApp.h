// The application object, theApp: the operations on settings, texts,
// languages and styles that every layer above uses, and the life of the
// program around its start-up sequence (InitInstance), which the start-up
// layer supplies (StartupSequence in startup/).
#pragma once

#include "platform/LogFont.h"
#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <vector>

// What CInstallApp::ProbeInstallKey does with the key, by the numbers the
// CD's settings and the probe's callers know them by.
enum ProbeMode : int {
    kProbeExists = 0,     // 0 when the key exists (and is installed, where asked)
    kProbeCreate = 1,     // as kProbeExists; a missing key is created
    kProbeInstalled = 2,  // 0 when the key exists and INSTALLED is nonzero
    kProbeLeaveAlone = 3, // as kProbeExists, for models the start-up leaves alone
};
// Whether CInstallApp::ProbeInstallKey also asks for a nonzero INSTALLED
// value, whatever the mode.
enum InstalledTest : bool { kKeyOnly = false, kAskInstalled = true };

// The registry key that an expanded install entry names: the root whose name
// the entry holds (HKEY_CURRENT_USER before HKEY_LOCAL_MACHINE) and the path
// below it, up to the next comma. False when the entry names no key under a
// root (no root name, or a root alone).
bool FindInstallKey(const std::string& entry, platform::RegRoot& root, std::string& subkey);
struct TextStyle;

// An install entry read once: its fields as written and what the expansion
// makes of it. Fields: disc, registry key, launch mode, restart flag,
// program, parameters.
struct InstallEntry {
    std::vector<std::string> fields; // the value split at every comma
    std::string expanded;            // after ExpandInstallEntry, with its markers
    std::string program;             // field 5, trimmed (empty without one)
    std::string parameters;     // the expanded text after its last comma (all of it without one), trimmed
    std::string disc;           // the character after the first "&" (the first one without a "&")
    bool discMarked = false;    // the expanded entry has a "&"
    bool hasLaunchMode = false; // the expanded entry has an "@"
    int launchMode = -1;        // the number after the "@"
    bool restartWhenInstalled = false; // "#1": field 4 ends in 1
};

// What InitInstance runs once the launcher's folder is known, or when the
// folder's path does not fit.
class IStartupSequence {
public:
    virtual ~IStartupSequence() = default;
    virtual void RunSetup() = 0;
    virtual void FolderTooLong(const std::string& folder) = 0;
};

class CInstallApp {
public:
    platform::Handle m_hLangDll = nullptr;         // the loaded Language.Dll, or null
    platform::Handle m_hDefaultResource = nullptr; // the program's own resource module
    platform::LogFontA m_lfBase{};                 // base font of the text styles

    // The whole life of the program: the program's own resources and the
    // common controls, the launcher's folder, the start-up sequence run
    // there, and then the language library and the text styles freed and
    // the desktop repainted. Always false, so the program then ends.
    bool InitInstance(IStartupSequence& startup);

    // Language selection.
    void DeriveInitialLanguage();
    void WriteLanguageCode(); // m_strLangCode from the user's language identifier
    void LoadLanguage(bool bLoadDll);
    // Takes a language identifier in place of the user's (one named on the
    // command line); WriteLanguageCode writes it.
    void SetLanguageId(uint16_t id) { m_wLangId = id; }

    // Setting and text lookup.
    std::string ExpandInstallEntry(std::string& entry);
    // A copy of the entry expanded and read into its parts.
    InstallEntry ReadInstallEntry(const std::string& value);
    static void TrimBlanks(std::string& text);
    void ExpandModelNames(std::string& text);
    long ProbeInstallKey(std::string entry, InstalledTest test, ProbeMode mode);
    void ExpandInstallPath();
    std::string ProgramFilesFolder(const std::string& drive);

    // Text styles.
    void BuildTextStyles();
    void FreeTextStyles();
    // Copies the style that the text's prefix names ("$2,"; none names style
    // 0) into `target` and returns the text to display, without the prefix.
    // The empty text changes nothing. The skinned controls take it into
    // their m_styles.
    std::string ApplyTextStyle(TextStyle& target, std::string text);

private:
    uint16_t m_wLangId = 0; // the user's language identifier, settled against Model.ini
};

extern CInstallApp theApp;
