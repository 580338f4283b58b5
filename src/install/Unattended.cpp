// The unattended installation: the selection screen's lines, the custom
// choices, the space rule and the installation run, with a host in between
// that answers the questions and learns from each setup whether it worked.
#include "install/Unattended.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/DiskSpace.h"
#include "install/InstallKinds.h"
#include "install/SelectionScreen.h"
#include "install/UnattendedVerdict.h"
#include "platform/RunLog.h"
#include "startup/UnattendedRecord.h"

#include <algorithm>
#include <map>
#include <memory>

using platform::Sys;

namespace {

// Between the installation run and the outside world: answers what the
// screen would ask, keeps count of the setups, and judges each setup by its
// exit code and the registry probe.
class AnsweringHost : public InstallRunHost {
public:
    AnsweringHost(UnattendedHost& outer, RunOutcome& outcome, unsigned long timeLimitMs,
                  std::vector<std::string> captions)
        : outer_(outer), outcome_(outcome), timeLimitMs_(timeLimitMs), captions_(std::move(captions)) {}

    int Message(const std::string& text, const std::string& caption, unsigned flags) override {
        return platform::UnattendedAnswer(text.c_str(), caption.c_str(), flags);
    }

    int AskForDisc(const SetupPlan& plan, const std::string&) override {
        const std::string disc = plan.discPrompt.empty() ? std::string("another disc") : plan.discPrompt;
        if (Sys().FileExists(plan.program.c_str())) {
            runlog::Line("Disc prompt not shown, the setup on the other disc is reachable: %s",
                         plan.program.c_str());
            return platform::kIdOk;
        }
        runlog::Line("Failed: the setup lies on another disc and is not reachable: %s (%s)",
                     plan.program.c_str(), disc.c_str());
        Stop(&RunOutcome::failed);
        return platform::kIdCancel;
    }

    void PutAside() override {
        if (Stopped())
            return;
        if (outer_.Cancelled()) {
            runlog::Line("Cancelled by the user: nothing more is started");
            Stop(&RunOutcome::cancelled);
            return;
        }
        ++number_;
        const std::string caption =
            number_ <= static_cast<int>(captions_.size()) ? captions_[number_ - 1] : std::string();
        outer_.Progress(caption, number_, static_cast<int>(captions_.size()));
    }

    void BringBack() override {}

    bool SetupStarts(const RunLine& line) override {
        started_ = false;
        name_ = line.name;
        if (!ReadSilentSettings(line.name, timeLimitMs_, settings_)) {
            runlog::Line("Setup %s is not started", name_.c_str());
            Stop(&RunOutcome::failed);
            return false;
        }
        outer_.SetTimeLimit(settings_.timeLimitMs);
        return true;
    }

    intptr_t StartSetup(const std::string& program, const std::string& parameters) override {
        const intptr_t result = outer_.StartSetup(program, parameters);
        started_ = result > kShellStartedAbove;
        if (!started_)
            StartFailed(program);
        return result;
    }

    void WaitForEndMessage() override {
        outer_.WaitForEndMessage();
        NoteTimeLimit();
    }

    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override {
        started_ = outer_.RunSetupAndWait(program, parameters);
        if (!started_) {
            StartFailed(program);
            return false;
        }
        NoteTimeLimit();
        return true;
    }

    // Only the setup started last has an exit code.
    std::optional<unsigned long> SetupExitCode() const override {
        return started_ ? outer_.SetupExitCode() : std::nullopt;
    }
    WaitEnd LastWaitEnd() const override { return started_ ? outer_.LastWaitEnd() : WaitEnd::Usual; }

    void SetupFinished(RunLine& line, bool installed) override {
        const char* const name = line.name.c_str();
        if (Stopped()) {
            // The fault that stopped the run has been logged.
            line.outcome = installed ? "installed" : "failed";
            return;
        }
        const std::optional<unsigned long> code = SetupExitCode();
        switch (JudgeSetup(code, installed, settings_.successCodes)) {
        case SetupVerdict::Installed:
            line.outcome = "installed";
            break;
        case SetupVerdict::RestartNeeded:
            runlog::Line("Setup %s asks for a restart (exit code 3010)", name);
            outcome_.restartNeeded = true;
            line.outcome = "installed, restart needed";
            break;
        case SetupVerdict::RestartStarted:
            runlog::Line(
                "Setup %s has started a restart of Windows itself (exit code 1641): the run stops here",
                name);
            line.outcome = "restart started by the setup";
            Stop(&RunOutcome::restartStarted);
            break;
        case SetupVerdict::Busy:
            runlog::Line(
                "Setup %s found another installation in progress (exit code 1618): the run stops, to be "
                "tried again later",
                name);
            line.outcome = "another installation in progress";
            Stop(&RunOutcome::setupBusy);
            break;
        case SetupVerdict::Failed:
            if (code.value_or(0) != 0)
                runlog::Line("Failed: setup %s ended with exit code %lu, and the registry probe says %s",
                             name, *code, installed ? "installed" : "not installed");
            else
                runlog::Line("Failed: the registry probe says setup %s did not install its software", name);
            line.outcome = "failed";
            Stop(&RunOutcome::failed);
            break;
        }
    }

    void LineInstalled(int) override {}
    void ShowCompletion() override { outcome_.restartNeeded = true; }
    void UpdateDiskSpace() override {}

private:
    static bool Stopped() { return theSetup.m_nMenuExitCode != kMenuExitRunning; }

    // Nothing more is started: the installation run sees the program leaving.
    void Stop(bool RunOutcome::*why) {
        outcome_.*why = true;
        theSetup.m_nMenuExitCode = kMenuExitLeave;
    }

    void StartFailed(const std::string& program) {
        runlog::Line("Failed: the setup could not be started: %s", program.c_str());
        Stop(&RunOutcome::failed);
    }

    void NoteTimeLimit() {
        if (outer_.LastWaitEnd() != WaitEnd::TimeLimit)
            return;
        runlog::Line("Failed: setup %s did not end within %lu %s, its time limit; it is left running",
                     name_.c_str(), TimeLimitNumber(settings_.timeLimitMs),
                     TimeLimitUnit(settings_.timeLimitMs));
        Stop(&RunOutcome::failed);
    }

    UnattendedHost& outer_;
    RunOutcome& outcome_;
    unsigned long timeLimitMs_;
    std::vector<std::string> captions_;
    SilentSettings settings_;
    std::string name_; // of the setup started last
    int number_ = 0;
    bool started_ = false;
};

// A line's state in words, as the screen would show it.
const char* LineState(const ButtonModel& line) {
    if (IsGreyed(line))
        return "installed already";
    switch (line.m_nCheck) {
    case kLineNotSelected:
        return "not selected";
    case kLineRequired:
        return "required";
    default:
        return "selected";
    }
}

// A line of the screen in the run's log: its caption and state, and the
// space it needs when it is not installed already.
void LogLine(const char* what, const ButtonModel& line) {
    if (IsGreyed(line))
        runlog::Line("%s \"%s\": %s", what, line.m_strCaption.c_str(), LineState(line));
    else
        runlog::Line("%s \"%s\": %s, %d MB", what, line.m_strCaption.c_str(), LineState(line),
                     line.m_nUserValue);
}

// Applies /select and /deselect to the custom screen's lines; false, with
// the fault logged, for a name that is not one of the screen's applications.
bool ApplyChoices(const Switches& switches, const std::vector<std::string>& names, WindowlessLines& lines) {
    for (int selected = 1; selected >= 0; --selected) {
        for (const std::string& name : selected ? switches.select : switches.deselect) {
            const auto at = std::find(names.begin(), names.end(), theSetup.theLanguageIni.KeyOf(name));
            const auto line = lines.kept.find(static_cast<int>(at - names.begin()));
            if (at == names.end() || line == lines.kept.end()) {
                runlog::Line("Bad switches: unknown application %s", name.c_str());
                return false;
            }
            ButtonModel& model = *line->second;
            if (IsGreyed(model)) {
                runlog::Line("Application %s is installed already", name.c_str());
            } else if (model.m_nKind != IBUTTON_TOGGLE_ITEM) {
                runlog::Line("Application %s is required and stays selected", name.c_str());
            } else {
                model.m_nCheck = selected ? kLineSelected : kLineNotSelected;
                runlog::Line("Application %s %s", name.c_str(), selected ? "selected" : "deselected");
            }
        }
    }
    return true;
}

} // namespace

RunOutcome RunUnattendedInstall(const Switches& switches, UnattendedHost& host) {
    RunOutcome outcome;
    const int kind = switches.kind;
    const std::string section = SectionOfKind(kind);
    theSetup.m_nInstallKind = kind;
    theSetup.m_nMenuExitCode = kMenuExitRunning;
    const int errorsBefore = platform::ConfigurationErrors();

    // The lines' styles decide which lines count as installed (greyed).
    theApp.BuildTextStyles();
    const std::string list = theSetup.theLanguageIni.Get(section, "OPTION");
    ButtonModel device;
    SetUpDeviceLine(device, section, kind);
    WindowlessLines lines;
    if (!list.empty())
        BuildApplicationLines(list, section, kind, lines);
    if (!ApplyChoices(switches, SplitApplicationList(list), lines)) {
        outcome.badSwitches = true;
        return outcome;
    }

    // The lines as the selection screen's Install hands them over.
    const std::map<int, const ButtonModel*> kept(lines.kept.begin(), lines.kept.end());
    std::vector<RunLine> runLines = SelectionScreen::RunLines(section, kept);
    std::vector<const ButtonModel*> items;
    std::vector<std::string> captions;
    for (const auto& [index, line] : kept) {
        items.push_back(line);
        LogLine(("Line " + runLines[items.size() - 1].name).c_str(), *line);
        if (TakesPart(*line))
            captions.push_back(line->m_strCaption);
    }
    RunLine deviceLine = SelectionScreen::DeviceRunLine(&device);
    LogLine("Driver line", device);
    const bool driverEntry = !theSetup.theApIni.Get("DEVICE", "INSTALL").empty();
    if (deviceLine.sizeMb != 0 && driverEntry)
        captions.push_back(device.m_strCaption);

    // What became of each line, for the run's record: what the run says,
    // or else the line's state before it.
    const auto record = [&](const RunLine& run, const ButtonModel& line) {
        const char* const result = run.outcome != nullptr              ? run.outcome
                                   : IsGreyed(line)                    ? "installed already"
                                   : line.m_nCheck <= kLineNotSelected ? "not selected"
                                                                       : "not run";
        outcome.lines += run.name;
        outcome.lines += '=';
        outcome.lines += result;
        outcome.lines += '\n';
        outcome.linesInstalled = outcome.linesInstalled && OutcomeLeavesInstalled(result);
    };

    LabelModel neededLabel, freeLabel, folderLabel;
    float freeMb = 0;
    float neededMb = 0;
    UpdateFolderText(section, folderLabel, nullptr);
    UpdateSpaceFigures(section, NeededMegabytes(&device, items), freeMb, neededMb, neededLabel, freeLabel,
                       nullptr);
    if (platform::ConfigurationErrors() != errorsBefore) {
        runlog::Line("Failed: the CD has faults that the screens would report (the message boxes above); "
                     "nothing is installed");
        outcome.failed = true;
    } else if (!(freeMb > neededMb)) {
        // The screen's own rule: equal counts as not enough.
        runlog::Line(
            "Failed: not enough space on the destination drive (%ld MB free, %ld MB needed); nothing is "
            "installed",
            static_cast<long>(freeMb), static_cast<long>(neededMb));
        outcome.failed = true;
    } else {
        AnsweringHost answering(host, outcome, switches.timeLimitMs, captions);
        InstallRun run(answering, section);
        run.SetUnattended(true);
        run.OnInstall(freeMb, neededMb, runLines, &deviceLine);
        // A setup that was not started for a fault of the CD (a disc prompt without "%1").
        if (platform::ConfigurationErrors() != errorsBefore)
            outcome.failed = true;
    }
    theSetup.m_nMenuExitCode = kMenuExitLeave;
    for (size_t i = 0; i < items.size(); ++i)
        record(runLines[i], *items[i]);
    if (driverEntry)
        record(deviceLine, device);
    return outcome;
}
