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
#include "platform/RunLog.h"

#include <algorithm>
#include <map>
#include <memory>

using platform::Sys;

namespace {

// Between the installation run and the outside world: answers what the
// screen would ask, keeps count of the setups, and notes every failure.
class AnsweringHost : public InstallRunHost {
public:
    AnsweringHost(UnattendedHost& outer, RunOutcome& outcome, std::vector<std::string> captions)
        : outer_(outer), outcome_(outcome), captions_(std::move(captions)) {}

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
        Stop();
        return platform::kIdCancel;
    }

    void PutAside() override {
        started_ = false;
        installed_ = false;
        if (outer_.Cancelled()) {
            runlog::Line("Cancelled by the user: nothing more is started");
            outcome_.cancelled = true;
            theSetup.m_nMenuExitCode = kMenuExitLeave;
        }
        ++number_;
        const std::string caption =
            number_ <= static_cast<int>(captions_.size()) ? captions_[number_ - 1] : std::string();
        outer_.Progress(caption, number_, static_cast<int>(captions_.size()));
    }

    void BringBack() override {
        if (started_ && !installed_) {
            runlog::Line("Failed: the registry probe says the setup did not install its software");
            Stop();
        }
    }

    intptr_t StartSetup(const std::string& program, const std::string& parameters) override {
        if (theSetup.m_nMenuExitCode != kMenuExitRunning)
            return 0;
        const intptr_t result = outer_.StartSetup(program, parameters);
        if (result > kShellStartedAbove) {
            started_ = true;
        } else {
            runlog::Line("Failed: the setup could not be started: %s", program.c_str());
            Stop();
        }
        return result;
    }

    void WaitForEndMessage() override { outer_.WaitForEndMessage(); }

    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override {
        if (theSetup.m_nMenuExitCode != kMenuExitRunning)
            return true;
        if (outer_.RunSetupAndWait(program, parameters)) {
            started_ = true;
            return true;
        }
        runlog::Line("Failed: the setup could not be started: %s", program.c_str());
        Stop();
        return false;
    }

    std::optional<unsigned long> SetupExitCode() const override { return outer_.SetupExitCode(); }
    void LineInstalled(int) override { installed_ = true; }
    void ShowCompletion() override { outcome_.restartNeeded = true; }
    void UpdateDiskSpace() override {}

private:
    // Nothing more is started: the installation run sees the program leaving.
    void Stop() {
        outcome_.failed = true;
        theSetup.m_nMenuExitCode = kMenuExitLeave;
    }

    UnattendedHost& outer_;
    RunOutcome& outcome_;
    std::vector<std::string> captions_;
    int number_ = 0;
    bool started_ = false;
    bool installed_ = false;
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
    if (deviceLine.sizeMb != 0 && !theSetup.theApIni.Get("DEVICE", "INSTALL").empty())
        captions.push_back(device.m_strCaption);

    LabelModel neededLabel, freeLabel;
    float freeMb = 0;
    float neededMb = 0;
    UpdateSpaceFigures(section, NeededMegabytes(&device, items), freeMb, neededMb, neededLabel, freeLabel,
                       nullptr);
    // The screen's own rule: equal counts as not enough.
    if (!(freeMb > neededMb)) {
        runlog::Line(
            "Failed: not enough space on the destination drive (%ld MB free, %ld MB needed); nothing is "
            "installed",
            static_cast<long>(freeMb), static_cast<long>(neededMb));
        outcome.failed = true;
        return outcome;
    }

    AnsweringHost answering(host, outcome, captions);
    InstallRun run(answering, section);
    run.SetUnattended(true);
    run.OnInstall(freeMb, neededMb, runLines, &deviceLine);
    theSetup.m_nMenuExitCode = kMenuExitLeave;
    return outcome;
}
