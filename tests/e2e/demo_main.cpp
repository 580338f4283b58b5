// The demo: runs Install.exe from the sample CD as a user would meet it on a
// computer where the CD's scanners are connected (their device keys exist)
// and none of its software is installed yet. With --interactive it only
// waits for the user to leave; otherwise it tours the whole product, saving
// one screenshot per step and a page (index.html) that shows them in order:
// the model dialog, the main menu, a hover text and a change of language,
// the documents screen and its menu, the install-type screen, the standard
// and the custom selection screens with a line switched off, the
// installation with a setup's window and the disc prompt, the completion
// dialog, and the question before leaving.
//   launcher_demo.exe --cd=<CD folder> [--shots=<folder>] [--interactive]
#include "CdFixture.h"
#include "E2eSession.h"
#include "JobProcess.h"
#include "MessageBoxes.h"
#include "Registry.h"
#include "Screenshot.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "resource.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using e2e::Millis;

// Only stops a tour that went wrong; the steps themselves take a second or two.
constexpr Millis kStepLimit{20000};
// Five setups of 1.5 s each, with the launcher's waits between them.
constexpr Millis kInstallLimit{90000};
// How long a hover text or a click takes to show.
constexpr Millis kShowTime{800};
// The language the tour changes to, and the line it switches off on the custom selection screen: the
// selection screen numbers its application lines from 8193 on, so this is the second application.
constexpr int kTourLanguage = 1031;
constexpr int kLineSwitchedOff = 8194;

// The registry key of an install entry ("disc,%4\key,..." or "%5\key"): field 2, "%4" or "%5" for the
// root, then the subkey.
bool KeyOfEntry(const std::wstring& entry, e2e::RegKeyPath& key) {
    const size_t first = entry.find(L',');
    if (first == std::wstring::npos)
        return false;
    const size_t second = entry.find(L',', first + 1);
    const std::wstring field =
        entry.substr(first + 1, second == std::wstring::npos ? second : second - first - 1);
    if (field.size() < 4 || field[0] != L'%' || field[2] != L'\\')
        return false;
    key.root = field[1] == L'4' ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    key.subkey = field.substr(3);
    return true;
}

// The keys of an INI section.
std::vector<std::wstring> SectionKeys(const std::wstring& ini, const wchar_t* section) {
    std::vector<std::wstring> keys;
    wchar_t lines[16384] = {};
    GetPrivateProfileSectionW(section, lines, 16384, ini.c_str());
    for (const wchar_t* line = lines; *line != L'\0'; line += wcslen(line) + 1) {
        const std::wstring text = line;
        const size_t equals = text.find(L'=');
        if (equals != std::wstring::npos)
            keys.push_back(text.substr(0, equals));
    }
    return keys;
}

std::wstring IniValue(const std::wstring& ini, const wchar_t* section, const std::wstring& key) {
    wchar_t value[2048] = {};
    GetPrivateProfileStringW(section, key.c_str(), L"", value, 2048, ini.c_str());
    return value;
}

// The computer as the tour starts on it: every model of the CD connected (its device key exists, without a
// driver's mark of its own), none of the CD's software installed, whatever an earlier tour installed.
void PrepareComputer(const std::wstring& cd) {
    const std::wstring modelIni = cd + L"\\Model.ini";
    for (const std::wstring& model : SectionKeys(modelIni, L"MODEL")) {
        const std::wstring apIni = cd + L"\\" + IniValue(modelIni, L"MODEL", model) + L"\\AP.INI";
        e2e::RegKeyPath key{};
        for (const std::wstring& name : SectionKeys(apIni, L"APPLICATION"))
            if (KeyOfEntry(IniValue(apIni, L"APPLICATION", name), key))
                e2e::DeleteKeyTree(key);
        if (KeyOfEntry(IniValue(apIni, L"DEVICE", L"INSTALL"), key)) {
            e2e::DeleteKeyTree(key);
            if (e2e::CreateKey(key))
                std::printf("demo: device key %s\n", e2e::ToUtf8(key.subkey).c_str());
        }
    }
}


std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

struct Step {
    std::string file; // the screenshot's file name
    std::string caption;
};

// The tour: each step acts as a user would, waits for what the launcher shows and saves a screenshot.
class Tour {
public:
    Tour(const e2e::JobProcess& launcher, std::wstring folder)
        : launcher_(launcher), folder_(std::move(folder)) {}

    bool Run();
    bool WritePage() const;

private:
    // The visible top-level window of the launcher (no message box) that has this control.
    HWND WaitForScreen(int controlId, Millis limit = kStepLimit) const;
    HWND WaitForMessageBox(Millis limit = kStepLimit) const;
    void Shot(HWND window, const std::string& name, const std::string& caption);
    bool Failed(const char* what) const;
    HWND ChangeLanguage(HWND menu, int code);
    HWND Install(HWND selection);

    const e2e::JobProcess& launcher_;
    std::wstring folder_;
    std::vector<Step> steps_;
    ULONGLONG started_ = GetTickCount64();
};

HWND Tour::WaitForScreen(int controlId, Millis limit) const {
    HWND found = nullptr;
    e2e::PumpUntil(limit, [&] {
        found = nullptr;
        for (HWND window : e2e::TopLevelWindows(launcher_))
            if (!e2e::IsMessageBox(window) && e2e::FindControl(window, controlId))
                found = window;
        return found != nullptr;
    });
    return found;
}

HWND Tour::WaitForMessageBox(Millis limit) const {
    HWND found = nullptr;
    e2e::PumpUntil(limit, [&] {
        const std::vector<HWND> boxes = e2e::MessageBoxesOf(launcher_);
        found = boxes.empty() ? nullptr : boxes.front();
        return found != nullptr;
    });
    return found;
}

void Tour::Shot(HWND window, const std::string& name, const std::string& caption) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d-", static_cast<int>(steps_.size()) + 1);
    const std::string file = number + name + ".png";
    e2e::WaitUntilSettled(window, Millis(1500));
    if (!e2e::SaveWindowShot(window, folder_ + L"\\" + e2e::FromUtf8(file))) {
        std::printf("demo: could not save %s\n", file.c_str());
        return;
    }
    steps_.push_back({file, caption});
    std::printf("demo: %5.1f s %s: %s\n", static_cast<double>(GetTickCount64() - started_) / 1000.0,
                file.c_str(), caption.c_str());
}

bool Tour::Failed(const char* what) const {
    std::printf("demo: the launcher showed no %s; the tour stops here\n", what);
    return false;
}

// Chooses a language in the main menu's list as a user does; the menu is then made again in it.
HWND Tour::ChangeLanguage(HWND menu, int code) {
    const auto list = e2e::FindControl(menu, IDC_MENU_LANGUAGE_LIST);
    if (!list)
        return nullptr;
    const LRESULT count = SendMessageW(list->hwnd, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessageW(list->hwnd, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == code) {
            PostMessageW(list->hwnd, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            PostMessageW(menu, WM_COMMAND, MAKEWPARAM(IDC_MENU_LANGUAGE_LIST, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list->hwnd));
            HWND remade = nullptr;
            e2e::PumpUntil(kStepLimit, [&] {
                remade = IsWindow(menu) ? nullptr : WaitForScreen(IDC_MENU_LANGUAGE_ICON, Millis(0));
                return remade != nullptr;
            });
            return remade;
        }
    return nullptr;
}

// Presses Install and follows the run: a setup's window, the disc prompt (answered OK), the completion
// dialog (answered "later"). Returns the selection screen once the run is over.
HWND Tour::Install(HWND selection) {
    e2e::ClickControl(selection, IDC_STANDARD_INSTALL);
    bool setupShown = false;
    bool promptShown = false;
    bool completed = false;
    e2e::PumpUntil(
        kInstallLimit,
        [&] {
            for (HWND box : e2e::MessageBoxesOf(launcher_)) {
                if (!promptShown) {
                    promptShown = true;
                    Shot(box, "install-disc-prompt",
                         "The next setup lies on another disc: the launcher asks for it (\"" +
                             e2e::ToUtf8(e2e::ReadMessageBox(box).text) + "\")");
                }
                e2e::PressMessageBoxButton(box, IDOK);
                e2e::PumpFor(Millis(300));
                return false;
            }
            for (HWND window : e2e::TopLevelWindows(launcher_)) {
                if (!setupShown && e2e::WindowTitle(window) == L"Setup stand-in") {
                    setupShown = true;
                    Shot(window, "install-setup-window",
                         "A setup runs in its own window (here the stand-in of the driver's setup, with its "
                         "command line); the launcher waits, its screen put aside");
                }
                if (!e2e::IsMessageBox(window) && e2e::FindControl(window, IDC_COMPLETE_RESTART_LATER) &&
                    e2e::FindControl(window, IDC_COMPLETE_PICTURE)) {
                    Shot(window, "completion", "The installation is complete; the driver asks for a restart");
                    e2e::SelectRadio(window, IDC_COMPLETE_RESTART_LATER);
                    e2e::PumpFor(Millis(300));
                    e2e::ClickControl(window, IDC_COMPLETE_CONFIRM);
                    completed = true;
                    return true;
                }
            }
            return false;
        },
        Millis(100));
    if (!completed)
        return nullptr;
    // Back on the selection screen, which now shows every line installed.
    HWND after = nullptr;
    e2e::PumpUntil(kStepLimit, [&] {
        after = WaitForScreen(IDC_STANDARD_DESCRIPTION, Millis(0));
        return after != nullptr && IsWindowVisible(after) && IsWindowEnabled(after);
    });
    return after;
}

bool Tour::Run() {
    if (!e2e::CreateFolders(folder_))
        return false;
    e2e::ParkPointer();

    HWND models = WaitForScreen(IDC_MODEL_CONFIRM);
    if (models == nullptr)
        return Failed("model dialog");
    Shot(models, "model-dialog", "Two of the CD's scanners are connected: the launcher asks which to set up");
    e2e::ClickControl(models, IDC_MODEL_CONFIRM);

    HWND menu = WaitForScreen(IDC_MENU_LANGUAGE_ICON);
    if (menu == nullptr)
        return Failed("main menu");
    Shot(menu, "main-menu", "The main menu in the user's language (English)");
    e2e::HoverControl(menu, IDC_MENU_SOFTWARE);
    e2e::PumpFor(kShowTime);
    Shot(menu, "main-menu-hover", "The pointer on a button: it lights up and its text shows below");
    e2e::MovePointerTo(menu, 5, 5);

    menu = ChangeLanguage(menu, kTourLanguage);
    if (menu == nullptr)
        return Failed("main menu in the chosen language");
    Shot(menu, "main-menu-german", "Another language chosen in the list: the menu comes again in German");

    e2e::ClickControl(menu, IDC_MENU_DOCUMENTS);
    HWND documents = WaitForScreen(IDC_DOCUMENT_HOVER_TEXT);
    if (documents == nullptr)
        return Failed("documents screen");
    Shot(documents, "documents", "The documents screen: the manuals and the answers to frequent questions");
    e2e::ClickControl(documents, IDC_DOCUMENT_MANUAL, e2e::ClickHow::Mouse);
    const bool popup = e2e::PumpUntil(kStepLimit, [] {
        HWND found = FindWindowW(L"#32768", nullptr);
        return found != nullptr && IsWindowVisible(found);
    });
    if (!popup)
        return Failed("documents menu");
    e2e::PumpFor(Millis(300));
    Shot(documents, "documents-menu", "Two manuals: a menu below the button offers them");
    e2e::TypeKeyToFocus(VK_ESCAPE);
    e2e::PumpFor(Millis(300));
    e2e::MovePointerTo(documents, 5, 5);
    e2e::ClickControl(documents, IDC_DOCUMENT_BACK);

    menu = WaitForScreen(IDC_MENU_LANGUAGE_ICON);
    if (menu == nullptr)
        return Failed("main menu after the documents");
    e2e::ClickControl(menu, IDC_MENU_SOFTWARE);
    HWND installType = WaitForScreen(IDC_SOFTWARE_HOVER_TEXT);
    if (installType == nullptr)
        return Failed("install-type screen");
    e2e::HoverControl(installType, IDC_SOFTWARE_STANDARD);
    e2e::PumpFor(kShowTime);
    Shot(installType, "install-type", "The install-type screen: standard or custom, each told on hover");
    e2e::MovePointerTo(installType, 5, 5);

    e2e::ClickControl(installType, IDC_SOFTWARE_STANDARD);
    HWND selection = WaitForScreen(IDC_STANDARD_DESCRIPTION);
    if (selection == nullptr)
        return Failed("standard selection screen");
    Shot(selection, "standard-selection",
         "The standard selection: the driver and the applications the CD installs, the space they need");
    e2e::ClickControl(selection, IDC_STANDARD_BACK);

    installType = WaitForScreen(IDC_SOFTWARE_HOVER_TEXT);
    if (installType == nullptr)
        return Failed("install-type screen after the standard selection");
    e2e::ClickControl(installType, IDC_SOFTWARE_CUSTOM);
    selection = WaitForScreen(IDC_STANDARD_DESCRIPTION);
    if (selection == nullptr)
        return Failed("custom selection screen");
    Shot(selection, "custom-selection", "The custom selection: each application can be switched on and off");
    const auto line = e2e::FindControl(selection, kLineSwitchedOff);
    if (!line)
        return Failed("second application line");
    e2e::Click(line->hwnd, e2e::ClickHow::Mouse);
    e2e::PumpFor(kShowTime);
    Shot(selection, "custom-line-off",
         "The second application switched off: its box is cleared and the space needed goes down");
    e2e::MovePointerTo(selection, 5, 5);
    e2e::PumpFor(Millis(300));

    selection = Install(selection);
    if (selection == nullptr)
        return Failed("completion dialog");
    Shot(selection, "installed", "Back on the selection screen: everything chosen is installed");

    e2e::ClickControl(selection, IDC_STANDARD_EXIT);
    HWND question = WaitForMessageBox();
    if (question == nullptr)
        return Failed("question before leaving");
    Shot(question, "exit-question", "Leaving: the launcher asks first");
    const e2e::MessageBoxInfo box = e2e::ReadMessageBox(question);
    e2e::PressMessageBoxButton(question, box.buttons.empty() ? IDOK : box.buttons.front());
    return true;
}

// index.html beside the screenshots: every step in order, with its caption.
bool Tour::WritePage() const {
    std::ofstream page((folder_ + L"\\index.html").c_str(), std::ios::binary);
    page << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Install.exe on the sample "
            "CD</title>\n"
            "<style>body{font-family:sans-serif;margin:2em;background:#f4f4f4}figure{margin:0 0 2.5em}"
            "figcaption{margin:.4em 0 .8em;font-size:1.05em}img{border:1px solid #999;max-width:100%}"
            "</style></head><body>\n<h1>Install.exe on the sample CD</h1>\n"
            "<p>What a user sees, step by step, with the stand-ins in place of the real setups.</p>\n";
    for (size_t i = 0; i < steps_.size(); ++i)
        page << "<figure><figcaption>" << (i + 1) << ". " << HtmlEscaped(steps_[i].caption)
             << "</figcaption><img src=\"" << HtmlEscaped(steps_[i].file) << "\" alt=\""
             << HtmlEscaped(steps_[i].caption) << "\"></figure>\n";
    page << "</body></html>\n";
    return static_cast<bool>(page);
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    bool interactive = false;
    std::vector<wchar_t*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--interactive")
            interactive = true;
        else
            rest.push_back(argv[i]);
    }
    const std::string error = e2e::ParseSessionArguments(static_cast<int>(rest.size()), rest.data());
    LocalFree(argv);
    const e2e::E2eSession& session = e2e::Session();
    if (!error.empty() || session.cdDir.empty() || (!interactive && session.shotsDir.empty())) {
        std::fprintf(stderr, "usage: launcher_demo --cd=<CD folder> (--shots=<folder> | --interactive)\n%s\n",
                     error.c_str());
        return 2;
    }
    GetDesktopWindow();
    PrepareComputer(session.cdDir);

    e2e::JobProcess launcher(session.cdDir + L"\\Install.exe", L"", session.cdDir);
    if (interactive) {
        while (!launcher.WaitForExit(Millis(1000))) {
        }
        return 0;
    }
    Tour tour(launcher, session.shotsDir);
    const bool toured = tour.Run();
    const bool written = tour.WritePage();
    const bool ended = launcher.WaitForNoProcess(Millis(10000));
    if (!ended) {
        std::printf("demo: the launcher was still running; it has been stopped\n");
        launcher.KillAll();
    }
    return toured && written && ended ? 0 : 1;
}
