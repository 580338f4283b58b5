// The start-up of a run with command-line switches: the same detection and
// driver pre-installation as the screens' start-up, with every question
// that would need a person made a fault with an exit code, then the
// installation without screens, the device key and the restart decision.
#include "startup/StartupSequence.h"

#include "config/Language.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "platform/RunLog.h"
#include "startup/StartupViews.h"
#include "startup/Switches.h"
#include "startup/UnattendedRecord.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using platform::Sys;

namespace {

// The texts that the main menu gives the model names before any screen reads
// them; an unattended run shows no menu, but its log and progress window
// name the driver line and the title as the screens would.
void ExpandScreenTexts() {
    static const char* const kExpanded[][2] = {
        {"SYSTEM", "TITLE"}, {"STANDARD", "DEVICE"}, {"CUSTOM", "DEVICE"}, {"COMPACT", "DEVICE"}};
    for (const auto& entry : kExpanded)
        theApp.ExpandModelNames(theSetup.theLanguageIni.Get(entry[0], entry[1]));
}

// The [MODEL] key that /model names: the name in the code page of
// Model.ini's keys.
std::string ModelKeyOf(const std::string& name) {
    return theSetup.theModelIni.KeyBytesOf(name);
}

} // namespace

void StartupSequence::LogStartFacts(const std::string& commandLine) {
    runlog::Line("Launcher %s, version %s, command line: %s", Sys().ModuleFileName().c_str(),
                 kLauncherVersion, commandLine.empty() ? "(none)" : commandLine.c_str());
    runlog::Line("Windows version code %d, user language %d, CD folder %s", theSetup.m_nOsCode,
                 Sys().UserDefaultLangId(), theSetup.m_szProgramDir);
}

// The position of the model the run installs for, or -1 with the exit code
// set: an unknown /model, no model, or several without /model.
int StartupSequence::UnattendedModelChoice() {
    if (theSetup.m_detectedModels.empty()) {
        runlog::Line("Failed: no scanner model found");
        exitCode_ = kExitFailed;
        return -1;
    }
    std::string found;
    for (const auto& [position, key] : theSetup.m_detectedModels) {
        found += (found.empty() ? "" : ", ") + key;
    }
    if (theSetup.m_detectedModels.size() > 1) {
        runlog::Line("Bad switches: several models qualify (%s); name one with /model", found.c_str());
        exitCode_ = kExitBadSwitches;
        return -1;
    }
    return theSetup.m_detectedModels.begin()->first;
}

namespace {

// Whether a destination folder can be used: its drive or share is there,
// and as much of it as exists already is a folder. The rest the setups
// create. The path is a full one of fewer than kMaxPath characters (each of
// up to three bytes of UTF-8).
bool DestinationUsable(const std::string& path) {
    std::vector<char> copy(path.begin(), path.end());
    copy.push_back('\0');
    char* const part = copy.data();
    // The root: "C:\\" or "\\\\server\\share\\".
    char* root = part + 3;
    if (part[0] == '\\') {
        char* share = std::strchr(part + 2, '\\');
        root = share == nullptr ? nullptr : std::strchr(share + 1, '\\');
        root = root == nullptr ? part + std::strlen(part) : root + 1;
    }
    for (char* slash = part + std::strlen(part); slash >= root; slash = std::strrchr(part, '\\')) {
        *slash = '\0';
        if (Sys().FileExists(part))
            return Sys().IsFolder(part);
    }
    if (root[-1] != '\\')
        *root++ = '\\';
    *root = '\0';
    return Sys().IsFolder(part);
}

} // namespace

void StartupSequence::RunUnattendedSetup(const std::string& commandLine, const std::string& folderTooLong) {
    const Switches switches = ParseSwitches(commandLine);
    runlog::SetPath(switches.logPath);
    // A run ended from outside (a deployment tool's own limit) still leaves
    // its log up to that moment.
    runlog::WriteEachLine();
    unattended_ = true;
    timeLimitMs_ = switches.timeLimitMs;
    platform::SetMessagesUnattended(switches.ui != UiLevel::Full);
    LogStartFacts(commandLine);
    RunOutcome outcome;
    std::string model; // once chosen

    if (!switches.error.empty()) {
        runlog::Line("Bad switches: %s", switches.error.c_str());
        outcome.badSwitches = true;
    } else if (!folderTooLong.empty()) {
        ReportFolderTooLong(folderTooLong);
        outcome.failed = true;
    } else if (switches.help) {
        platform::SetMessagesUnattended(false);
        Sys().ShowMessage(nullptr, kSwitchUsage, "Install", platform::kMbOk);
    } else if (!Sys().ClaimLauncherMark()) {
        runlog::Line("Failed: another launcher is already running");
        outcome.alreadyRunning = true;
    } else if (!switches.model.empty() && !theSetup.theModelIni.HasKey("MODEL", ModelKeyOf(switches.model))) {
        runlog::Line("Bad switches: unknown model %s", switches.model.c_str());
        outcome.badSwitches = true;
    } else if (!switches.dir.empty() && !DestinationUsable(switches.dir)) {
        runlog::Line(
            "Bad switches: not a usable destination folder: %s (its drive or share is not there, or a "
            "part of it is a file)",
            switches.dir.c_str());
        outcome.badSwitches = true;
    } else {
        // As for a model key on the command line: the lookup leaves an empty
        // entry behind when no model is named, which detection counts.
        const std::string modelKey = ModelKeyOf(switches.model);
        theSetup.theModelIni.Get("MODEL", modelKey);
        if (!modelKey.empty())
            theSetup.m_detectedModels[0] = modelKey;
        if (!switches.language.empty())
            theApp.SetLanguageId(static_cast<uint16_t>(std::atoi(switches.language.c_str())));
        DetectModels(modelKey);
        theApp.WriteLanguageCode();
        bool fits = !NothingFoundForLongPaths();
        if (fits && theSetup.m_detectedModels.empty()) {
            runlog::Line("No scanner model found");
            HandleScannerNotFound();
            // After a driver pre-installation the model is there: once more.
            if (preinstalled_) {
                runlog::Line("Driver package pre-installed; detecting the models again");
                theSetup.m_detectedModels.clear();
                DetectModels(std::string());
                theApp.WriteLanguageCode();
                fits = !NothingFoundForLongPaths();
            }
        }
        const int position = fits ? UnattendedModelChoice() : -1;
        if (position >= 0) {
            theSetup.m_nSelectedModel = position;
            model = theSetup.theModelIni.TextOfKey(theSetup.m_detectedModels[position]);
            if (!SetDataDirForModel(position)) {
                ReportFolderTooLong(ModelFolderPath(position));
                outcome.failed = true;
            } else {
                const std::string asked = theSetup.m_strLangCode;
                theApp.LoadLanguage(false);
                if (!PathsFit()) {
                    outcome.failed = true;
                } else if (!switches.language.empty() && theSetup.m_strLangCode != asked) {
                    runlog::Line(
                        "Bad switches: unknown language %s: AP.INI [LANGUAGE] of model %s has no such "
                        "code",
                        switches.language.c_str(), model.c_str());
                    outcome.badSwitches = true;
                } else {
                    RunUnattendedInstallation(switches, outcome);
                }
            }
        } else if (exitCode_ == kExitBadSwitches) {
            outcome.badSwitches = true;
        } else {
            outcome.failed = true;
        }
    }

    exitCode_ = DecideExitCode(outcome);
    if (!model.empty()) {
        WriteResultRecord(model, InstallTypeWord(switches.kind), outcome.lines, outcome.linesInstalled,
                          exitCode_);
    } else {
        runlog::Line("No result record: no model was chosen");
    }
    runlog::Line("Exit code %d (%s)", exitCode_, ExitCodeMeaning(exitCode_));
    runlog::Flush();
    platform::SetMessagesUnattended(false);
}

// The installation of the chosen model, its device key and the restart.
void StartupSequence::RunUnattendedInstallation(const Switches& switches, RunOutcome& outcome) {
    ExpandScreenTexts();
    theApp.ExpandInstallPath();
    if (!switches.dir.empty())
        theSetup.m_strInstallPath = switches.dir;
    runlog::Line("Model chosen: %s, language %s, installation type %s, destination folder %s",
                 theSetup.m_detectedModels[theSetup.m_nSelectedModel].c_str(), theSetup.m_strLangCode.c_str(),
                 InstallTypeWord(switches.kind), theSetup.m_strInstallPath.c_str());
    if (views_ != nullptr)
        outcome = views_->RunUnattended(switches);
    else
        outcome.failed = true;
    CreateDeviceKey();
    const bool finished = !outcome.failed && !outcome.cancelled && !outcome.badSwitches && !outcome.setupBusy;
    if (outcome.restartStarted) {
        runlog::Line("Restart: started by a setup");
    } else if (finished && (switches.forceRestart || (outcome.restartNeeded && !switches.noRestart &&
                                                      switches.ui != UiLevel::Quiet))) {
        runlog::Line("Restart: asked of Windows");
        outcome.restartStarted = Sys().RequestRestart();
    } else if (!finished) {
        runlog::Line("Restart: not asked for, the installation did not finish");
    } else {
        runlog::Line(outcome.restartNeeded ? "Restart: needed, left to the caller" : "Restart: none needed");
    }
}
