// The start-up of a run with command-line switches: the same detection and
// driver pre-installation as the screens' start-up, with every question
// that would need a person made a fault with an exit code, then the
// installation without screens, the device key and the restart decision.
#include "config/InstallApp.h"

#include "config/SetupState.h"
#include "config/TextParts.h"
#include "platform/RunLog.h"
#include "startup/StartupViews.h"
#include "startup/Switches.h"

#include <cstdlib>

using platform::Sys;

namespace {

const char* KindName(int kind) {
    return kind == kInstallCustom ? "custom" : kind == kInstallCompact ? "compact" : "standard";
}

} // namespace

void CInstallApp::LogStartFacts(const std::string& commandLine) {
    runlog::Line("launcher %s version 1.0, command line: %s", Sys().ModuleFileName().c_str(), commandLine.c_str());
    runlog::Line("Windows version code %d, user language %d, CD folder %s", theSetup.m_nOsCode,
                 Sys().UserDefaultLangId(), theSetup.m_szProgramDir);
}

// The position of the model the run installs for, or -1 with the exit code
// set: an unknown /model, no model, or several without /model.
int CInstallApp::UnattendedModelChoice(const std::string& named) {
    if (theSetup.m_detectedModels.empty()) {
        runlog::Line("failed: no scanner model found");
        m_nExitCode = kExitFailed;
        return -1;
    }
    std::string found;
    for (const auto& [position, key] : theSetup.m_detectedModels) {
        found += (found.empty() ? "" : ", ") + key;
        runlog::Line("model found: %s (%s)", key.c_str(), named.empty() ? "detected" : "named by /model");
    }
    if (theSetup.m_detectedModels.size() > 1) {
        runlog::Line("bad switches: several models qualify (%s); name one with /model", found.c_str());
        m_nExitCode = kExitBadSwitches;
        return -1;
    }
    return theSetup.m_detectedModels.begin()->first;
}

void CInstallApp::RunUnattendedSetup(const std::string& commandLine) {
    const Switches switches = ParseSwitches(commandLine);
    runlog::SetPath(switches.logPath);
    LogStartFacts(commandLine);
    m_bUnattended = true;
    platform::SetMessagesUnattended(switches.ui != UiLevel::Full);
    RunOutcome outcome;

    if (!switches.error.empty()) {
        runlog::Line("bad switches: %s", switches.error.c_str());
        outcome.badSwitches = true;
    } else if (switches.help) {
        platform::SetMessagesUnattended(false);
        Sys().ShowMessage(nullptr, kSwitchUsage, "Install", platform::kMbOk);
    } else if (!Sys().ClaimLauncherMark()) {
        runlog::Line("failed: another launcher is already running");
        outcome.alreadyRunning = true;
    } else if (!switches.model.empty() && !theSetup.theModelIni.HasKey("MODEL", switches.model)) {
        runlog::Line("bad switches: unknown model %s", switches.model.c_str());
        outcome.badSwitches = true;
    } else {
        // As for a model key on the command line: the lookup leaves an empty
        // entry behind when no model is named, which detection counts.
        theSetup.theModelIni.Get("MODEL", switches.model);
        if (!switches.model.empty())
            theSetup.m_detectedModels[0] = switches.model;
        if (!switches.language.empty())
            m_wLangId = static_cast<uint16_t>(std::atoi(switches.language.c_str()));
        DetectModels(switches.model);
        WriteLanguageCode();
        if (theSetup.m_detectedModels.empty()) {
            runlog::Line("no scanner model found");
            HandleScannerNotFound();
            // After a driver pre-installation the model is there: once more.
            if (m_bPreinstalled) {
                runlog::Line("driver package pre-installed; detecting again");
                theSetup.m_detectedModels.clear();
                DetectModels(std::string());
                WriteLanguageCode();
            }
        }
        const int position = UnattendedModelChoice(switches.model);
        if (position >= 0) {
            theSetup.m_nSelectedModel = position;
            if (!SetDataDirForModel(position)) {
                runlog::Line("failed: folder path too long: %s", ModelFolderPath(position).c_str());
                outcome.failed = true;
            } else {
                LoadLanguage(false);
                ExpandInstallPath();
                if (!switches.dir.empty())
                    theSetup.m_strInstallPath = switches.dir;
                runlog::Line("model chosen: %s, language %s, kind %s, destination %s",
                             theSetup.m_detectedModels[position].c_str(), theSetup.m_strLangCode.c_str(),
                             KindName(switches.kind), theSetup.m_strInstallPath.c_str());
                if (m_pViews != nullptr)
                    outcome = m_pViews->RunUnattended(switches);
                else
                    outcome.failed = true;
                CreateDeviceKey();
                const bool restart =
                    !outcome.failed && !outcome.cancelled && !outcome.badSwitches &&
                    (switches.forceRestart ||
                     (outcome.restartNeeded && !switches.noRestart && switches.ui != UiLevel::Quiet));
                if (restart) {
                    runlog::Line("restart: asked of Windows");
                    outcome.restartStarted = Sys().RequestRestart();
                } else {
                    runlog::Line(outcome.restartNeeded ? "restart: needed, left to the caller"
                                                       : "restart: none");
                }
            }
        } else if (m_nExitCode == kExitBadSwitches) {
            outcome.badSwitches = true;
        } else {
            outcome.failed = true;
        }
    }

    m_nExitCode = DecideExitCode(outcome);
    runlog::Line("exit code %d", m_nExitCode);
    runlog::Flush();
    platform::SetMessagesUnattended(false);
}
