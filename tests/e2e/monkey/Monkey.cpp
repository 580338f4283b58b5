// The monkey's launcher, its actions and its checks (see Monkey.h).
#include "Monkey.h"

#include "MessageBoxes.h"
#include "Screenshot.h"
#include "Text.h"
#include "Wait.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "resource.h"

// After windows.h, which they build on.
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace monkey {

using e2e::Millis;

namespace {

// The folder whose AP.INI and Language.ini files the constructor shortens, and whose device key
// ResetInstalled empties. For the second model just the device key is handled: it is deleted at
// Start and not created again.
constexpr wchar_t kModel[] = L"SP2400";
constexpr wchar_t kOtherModel[] = L"SP4800";
// Folder names below the model's folder. The inner bound of 8 is just enough for the seven letters
// of ENGLISH and the terminator, so a longer name needs a larger bound.
constexpr wchar_t kLanguages[][8] = {L"ENGLISH", L"GERMAN", L"FRENCH"};
const e2e::RegKeyPath kDemoKey{HKEY_CURRENT_USER, L"Software\\VantrelDemo"};
// Lines of the selection screen have IDs from here on.
constexpr int kFirstLineId = 8192;
// Long enough for a screen to be made again after a change of language on a busy machine.
constexpr Millis kShowLimit{15000};
// A window that takes this long to answer is hung, even on a machine with a queue of other work.
constexpr Millis kAnswerLimit{20000};

// One table serves both directions, RoleName and RoleFromName. The names are the middle part of an
// action's text, so renaming one makes saved action lists unreadable, and a name must hold no
// colon, semicolon or space, since ParseActions splits on these.
struct RoleNameRow {
    Role role;
    const char* name;
};
constexpr RoleNameRow kRoleNames[] = {
    {Role::None, "none"},
    {Role::Menu, "menu"},
    {Role::Software, "software"},
    {Role::Selection, "selection"},
    {Role::Documents, "documents"},
    {Role::Complete, "complete"},
    {Role::Box, "box"},
    {Role::PopupMenu, "popupmenu"},
    {Role::Dialog, "dialog"},
};

bool HasControl(HWND window, int id) {
    return GetDlgItem(window, id) != nullptr;
}

// The order of the tests decides the role. Window classes that settle the matter come first, then
// the controls that tell one screen from another, and the general dialog class last. Role::None
// means that the window is ignored by Windows() and does not count as a sign of life in Check.
Role RoleOf(HWND window) {
    const std::wstring cls = e2e::WindowClass(window);
    // The system's window class for popup menus. Such a window has no controls to look for, so the
    // class alone decides.
    if (cls == L"#32768")
        return Role::PopupMenu;
    if (cls == L"tooltips_class32")
        return Role::None;
    if (e2e::IsMessageBox(window))
        return Role::Box;
    // The completion dialog shares control IDs with the main menu: it is told apart first.
    if (HasControl(window, IDC_COMPLETE_PICTURE) && HasControl(window, IDC_COMPLETE_CONFIRM) &&
        HasControl(window, IDC_COMPLETE_RESTART_LATER))
        return Role::Complete;
    if (HasControl(window, IDC_MENU_LANGUAGE_ICON) && HasControl(window, IDC_MENU_INTRO))
        return Role::Menu;
    if (HasControl(window, IDC_SOFTWARE_HOVER_TEXT))
        return Role::Software;
    if (HasControl(window, IDC_STANDARD_DESCRIPTION))
        return Role::Selection;
    if (HasControl(window, IDC_DOCUMENT_HOVER_TEXT))
        return Role::Documents;
    // The system's class for dialogs in general. Message boxes have it too, so this test has to
    // stay behind the more exact ones or it would hide them.
    if (cls == L"#32770")
        return Role::Dialog;
    return Role::None;
}

// ProcessId() gives 0 while there is no job, and that must yield an empty list here rather than a
// search for process 0.
std::vector<HWND> ProcessWindows(DWORD pid, bool includeHidden) {
    std::vector<HWND> windows;
    if (pid == 0)
        return windows;
    return e2e::TopLevelWindows(std::vector<DWORD>{pid}, includeHidden);
}

// The controls of a screen a user can click: visible, enabled, with an ID (the lines too).
std::vector<int> ClickableControls(HWND window) {
    // Direct children only, in the order GetWindow walks them. 0xFFFF is the 16-bit form of -1,
    // the usual ID of static controls, which cannot be addressed singly by ID.
    std::vector<int> ids;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id <= 0 || id == 0xFFFF || !IsWindowVisible(child) || !IsWindowEnabled(child))
            continue;
        // The language list is left out because NextAction changes it through the "lang" verb,
        // which needs no drop-down to be opened.
        if (id == IDC_MENU_LANGUAGE_LIST && e2e::WindowClass(child) == L"ComboBox")
            continue;
        ids.push_back(id);
    }
    return ids;
}

// The weights of NextAction: an ID for which this is true is put into the draw two more times. For
// the software screen the two texts are excluded, so a new control there counts as leading
// somewhere; the other screens name their controls one by one.
bool LeadsSomewhere(Role role, int id) {
    switch (role) {
    case Role::Menu:
        return id == IDC_MENU_SOFTWARE || id == IDC_MENU_DOCUMENTS || id == IDC_MENU_EXIT;
    case Role::Software:
        return id != IDC_SOFTWARE_INTRO && id != IDC_SOFTWARE_HOVER_TEXT;
    case Role::Selection:
        return id == IDC_STANDARD_INSTALL || id == IDC_STANDARD_BACK;
    case Role::Documents:
        return id == IDC_DOCUMENT_BACK || id == IDC_DOCUMENT_MANUAL;
    default:
        return false;
    }
}

// Press and release go in one SendInput call, so no other input can come between them. The keys go
// to whatever has the focus, so the caller brings its window to the front first. The pause lets
// the menu act on one key before the next arrives.
void SendKeys(std::initializer_list<WORD> keys) {
    for (WORD key : keys) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = key;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        e2e::PumpFor(Millis(100));
    }
}

bool ChooseLanguageLine(HWND menu, int index) {
    HWND list = GetDlgItem(menu, IDC_MENU_LANGUAGE_LIST);
    if (list == nullptr || !IsWindowVisible(list))
        return false;
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    if (count <= 0)
        return false;
    const WPARAM line = static_cast<WPARAM>(index % count);
    // CB_SETCURSEL does not tell the parent about the change, so the CBN_SELCHANGE that a user's
    // choice would cause is posted after it. Both are posted, not sent, so that the monkey does
    // not stand still while the launcher makes its menu again.
    PostMessageW(list, CB_SETCURSEL, line, 0);
    PostMessageW(menu, WM_COMMAND, MAKEWPARAM(IDC_MENU_LANGUAGE_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    return true;
}

std::string Narrow(const std::wstring& text) {
    return e2e::ToUtf8(text);
}

} // namespace

const char* RoleName(Role role) {
    for (const RoleNameRow& row : kRoleNames)
        if (row.role == role)
            return row.name;
    return "none";
}

// An unknown name gives nullopt, which keeps it apart from the valid name "none".
std::optional<Role> RoleFromName(const std::string& name) {
    for (const RoleNameRow& row : kRoleNames)
        if (name == row.name)
            return row.role;
    return std::nullopt;
}

// The form that ParseActions reads back: {"popup", Role::PopupMenu, 2} becomes
// "popup:popupmenu:2".
std::string ToText(const Action& action) {
    return action.verb + ":" + RoleName(action.role) + ":" + std::to_string(action.arg);
}

std::string ToText(const std::vector<Action>& actions) {
    std::string text;
    for (const Action& action : actions)
        text += (text.empty() ? "" : " ") + ToText(action);
    return text;
}

// Takes actions parted by semicolons or white space. One malformed word or unknown role rejects
// the whole text, while an empty text gives an empty list. The verb is not checked here: Perform
// returns false for one it does not know.
std::optional<std::vector<Action>> ParseActions(const std::string& text) {
    std::vector<Action> actions;
    std::string word;
    std::istringstream words(text);
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ';', ' ');
    std::istringstream in(spaced);
    while (in >> word) {
        const size_t first = word.find(':');
        // Without a first colon the second takes npos as well, so one test covers both. In
        // "wait:none:500" the colons are at 4 and 9, which gives the verb "wait", the role "none"
        // and the argument 500.
        const size_t second = first == std::string::npos ? first : word.find(':', first + 1);
        if (second == std::string::npos)
            return std::nullopt;
        Action action;
        action.verb = word.substr(0, first);
        const auto role = RoleFromName(word.substr(first + 1, second - first - 1));
        if (!role)
            return std::nullopt;
        action.role = *role;
        // Text that is no number gives 0 here, not a rejection.
        action.arg = std::atoi(word.c_str() + second + 1);
        actions.push_back(action);
    }
    return actions;
}

std::string ToText(const Measure& measure) {
    char text[160];
    std::snprintf(text, sizeof text, "windows %d, tooltip tools %d, committed %lld KB, handles %lu",
                  measure.windows, measure.toolTipTools, measure.committedKb,
                  static_cast<unsigned long>(measure.handles));
    return text;
}

// ---- the launcher

// A default value of a key of HKEY_CLASSES_ROOT, put back when the monkey ends.
struct Launcher::SavedValue {
    // The old value has to be read before the new one is written, or there would be nothing to put
    // back.
    SavedValue(const std::wstring& key, const std::wstring& value) : path{HKEY_CLASSES_ROOT, key} {
        previous = e2e::ReadStringValue(path, L"");
        e2e::SetStringValue(path, L"", value);
    }
    // A value that did not exist before is deleted again instead of being left behind empty.
    ~SavedValue() {
        if (previous)
            e2e::SetStringValue(path, L"", *previous);
        else
            e2e::DeleteValue(path, L"");
    }
    e2e::RegKeyPath path;
    std::optional<std::wstring> previous;
};

namespace {

// The key is the second of the comma-separated fields of the entry. Its first three characters are
// cut off and the rest is taken below HKEY_LOCAL_MACHINE whatever they were: "abcdef" leaves
// "def". A field of three characters or fewer stays as it is.
e2e::RegKeyPath DeviceKeyOf(const e2e::CdFixture& cd, const std::wstring& model) {
    const std::wstring entry = cd.ReadIniValue(model + L"\\AP.INI", L"DEVICE", L"INSTALL");
    const std::wstring key = e2e::BeforeFirstComma(e2e::AfterFirstComma(entry));
    return {HKEY_LOCAL_MACHINE, key.size() > 3 ? key.substr(3) : key};
}

// The setups' pauses shortened, so that a run of them takes a second or two.
void ShortenDelays(e2e::CdFixture& cd, const std::wstring& file, const std::wstring& section) {
    // The text from "/delay=" up to the next space, or to the end of the value, is replaced: "x
    // /delay=5000 y" becomes "x /delay=100 y". Just the first delay of a value is changed, and
    // values without one are not written.
    for (const std::wstring& key : cd.IniKeys(file, section)) {
        std::wstring value = cd.ReadIniValue(file, section, key);
        const size_t at = value.find(L"/delay=");
        if (at == std::wstring::npos)
            continue;
        const size_t end = value.find(L' ', at);
        value.replace(at, (end == std::wstring::npos ? value.size() : end) - at, L"/delay=100");
        cd.SetIniValue(file, section, key, value);
    }
}

} // namespace

Launcher::Launcher(const Options& options) : m_options(options) {
    m_cd = std::make_unique<e2e::CdFixture>(options.cdDir);
    ShortenDelays(*m_cd, std::wstring(kModel) + L"\\AP.INI", L"APPLICATION");
    ShortenDelays(*m_cd, std::wstring(kModel) + L"\\AP.INI", L"DEVICE");
    for (const wchar_t* language : kLanguages)
        ShortenDelays(*m_cd, std::wstring(kModel) + L"\\" + language + L"\\Language.ini", L"INSTALL");
    m_keys.push_back(std::make_unique<e2e::ScopedKeyRemoval>(DeviceKeyOf(*m_cd, kModel)));
    m_keys.push_back(std::make_unique<e2e::ScopedKeyRemoval>(DeviceKeyOf(*m_cd, kOtherModel)));
    m_keys.push_back(std::make_unique<e2e::ScopedKeyRemoval>(kDemoKey));
    // The web link and the documents go to a stand-in that ends at once, never to a real browser.
    const std::wstring opener = L"\"" + m_cd->Path(L"Acrobat\\AcroRead.exe") + L"\" \"%1\"";
    for (const wchar_t* key :
         {L"http\\shell\\open\\command", L"https\\shell\\open\\command", L"txtfile\\shell\\open\\command"})
        m_classes.push_back(std::make_unique<SavedValue>(key, opener));
    // Ties the .txt extension to the txtfile class, whose open command was set just above;
    // otherwise a text document could go to another program.
    m_classes.push_back(std::make_unique<SavedValue>(L".txt", L"txtfile"));
    // The question is the [SYSTEM] EXIT value after its first comma.
    for (const wchar_t* language : kLanguages)
        m_exitQuestions.push_back(e2e::AfterFirstComma(m_cd->ReadIniValue(
            std::wstring(kModel) + L"\\" + language + L"\\Language.ini", L"SYSTEM", L"EXIT")));
}

// Compares with the questions of all the languages, since the language may have changed during the
// run. The whole text has to match.
bool Launcher::IsExitQuestion(const std::wstring& text) const {
    return std::find(m_exitQuestions.begin(), m_exitQuestions.end(), text) != m_exitQuestions.end();
}

// The processes are ended in the body, before the members are destroyed, so nothing of the
// launcher still runs when the saved registry values are put back.
Launcher::~Launcher() {
    Stop();
}

// Leaves the device key of the main model present but empty, and the demo key absent. It touches
// no process, so it can also be called between runs of the setups while the launcher is up, as the
// leak rounds do.
void Launcher::ResetInstalled() {
    e2e::DeleteKeyTree(kDemoKey);
    const e2e::RegKeyPath device = DeviceKeyOf(*m_cd, kModel);
    e2e::DeleteKeyTree(device);
    e2e::CreateKey(device);
}

// Can be called again after an exit: the old job is ended first, and the note of a confirmed exit
// is cleared, so that an end of the new process is not excused by the earlier one. After a false
// the job is kept until the next Stop.
bool Launcher::Start() {
    Stop();
    m_exitConfirmed = false;
    ResetInstalled();
    e2e::DeleteKeyTree(DeviceKeyOf(*m_cd, kOtherModel));
    e2e::ParkPointer();
    // Heap checking for the launcher and what it starts; the monkey's own debug channels were set when it
    // started and stay as they are.
    SetEnvironmentVariableW(L"WINEDEBUG", m_options.wineDebug.c_str());
    // Has to follow the setting of the environment variable, since a process takes its environment
    // when it is created. The wait below allows 30 s, twice the limit for a screen.
    m_job = std::make_unique<e2e::JobProcess>(m_cd->Path(L"Install.exe"), L"");
    return e2e::PumpUntil(kShowLimit * 2, [&] { return Find(Role::Menu) != nullptr; });
}

// Harmless without a job. Afterwards Running() is false, ProcessId() is 0 and ExitCode() is empty.
void Launcher::Stop() {
    if (m_job)
        m_job->KillAll();
    m_job.reset();
}

bool Launcher::Running() const {
    return m_job && !m_job->HasExited();
}

std::optional<DWORD> Launcher::ExitCode() const {
    return m_job ? m_job->ExitCode() : std::nullopt;
}

DWORD Launcher::ProcessId() const {
    return m_job ? m_job->ProcessId() : 0;
}

// The windows that can be acted on now. A screen disabled by its own modal box is missing here, as
// is a minimised one, so Find returns null for it although it exists.
std::vector<std::pair<Role, HWND>> Launcher::Windows() const {
    std::vector<std::pair<Role, HWND>> found;
    for (HWND window : ProcessWindows(ProcessId(), false)) {
        const Role role = RoleOf(window);
        if (role != Role::None && !IsIconic(window) && IsWindowEnabled(window))
            found.emplace_back(role, window);
    }
    return found;
}

// Looks through the windows afresh at each call and takes the first of that role. The handle holds
// for the moment: a change of language replaces the main menu, so look it up again after pumping.
HWND Launcher::Find(Role role) const {
    for (const auto& [found, window] : Windows())
        if (found == role)
            return window;
    return nullptr;
}

// Windows of the other processes in the launcher's job, such as setups or opened documents. The
// launcher's own are left out, which keeps the "foreign" action from closing it.
std::vector<HWND> Launcher::ForeignWindows() const {
    std::vector<HWND> windows;
    if (!m_job)
        return windows;
    std::vector<DWORD> others;
    for (DWORD pid : m_job->ProcessIds())
        if (pid != ProcessId())
            others.push_back(pid);
    if (!others.empty())
        windows = e2e::TopLevelWindows(others, false);
    return windows;
}

// Hidden windows are counted too, since a window that was hidden but not destroyed is what a leak
// looks like. A tooltip that does not answer within 2 s adds no tools, so the figure can be too
// low but does not hold up the run.
Measure Launcher::Measured() const {
    Measure measure;
    for (HWND window : ProcessWindows(ProcessId(), true)) {
        ++measure.windows;
        if (e2e::WindowClass(window) == L"tooltips_class32") {
            DWORD_PTR tools = 0;
            if (SendMessageTimeoutW(window, TTM_GETTOOLCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &tools))
                measure.toolTipTools += static_cast<int>(tools);
        }
    }
    if (m_job) {
        // PagefileUsage is the memory the process has committed, in bytes: 10485760 becomes 10240
        // KB. The cast is how the longer structure is passed, with its size telling the call which
        // one it is.
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(m_job->Process(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                 sizeof counters))
            measure.committedKb = static_cast<long long>(counters.PagefileUsage / 1024);
        GetProcessHandleCount(m_job->Process(), &measure.handles);
    }
    return measure;
}

// ---- actions

bool Perform(Launcher& launcher, const Action& action) {
    // This verb and "foreign" come before the search for a window, since neither acts on one of
    // the launcher's. The wait is held between 0 and 10000 ms: -5 gives 0 and 20000 gives 10000.
    if (action.verb == "wait") {
        e2e::PumpFor(Millis(std::clamp(action.arg, 0, 10000)));
        return true;
    }
    if (action.verb == "foreign") {
        // Posted, so a program that is busy or asks a question on closing does not block the
        // monkey. False when there was no such window.
        const std::vector<HWND> windows = launcher.ForeignWindows();
        for (HWND window : windows)
            PostMessageW(window, WM_CLOSE, 0, 0);
        return !windows.empty();
    }
    // The window is found by its role at the time of the action, which is why a recorded list can
    // be replayed in another process. False means that the action did not fit the present state;
    // Run goes on with the next one.
    HWND window = launcher.Find(action.role);
    if (window == nullptr)
        return false;
    if (action.verb == "click") {
        // Checked again although NextAction offers clickable controls only: in a replay with steps
        // left out, the screen may be in another state.
        HWND control = GetDlgItem(window, action.arg);
        if (control == nullptr || !IsWindowVisible(control) || !IsWindowEnabled(control))
            return false;
        if (action.role == Role::Complete && action.arg == IDC_COMPLETE_CONFIRM &&
            SendMessageW(GetDlgItem(window, IDC_COMPLETE_RESTART_NOW), BM_GETCHECK, 0, 0) == BST_CHECKED)
            return false; // a confirmed restart would end the session of every program of the prefix
        // Buttons take a click message; labels and the document buttons, whose menu needs the pointer's
        // own click, take the mouse.
        const bool mouse = e2e::WindowClass(control) != L"Button" ||
                           (action.role == Role::Documents &&
                            (action.arg == IDC_DOCUMENT_MANUAL || action.arg == IDC_DOCUMENT_FAQ));
        // A mouse click lands on whatever is uppermost at that point, so the window has to come to
        // the front first.
        if (mouse) {
            SetForegroundWindow(window);
            BringWindowToTop(window);
        }
        return e2e::Click(control, mouse ? e2e::ClickHow::Mouse : e2e::ClickHow::Message);
    }
    if (action.verb == "hover")
        return e2e::HoverControl(window, action.arg);
    if (action.verb == "bg") {
        SetForegroundWindow(window);
        // The bottom left corner of a screen is bare background.
        RECT client{};
        GetClientRect(window, &client);
        // Two different points, so that at least one of the moves is a real one wherever the
        // pointer stood before. With a client height of 480 they are (4, 476) and (6, 474).
        e2e::MovePointerTo(window, 4, client.bottom - 4);
        e2e::PumpFor(Millis(50));
        return e2e::MovePointerTo(window, 6, client.bottom - 6);
    }
    if (action.verb == "key")
        return e2e::PressKey(window, static_cast<WORD>(action.arg));
    if (action.verb == "close")
        return e2e::PressCloseBox(window);
    if (action.verb == "lang")
        return action.role == Role::Menu && ChooseLanguageLine(window, action.arg);
    if (action.verb == "box") {
        // Read before the press, since the box and its text are gone afterwards. A box without the
        // wanted button gets its first one: IDCANCEL on a box with just OK presses OK.
        const e2e::MessageBoxInfo box = e2e::ReadMessageBox(window);
        if (box.buttons.empty())
            return false;
        const bool has = std::find(box.buttons.begin(), box.buttons.end(), action.arg) != box.buttons.end();
        const int button = has ? action.arg : box.buttons.front();
        // Tests the button really pressed, not the one asked for, and notes it before the press.
        // Check accepts an end with code 0 only after this note.
        if (button == IDOK && launcher.IsExitQuestion(box.text))
            launcher.NoteExitConfirmed();
        return e2e::PressMessageBoxButton(window, button);
    }
    if (action.verb == "popup") {
        SetForegroundWindow(window);
        // 0 or less dismisses the menu; with 2 the keys are Down, Down, Return. SendKeys names no
        // window, hence the call to bring the menu to the front.
        if (action.arg <= 0) {
            SendKeys({VK_ESCAPE});
            return true;
        }
        for (int i = 0; i < action.arg; ++i)
            SendKeys({VK_DOWN});
        SendKeys({VK_RETURN});
        return true;
    }
    if (action.verb == "done") {
        switch (action.arg) {
        // Chooses "later" and confirms only after seeing that "restart now" is not checked, so a
        // radio button that did not take the choice leads to a false and not to a restart.
        case 0:
            e2e::SelectRadio(window, IDC_COMPLETE_RESTART_LATER);
            e2e::PumpFor(Millis(100));
            if (SendMessageW(GetDlgItem(window, IDC_COMPLETE_RESTART_NOW), BM_GETCHECK, 0, 0) == BST_CHECKED)
                return false;
            return e2e::ClickControl(window, IDC_COMPLETE_CONFIRM);
        case 1:
            return e2e::PressKey(window, VK_ESCAPE);
        default:
            return e2e::PressCloseBox(window);
        }
    }
    return false;
}

// The first pause gives posted messages time to take effect; without it the state before the
// action could pass for the settled one. Running into the time limit is no failure here: Check
// judges the state afterwards.
void Settle(Launcher& launcher) {
    e2e::PumpFor(Millis(150));
    // A setup runs, a screen is made again: wait until a box, a dialog or the launcher alone is left, or at
    // most a few seconds (a folder window stays until it is closed).
    e2e::PumpUntil(
        Millis(4000),
        [&] {
            if (!launcher.Running())
                return true;
            for (const auto& entry : launcher.Windows())
                if (entry.first == Role::Box || entry.first == Role::Complete ||
                    entry.first == Role::PopupMenu || entry.first == Role::Dialog)
                    return true;
            // The launcher itself counts as one active process, so 1 means that no setup or
            // document is left.
            return launcher.Job()->ActiveProcesses() <= 1 && !launcher.Windows().empty();
        },
        Millis(50));
}

// The number of random draws depends on the windows found, so a seed repeats its actions only as
// long as the launcher shows the same windows at the same steps. That is why Run records the
// actions for an exact replay.
Action NextAction(Launcher& launcher, std::mt19937& random) {
    // The remainder is 0 to 99, so chance(60) holds for 0 to 59. Below, pick(3) gives 0 to 2, and
    // pick(0) gives 0 instead of dividing by zero.
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto pick = [&](size_t count) { return static_cast<size_t>(random() % std::max<size_t>(count, 1)); };

    if (!launcher.ForeignWindows().empty() && chance(60))
        return {"foreign", Role::None, 0};
    const auto windows = launcher.Windows();
    // Also guards the pick from the list further down, which needs at least one window.
    if (windows.empty())
        return {"wait", Role::None, 500};

    // What is in front first: a box or a menu usually gets its answer, but not always, since the screens
    // behind a box of another window stay usable.
    for (const auto& [role, window] : windows) {
        if (role == Role::PopupMenu && chance(90))
            return {"popup", Role::PopupMenu, static_cast<int>(pick(3))};
        if (role == Role::Box && chance(80)) {
            const e2e::MessageBoxInfo box = e2e::ReadMessageBox(window);
            const bool cancellable =
                std::find(box.buttons.begin(), box.buttons.end(), IDCANCEL) != box.buttons.end();
            // OK on a box with Cancel now and then (on the exit question it ends the run).
            const int button = cancellable ? (chance(15) ? IDOK : IDCANCEL) : IDOK;
            return {"box", Role::Box, button};
        }
        if (role == Role::Dialog && chance(80))
            return {"key", Role::Dialog, VK_ESCAPE};
        if (role == Role::Complete && chance(20))
            return {"done", Role::Complete, static_cast<int>(pick(3))};
    }

    // Reached when nothing in front was answered: all windows are equally likely, screens behind a
    // box included.
    const auto& [role, window] = windows[pick(windows.size())];
    if (role == Role::Box)
        return {"box", Role::Box, chance(50) ? IDOK : IDCANCEL};
    if (role == Role::PopupMenu)
        return {"popup", Role::PopupMenu, static_cast<int>(pick(3))};
    if (role == Role::Complete) {
        if (chance(50))
            return {"done", Role::Complete, static_cast<int>(pick(3))};
        return {"click", Role::Complete, chance(50) ? IDC_COMPLETE_RESTART_NOW : IDC_COMPLETE_RESTART_LATER};
    }
    // One roll is shared by the choices below. On the main menu 0 to 19 changes the language; on
    // any screen 95 to 99 is the background, 91 to 94 a key and 89 or 90 the close box. What
    // remains goes to a control, where a roll below 40 hovers and the others click. Moving one
    // limit therefore changes the share of its neighbours.
    const int roll = static_cast<int>(random() % 100);
    if (role == Role::Menu && roll < 20)
        return {"lang", Role::Menu, static_cast<int>(pick(3))};
    if (roll >= 95)
        return {"bg", role, 0};
    if (roll >= 91)
        return {"key", role, chance(50) ? VK_RETURN : VK_ESCAPE};
    if (roll >= 89)
        return {"close", role, 0};
    std::vector<int> ids = ClickableControls(window);
    // Mostly buttons and lines, which lead somewhere; now and then a label.
    std::vector<int> buttons;
    for (int id : ids)
        if (e2e::WindowClass(GetDlgItem(window, id)) == L"Button")
            buttons.push_back(id);
    if (!buttons.empty() && chance(75))
        ids = buttons;
    // The buttons that lead to another screen or start something come up three times as often: the faults
    // of a launcher lie in the orders in which its screens come and go.
    for (int id : std::vector<int>(ids))
        if (LeadsSomewhere(role, id))
            ids.insert(ids.end(), 2, id);
    if (ids.empty())
        return {"wait", Role::None, 200};
    // An ID may be in the list three times by now: of two controls where one leads somewhere, that
    // one is drawn in 3 of 4 cases.
    const int id = ids[pick(ids.size())];
    return {roll < 40 ? "hover" : "click", role, id};
}

// ---- checks

WineLog::WineLog(std::wstring path) : m_path(std::move(path)) {}

// Faults already in the log are not blamed on the coming run. If the file does not exist yet the
// offset is 0, and all that is written later gets read.
void WineLog::SkipToEnd() {
    if (m_path.empty())
        return;
    std::ifstream in(m_path.c_str(), std::ios::binary | std::ios::ate);
    m_offset = in ? static_cast<long long>(in.tellg()) : 0;
    m_partial.clear();
}

// Reads what was added since the last call and examines complete lines. The rest after the last
// newline waits in m_partial: "a\nb" examines "a", and a following "c\n" completes "bc".
std::vector<std::string> WineLog::NewFaults() {
    std::vector<std::string> faults;
    if (m_path.empty())
        return faults;
    std::ifstream in(m_path.c_str(), std::ios::binary);
    if (!in)
        return faults;
    in.seekg(m_offset);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is opened in binary mode, so the characters read equal the bytes to move on by.
    m_offset += static_cast<long long>(chunk.size());
    m_partial += chunk;
    size_t start = 0;
    for (size_t end = m_partial.find('\n'); end != std::string::npos; end = m_partial.find('\n', start)) {
        const std::string line = m_partial.substr(start, end - start);
        start = end + 1;
        // The first mark found ends the search, so a line with several of them is reported once.
        for (const char* mark : {":heap:", "Unhandled exception", "Assertion failed", "starting debugger",
                                 "page fault", "Unhandled page fault"})
            if (line.find(mark) != std::string::npos) {
                faults.push_back(line);
                break;
            }
    }
    m_partial.erase(0, start);
    return faults;
}

Checker::Checker(Launcher& launcher, const Options& options)
    : m_launcher(launcher), m_options(options), m_log(options.wineLog) {
    m_log.SkipToEnd();
}

// To be called after each successful start: growth of committed memory is measured from this
// point, and a new process needs its own base.
void Checker::Started() {
    m_base = m_last = m_launcher.Measured();
}

// Returns an empty text when all is well, otherwise the first thing found. The log comes first
// because it can name the cause where the later tests see just the result, such as an ended
// process. The limits on windows and memory come last, once the launcher is known to answer.
std::string Checker::Check(const Action& last) {
    for (const std::string& fault : m_log.NewFaults())
        return "Wine reported: " + fault;
    // Wine's crash dialog, if the prefix shows one.
    if (FindWindowW(nullptr, L"Program Error") != nullptr)
        return "a crash dialog showed";
    if (!m_launcher.Running()) {
        // A missing exit code is replaced by 0xFFFFFFFF, which cannot pass for the accepted 0.
        const DWORD code = m_launcher.ExitCode().value_or(0xFFFFFFFF);
        // A confirmed exit ends the launcher with 0; anything else is a crash.
        if (code == 0 && m_launcher.ExitConfirmed())
            return "";
        char text[96];
        std::snprintf(text, sizeof text, "the launcher ended with code 0x%lX",
                      static_cast<unsigned long>(code));
        return text;
    }
    // A window of the launcher's shows and answers, or a box or dialog of it does. While the screens are
    // made again, or a setup runs with its screen minimised, there may be a moment without one.
    HWND shown = nullptr;
    // Uses all visible windows with a role, not Windows(), so a minimised screen or one disabled
    // by a box also counts as a sign of life. The wait ends early when the launcher ends.
    e2e::PumpUntil(kShowLimit, [&] {
        shown = nullptr;
        for (HWND window : ProcessWindows(m_launcher.ProcessId(), false))
            if (RoleOf(window) != Role::None)
                shown = window;
        return shown != nullptr || !m_launcher.Running();
    });
    // The launcher ended during the wait: the second call reads the log once more and then judges
    // the exit code.
    if (!m_launcher.Running())
        return Check(last);
    if (shown == nullptr)
        return "no window of the launcher is visible";
    DWORD_PTR answer = 0;
    // WM_NULL does nothing, so an answer shows just that the window's thread still takes messages.
    // SMTO_ABORTIFHUNG can give up before the 20 s when the system already holds the thread for
    // hung.
    if (!SendMessageTimeoutW(shown, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             static_cast<UINT>(kAnswerLimit.count()), &answer))
        return "the launcher does not answer (" + Narrow(e2e::WindowTitle(shown)) + ")";
    m_last = m_launcher.Measured();
    if (m_last.windows > m_options.maxWindows)
        return "too many windows: " + ToText(m_last);
    if (m_last.toolTipTools > m_options.maxToolTipTools)
        return "too many tooltip tools: " + ToText(m_last);
    if (m_last.committedKb - m_base.committedKb > m_options.maxCommittedGrowthKb)
        return "committed memory grew from " + std::to_string(m_base.committedKb) + " KB: " + ToText(m_last);
    return "";
}

// ---- runs

namespace {

// With a replay list its length sets the number of steps and the seed and count choose nothing;
// without one, NextAction supplies the actions.
RunResult Run(const Options& options, const std::vector<Action>* replay, unsigned seed, int count) {
    RunResult result;
    Launcher launcher(options);
    Checker checker(launcher, options);
    std::mt19937 random(seed);
    const int total = replay ? static_cast<int>(replay->size()) : count;
    bool started = false;
    for (int step = 0; step < total; ++step) {
        // True at the first step and again after a confirmed exit, so one run may span several
        // launcher processes while the step count goes on.
        if (!launcher.Running()) {
            if (!launcher.Start()) {
                result.failed = true;
                result.failure = "the main menu did not show";
                return result;
            }
            checker.Started();
            started = true;
        }
        const Action action = replay ? (*replay)[static_cast<size_t>(step)] : NextAction(launcher, random);
        // Recorded before it is carried out, so the failing action is the last of the result.
        // Shrink relies on this to cut off what came after.
        result.actions.push_back(action);
        const bool done = Perform(launcher, action);
        if (options.verbose)
            std::printf("  %3d %s%s\n", step + 1, ToText(action).c_str(), done ? "" : " (did not fit)");
        Settle(launcher);
        const std::string failure = checker.Check(action);
        if (!failure.empty()) {
            result.failed = true;
            result.failure = failure;
            if (!options.shotsDir.empty())
                for (const auto& entry : launcher.Windows())
                    e2e::SaveWindowShot(entry.second, options.shotsDir + L"\\monkey-failure-" +
                                                          std::to_wstring(seed) + L"-" +
                                                          e2e::FromUtf8(RoleName(entry.first)) + L".png");
            return result;
        }
    }
    (void)started;
    return result;
}

} // namespace

RunResult RunSeed(const Options& options, unsigned seed, int count) {
    return Run(options, nullptr, seed, count);
}

RunResult Replay(const Options& options, const std::vector<Action>& actions) {
    return Run(options, &actions, 0, 0);
}

// Expects a list that already fails and returns it unchanged if no shorter one does. A candidate
// counts as failing whatever its failure text is, and maxReplays bounds the runs, each of which
// starts its own launcher.
std::vector<Action> Shrink(const Options& options, std::vector<Action> actions, int maxReplays) {
    // Delta debugging by complements: drop one of n chunks at a time; on success keep the smaller list,
    // else split finer. Each try replays from a fresh launcher.
    int replays = 0;
    size_t chunks = 2;
    while (actions.size() >= 2 && replays < maxReplays) {
        const size_t size = actions.size();
        // Rounded up, so the chunks cover the whole list: 10 actions in 4 chunks give a size of 3,
        // with starts at 0, 3, 6 and 9, the last holding one action. For start 3 the candidate is
        // actions 0 to 2 and 6 to 9.
        const size_t chunk = (size + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t start = 0; start < size && replays < maxReplays; start += chunk) {
            std::vector<Action> candidate(actions.begin(), actions.begin() + static_cast<long>(start));
            candidate.insert(candidate.end(),
                             actions.begin() + static_cast<long>(std::min(size, start + chunk)),
                             actions.end());
            if (candidate.empty())
                continue;
            ++replays;
            const RunResult result = Replay(options, candidate);
            std::printf("monkey: shrink try %d: %zu actions: %s%s\n", replays, candidate.size(),
                        result.failed ? "fails: " : "passes", result.failure.c_str());
            std::fflush(stdout);
            if (result.failed) {
                // The run stops at the failure: what came after it is not needed.
                actions = result.actions;
                // One chunk is gone, so one fewer keeps the size of the others about the same;
                // below 2 the single chunk would be the whole list.
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // Single actions were already tried, so splitting finer is impossible. Otherwise the
            // number doubles up to one chunk per action: 8 actions go through chunk sizes 4, 2 and
            // 1.
            if (chunk == 1)
                break;
            chunks = std::min(size, chunks * 2);
        }
    }
    return actions;
}

} // namespace monkey
