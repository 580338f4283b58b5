// The start-up sequence.
#include "startup/StartupSequence.h"

#include "config/Language.h"
#include "config/SetupState.h"
#include "platform/RunLog.h"
#include "resources/resource.h"
#include "skin/InstallIcon.h"
#include "startup/NotFound.h"

using platform::Sys;

void StartupSequence::FolderTooLong(const std::string& folder) {
    const std::string commandLine = Sys().CommandLineArgs();
    if (IsSwitchLine(commandLine))
        RunUnattendedSetup(commandLine, folder);
    else
        ReportFolderTooLong(folder);
}

void StartupSequence::RunSetup() {
    theSetup.m_nOsCode = GetOsCode();
    theApp.DeriveInitialLanguage();

    theSetup.theModelIni.Clear();
    theSetup.theModelIni.Load((std::string(theSetup.m_szProgramDir) + "Model.ini").c_str());
    theSetup.m_detectedModels.clear();

    const std::string commandLine = Sys().CommandLineArgs();
    if (IsSwitchLine(commandLine)) {
        RunUnattendedSetup(commandLine);
        return;
    }
    LogStartFacts(commandLine);
    // Taken for the unattended runs that may start while this one runs.
    Sys().ClaimLauncherMark();

    // The command line names a model by its key; only an upper-case text can
    // match, and the lookup leaves an empty entry behind when nothing does.
    const std::string commandLineKey = theSetup.theModelIni.KeyBytesOf(commandLine);
    const std::string commandLineFolder = theSetup.theModelIni.Get("MODEL", commandLineKey);

    CloseLeftoverMessageWindow();

    std::string upperCommandLine = commandLineKey;
    Sys().UpperCase(upperCommandLine);
    if (!commandLineFolder.empty())
        theSetup.m_detectedModels[0] = upperCommandLine;

    DetectModels(commandLine);
    theApp.WriteLanguageCode();

    if (NothingFoundForLongPaths()) {
        // Nothing of the CD can be read as it is: no menu, no device key.
    } else if (theSetup.m_detectedModels.empty()) {
        runlog::Line("No scanner model found");
        HandleScannerNotFound();
    } else {
        const int choice = ChooseModel();
        if (choice == kModelLeave) {
            // The user left: nothing more happens.
            runlog::Line("No model chosen: the user left the model choice");
        } else if (!SetDataDirForModel(theSetup.m_nSelectedModel)) {
            // A data folder whose path does not fit cannot be used at all:
            // no menu, no device key, and nothing looked up without it.
            ReportFolderTooLong(ModelFolderPath(theSetup.m_nSelectedModel));
        } else {
            // When the dialog was closed instead of confirmed, AP.INI is still
            // the one of the model probed last, which need not be a detected
            // one: the device key marked is the one of the model the dialog
            // showed as selected.
            theApp.LoadLanguage(choice == kModelConfirmed);
            if (PathsFit()) {
                const auto chosen = theSetup.m_detectedModels.find(theSetup.m_nSelectedModel);
                runlog::Line("Model chosen: %s (folder %s), language %s",
                             chosen != theSetup.m_detectedModels.end()
                                 ? theSetup.theModelIni.TextOfKey(chosen->second).c_str()
                                 : "",
                             ModelFolderPath(theSetup.m_nSelectedModel).c_str(),
                             theSetup.m_strLangCode.c_str());
                if (choice == kModelConfirmed) {
                    if (!commandLineFolder.empty())
                        OpenStartFolder();
                    RunMainMenuLoop();
                }
                CreateDeviceKey();
            }
        }
    }

    runlog::Line("Exit code 0");
    runlog::Flush();
    FreeInstallIcon();
}

// A message box about a missing scanner may still be open from an earlier
// run; it carries the not-found caption of the current language.
void StartupSequence::CloseLeftoverMessageWindow() {
    const std::string caption =
        NotFoundMessage::FromValue(theSetup.theModelIni.Get("SCANNER NOT FOUND", theSetup.m_strLangCode))
            .caption;
    if (caption.empty())
        return;
    if (platform::Handle window = Sys().FindTopLevelWindow(caption.c_str()))
        Sys().SendClose(window);
}

std::string StartupSequence::ModelFolderPath(int position) {
    auto it = theSetup.m_detectedModels.find(position);
    const std::string key = it != theSetup.m_detectedModels.end() ? it->second : std::string();
    return std::string(theSetup.m_szProgramDir) + theSetup.theModelIni.Get("MODEL", key) + "\\";
}

bool StartupSequence::SetDataDirForModel(int position) {
    return AssignPath(theSetup.m_szDataDir, ModelFolderPath(position));
}

bool StartupSequence::NothingFoundForLongPaths() {
    if (!theSetup.m_detectedModels.empty()) {
        // A chosen model's own paths are checked when it is loaded.
        TakePathTooLong();
        return false;
    }
    return !PathsFit();
}

bool StartupSequence::PathsFit() {
    const std::string tooLong = TakePathTooLong();
    if (tooLong.empty())
        return true;
    ReportFolderTooLong(tooLong);
    return false;
}

int StartupSequence::ChooseModel() {
    SetDataDirForModel(0);
    const size_t count = theSetup.m_detectedModels.size();
    if (count < 2 || views_ == nullptr)
        return kModelConfirmed;
    return views_->RunModelDialog(count == 2 ? IDD_MODEL_RADIO : IDD_MODEL_LIST);
}

void StartupSequence::OpenStartFolder() {
    const std::string start = theSetup.theLanguageIni.Get("SYSTEM", "START");
    if (start.empty())
        return;
    const std::string path = std::string(theSetup.m_szProgramDir) + start + "\\";
    platform::Handle process = nullptr;
    if (Sys().ShellOpen(path.c_str(), nullptr, &process) && process != nullptr) {
        Sys().WaitForProcess(process, platform::kWaitForever);
        Sys().CloseHandle(process);
    }
}

void StartupSequence::RunMainMenuLoop() {
    do {
        theApp.ExpandInstallPath();
        LoadInstallIcon();
        if (views_ != nullptr)
            views_->RunMainMenu();
        else
            theSetup.m_nMenuExitCode = kMenuExitLeave;
        theApp.LoadLanguage(true);
    } while (theSetup.m_nMenuExitCode == kMenuExitNewLanguage);
}

void StartupSequence::CreateDeviceKey() {
    std::string entry = theSetup.theApIni.Get("DEVICE", "INSTALL");
    theApp.ExpandInstallEntry(entry);
    theApp.ProbeInstallKey(entry, kKeyOnly, kProbeCreate);
}
