// The installation run without its windows: what pressing Install on the
// application selection screen does. It checks the space, runs the selected
// applications' setups in list order and then the driver's, asks the disc
// prompts and the questions of the screen's section, learns from the
// registry whether each item is installed afterwards, and decides whether
// the completion dialog is offered. Everything that needs windows or other
// programs (message boxes, putting the screen aside, launching and waiting,
// greying a line, the completion dialog) goes through InstallRunHost.
#pragma once

#include "install/ApplicationList.h"
#include "platform/Platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the run needs to know of one line of the application list, and what
// it changes on it.
struct RunLine {
    int state = 0;       // 0 installed, 1 not selected, 2 selected, 3 required
    bool greyed = false; // its normal text colour equals its disabled colour
    int sizeMb = 0;
    std::string entry;             // the install entry, unexpanded
    std::string name;              // its key in AP.INI: the application's name, or "DEVICE" for the driver
    const char* outcome = nullptr; // what became of it in an unattended run, once it was run
};

// What the run sees of a line of the selection screen: its check index as
// the state, whether it is greyed, its size and its install entry.
RunLine RunLineOf(const ButtonModel& line);

// The disc marker the run looks for in an expanded install entry: the
// launcher runs from disc 1, so every setup on another disc is prompted for.
constexpr const char* kFirstDiscMarker = "&1";

// Launch modes of an install entry (the character after "@").
constexpr int kLaunchNotifies = 0;    // started, then waited for until it sends the end message
constexpr int kLaunchWaitProcess = 1; // started, then waited for until its process ends

// ShellExecuteA reports success with a value greater than this.
constexpr intptr_t kShellStartedAbove = 32;

// How one install entry is to be run, read from its expanded copy.
struct SetupPlan {
    std::string expanded;          // the entry after ExpandInstallEntry, with its markers
    std::string program;           // the launcher's folder + field 5, trimmed
    std::string parameters;        // the text after the last comma, trimmed
    bool discPromptBroken = false; // [SOFTWARE] CHANGCD has no "%1": reported, not started
    bool askDisc = false;          // the setup lies on another disc
    std::string discPrompt;        // CHANGCD with "%1" replaced by the disc number
    bool hasLaunchMode = false;    // the entry has an "@" marker
    int launchMode = -1;
    bool restartWhenInstalled = false; // field 4 ends in 1 ("#1")
};

// The install entry that an unattended run starts for the AP.INI key
// `name`: its parameters (the text after the last comma) replaced by the
// value of [SILENT] `name`, when AP.INI has one. Expanded like the entry's own.
std::string SilentEntry(const std::string& entry, const std::string& name);

// Whether [SOFTWARE] CHANGCD can ask for a disc: it has the "%1" that the
// disc number replaces. Without it no setup is started.
inline bool DiscPromptUsable(const std::string& prompt) {
    return prompt.find("%1") != std::string::npos;
}

// Reads an install entry as the run does; `marker` is the disc marker.
SetupPlan PlanSetup(const std::string& entry, const std::string& marker);

// How the last wait for a setup ended, where the host can tell: as usual
// (its end message, its process, or the program leaving), without the end
// message once every process of the setup had ended, or at its time limit.
enum class WaitEnd { Usual, NoEndMessage, TimeLimit };

// What happens outside the model: windows, message boxes, other programs.
class InstallRunHost {
public:
    virtual ~InstallRunHost() = default;

    // A message box owned by the screen; returns the button pressed.
    virtual int Message(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // The prompt for the disc that a setup lies on; OK or Cancel.
    virtual int AskForDisc(const SetupPlan& plan, const std::string& title) {
        return Message(plan.discPrompt, title, platform::kMbOkCancel | platform::kMbIconQuestion);
    }
    // The screen minimised and disabled while a setup runs, and brought back.
    virtual void PutAside() = 0;
    virtual void BringBack() = 0;
    // Launch mode 0: ShellExecuteA "open" with SW_SHOW; its result.
    virtual intptr_t StartSetup(const std::string& program, const std::string& parameters) = 0;
    // Launch mode 0, once started: dispatches messages until
    // theSetup.m_bWaitingForSetup is 0, then throws away 600 ms of input.
    virtual void WaitForEndMessage() = 0;
    // Launch mode 1: ShellExecuteExA "open" with SW_SHOW, then dispatches
    // messages until the process ends. False when the shell refused.
    virtual bool RunSetupAndWait(const std::string& program, const std::string& parameters) = 0;
    // The exit code of the process that the last RunSetupAndWait waited
    // for, when it ended during the wait; empty otherwise (the shell started
    // no process of its own, or the program is leaving). For the run's log.
    virtual std::optional<unsigned long> SetupExitCode() const { return std::nullopt; }
    virtual WaitEnd LastWaitEnd() const { return WaitEnd::Usual; }
    // The setup of `line` is about to be started; false when it must not
    // be (the host has said why). And the line has been probed afterwards,
    // or found to have no setup that can run.
    virtual bool SetupStarts(const RunLine&) { return true; }
    virtual void SetupFinished(RunLine&, bool /*installed*/) {}
    // The line has been found installed: grey it, state 0, size 0, repaint.
    // `line` is its index in the application list, or -1 for the driver.
    virtual void LineInstalled(int line) = 0;
    // The completion dialog, shown modally.
    virtual void ShowCompletion() = 0;
    // The screen's space figures, shown again.
    virtual void UpdateDiskSpace() = 0;
};

class InstallRun {
public:
    // `section`: the screen's section of Language.ini (STANDARD, CUSTOM or
    // COMPACT).
    InstallRun(InstallRunHost& host, std::string section) : host_(host), section_(std::move(section)) {}

    // The whole run of one press of the install button. `applications` are
    // the application lines in index order, `device` the driver line (null
    // when there is none); both are updated as setups install them.
    void OnInstall(float freeMb, float neededMb, std::vector<RunLine>& applications, RunLine* device);

    // Runs one line's setup; true when the line is installed afterwards and
    // its entry asks for a restart. `lineIndex` is what LineInstalled gets.
    bool RunInstallEntry(RunLine& line, int lineIndex, const std::string& marker, bool isDriver);

    // An unattended run gives each setup the parameters that AP.INI [SILENT]
    // holds under the line's name, where it has them.
    void SetUnattended(bool unattended) { unattended_ = unattended; }

private:
    std::string Text(const std::string& key) const;
    std::string Title() const;
    // The program is ending (the main menu's exit was confirmed): nothing
    // more is started and no completion dialog is offered.
    static bool Leaving();

    InstallRunHost& host_;
    std::string section_;
    bool unattended_ = false;
};
