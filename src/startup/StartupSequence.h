// The start-up sequence, what CInstallApp::InitInstance runs once the
// launcher's folder is known (RunSetup): the Windows version and the
// language, the model table, the model named on the command line, detection
// and the model choice, the not-found handling with the driver
// pre-installation, the main loop with its changes of language, and the
// device key at the end; or, when the command line holds switches, the run
// they ask for without the screens. It reaches the screens only through
// IStartupViews.
#pragma once

#include "config/InstallApp.h"
#include "startup/StartupViews.h"

#include <string>

class StartupSequence : public IStartupSequence {
public:
    // Without views (null) nothing is shown: there is no model choice, and
    // the main menu counts as left at once.
    explicit StartupSequence(IStartupViews* views) : views_(views) {}

    void RunSetup() override;
    // The launcher's folder does not fit: its message, or, with switches,
    // the unattended run's failure with its log.
    void FolderTooLong(const std::string& folder) override;
    // The exit code of the run: 0 for an interactive one.
    int ExitCode() const { return exitCode_; }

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

    IStartupViews* views_;
    int exitCode_ = 0;
    unsigned long timeLimitMs_ = platform::kWaitForever; // the longest wait for an outside program
    bool unattended_ = false; // no screens: the start-up never restarts the launcher
    bool preinstalled_ = false;
};
