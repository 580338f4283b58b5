// The start-up of a run with command-line switches: the same detection and
// driver pre-installation as the screens' start-up, with every question
// that would need a person made a fault with an exit code, then the
// installation without screens, the device key and the restart decision.
#include "startup/StartupSequence.h"

#include "config/SetupState.h"
#include "config/TextParts.h"
#include "platform/RunLog.h"
#include "startup/StartupViews.h"
#include "startup/Switches.h"

#include <cstdlib>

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

void StartupSequence::RunUnattendedSetup(const std::string& commandLine) {
    const Switches switches = ParseSwitches(commandLine);
    runlog::SetPath(switches.logPath);
    LogStartFacts(commandLine);
    unattended_ = true;
    platform::SetMessagesUnattended(switches.ui != UiLevel::Full);
    RunOutcome outcome;

    if (!switches.error.empty()) {
        runlog::Line("Bad switches: %s", switches.error.c_str());
        outcome.badSwitches = true;
    } else if (switches.help) {
        platform::SetMessagesUnattended(false);
        Sys().ShowMessage(nullptr, kSwitchUsage, "Install", platform::kMbOk);
    } else if (!Sys().ClaimLauncherMark()) {
        runlog::Line("Failed: another launcher is already running");
        outcome.alreadyRunning = true;
    } else if (!switches.model.empty() && !theSetup.theModelIni.HasKey("MODEL", ModelKeyOf(switches.model))) {
        runlog::Line("Bad switches: unknown model %s", switches.model.c_str());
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
        if (theSetup.m_detectedModels.empty()) {
            runlog::Line("No scanner model found");
            HandleScannerNotFound();
            // After a driver pre-installation the model is there: once more.
            if (preinstalled_) {
                runlog::Line("Driver package pre-installed; detecting the models again");
                theSetup.m_detectedModels.clear();
                DetectModels(std::string());
                theApp.WriteLanguageCode();
            }
        }
        const int position = UnattendedModelChoice();
        if (position >= 0) {
            theSetup.m_nSelectedModel = position;
            if (!SetDataDirForModel(position)) {
                runlog::Line("Failed: folder path too long: %s", ModelFolderPath(position).c_str());
                outcome.failed = true;
            } else {
                theApp.LoadLanguage(false);
                ExpandScreenTexts();
                theApp.ExpandInstallPath();
                if (!switches.dir.empty())
                    theSetup.m_strInstallPath = switches.dir;
                runlog::Line("Model chosen: %s, language %s, installation type %s, destination folder %s",
                             theSetup.m_detectedModels[position].c_str(), theSetup.m_strLangCode.c_str(),
                             InstallTypeWord(switches.kind), theSetup.m_strInstallPath.c_str());
                if (views_ != nullptr)
                    outcome = views_->RunUnattended(switches);
                else
                    outcome.failed = true;
                CreateDeviceKey();
                const bool restart =
                    !outcome.failed && !outcome.cancelled && !outcome.badSwitches &&
                    (switches.forceRestart ||
                     (outcome.restartNeeded && !switches.noRestart && switches.ui != UiLevel::Quiet));
                if (restart) {
                    runlog::Line("Restart: asked of Windows");
                    outcome.restartStarted = Sys().RequestRestart();
                } else if (outcome.failed || outcome.cancelled) {
                    runlog::Line("Restart: not asked for, the installation did not finish");
                } else {
                    runlog::Line(outcome.restartNeeded ? "Restart: needed, left to the caller"
                                                       : "Restart: none needed");
                }
            }
        } else if (exitCode_ == kExitBadSwitches) {
            outcome.badSwitches = true;
        } else {
            outcome.failed = true;
        }
    }

    exitCode_ = DecideExitCode(outcome);
    runlog::Line("Exit code %d (%s)", exitCode_, ExitCodeMeaning(exitCode_));
    runlog::Flush();
    platform::SetMessagesUnattended(false);
}
