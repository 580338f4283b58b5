// The dry run.
#include "Plan.h"

#include "RegistryFile.h"
#include "TextEncoding.h"

#include "config/InstallApp.h"
#include "config/Language.h"
#include "config/Numbers.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "install/ApplicationList.h"
#include "install/CompleteModel.h"
#include "install/DiskSpace.h"
#include "install/InstallKinds.h"
#include "install/InstallRun.h"
#include "install/ScreenTexts.h"
#include "install/Unattended.h"
#include "menu/MainMenu.h"
#include "platform/RunLog.h"
#include "resources/resource.h"
#include "startup/ModelChoice.h"
#include "startup/NotFound.h"
#include "startup/StartupSequence.h"
#include "startup/StartupViews.h"

#include <map>
#include <memory>
#include <sstream>

using platform::RegRoot;
using platform::Sys;

namespace {

// The drive letter, the root and the launcher's path belong together, and the report also names
// "drive D:" in its text; change them as one.
constexpr char kCdDrive = 'D';
constexpr const char* kCdRoot = "D:\\";
constexpr const char* kLauncher = "D:\\Install.exe";
// This and the free space below stand in when the option is negative, so a free space of 0 remains
// a valid request for a full disk.
constexpr int kDefaultOsCode = 20006;
constexpr long long kDefaultFreeMb = 100000;
constexpr uint64_t kBytesPerMb = 1024 * 1024;
// The model option that leaves the scanner unconnected. It is compared as written, in lower case.
constexpr const char* kNoModel = "none";

std::string RootName(RegRoot root) {
    return root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

const char* StateName(int state) {
    switch (state) {
    case kLineInstalled:
        return "installed";
    case kLineNotSelected:
        return "not selected";
    case kLineSelected:
        return "selected";
    case kLineRequired:
        return "required";
    default:
        return "unknown state";
    }
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The host platform, case-blind, that writes down what the launcher shows
// and opens, and the registry keys it opens while asked to.
class PlanPlatform : public platform::HostPlatform {
public:
    // Records the box with the answer given, then passes it to the base class as well. The base's
    // own answer is dropped: a Yes/No box returns Yes and the others return OK, so the launcher
    // keeps going.
    int ShowMessage(platform::Handle owner, const char* text, const char* caption, unsigned flags) override {
        std::string line =
            "message box " + Quoted(caption != nullptr ? caption : "") + ": " + (text != nullptr ? text : "");
        if ((flags & platform::kMbYesNo) == platform::kMbYesNo)
            line += " (answered Yes)";
        else if (flags & platform::kMbOkCancel)
            line += " (answered OK)";
        events.push_back(line);
        HostPlatform::ShowMessage(owner, text, caption, flags);
        return (flags & platform::kMbYesNo) == platform::kMbYesNo ? platform::kIdYes : platform::kIdOk;
    }

    // Recorded before the base class is asked, so the plan lists the attempt even if the base
    // reports that it failed.
    bool ShellOpen(const char* file, const char* parameters, platform::Handle* process) override {
        std::string line = "opens " + std::string(file != nullptr ? file : "");
        if (parameters != nullptr && *parameters != '\0')
            line += std::string(" ") + parameters;
        events.push_back(line);
        return HostPlatform::ShellOpen(file, parameters, process);
    }

    // A file named without a drive is looked for in the current folder,
    // which is the CD's root when the CD starts the launcher.
    bool FileExists(const char* path) override {
        const std::string text = path != nullptr ? path : "";
        // "Model.ini" is asked for as "D:\Model.ini". A path that starts with a backslash goes to
        // the base class as it is.
        if (!text.empty() && !platform::IsFullPath(text) && text[0] != '\\')
            return HostPlatform::FileExists((kCdRoot + text).c_str());
        return HostPlatform::FileExists(path);
    }

    long RegOpen(RegRoot root, const char* subkey, platform::Handle* key) override {
        // Opened first, because the note has to say whether the key was missing. The result goes
        // back to the caller unchanged.
        const long r = HostPlatform::RegOpen(root, subkey, key);
        if (recordProbes)
            probes.push_back(RootName(root) + "\\" + subkey +
                             (r == platform::kErrorSuccess ? "" : " (missing)"));
        return r;
    }

    std::vector<std::string> events;
    // Switched on by PlanRunHost::PutAside and off by BringBack, so `probes` holds just the keys
    // opened between the two.
    bool recordProbes = false;
    std::vector<std::string> probes;
};

// The machine's Windows version for a version code: the first of a set of
// versions and processors for which the launcher's own version table gives
// that code.
bool ChooseWindowsVersion(PlanPlatform& host, int code) {
    // The order decides which version is described when several give the same code: the first
    // match is kept. Versions 6.2 and 10.0 come last, and platform 2 (NT) is tried before platform
    // 1 (9x).
    static const std::pair<uint32_t, uint32_t> kVersions[] = {
        {6, 1}, {6, 0}, {5, 2}, {5, 1}, {5, 0}, {4, 0}, {4, 10}, {4, 90}, {3, 51}, {6, 2}, {10, 0}};
    for (uint32_t platformId : {2u, 1u})
        for (const auto& [major, minor] : kVersions)
            for (uint8_t productType : {1, 3})
                for (int processor : {platform::kProcessorAmd64, platform::kProcessorX86})
                    for (uint16_t suite : {0, 0x2000})
                        for (int serverR2 : {0, 1}) {
                            // GetOsCode takes no argument and asks the current platform, so `host`
                            // has to be installed with SetPlatform before this runs. The matching
                            // combination stays set in `host` for the rest of the plan.
                            host.version = {platformId, major, minor, suite, productType, true};
                            host.processor = processor;
                            host.serverR2 = serverR2;
                            if (GetOsCode() == code)
                                return true;
                        }
    // `host` is left with the last combination tried; MakePlan reports an error and does not start
    // the launcher.
    return false;
}

std::string DescribeWindows(const PlanPlatform& host) {
    std::ostringstream out;
    out << (host.version.platformId == 1 ? "Windows 9x " : "Windows NT ") << host.version.major << "."
        << host.version.minor;
    // Product type 1 is a workstation, others are servers. Windows 9x gets no such word.
    if (host.version.platformId == 2)
        out << (host.version.productType == 1 ? " workstation" : " server");
    out << (host.processor == platform::kProcessorAmd64 ? ", 64-bit" : ", 32-bit");
    return out.str();
}

class Planner;

// The installation run's outside world: every question answered OK, every
// setup assumed to install its software (its key with INSTALLED=1).
class PlanRunHost : public InstallRunHost {
public:
    // What the plan knows about a launch beforehand: the name to print for it and the expanded
    // install entry, from which its registry key is found.
    struct Known {
        std::string line;
        std::string expanded;
    };

    PlanRunHost(PlanPlatform& host, std::ostream& out, PlanResult& result, std::map<std::string, Known> known)
        : host_(host), out_(out), result_(result), known_(std::move(known)) {}

    int Message(const std::string& text, const std::string& caption, unsigned flags) override {
        // A disc prompt is told from other boxes by its exact flags, OK/Cancel with the question
        // icon. A change of those flags in the run would turn prompts into plain message boxes
        // here and leave discPrompts empty.
        if (flags == (platform::kMbOkCancel | platform::kMbIconQuestion)) {
            result_.discPrompts.push_back(text);
            out_ << "    disc prompt: " << Quoted(text) << " (OK)\n";
        } else {
            out_ << "    message box " << Quoted(caption) << ": " << text
                 << ((flags & platform::kMbOkCancel) ? " (answered OK)" : "") << "\n";
        }
        return platform::kIdOk;
    }

    // Opens the span in which registry probes are recorded; BringBack closes it and prints them.
    // `installed_` is cleared here so that a result from an earlier line does not carry over.
    void PutAside() override {
        host_.probes.clear();
        host_.recordProbes = true;
        installed_ = false;
    }

    void BringBack() override {
        host_.recordProbes = false;
        for (const std::string& probe : host_.probes)
            out_ << "       then probes " << probe << "\n";
        // LineInstalled, called between PutAside and BringBack, decides which text appears.
        // Without probes there was no check, so nothing is said.
        if (!host_.probes.empty())
            out_ << "       "
                 << (installed_ ? "found installed: the line is greyed" : "not installed: the line stays")
                 << "\n";
        host_.probes.clear();
    }

    intptr_t StartSetup(const std::string& program, const std::string& parameters) override {
        Setup(program, parameters, kLaunchNotifies,
              "launch mode 0: waits until the setup sends \"" INSTALLATION_MESSAGE_NAME
              "\", then ignores input for "
              "600 ms");
        // A value above the limit counts as a successful start, in the way ShellExecute reports
        // it.
        return kShellStartedAbove + 1;
    }

    // No setup runs that could send the message, so the waiting flag is cleared at once and the
    // run goes on.
    void WaitForEndMessage() override { theSetup.m_bWaitingForSetup = 0; }

    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override {
        Setup(program, parameters, kLaunchWaitProcess, "launch mode 1: waits until its process ends");
        return true;
    }
    // A setup that installs its software ends with 0.
    std::optional<unsigned long> SetupExitCode() const override { return 0; }

    void LineInstalled(int) override { installed_ = true; }

    void ShowCompletion() override {
        // Planner::Install reads this afterwards to say when no restart is offered.
        result_.restartOffered = true;
        const CompleteTexts texts = ReadCompleteTexts();
        out_ << "    completion dialog " << Quoted(texts.caption) << ": offers the restart ("
             << texts.restartNow << " / " << texts.restartLater << ")\n";
    }

    // Nothing to refresh: the figures were printed with the selection screen.
    void UpdateDiskSpace() override {}

private:
    // Shared by both launch modes. It records the launch in the result, prints it and plays the
    // setup's effect on the registry.
    void Setup(const std::string& program, const std::string& parameters, int mode, const char* wait) {
        // The key is the program and its parameters joined by a newline, exactly as the `note`
        // lambdas of the Planner build it. A launch that is not found is still listed, with an
        // empty name and without a registry change.
        const auto it = known_.find(program + '\n' + parameters);
        const std::string line = it != known_.end() ? it->second.line : std::string();
        result_.setups.push_back({line, program, parameters, mode});
        // Counted after the push_back, so the first setup is number 1.
        out_ << "    " << result_.setups.size() << ". " << line << ": " << program
             << (parameters.empty() ? "" : " ") << parameters << "\n       " << wait << "\n";
        // The setup installs its software: its key, with INSTALLED=1.
        RegRoot root = RegRoot::CurrentUser;
        std::string subkey;
        // Written to the plan's own registry before the launch returns, so that probes made after
        // it can find the software.
        if (it != known_.end() && FindInstallKey(it->second.expanded, root, subkey))
            host_.SetRegistryDword(root, subkey, "INSTALLED", 1);
    }

    PlanPlatform& host_;
    std::ostream& out_;
    PlanResult& result_;
    std::map<std::string, Known> known_;
    bool installed_ = false;
};

// The unattended run's outside world: the plan's launches, and the progress
// window's lines in passive mode.
class PlanUnattendedHost : public UnattendedHost {
public:
    // Launches are handed to the same PlanRunHost that the normal run uses, so numbering, lookup
    // and registry effects are the same in both.
    PlanUnattendedHost(PlanRunHost& run, std::ostream& out, bool passive)
        : run_(run), out_(out), passive_(passive) {}

    void Progress(const std::string& caption, int number, int count) override {
        // Just the passive level has a progress window; otherwise the call leaves no trace in the
        // report.
        if (passive_)
            out_ << "    progress window: " << caption << " (" << number << " of " << count << ")\n";
    }
    bool Cancelled() override { return false; }
    intptr_t StartSetup(const std::string& program, const std::string& parameters) override {
        return run_.StartSetup(program, parameters);
    }
    void WaitForEndMessage() override { run_.WaitForEndMessage(); }
    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override {
        return run_.RunSetupAndWait(program, parameters);
    }

private:
    PlanRunHost& run_;
    std::ostream& out_;
    bool passive_;
};

// The main menu wants a callback for its notices; the plan has no window that could act on them.
void NoNotify(int) {}

// Plays the user and the screens for the launcher. MakePlan installs it with SetViews, and
// InitInstance then calls back into RunModelDialog, RunMainMenu or RunUnattended. These write the
// report to `out` and the facts to the PlanResult, and read the launcher's state from the shared
// theSetup and theApp.
class Planner : public IStartupViews {
public:
    Planner(const PlanOptions& options, PlanPlatform& host, PlanResult& result)
        : options_(options), host_(host), result_(result) {}

    std::ostringstream out;

    // Prints what the platform has recorded so far and empties the list, so an event shows up
    // once, under the heading that was current. Call it before starting the next heading, or
    // events end up in the wrong part.
    void FlushEvents(const char* indent) {
        for (std::string event : host_.events) {
            // A text of several lines keeps the indentation.
            for (size_t at = event.find('\n'); at != std::string::npos; at = event.find('\n', at + 1))
                event.insert(at + 1, std::string(indent) + "  ");
            out << indent << event << "\n";
        }
        host_.events.clear();
    }

    // Called at the start of each view and by MakePlan when no menu came up. The flag lets the
    // first call print and turns later ones into no-ops, so a run with both the model dialog and
    // the main menu shows the facts once.
    void StartupFacts() {
        if (startupShown_)
            return;
        startupShown_ = true;
        out << "Start-up\n";
        out << "  Windows version code " << theSetup.m_nOsCode << ", language code " << theSetup.m_strLangCode
            << "\n";
        std::string models;
        for (const auto& [position, key] : theSetup.m_detectedModels)
            models += (models.empty() ? "" : ", ") + key;
        out << "  models detected: " << (models.empty() ? "none" : models) << "\n";
        FlushEvents("  ");
    }

    int RunModelDialog(int) override {
        StartupFacts();
        const ModelChoice choice = ModelChoice::Build();
        out << "Model dialog " << Quoted(choice.caption) << (choice.listed ? " (a list)" : " (two choices)")
            << "\n  " << choice.prompt << "\n";
        for (const std::string& label : choice.labels)
            out << "  - " << label << "\n";
        // Finds the place of the connected scanner among the detected models. If it is not there,
        // or none is connected, position 0 is chosen.
        int position = 0;
        for (const auto& [at, key] : theSetup.m_detectedModels)
            if (key == connected_)
                position = at;
        // Chosen before the line below is written, because that line reads m_nSelectedModel.
        if (choice.listed)
            ModelChoice::SelectListItem(position);
        else
            ModelChoice::SelectRadio(position);
        out << "  the user takes " << ModelLabel(theSetup.m_nSelectedModel) << " and presses "
            << Quoted(choice.confirmText) << "\n";
        return kModelConfirmed;
    }

    void RunMainMenu() override {
        StartupFacts();
        // Tells MakePlan that the launcher got as far as the menu; otherwise the report ends with
        // "no main menu".
        result_.modelFound = true;
        out << "  model: " << ModelKey() << ", data folder " << theSetup.m_szDataDir << ", language folder "
            << LanguageFolderOf(theSetup.m_strLangCode) << "\n";
        FlushEvents("  ");
        MainMenuTexts();
        InstallScreens();
        // Stands for the user leaving the menu, so the launcher gets its exit code without a
        // window.
        theSetup.m_nMenuExitCode = kMenuExitLeave;
    }

    // The run with switches: no screens, every setup of the kind's lines
    // started with its silent parameters where AP.INI [SILENT] has them.
    RunOutcome RunUnattended(const Switches& switches) override {
        StartupFacts();
        result_.modelFound = true;
        FlushEvents("  ");
        std::map<std::string, PlanRunHost::Known> known;
        // Works out beforehand which program and parameters an entry leads to, so that PlanRunHost
        // can put a name to the launch. It has to use the silent entry and the first disc marker
        // as the run does, or the lookup misses. emplace keeps the first name when two entries
        // give the same command.
        const auto note = [&known](const std::string& name, const std::string& entry) {
            const SetupPlan plan = PlanSetup(SilentEntry(entry, name), kFirstDiscMarker);
            known.emplace(plan.program + '\n' + plan.parameters, PlanRunHost::Known{name, plan.expanded});
        };
        for (const auto& [name, entry] : theSetup.theApIni["APPLICATION"])
            note(name, entry);
        // Noted after the applications, so an application with the same command keeps its name in
        // the report.
        note("DEVICE", theSetup.theApIni.Get("DEVICE", "INSTALL"));
        out << "Unattended installation (" << SectionOfKind(switches.kind)
            << "): no screens, every setup assumed to install its software\n";
        // `known` is moved into the host here; an entry noted later would not reach it.
        PlanRunHost runHost(host_, out, result_, std::move(known));
        PlanUnattendedHost unattended(runHost, out, switches.ui == UiLevel::Passive);
        const RunOutcome outcome = RunUnattendedInstall(switches, unattended);
        FlushEvents("    ");
        if (result_.setups.empty())
            out << "    no setup is started\n";
        return outcome;
    }

    void SetConnected(const std::string& key) { connected_ = key; }

private:
    // With a single model the key is stored directly; otherwise the selected position is looked up
    // among the detected models. A position that is not there gives an empty key.
    static std::string ModelKey() {
        if (theSetup.m_bSingleModel)
            return theSetup.m_strModelKey;
        const auto it = theSetup.m_detectedModels.find(theSetup.m_nSelectedModel);
        return it == theSetup.m_detectedModels.end() ? std::string() : it->second;
    }

    void MainMenuTexts() {
        theApp.BuildTextStyles();
        ButtonModel software, acrobat, browseCd, documents, exit;
        LabelModel webLink, hoverText, acrobatInstalled, language, intro, languageIcon;
        // The menu works on these local models: Initialise fills in captions, texts and hover
        // codes, which are read back below. They are declared before the menu and so outlive it.
        MainMenu menu({software, acrobat, browseCd, documents, exit, webLink, hoverText, acrobatInstalled,
                       language, intro, languageIcon});
        const MainMenuSetup setup = menu.Initialise(NoNotify);
        out << "Main menu " << Quoted(setup.title) << "\n";
        out << "  text: " << intro.m_strText << "\n";
        const struct {
            const char* name;
            ButtonModel& button;
            int hover;
        } buttons[] = {{"install software", software, kMenuHoverSoftware},
                       {"Acrobat Reader", acrobat, kMenuHoverAcrobat},
                       {"browse the CD", browseCd, kMenuHoverBrowseCd},
                       {"documents", documents, kMenuHoverDocuments}};
        // The Acrobat button is recognised by its address, since the rows differ otherwise just in
        // name and hover code. Hidden is tested before greyed, so a hidden button is not reported
        // twice.
        for (const auto& b : buttons) {
            out << "  button " << b.name << ": " << Quoted(b.button.m_strCaption);
            if (&b.button == &acrobat && setup.hideAcrobat)
                out << " (hidden: no ACROBAT EXE and no InstallAcrobat_3.bmp)";
            else if (&b.button == &acrobat && setup.disableAcrobat)
                out << " (greyed: no ACROBAT EXE)";
            out << "\n";
            std::string text;
            bool note = false;
            // Printed if the button still carries the hover code expected for it and the menu has
            // a text for that code.
            if (b.button.m_nHoverCode == b.hover && menu.ShowHoverText(b.hover, text, note))
                out << "    on hover: " << text << "\n";
            if (&b.button == &acrobat && setup.acrobatOffered)
                AcrobatOffer(acrobatInstalled);
        }
        out << "  web link: " << webLink.m_strText << "\n";
        if (setup.showLanguageChoice) {
            out << "  " << language.m_strText << "\n";
            for (size_t i = 0; i < setup.languages.size(); ++i)
                out << "  - " << setup.languages[i].text << " (" << FourDigitCode(setup.languages[i].code)
                    << ")" << (static_cast<int>(i) == setup.selectedLanguage ? ", selected" : "") << "\n";
        } else {
            out << "  no language choice (one language)\n";
        }
        out << "  exit asks: " << MainMenu::ExitQuestion() << "\n";
        FlushEvents("  ");
    }

    // `installedNote` is the label Initialise filled in; an empty text is taken to mean that the
    // reader is not installed.
    void AcrobatOffer(const LabelModel& installedNote) {
        MainMenu::Launch launch;
        if (MainMenu::AcrobatSetup(launch))
            out << "    runs " << launch.file << (launch.parameters.empty() ? "" : " ") << launch.parameters
                << " and waits for it\n";
        out << "    "
            << (installedNote.m_strText.empty() ? "Acrobat Reader is not installed"
                                                : "shows: " + installedNote.m_strText)
            << "\n";
    }

    // The kinds the install-software button leads to, and the kind run.
    void InstallScreens() {
        std::vector<int> kinds;
        int first = kInstallStandard;
        const InstallScreen screen = ChooseInstallScreen();
        if (screen == InstallScreen::NewSelection) {
            // Read before a screen is opened, because OpenSelection overwrites m_nInstallKind with
            // the kind it is given.
            first = theSetup.m_nInstallKind;
            kinds.push_back(first);
            out << "Install software opens the selection screen " << SectionOfKind(first) << " directly\n";
        } else {
            ButtonModel exit, back, standard, custom, compact;
            LabelModel intro, hoverText;
            const SoftwareSetup setup =
                SetUpSoftwareControls({exit, back, standard, custom, compact, intro, hoverText});
            out << "Install type screen\n  text: " << intro.m_strText << "\n";
            const struct {
                int kind;
                ButtonModel& button;
                int hover;
            } rows[] = {{kInstallStandard, standard, kHoverStandardButton},
                        {kInstallCustom, custom, kHoverCustomButton},
                        {kInstallCompact, compact, kHoverCompactButton}};
            for (const auto& row : rows) {
                // The kind is also left out of `kinds`, so a plan that asks for the compact
                // installation ends with "the screens do not lead to" it.
                if (row.kind == kInstallCompact && !setup.compactEnabled) {
                    out << "  no compact button\n";
                    continue;
                }
                kinds.push_back(row.kind);
                out << "  button " << SectionOfKind(row.kind) << ": " << Quoted(row.button.m_strCaption)
                    << "\n"
                    << "    on hover: " << SoftwareHoverText(row.hover, hoverText) << "\n";
            }
        }
        FlushEvents("  ");

        // Kind 0 in the options means no wish: the kind the launcher opens directly is run, or the
        // standard one when the type screen comes first.
        const int run = options_.kind != 0 ? options_.kind : first;
        bool offered = false;
        // The screens are shown before the run starts. The run sets INSTALLED=1 for its setups,
        // and a screen opened after that could show lines as installed.
        for (int kind : kinds) {
            ShowSelection(kind);
            offered = offered || kind == run;
        }
        if (offered)
            Install(run);
        else
            out << "Installation: the screens do not lead to " << SectionOfKind(run) << "\n";
    }

    // A selection screen as it opens: its lines and figures.
    struct Selection {
        ButtonModel device;
        WindowlessLines lines;
        LabelModel folder, needed, free;
        float freeMb = 0;
        float neededMb = 0;
    };

    // Builds the state of a freshly opened screen in the launcher's order: driver line,
    // application lines, folder text, space figures. It also sets the shared m_nInstallKind, so
    // the last kind opened is the one in force.
    std::unique_ptr<Selection> OpenSelection(int kind) {
        theSetup.m_nInstallKind = kind;
        const std::string section = SectionOfKind(kind);
        auto s = std::make_unique<Selection>();
        SetUpDeviceLine(s->device, section, kind);
        const std::string list = theSetup.theLanguageIni.Get(section, "OPTION");
        // Without an OPTION list in the language file the screen has just the driver line.
        if (!list.empty())
            BuildApplicationLines(list, section, kind, s->lines);
        std::vector<const ButtonModel*> items;
        for (const auto& [index, line] : s->lines.kept)
            items.push_back(line);
        UpdateFolderText(section, s->folder, nullptr);
        // The driver and the kept application lines both enter the needed space. `items` points at
        // lines owned by `s->lines` and is used no longer than this call.
        UpdateSpaceFigures(section, NeededMegabytes(&s->device, items), s->freeMb, s->neededMb, s->needed,
                           s->free, nullptr);
        return s;
    }

    void ShowSelection(int kind) {
        out << "Selection screen " << SectionOfKind(kind) << "\n";
        const std::unique_ptr<Selection> s = OpenSelection(kind);
        FlushEvents("  ");
        // In custom mode a fixed line is one the user cannot deselect.
        const auto show = [this, kind](const char* what, const ButtonModel& line) {
            out << "  " << what << " " << Quoted(line.m_strCaption) << ": " << StateName(line.m_nCheck);
            if (kind == kInstallCustom && line.m_nKind == IBUTTON_FIXED_ITEM)
                out << " (always installed)";
            // A line that takes part shows its size, which counts towards the needed space. For
            // the others the report says whether they are greyed or simply not chosen.
            if (TakesPart(line))
                out << ", " << line.m_nUserValue << " MB";
            else
                out << (IsGreyed(line) ? " (greyed), not counted" : ", not counted");
            out << "\n";
        };
        show("driver", s->device);
        for (const auto& [index, line] : s->lines.kept)
            show("application", *line);
        out << "  " << s->folder.m_strText << "\n  " << s->free.m_strText << "\n  " << s->needed.m_strText
            << "\n";
    }

    // Install pressed on a freshly opened selection screen of `kind`.
    void Install(int kind) {
        const std::string section = SectionOfKind(kind);
        // Opened again instead of reusing the screen shown before: ShowSelection dropped its
        // lines, and showing a further kind has changed m_nInstallKind.
        const std::unique_ptr<Selection> s = OpenSelection(kind);
        host_.events.clear(); // shown with the screen already

        std::vector<RunLine> runLines;
        std::map<std::string, PlanRunHost::Known> known;
        // Ties the planned command to the line's caption, as in RunUnattended but from the normal
        // entry instead of the silent one. The key has to match the one PlanRunHost::Setup builds.
        const auto note = [&known](const RunLine& line, const std::string& name) {
            const SetupPlan plan = PlanSetup(line.entry, kFirstDiscMarker);
            known.emplace(plan.program + '\n' + plan.parameters, PlanRunHost::Known{name, plan.expanded});
        };
        for (const auto& [index, line] : s->lines.kept) {
            runLines.push_back(RunLineOf(*line));
            note(runLines.back(), line->m_strCaption);
        }
        // The driver is handed to the run apart from the application lines, and noted last, so
        // that an application with the same command keeps its caption.
        RunLine deviceLine = RunLineOf(s->device);
        note(deviceLine, "driver");

        out << "Installation (" << section
            << "): Install pressed; every question answered OK, every setup assumed to install its "
               "software\n";
        PlanRunHost runHost(host_, out, result_, std::move(known));
        InstallRun run(runHost, section);
        // The figures are those of the opened screen, so OnInstall judges the space by the same
        // numbers the report has shown.
        run.OnInstall(s->freeMb, s->neededMb, runLines, &deviceLine);
        FlushEvents("    ");
        // Covers a run that ended early as well as one with no line selected; both leave the list
        // of setups empty.
        if (result_.setups.empty())
            out << "    no setup is started\n";
        if (!result_.restartOffered)
            out << "    no restart is offered\n";
    }

    const PlanOptions& options_;
    PlanPlatform& host_;
    PlanResult& result_;
    // The upper-case key of [MODEL], or empty when no scanner is connected.
    std::string connected_;
    bool startupShown_ = false;
};

// The launcher keeps its state in globals, so one plan would leak into the next. MakePlan calls
// this before the preparation, between the preparation and the launcher's start, and at the end.
void ResetSharedState() {
    theSetup = CSetupState();
    theApp = CInstallApp();
    runlog::Reset();
}

// The upper-case key of [MODEL] that names `model`, or empty.
std::string FindModel(const std::string& model) {
    std::string upper = model;
    // The keys of the section are held in upper case and looked up exactly, so the name is raised
    // first; this lets the option be typed in either case.
    Sys().UpperCase(upper);
    const auto& sections = theSetup.theModelIni.Sections();
    const auto it = sections.find("MODEL");
    if (it == sections.end() || it->second.count(upper) == 0)
        return std::string();
    return upper;
}

// A connected scanner: its device key exists, created as the launcher
// creates it when it marks a model (the driver's INSTALLED value is not set).
bool ConnectScanner(const std::string& key, std::string& deviceKey) {
    const std::string folder = theSetup.theModelIni.Get("MODEL", key);
    AssignPath(theSetup.m_szDataDir, std::string(theSetup.m_szProgramDir) + folder + "\\");
    theApp.WriteLanguageCode();
    theApp.LoadLanguage(false);
    std::string entry = theSetup.theApIni.Get("DEVICE", "INSTALL");
    theApp.ExpandInstallEntry(entry);
    RegRoot root = RegRoot::CurrentUser;
    std::string subkey;
    if (!FindInstallKey(entry, root, subkey))
        return false;
    deviceKey = RootName(root) + "\\" + subkey;
    return theApp.ProbeInstallKey(entry, kKeyOnly, kProbeCreate) == platform::kErrorSuccess;
}

} // namespace

PlanResult MakePlan(const PlanOptions& options) {
    PlanResult result;
    PlanPlatform host;
    platform::Platform& previous = Sys();
    platform::SetPlatform(&host);
    ResetSharedState();

    host.MapDrive(kCdDrive, options.cdFolder.empty() ? std::string(".") : options.cdFolder);
    host.moduleFileName = kLauncher;
    host.userLangId = static_cast<uint16_t>(options.language);
    const long long freeMb = options.freeMb >= 0 ? options.freeMb : kDefaultFreeMb;
    host.freeDiskBytes[DriveText(host.windowsDirectory)] = static_cast<uint64_t>(freeMb) * kBytesPerMb;

    const int osCode = options.osCode >= 0 ? options.osCode : kDefaultOsCode;
    std::string registryNote = "no registry file";
    if (!ChooseWindowsVersion(host, osCode)) {
        result.error = "no Windows version has the version code " + std::to_string(osCode);
    } else if (!options.registryFile.empty() && !LoadRegistryFile(options.registryFile, host, result.error)) {
        // result.error says why
    } else if (!options.registryFile.empty()) {
        registryNote = "registry from " + options.registryFile;
    }

    Planner planner(options, host, result);
    std::ostringstream& out = planner.out;
    if (result.error.empty()) {
        AssignPath(theSetup.m_szProgramDir, kCdRoot);
        theSetup.theModelIni.Load((std::string(kCdRoot) + "Model.ini").c_str());
        theApp.DeriveInitialLanguage();
        std::string connected;
        std::string deviceKey;
        if (options.model != kNoModel) {
            connected = FindModel(options.model);
            if (connected.empty())
                result.error = "the CD's Model.ini [MODEL] has no model " + options.model;
            else if (!ConnectScanner(connected, deviceKey))
                deviceKey.clear();
        }
        if (result.error.empty()) {
            out << "Machine: " << DescribeWindows(host) << " (version code " << osCode << "), user language "
                << options.language << ", " << freeMb << " MB free on " << DriveText(host.windowsDirectory)
                << ", " << registryNote << "\n";
            if (connected.empty())
                out << "  no scanner connected\n";
            else if (deviceKey.empty())
                out << "  scanner " << connected
                    << " connected, but its AP.INI [DEVICE] INSTALL names no device key\n";
            else
                out << "  scanner " << connected << " connected: its device key " << deviceKey << " exists\n";
            out << "  the CD is drive D: (" << options.cdFolder << ")\n";
            host.events.clear();
            ResetSharedState();
            planner.SetConnected(connected);
            host.commandLine = options.commandLine;
            const bool unattended = IsSwitchLine(options.commandLine);
            if (unattended && options.kind != 0 &&
                ParseSwitches(options.commandLine).kind == kInstallStandard &&
                options.commandLine.find("/type") == std::string::npos)
                host.commandLine += std::string(" /type ") + InstallTypeWord(options.kind);
            if (unattended)
                out << "  command line: " << host.commandLine << "\n";
            StartupSequence startup(&planner);
            theApp.InitInstance(startup);
            result.exitCode = startup.ExitCode();
            if (unattended) {
                out << "Log\n";
                for (const auto& [path, text] : host.writtenFiles) {
                    size_t start = 0;
                    for (size_t end = text.find("\r\n"); end != std::string::npos;
                         start = end + 2, end = text.find("\r\n", start)) {
                        // Without the time stamp: "YYYY-MM-DD hh:mm:ss.mmm  ".
                        const std::string line = text.substr(start, end - start);
                        result.log.push_back(line.size() > 25 ? line.substr(25) : line);
                        out << "  " << result.log.back() << "\n";
                    }
                }
                out << "Exit code " << result.exitCode << "\n";
            } else if (!result.modelFound) {
                planner.StartupFacts();
                out << "  no main menu\n";
            } else {
                out << "After the main menu\n";
                planner.FlushEvents("  ");
                out << "  the device key of the model is created when missing\n";
            }
            result.text = out.str();
            result.codePage = CodePageOfLanguageCode(theSetup.m_strLangCode);
        }
    }

    ResetSharedState();
    platform::SetPlatform(&previous);
    return result;
}
