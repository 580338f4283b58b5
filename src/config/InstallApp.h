// The application object, theApp: the start-up sequence and the operations
// on settings, texts, languages and styles that every screen uses.
//
// The class is declared here, in the lowest layer that defines members of it;
// each member is defined in the folder of the subsystem it belongs to:
// settings, texts, languages and styles in config/, the operations on skinned
// controls in skin/, the start-up sequence in startup/.
#pragma once

#include "platform/LogFont.h"
#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <vector>

class IStartupViews;
struct Switches;
struct RunOutcome;

// Modes of CInstallApp::ProbeInstallKey.
constexpr int kProbeExists = 0;     // 0 when the key exists (and is installed, where asked)
constexpr int kProbeCreate = 1;     // as kProbeExists; a missing key is created
constexpr int kProbeInstalled = 2;  // 0 when the key exists and INSTALLED is nonzero
constexpr int kProbeLeaveAlone = 3; // as kProbeExists, for models the start-up leaves alone
class IButton;
class IStatic;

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

class CInstallApp {
public:
    platform::Handle m_hLangDll = nullptr;         // the loaded Language.Dll, or null
    platform::Handle m_hDefaultResource = nullptr; // the program's own resource module
    platform::LogFontA m_lfBase{};                 // base font of the text styles

    // The whole life of the program; always false, so the program then ends.
    bool InitInstance();
    void RunSetup();

    // Language selection.
    void DeriveInitialLanguage();
    void WriteLanguageCode(); // m_strLangCode from the user's language identifier
    void LoadLanguage(bool bLoadDll);

    // Setting and text lookup.
    std::string ExpandInstallEntry(std::string& entry);
    // A copy of the entry expanded and read into its parts.
    InstallEntry ReadInstallEntry(const std::string& value);
    static void TrimBlanks(std::string& text);
    void ExpandModelNames(std::string& text);
    long ProbeInstallKey(std::string entry, int requireInstalled, int mode);
    void ExpandInstallPath();
    std::string ProgramFilesFolder(const std::string& drive);
    // Repaints the parent's area under a control at once (Win32 only).
    void RedrawBehindControl(platform::Handle parent, platform::Handle control);

    // Text styles.
    void BuildTextStyles();
    void FreeTextStyles();
    // Copies the style that the text's prefix names ("$2,"; none names style
    // 0) into `target` and returns the text to display, without the prefix.
    // The empty text changes nothing.
    std::string ApplyTextStyle(TextStyle& target, std::string text);
    // The same for the skinned controls' `m_styles`; `result` receives the
    // display text, which is also returned.
    std::string& ApplyButtonTextStyle(std::string& result, IButton& button, std::string text);
    std::string& ApplyLabelTextStyle(std::string& result, IStatic& label, std::string text);

    void SetViews(IStartupViews* views) { m_pViews = views; }
    // The exit code of the run: 0 for an interactive one.
    int ExitCode() const { return m_nExitCode; }

private:
    void CloseLeftoverMessageWindow();
    void DetectModels(const std::string& commandLine);
    int ChooseModel();
    void HandleScannerNotFound();
    void OpenStartFolder();
    void RunMainMenuLoop();
    void CreateDeviceKey();
    std::string ModelFolderPath(int position); // launcher folder + the model's folder + "\\"
    bool SetDataDirForModel(int position);     // false, with no data folder, when the path does not fit
    // A path of the CD that does not fit Windows' limit: a message box
    // ("Folder path too long"), a log line, and a fault of the configuration.
    void ReportFolderTooLong(const std::string& folder);
    // Reports the first path that the reading of a model's files found too
    // long; false when there was one.
    bool PathsFit();
    // After detection: when no model was found and a model's files could not
    // be read for the length of their paths, reports that path (rather than
    // a missing scanner) and returns true.
    bool NothingFoundForLongPaths();
    std::string LoadModelForProbe(const std::string& folder);
    void MarkModelAndRestart();
    // The run that the command-line switches ask for, without the screens;
    // `folderTooLong` is the launcher's own folder when it does not fit.
    void RunUnattendedSetup(const std::string& commandLine, const std::string& folderTooLong = std::string());
    void RunUnattendedInstallation(const Switches& switches, RunOutcome& outcome);
    int UnattendedModelChoice();
    void LogStartFacts(const std::string& commandLine);

    IStartupViews* m_pViews = nullptr;
    uint16_t m_wLangId = 0; // the user's language identifier, settled against Model.ini
    int m_nExitCode = 0;
    unsigned long m_nTimeLimitMs = platform::kWaitForever; // the longest wait for an outside program
    bool m_bUnattended = false; // no screens: the start-up never restarts the launcher
    bool m_bPreinstalled = false;
};

extern CInstallApp theApp;

// The launcher's icon from the data folder, set on every dialog.
extern platform::Handle g_hInstallIcon;
