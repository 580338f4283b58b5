// The record of state that the start-up sequence, the configuration
// operations and the screens share: one static instance, theSetup.
#pragma once

#include "config/IniStore.h"
#include "config/TextStyle.h"
#include "platform/Platform.h"

#include <map>
#include <string>

// The longest path, in characters (UTF-16 units, the NUL included), that
// the shell's launches and the other calls limited to MAX_PATH take.
constexpr int kMaxPath = 260;
// The longest path, in characters, that the file system's wide calls take;
// the launcher's folder and the data folder may be that long. Their buffers
// hold it in UTF-8, up to three bytes a character.
constexpr int kMaxLongPath = 32767;
constexpr int kPathBufferBytes = 3 * kMaxLongPath + 1;

// theSetup.m_nMenuExitCode: the main menu runs, the user leaves, or a new
// main menu is made in a newly chosen language.
constexpr int kMenuExitRunning = 0;
constexpr int kMenuExitLeave = 1;
constexpr int kMenuExitNewLanguage = 240;

// theSetup.m_nInstallKind and the selection screen's mode.
constexpr int kInstallStandard = 1;
constexpr int kInstallCustom = 2;
constexpr int kInstallCompact = 3;

class CSetupState {
public:
    char m_szProgramDir[kPathBufferBytes] = {}; // the launcher's folder, ending with a backslash
    char m_szDataDir[kPathBufferBytes] = {};    // the chosen model's data folder, ending with a backslash
    std::string m_strLangCode;
    int m_nOsCode = 0;
    CIniStore theLanguageIni;
    CIniStore theApIni;
    CIniStore theModelIni;
    std::map<int, std::string> m_detectedModels;
    std::string m_strInstallPath;
    int m_nMenuExitCode = 0; // 0 while the main menu runs, 1 leave, 240 new language
    TextStyleTable m_textStyles;
    int m_nSelectedModel = 0;
    int m_bSingleModel = 0;
    std::string m_strModelKey;

    // Added by the screens; their windows are held by the open screens
    // (screens/OpenScreens.h).
    unsigned m_uInstallationMsg = 0;
    int m_nInstallKind = 0;
    int m_bWaitingForSetup = 0;
};

extern CSetupState theSetup;

// Stores a path in one of the fixed path buffers. A path that does not fit
// (kMaxLongPath characters or more) leaves the buffer empty and returns
// false, so that whatever is looked up under it fails cleanly instead of
// being cut short.
bool AssignPath(char (&buffer)[kPathBufferBytes], const std::string& path);
// Whether a path fits the calls limited to MAX_PATH: fewer than kMaxPath
// characters, however many bytes its UTF-8 takes.
bool FitsShortPath(const std::string& path);

// Says in a message box ("Folder path too long", the path in lines that fit
// the screen) and in the log that a folder's path is too long to be used,
// a fault of the configuration (platform::NoteConfigurationError).
void ReportFolderTooLong(const std::string& folder);
