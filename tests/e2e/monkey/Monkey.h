// The monkey: Install.exe on a copy of the sample CD, driven through random user actions drawn from a
// seed, with the launcher's invariants checked after every action. Its pieces: the actions in a text form
// that can be replayed, the launcher under test with what it shows, and the measures and checks.
#pragma once

#include "CdFixture.h"
#include "JobProcess.h"
#include "Registry.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace monkey {

// The launcher's windows by what they are, told apart by controls only they have.
enum class Role { None, Menu, Software, Selection, Documents, Complete, Box, PopupMenu, Dialog };
const char* RoleName(Role role);
std::optional<Role> RoleFromName(const std::string& name);

// One user action. Its text form ("click:selection:1018") is what the failure report prints and what a
// replay reads; an action that does not fit what is up when it is replayed does nothing.
//   click:<role>:<id>    a click on a control (a message for buttons, the mouse for labels)
//   hover:<role>:<id>    the pointer onto a control
//   bg:<role>:0          the pointer onto the background
//   key:<role>:<vk>      Enter (13) or Esc (27) to the window
//   close:<role>:0       the window's close command
//   lang:menu:<n>        the n-th line of the language list
//   box:box:<button>     a message box answered (IDOK, IDCANCEL, ...; its first button when it lacks it)
//   popup:popupmenu:<n>  the document menu: the n-th line chosen, 0 dismisses it
//   done:complete:<n>    the completion dialog: 0 "later" and confirm, 1 Esc, 2 its close box
//   foreign:none:0       the windows of other programs (the folder window, a setup) closed
//   wait:none:<ms>       nothing for a while
struct Action {
    std::string verb;
    Role role = Role::None;
    int arg = 0;
};
std::string ToText(const Action& action);
std::string ToText(const std::vector<Action>& actions);
// Actions separated by blanks or semicolons; nothing on a word it cannot read.
std::optional<std::vector<Action>> ParseActions(const std::string& text);

// What the launcher's process holds, as far as Wine reports it. Wine answers GetProcessHandleCount with 0
// and GetGuiResources with 0; the committed memory (PagefileUsage, Wine's figure of the private bytes, which
// PrivateUsage leaves at 0) and the windows it owns are real.
struct Measure {
    int windows = 0;      // top-level windows of the process, hidden ones included
    int toolTipTools = 0; // tools registered with its tooltip windows
    long long committedKb = 0;
    DWORD handles = 0; // as Wine reports it (0)
};
std::string ToText(const Measure& measure);

struct Options {
    std::wstring cdDir;
    // Where Wine's messages of the launcher (its standard error) are written; empty: no heap checking.
    std::wstring wineLog;
    // Wine's debug channels for the launcher: heap checking.
    std::wstring wineDebug = L"warn+heap";
    std::wstring shotsDir;
    // Bounds that no launcher may pass during a run.
    int maxWindows = 40;
    int maxToolTipTools = 300;
    long long maxCommittedGrowthKb = 150 * 1024;
    bool verbose = false;
};

// The launcher on its own CD copy, with the registry the way the monkey wants it: one model detected, no
// application installed, the web link and the documents opened by a stand-in that ends at once.
class Launcher {
public:
    explicit Launcher(const Options& options);
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // A new launcher process with a clean registry; false when its main menu did not show.
    bool Start();
    void Stop();
    bool Running() const;
    std::optional<DWORD> ExitCode() const;
    DWORD ProcessId() const;
    e2e::JobProcess* Job() const { return m_job.get(); }
    e2e::CdFixture& Cd() { return *m_cd; }

    // The launcher's visible windows that a user can act on, front to back.
    std::vector<std::pair<Role, HWND>> Windows() const;
    HWND Find(Role role) const;
    // Visible top-level windows of the job's other processes (a setup, the folder window).
    std::vector<HWND> ForeignWindows() const;
    Measure Measured() const;

    // Puts back the registry of a fresh CD: no application and no driver installed.
    void ResetInstalled();

    // The exit question (in any language of the CD) answered OK: the launcher may end from then on, also
    // later (after a run that the question's own message loop is running, say).
    bool IsExitQuestion(const std::wstring& text) const;
    void NoteExitConfirmed() { m_exitConfirmed = true; }
    bool ExitConfirmed() const { return m_exitConfirmed; }

private:
    Options m_options;
    std::unique_ptr<e2e::CdFixture> m_cd;
    std::unique_ptr<e2e::JobProcess> m_job;
    std::vector<std::unique_ptr<e2e::ScopedKeyRemoval>> m_keys;
    struct SavedValue;
    std::vector<std::unique_ptr<SavedValue>> m_classes;
    std::vector<std::wstring> m_exitQuestions;
    bool m_exitConfirmed = false;
};

// Does the action on whatever is up; false when it did not fit.
bool Perform(Launcher& launcher, const Action& action);
// Waits until what the action started has shown: a box, a window, or the screens quiet again.
void Settle(Launcher& launcher);

// Draws the next action from what is up.
Action NextAction(Launcher& launcher, std::mt19937& random);

// Reads what Wine wrote for the launcher since the last call and keeps the lines that report a heap fault
// or a crash.
class WineLog {
public:
    explicit WineLog(std::wstring path);
    // Skips what is there now.
    void SkipToEnd();
    std::vector<std::string> NewFaults();

private:
    std::wstring m_path;
    long long m_offset = 0;
    std::string m_partial;
};

// The invariants after an action. Empty when all hold, else what failed.
class Checker {
public:
    Checker(Launcher& launcher, const Options& options);
    // A new launcher process: its first measure is the base of the bounds.
    void Started();
    std::string Check(const Action& last);
    const Measure& Last() const { return m_last; }

private:
    Launcher& m_launcher;
    Options m_options;
    WineLog m_log;
    Measure m_base;
    Measure m_last;
};

struct RunResult {
    bool failed = false;
    std::string failure;
    // The actions done, up to and including the one after which an invariant failed.
    std::vector<Action> actions;
};

// Runs a seed's actions (count of them) from a fresh launcher, or replays a list when one is given.
RunResult RunSeed(const Options& options, unsigned seed, int count);
RunResult Replay(const Options& options, const std::vector<Action>& actions);
// The fewest actions (within maxReplays replays) that still fail.
std::vector<Action> Shrink(const Options& options, std::vector<Action> actions, int maxReplays);

} // namespace monkey
