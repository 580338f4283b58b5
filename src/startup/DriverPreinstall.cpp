// What happens when no scanner model is found: on Windows 7, with a single
// model on the CD, the driver package is pre-installed with the Driver
// Package Installer and the launcher starts itself again; otherwise the
// Device Manager and a demonstration file are opened, or a message box says
// that no scanner was found.
#include "startup/StartupSequence.h"

#include "config/SetupState.h"
#include "config/TextParts.h"
#include "platform/RunLog.h"
#include "startup/NotFound.h"
#include "startup/Switches.h"

using platform::Sys;

namespace {

// The exit code with which the Driver Package Installer reports failure;
// every other code counts as success.
constexpr uint32_t kInstallerFailed = 0x80000000u;

// A per-language value of a Model.ini section, or the value of the language
// that the section's "DEFAULT" names.
std::string LanguageValue(const char* section, const std::string& code) {
    CIniStore& ini = theSetup.theModelIni;
    const std::string value = ini.Get(section, code);
    if (!value.empty())
        return value;
    return ini.Get(section, ini.Get(section, "DEFAULT"));
}

void ShowNotFound(const NotFoundMessage& message) {
    Sys().ShowMessage(nullptr, message.text.c_str(), message.caption.c_str(), platform::kMbIconExclamation);
}

// Opens a file through the shell, without waiting for what it starts.
void OpenWithoutWaiting(const std::string& file, const char* parameters) {
    platform::Handle process = nullptr;
    if (Sys().ShellOpen(file.c_str(), parameters, &process) && process != nullptr)
        Sys().CloseHandle(process);
}

// Runs the installer and waits for it, at most `limitMs`. An installer that
// cannot be started, whose end cannot be read, or that is still running at
// the limit (left running) counts as failed.
bool RunInstaller(const std::string& installer, unsigned long limitMs) {
    platform::Handle process = nullptr;
    if (!Sys().ShellOpen(installer.c_str(), nullptr, &process) || process == nullptr)
        return false;
    uint32_t exitCode = kInstallerFailed;
    const bool ended = Sys().WaitForProcess(process, limitMs);
    const bool read = ended && Sys().ProcessExitCode(process, &exitCode);
    Sys().CloseHandle(process);
    if (!ended)
        runlog::Line("Failed: the driver package installer did not end within %lu %s, its time limit; it is "
                     "left running",
                     TimeLimitNumber(limitMs), TimeLimitUnit(limitMs));
    return read && exitCode != kInstallerFailed;
}

} // namespace

NotFoundMessage NotFoundMessage::FromValue(const std::string& value) {
    // A value without a comma is all text and no caption.
    const CommaSplit split = SplitAtFirstComma(value);
    return {split.before, split.after};
}

void StartupSequence::HandleScannerNotFound() {
    const std::string& code = theSetup.m_strLangCode;
    const NotFoundMessage message = NotFoundMessage::FromValue(LanguageValue("SCANNER NOT FOUND", code));
    const int osCode = theSetup.m_nOsCode;
    if (!IsWindows7(osCode)) {
        ShowNotFound(message);
        return;
    }

    const std::string demo = LanguageValue("WIN7 INSTALL DEMO", code);
    const std::string installer =
        std::string(theSetup.m_szProgramDir) + (Is64Bit(osCode) ? "dpinst64.exe" : "dpinst.exe");

    if (theSetup.m_bSingleModel && Sys().FileExists(installer.c_str())) {
        if (RunInstaller(installer, timeLimitMs_) && !theSetup.m_strModelKey.empty())
            MarkModelAndRestart();
        return;
    }
    // Nobody is at the screen to look at the Device Manager.
    if (unattended_)
        return;

    OpenWithoutWaiting("devmgmt.msc", nullptr);
    Sys().Sleep(1000);
    if (!demo.empty() && Sys().FileExists(demo.c_str()))
        OpenWithoutWaiting(demo, nullptr);
    else
        ShowNotFound(message);
}

// After a pre-installation: creates the device key of the model probed last,
// so that the next run detects it, and starts that run unless a launcher
// window is already open.
void StartupSequence::MarkModelAndRestart() {
    theApp.LoadLanguage(true);
    std::string entry = theSetup.theApIni.Get("DEVICE", "INSTALL");
    theApp.ExpandInstallEntry(entry);
    // Without the key the new run would not find the model either and would
    // install and restart again, without end.
    if (theApp.ProbeInstallKey(entry, kKeyOnly, kProbeCreate) != platform::kErrorSuccess)
        return;
    // An unattended run detects again in the same process instead, so that
    // the caller gets the installation's exit code.
    if (unattended_) {
        preinstalled_ = true;
        return;
    }

    std::string& title = theSetup.theLanguageIni.Get("SYSTEM", "TITLE");
    theApp.ExpandModelNames(title);
    // An empty title names no menu: the lookup would find any window
    // without a title, and no launcher would start.
    if (!title.empty() && Sys().FindTopLevelWindow(title.c_str()) != nullptr)
        return;
    // The folder ends with a backslash already; Windows accepts the doubled one.
    OpenWithoutWaiting(std::string(theSetup.m_szProgramDir) + "\\Install.exe", "");
}
