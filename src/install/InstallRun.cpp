// The installation run: the order of the setups, the questions and prompts,
// and what the registry says afterwards.
#include "install/InstallRun.h"

#include "config/InstallApp.h"
#include "config/Numbers.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "platform/RunLog.h"

#include <utility>

namespace {

constexpr size_t npos = std::string::npos;

// A line as the log names it: its AP.INI key.
const char* LogName(const RunLine& line) {
    return line.name.empty() ? "(unnamed)" : line.name.c_str();
}

bool ListOffered(const char* section) {
    return !theSetup.theLanguageIni.Get(section, "OPTION").empty();
}

} // namespace

// The name is not filled in here. Unless the caller sets it, SilentEntry leaves the entry
// unchanged and the log calls the line "(unnamed)".
RunLine RunLineOf(const ButtonModel& line) {
    RunLine run;
    run.state = line.m_nCheck;
    run.greyed = IsGreyed(line);
    run.sizeMb = line.m_nUserValue;
    run.entry = line.m_strInstallEntry;
    return run;
}

std::string SilentEntry(const std::string& entry, const std::string& name) {
    // The key's presence is tested, not its value, so a key with an empty value still replaces the
    // parameters, with nothing.
    if (name.empty() || theSetup.theApIni.HasKey("SILENT", name) == 0)
        return entry;
    std::string silent = theSetup.theApIni.Get("SILENT", name);
    CInstallApp::TrimBlanks(silent);
    // Only the text after the last comma is exchanged: "a,b,/x" with the silent value "/s" becomes
    // "a,b,/s". An entry without a comma has no parameters to replace and is returned whole.
    const size_t comma = entry.rfind(',');
    return comma == npos ? entry : entry.substr(0, comma + 1) + silent;
}

SetupPlan PlanSetup(const std::string& entry, const std::string& marker) {
    const InstallEntry read = theApp.ReadInstallEntry(entry);
    SetupPlan plan;
    plan.expanded = read.expanded;
    plan.program = theSetup.m_szProgramDir + read.program;
    plan.parameters = read.parameters;

    std::string prompt = theSetup.theLanguageIni.Get("SOFTWARE", "CHANGCD");
    // This is checked before the disc is looked at, so an unusable prompt holds back a setup on
    // the first disc as well.
    plan.discPromptBroken = !DiscPromptUsable(prompt);
    // With the marker "&1", an entry containing "&1" runs without a prompt. An empty marker turns
    // the prompt off altogether.
    if (!plan.discPromptBroken && !marker.empty() && plan.expanded.find(marker) == npos) {
        ReplaceAll(prompt, "%1", read.disc);
        plan.askDisc = true;
        plan.discPrompt = prompt;
    }

    plan.hasLaunchMode = read.hasLaunchMode;
    plan.launchMode = read.launchMode;
    plan.restartWhenInstalled = read.restartWhenInstalled;
    return plan;
}

std::string InstallRun::Text(const std::string& key) const {
    return theSetup.theLanguageIni.Get(section_, key);
}

std::string InstallRun::Title() const {
    return theSetup.theLanguageIni.Get("SYSTEM", "TITLE");
}

bool InstallRun::Leaving() {
    return theSetup.m_nMenuExitCode != kMenuExitRunning;
}

void InstallRun::OnInstall(float freeMb, float neededMb, std::vector<RunLine>& applications,
                           RunLine* device) {
    theSetup.m_bWaitingForSetup = 0;
    bool restart = false;
    runlog::Line("Installation (%s): %ld MB free on the destination drive, %ld MB needed", section_.c_str(),
                 static_cast<long>(freeMb), static_cast<long>(neededMb));

    // Equal counts as not enough.
    if (!(freeMb > neededMb)) {
        host_.Message(Text("DISKNOTENOUGH"), Title(), platform::kMbIconError);
        host_.UpdateDiskSpace();
        return;
    }

    // The counts behind the questions are taken before anything runs.
    int installed = 0;
    // Selected and required lines both count here, greyed or not; lines not selected enter neither
    // count. States 0, 1, 2 and 3 give installed 1 and selected 2.
    int selected = 0;
    for (const RunLine& line : applications) {
        if (line.state == kLineInstalled)
            ++installed;
        else if (line.state > kLineNotSelected)
            ++selected;
    }

    // Leaving is asked again before each line, because messages are dispatched while a setup runs
    // and the exit can be confirmed in that time.
    for (size_t i = 0; i < applications.size() && !Leaving(); ++i) {
        RunLine& line = applications[i];
        if (line.state > kLineNotSelected && !line.greyed &&
            RunInstallEntry(line, static_cast<int>(i), kFirstDiscMarker, false))
            restart = true;
    }
    if (Leaving())
        return;

    // Size 0 stands both for no driver line and for a driver already installed, since
    // RunInstallEntry sets the size to 0. Past this test, a nonzero size also proves that device
    // is not null.
    const int driverSize = device != nullptr ? device->sizeMb : 0;
    if (driverSize == 0) {
        if (installed == static_cast<int>(applications.size()))
            host_.Message(Text("ALL INSTALLED"), Title(), platform::kMbIconExclamation);
        else if (installed == 0 && selected == 0)
            host_.Message(Text("MESSAGE B"), Title(), platform::kMbIconError);
        else if (installed > 0 && selected == 0)
            host_.Message(Text("MESSAGE C"), Title(), platform::kMbIconError);
    } else {
        // OK is preset so that the driver follows without a question when an application was
        // installed or selected before the run.
        int answer = platform::kIdOk;
        if ((ListOffered("STANDARD") || ListOffered("CUSTOM")) && installed == 0 && selected == 0)
            answer = host_.Message(Text("MESSAGE A"), Title(),
                                   platform::kMbOkCancel | platform::kMbIconExclamation);
        if (answer == platform::kIdOk && !theSetup.theApIni.Get("DEVICE", "INSTALL").empty() &&
            RunInstallEntry(*device, -1, kFirstDiscMarker, true))
            restart = true;
    }

    if (restart && !Leaving()) {
        runlog::Line("An installed setup asks for a restart");
        host_.ShowCompletion();
    }
    host_.UpdateDiskSpace();
}

bool InstallRun::RunInstallEntry(RunLine& line, int lineIndex, const std::string& marker, bool isDriver) {
    const SetupPlan plan = PlanSetup(unattended_ ? SilentEntry(line.entry, line.name) : line.entry, marker);

    int answer = platform::kIdOk;
    if (plan.discPromptBroken) {
        host_.Message("[SOFTWARE] ChangCD error", "Error", platform::kMbIconError);
        platform::NoteConfigurationError();
        answer = platform::kIdCancel;
    } else if (plan.askDisc) {
        answer = host_.AskForDisc(plan, Title());
    }

    theSetup.m_bWaitingForSetup = 1;
    bool result = false;
    host_.PutAside();
    // Once the run is ending (a confirmed Exit, Cancel of an unattended
    // run), nothing is started, waited for or probed any more.
    if (Leaving()) {
        host_.BringBack();
        return false;
    }
    if (answer == platform::kIdOk && !plan.hasLaunchMode) {
        host_.SetupFinished(line, false);
        host_.BringBack();
        return false;
    }
    if (answer == platform::kIdOk && !FitsShortPath(plan.program)) {
        // The shell would refuse it, or start it from a truncated path: it
        // takes no path of MAX_PATH characters or more.
        runlog::Line("Path too long for Windows (259 characters at most): %s", plan.program.c_str());
        host_.Message("Path too long:\n" + platform::PathInLines(plan.program), "Error",
                      platform::kMbIconError);
        platform::NoteConfigurationError();
        answer = platform::kIdCancel;
    }

    if (answer == platform::kIdOk && host_.SetupStarts(line)) {
        const char* const name = LogName(line);
        runlog::Line("Setup %s starts, launch mode %d (%s): \"%s\" %s", name, plan.launchMode,
                     plan.launchMode == kLaunchNotifies      ? "the launcher waits for its end message"
                     : plan.launchMode == kLaunchWaitProcess ? "the launcher waits for its process to end"
                                                             : "an unknown mode, nothing is started",
                     plan.program.c_str(), plan.parameters.c_str());
        runlog::Flush();
        if (plan.launchMode == kLaunchNotifies) {
            const intptr_t started = host_.StartSetup(plan.program, plan.parameters);
            if (started > kShellStartedAbove) {
                host_.WaitForEndMessage();
                const std::optional<unsigned long> code = host_.SetupExitCode();
                if (host_.LastWaitEnd() == WaitEnd::TimeLimit) {
                    // The host has said so, with the limit.
                } else if (Leaving()) {
                    runlog::Line("Setup %s: the launcher stopped waiting for it, the run is ending", name);
                } else if (host_.LastWaitEnd() == WaitEnd::NoEndMessage) {
                    runlog::Line(
                        "Setup %s ended with exit code %lu without sending its end message: all of its "
                        "processes have ended, so the run goes on",
                        name, code.value_or(0));
                } else if (code) {
                    runlog::Line("Setup %s ended with exit code %lu", name, *code);
                } else {
                    runlog::Line("Setup %s ended (launch mode 0 gives no exit code)", name);
                }
            } else if (Leaving()) {
                runlog::Line("Setup %s not started: the run is ending", name);
            } else {
                runlog::Line("Setup %s could not be started (Windows error %ld)", name,
                             static_cast<long>(started));
            }
        } else if (plan.launchMode == kLaunchWaitProcess) {
            if (!host_.RunSetupAndWait(plan.program, plan.parameters)) {
                runlog::Line("Setup %s could not be started", name);
                host_.Message("Execute can't run", "ERROR", platform::kMbOk);
            } else if (host_.LastWaitEnd() == WaitEnd::TimeLimit) {
                // The host has said so, with the limit.
            } else if (const std::optional<unsigned long> code = host_.SetupExitCode()) {
                runlog::Line("Setup %s ended with exit code %lu", name, *code);
            } else if (Leaving()) {
                runlog::Line("Setup %s: not started, or no longer waited for: the run is ending", name);
            } else {
                runlog::Line("Setup %s ended (no exit code: Windows started it without a process of its own)",
                             name);
            }
        }
    }

    // Also after a skipped or failed start: the software may be there all
    // the same. The driver counts only with a nonzero INSTALLED value.
    const bool installed = theApp.ProbeInstallKey(plan.expanded, isDriver ? kAskInstalled : kKeyOnly,
                                                  kProbeExists) == platform::kErrorSuccess;
    runlog::Line("Registry probe after setup %s: %s", LogName(line),
                 installed ? "installed" : "not installed");
    if (installed) {
        result = plan.restartWhenInstalled;
        line.greyed = true;
        line.state = kLineInstalled;
        line.sizeMb = 0;
        host_.LineInstalled(lineIndex);
    }
    host_.SetupFinished(line, installed);

    host_.BringBack();
    return result;
}
