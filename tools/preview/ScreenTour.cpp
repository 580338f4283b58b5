// The tour of the launcher's screens for the previews.
#include "ScreenTour.h"

#include "MessageBoxes.h"
#include "Registry.h"
#include "Screenshot.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "resource.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace preview {

// Drives the launcher through its screens for one language code, saving a picture of each and
// measuring its texts. The constructor makes an empty row for each screen named here, so a screen
// that is not reached still appears in the report; Save and Note fill the rows in. Run replaces
// the CD's setups first, then VisitModel takes one launcher process through a model's screens, and
// VisitNotFound captures the message box last. Each step must leave the launcher on the screen
// where the next begins. The visits use these names as literals, so a rename has to be made there
// too.
const std::vector<std::wstring> kScreens = {L"model-dialog", L"main-menu",  L"documents",
                                            L"install-type", L"standard",   L"custom",
                                            L"compact",      L"completion", L"not-found"};

namespace {

using e2e::Millis;

// Only stops a hung launcher; nothing is measured by it.
constexpr Millis kScreenLimit{30000};
// A whole installation with the stand-ins and its disc prompts.
constexpr Millis kInstallLimit{120000};
// How long a label may take to show the text of the control under the pointer.
constexpr Millis kHoverLimit{1500};
// The longest wait for a window to come to rest before its picture is taken.
constexpr Millis kSettleLimit{3000};
// How long each stand-in setup shows itself.
constexpr wchar_t kSetupParameters[] = L"/delay=100";
// The name under which the Windows version is overridden, so it must match the file that
// CdLayout::Program starts.
constexpr wchar_t kProgram[] = L"Install.exe";
// The selection screen's lines are created with IDs from here on.
constexpr int kFirstLineId = IDC_STANDARD_DEVICE_LINE;

// The pointer away from the launcher's windows, and time for the screen to take the move.
void ParkPointer() {
    // The qualifier matters: without it this function would call itself.
    e2e::ParkPointer();
    e2e::PumpFor(Millis(200));
}

// A screen is known by a control that it contains. Message boxes are ruled out first, since their
// controls have IDs too and one could match by chance.
bool IsScreen(HWND window, int controlId) {
    return !e2e::IsMessageBox(window) && e2e::FindControl(window, controlId).has_value();
}

} // namespace

// The state of one launcher run for one model and language. The references point into the layout,
// which must outlive the visit. WaitForScreen files messages under the member screen, so it has to
// be set before each step that may bring one up.
struct ScreenTour::Visit {
    const CdModel& model;
    const CdLanguage& language;
    TextCheck check;
    std::unique_ptr<e2e::JobProcess> launcher;
    std::wstring screen;
};

// Rows are made by model, then language, then the order of kScreens, and the contact sheet keeps
// that order. The CD is held by a non-const reference because ReplaceSetups rewrites its INI
// files.
ScreenTour::ScreenTour(e2e::CdFixture& cd, const CdLayout& layout, int code, std::wstring outDir,
                       std::wstring setupStandin)
    : cd_(cd), layout_(layout), code_(code), outDir_(std::move(outDir)),
      setupStandin_(std::move(setupStandin)) {
    for (const CdModel& model : layout_.Models())
        for (const CdLanguage& language : model.languages)
            if (language.code == code_)
                for (const std::wstring& screen : kScreens)
                    shots_.push_back({model.key, language.name, screen, L"", L""});
}

// Looks for the language by name and not by code, as the name also tells apart two codes that
// share a folder. A missing row is added, so there is always one to return. Use the reference
// before the next call, since adding a row may move the others.
ScreenShot& ScreenTour::Shot(const CdModel& model, const CdLanguage& language, const std::wstring& screen) {
    for (ScreenShot& shot : shots_)
        if (shot.model == model.key && shot.language == language.name && shot.screen == screen)
            return shot;
    shots_.push_back({model.key, language.name, screen, L"", L""});
    return shots_.back();
}

void ScreenTour::Note(Visit& visit, const std::wstring& screen, const std::wstring& note) {
    std::wstring& text = Shot(visit.model, visit.language, screen).note;
    // Later notes are joined to earlier ones with "; ", so a message met on the way is not lost
    // when the screen then fails to appear.
    text += (text.empty() ? L"" : L"; ") + note;
}

bool ScreenTour::Save(Visit& visit, HWND window, const std::wstring& screen) {
    // The recorded name has forward slashes because the contact sheet uses it as a link, for
    // example M1/ENGLISH/documents.png. The path for Windows gets backslashes.
    const std::wstring relative = visit.model.key + L"/" + visit.language.name + L"/" + screen + L".png";
    std::wstring path = outDir_ + L"\\" + relative;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    e2e::WaitUntilSettled(window, kSettleLimit);
    if (!e2e::SaveWindowShot(window, path)) {
        Note(visit, screen, L"the screenshot failed");
        return false;
    }
    // Set only after the picture has been written; an empty name is what the sheet shows as "not
    // shown".
    Shot(visit.model, visit.language, screen).file = relative;
    std::printf("preview: %s\n", e2e::ToUtf8(relative).c_str());
    return true;
}

void ScreenTour::Measure(Visit& visit, HWND window, const std::wstring& screen, int templateId) {
    for (const CutText& cut : visit.check.Check(window, screen, templateId))
        cut_.push_back({visit.model.key, visit.language.name, cut});
}

// Points at each control in turn and measures the text that the label then shows. Controls that
// are absent or hidden are skipped, and without the label nothing is measured.
void ScreenTour::MeasureHovers(Visit& visit, HWND window, const std::wstring& screen, int templateId,
                               const std::vector<int>& pointAt, int labelId) {
    const auto label = e2e::FindControl(window, labelId);
    if (!label)
        return;
    for (int id : pointAt) {
        const auto control = e2e::FindControl(window, id);
        if (!control || !control->visible)
            continue;
        // Moving away first lets the label return to its resting text, which is then read as the
        // one to compare with. Otherwise the text of the previous control would be taken for the
        // starting point.
        ParkPointer();
        const std::wstring before = e2e::ReadControl(label->hwnd).text;
        e2e::HoverControl(window, id);
        // An empty label does not count as the new text, since it may be cleared between two
        // texts. If nothing changes within the limit, the text shown at that time is measured all
        // the same.
        e2e::PumpUntil(kHoverLimit, [&] {
            const std::wstring now = e2e::ReadControl(label->hwnd).text;
            return !now.empty() && now != before;
        });
        e2e::PumpFor(Millis(100));
        // The context tells apart the rows of one label, which otherwise share screen and control
        // ID.
        if (const auto cut = visit.check.CheckControl(label->hwnd, screen, templateId,
                                                      L"pointer on " + std::to_wstring(id)))
            cut_.push_back({visit.model.key, visit.language.name, *cut});
    }
    ParkPointer();
}

// Returns the window that contains either control, or null when the time is up or the launcher has
// ended. A second ID of 0 means that there is no alternative; a caller that gives one uses
// IsScreen to learn which screen came.
HWND ScreenTour::WaitForScreen(Visit& visit, int controlId, int otherControlId) {
    HWND found = nullptr;
    e2e::PumpUntil(kScreenLimit, [&] {
        // Message boxes are answered at every poll, as an open one would keep the awaited screen
        // from coming. Their text goes into the note of the current screen.
        for (HWND box : e2e::MessageBoxesOf(*visit.launcher)) {
            const e2e::MessageBoxInfo info = e2e::ReadMessageBox(box);
            Note(visit, visit.screen, L"message \"" + info.text + L"\"");
            e2e::PressMessageBoxButton(box, info.buttons.empty() ? IDOK : info.buttons.front());
        }
        for (HWND window : e2e::TopLevelWindows(*visit.launcher))
            if (IsScreen(window, controlId) || (otherControlId != 0 && IsScreen(window, otherControlId)))
                found = window;
        return found != nullptr || visit.launcher->HasExited();
    });
    return found;
}

// The main menu lists the model's languages with their codes as item data; choosing one makes the menu
// again in that language.
HWND ScreenTour::ChooseLanguage(Visit& visit, HWND menu) {
    const auto list = e2e::FindControl(menu, IDC_MENU_LANGUAGE_LIST);
    if (!list)
        return menu;
    const LRESULT count = SendMessageW(list->hwnd, CB_GETCOUNT, 0, 0);
    LRESULT index = -1;
    // The entries are compared by their code, so the order and wording of the list do not matter.
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessageW(list->hwnd, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == visit.language.code)
            index = i;
    if (index < 0) {
        Note(visit, L"main-menu",
             L"the language list does not offer " + std::to_wstring(visit.language.code));
        return menu;
    }
    // The menu is already in the wanted language, so its window stays in use.
    if (SendMessageW(list->hwnd, CB_GETCURSEL, 0, 0) == index)
        return menu;
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would
    // cause is posted after it. Posting rather than sending keeps this program from being held up
    // while the menu is made again.
    PostMessageW(list->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessageW(menu, WM_COMMAND, MAKEWPARAM(IDC_MENU_LANGUAGE_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list->hwnd));
    // The old menu must be gone before the new one is looked for, because both have the same icon
    // control and the old handle would be found again. Callers have to go on with the handle
    // returned here.
    e2e::PumpUntil(kScreenLimit, [&] { return !IsWindow(menu); });
    return WaitForScreen(visit, IDC_MENU_LANGUAGE_ICON);
}

void ScreenTour::Run() {
    ReplaceSetups();
    const CdLanguage* first = nullptr;
    for (const CdModel& model : layout_.Models())
        for (const CdLanguage& language : model.languages)
            if (language.code == code_) {
                // The first match is enough for VisitNotFound, which uses only its code and fills
                // the rows of all models with that code.
                first = first ? first : &language;
                VisitModel(model, language);
            }
    if (first != nullptr)
        VisitNotFound(*first);
    ResetRegistry();
}

// Every install entry's program becomes the setup stand-in, which shows itself for a moment and marks its
// software installed under the entry's own key: the run reaches the completion dialog without running
// anything of the CD's.
void ScreenTour::ReplaceSetups() {
    for (const CdModel& model : layout_.Models()) {
        const std::wstring apIni = model.folder + L"\\AP.INI";
        std::vector<std::pair<std::wstring, std::wstring>> entries;
        entries.emplace_back(L"DEVICE", L"INSTALL");
        for (const std::wstring& name : cd_.IniKeys(apIni, L"APPLICATION"))
            entries.emplace_back(L"APPLICATION", name);
        for (const auto& [section, key] : entries) {
            std::vector<std::wstring> fields = e2e::SplitAtCommas(cd_.ReadIniValue(apIni, section, key));
            if (fields.size() < 6 || fields[4].empty() || fields[4].find(L'%') != std::wstring::npos ||
                fields[4].find(L':') != std::wstring::npos)
                continue;
            // FALSE lets the copy replace an existing program of that name.
            CopyFileW(setupStandin_.c_str(), cd_.Path(fields[4]).c_str(), FALSE);
            std::wstring parameters = kSetupParameters;
            const std::wstring& keyField = fields[1];
            if (keyField.size() > 3 && (keyField.rfind(L"%4\\", 0) == 0 || keyField.rfind(L"%5\\", 0) == 0))
                parameters += L" \"/key=" + std::wstring(keyField[1] == L'4' ? L"HKCU" : L"HKLM") +
                              keyField.substr(2) + L"\" /installed=1";
            // A setup started in launch mode 0 reports its end with the launcher's window message.
            if (fields[2] == L"0")
                parameters += L" /broadcast";
            // The first five fields stay and the rest gives way to the new parameters:
            // A,%4\Software\X,0,1,SETUP.EXE,/s ends in SETUP.EXE,/delay=100 "/key=HKCU\Software\X"
            // /installed=1 /broadcast. As field 2 is unchanged, DeviceKey and ApplicationKeys find
            // the same keys afterwards.
            std::wstring entry;
            for (size_t i = 0; i < 5; ++i)
                entry += fields[i] + L",";
            cd_.SetIniValue(apIni, section, key, entry + parameters);
        }
    }
}

// No model's device key and no application's key: each visit starts as on a computer that has seen
// nothing of the CD.
void ScreenTour::ResetRegistry() const {
    // Goes through all models and not only the one visited, since a device key left from another
    // would change which screen the launcher opens with.
    for (const CdModel& model : layout_.Models()) {
        e2e::RegKeyPath key{};
        if (layout_.DeviceKey(model, key))
            e2e::DeleteKeyTree(key);
        for (const e2e::RegKeyPath& application : layout_.ApplicationKeys(model))
            e2e::DeleteKeyTree(application);
    }
}

void ScreenTour::VisitModel(const CdModel& model, const CdLanguage& language) {
    std::printf("preview: %s %s\n", e2e::ToUtf8(model.key).c_str(), e2e::ToUtf8(language.name).c_str());
    ResetRegistry();
    e2e::ResetWindowsVersion(kProgram);
    // Several models known to the computer give the model dialog; one alone goes straight to the menu.
    const bool several = layout_.Models().size() > 1;
    // Runs after the reset, so exactly the wanted device keys exist: those of all models when
    // there are several, or else that of the single one.
    for (const CdModel& other : layout_.Models()) {
        e2e::RegKeyPath key{};
        if ((several || &other == &model) && layout_.DeviceKey(other, key))
            e2e::CreateKey(key);
    }
    ParkPointer();
    Visit visit{model, language, TextCheck(layout_, model, language), nullptr, L"model-dialog"};
    visit.launcher = std::make_unique<e2e::JobProcess>(layout_.Program(), L"", cd_.Dir());

    if (several) {
        // Also accepts the main menu, so that a launcher which skips the dialog is noticed at once
        // and not after the full time limit.
        HWND dialog = WaitForScreen(visit, IDC_MODEL_CONFIRM, IDC_MENU_LANGUAGE_ICON);
        if (dialog != nullptr && IsScreen(dialog, IDC_MODEL_CONFIRM)) {
            // The dialog comes in two forms, with a list or with radio buttons. The form decides
            // both the template to measure against and the way to select the model.
            const bool list = e2e::FindControl(dialog, IDC_MODEL_LIST).has_value();
            Save(visit, dialog, L"model-dialog");
            // This dialog comes before a language can be chosen in the menu, so the note says when
            // it is shown in another language than the one toured.
            if (GetUserDefaultLangID() != language.code)
                Note(visit, L"model-dialog",
                     L"in the user language " + std::to_wstring(GetUserDefaultLangID()));
            Measure(visit, dialog, L"model-dialog", list ? IDD_MODEL_LIST : IDD_MODEL_RADIO);
            const std::vector<std::wstring> order = layout_.ModelsInDialogOrder();
            std::wstring upper = model.key;
            CharUpperBuffW(&upper[0], static_cast<DWORD>(upper.size()));
            // The position among the sorted keys is the line in the dialog: with the models B and
            // A, B has index 1. The key is raised to upper case first because the sorted keys are.
            // In the radio form, an index other than 0 takes the second button.
            const int index = static_cast<int>(std::find(order.begin(), order.end(), upper) - order.begin());
            if (list)
                e2e::SelectListLine(dialog, IDC_MODEL_LIST, index);
            else
                e2e::SelectRadio(dialog, index == 0 ? IDC_MODEL_FIRST : IDC_MODEL_SECOND);
            e2e::PumpFor(Millis(200));
            e2e::ClickControl(dialog, IDC_MODEL_CONFIRM);
        } else {
            Note(visit, L"model-dialog", L"no model dialog");
        }
    } else {
        Note(visit, L"model-dialog", L"the CD has one model");
    }

    visit.screen = L"main-menu";
    // If the wait above has already met the menu, this finds the same window again without delay.
    HWND menu = WaitForScreen(visit, IDC_MENU_LANGUAGE_ICON);
    if (menu != nullptr)
        menu = ChooseLanguage(visit, menu);
    if (menu == nullptr) {
        Note(visit, L"main-menu", L"no main menu");
        visit.launcher->KillAll();
        return;
    }
    // The picture is taken with the pointer away and before the hover texts are tried, so it shows
    // the menu at rest.
    ParkPointer();
    Save(visit, menu, L"main-menu");
    Measure(visit, menu, L"main-menu", IDD_MAIN_MENU);
    MeasureHovers(visit, menu, L"main-menu", IDD_MAIN_MENU,
                  {IDC_MENU_SOFTWARE, IDC_MENU_ACROBAT, IDC_MENU_BROWSE_CD, IDC_MENU_DOCUMENTS},
                  IDC_MENU_HOVER_TEXT);

    visit.screen = L"documents";
    e2e::ClickControl(menu, IDC_MENU_DOCUMENTS);
    if (HWND documents = WaitForScreen(visit, IDC_DOCUMENT_INTRO)) {
        Save(visit, documents, L"documents");
        Measure(visit, documents, L"documents", IDD_DOCUMENT);
        MeasureHovers(visit, documents, L"documents", IDD_DOCUMENT, {IDC_DOCUMENT_MANUAL, IDC_DOCUMENT_FAQ},
                      IDC_DOCUMENT_HOVER_TEXT);
        e2e::ClickControl(documents, IDC_DOCUMENT_BACK);
        // The menu is looked up again after going back, as the earlier handle may no longer be
        // valid. It can be null, which the next step tests.
        menu = WaitForScreen(visit, IDC_MENU_LANGUAGE_ICON);
    } else {
        Note(visit, L"documents", L"no documents screen");
    }

    visit.screen = L"install-type";
    if (menu != nullptr)
        e2e::ClickControl(menu, IDC_MENU_SOFTWARE);
    // The second control belongs to the selection screen, which the menu may open directly.
    HWND next = menu ? WaitForScreen(visit, IDC_SOFTWARE_HOVER_TEXT, IDC_STANDARD_DESCRIPTION) : nullptr;
    if (next != nullptr && IsScreen(next, IDC_SOFTWARE_HOVER_TEXT)) {
        HWND installType = next;
        Save(visit, installType, L"install-type");
        Measure(visit, installType, L"install-type", IDD_SOFTWARE);
        MeasureHovers(visit, installType, L"install-type", IDD_SOFTWARE,
                      {IDC_SOFTWARE_STANDARD, IDC_SOFTWARE_CUSTOM, IDC_SOFTWARE_COMPACT},
                      IDC_SOFTWARE_HOVER_TEXT);
        // Each call goes back to the install-type screen before it returns, so one handle serves
        // all three. The installation comes after them because nothing in the tour leads back from
        // the completion dialog.
        VisitSelection(visit, installType, IDC_SOFTWARE_STANDARD, L"standard");
        VisitSelection(visit, installType, IDC_SOFTWARE_CUSTOM, L"custom");
        VisitSelection(visit, installType, IDC_SOFTWARE_COMPACT, L"compact");
        visit.screen = L"completion";
        e2e::ClickControl(installType, IDC_SOFTWARE_STANDARD);
        if (HWND standard = WaitForScreen(visit, IDC_STANDARD_DESCRIPTION))
            VisitCompletion(visit, standard);
    } else if (next != nullptr) {
        // The menu opens the selection screen itself when the CD offers one kind of installation only.
        const bool standard =
            !cd_.ReadIniValue(layout_.LanguageIni(model, language), L"STANDARD", L"OPTION").empty();
        // Both kinds use the same dialog template, so the window does not tell which one it is. A
        // filled OPTION in [STANDARD] of the language's INI file decides for standard.
        const std::wstring screen = standard ? L"standard" : L"custom";
        Note(visit, L"install-type", L"the main menu opens the " + screen + L" selection directly");
        visit.screen = screen;
        ParkPointer();
        Save(visit, next, screen);
        Measure(visit, next, screen, IDD_STANDARD);
        VisitCompletion(visit, next);
    } else {
        Note(visit, L"install-type", L"no install-type or selection screen");
    }
    // Ends the launcher on whatever screen it stands, so that the next visit can start its own.
    visit.launcher->KillAll();
}

// Expects the install-type screen to be open and returns to it with the Back button. A kind that
// is not offered, or a selection that does not open, leaves only a note.
void ScreenTour::VisitSelection(Visit& visit, HWND installType, int buttonId, const std::wstring& screen) {
    visit.screen = screen;
    const auto button = e2e::FindControl(installType, buttonId);
    if (!button || !button->visible) {
        Note(visit, screen, L"the install-type screen offers no " + screen + L" installation");
        return;
    }
    ParkPointer();
    e2e::ClickControl(installType, buttonId);
    HWND selection = WaitForScreen(visit, IDC_STANDARD_DESCRIPTION);
    if (selection == nullptr) {
        Note(visit, screen, L"no selection screen");
        return;
    }
    Save(visit, selection, screen);
    Measure(visit, selection, screen, IDD_STANDARD);
    std::vector<int> lines;
    // The lines have consecutive IDs, so the first one missing marks their end.
    for (int id = kFirstLineId; e2e::FindControl(selection, id); ++id)
        lines.push_back(id);
    // On this screen the description doubles as the hover label: it is watched for the text of
    // each line.
    MeasureHovers(visit, selection, screen, IDD_STANDARD, lines, IDC_STANDARD_DESCRIPTION);
    e2e::ClickControl(selection, IDC_STANDARD_BACK);
    visit.screen = L"install-type";
    // The result is not needed; the wait keeps the next click from coming before the screen is
    // back.
    WaitForScreen(visit, IDC_SOFTWARE_HOVER_TEXT);
}

// Installs with the stand-ins: the disc prompts are confirmed, and the completion dialog that follows is
// captured and closed with Esc, which restarts nothing.
void ScreenTour::VisitCompletion(Visit& visit, HWND selection) {
    visit.screen = L"completion";
    ParkPointer();
    e2e::ClickControl(selection, IDC_STANDARD_INSTALL);
    // WaitForScreen would not do here: it would note every disc prompt as a message and give up
    // after 30 seconds, while an installation may take up to 120.
    HWND completion = nullptr;
    e2e::PumpUntil(
        kInstallLimit,
        [&] {
            for (HWND box : e2e::MessageBoxesOf(*visit.launcher)) {
                e2e::PressMessageBoxButton(box, IDOK);
                // Gives the box time to close, so that the next poll does not press it a second
                // time.
                e2e::PumpFor(Millis(300));
            }
            for (HWND window : e2e::TopLevelWindows(*visit.launcher))
                if (IsScreen(window, IDC_COMPLETE_PICTURE) && IsScreen(window, IDC_COMPLETE_RESTART_LATER))
                    completion = window;
            return completion != nullptr || visit.launcher->HasExited();
        },
        Millis(100));
    if (completion == nullptr) {
        Note(visit, L"completion", L"no completion dialog after the installation");
        return;
    }
    Save(visit, completion, L"completion");
    Measure(visit, completion, L"completion", IDD_COMPLETE);
    e2e::PressKey(completion, VK_ESCAPE);
    // Leaves the launcher time to handle Esc before VisitModel ends it.
    e2e::PumpFor(Millis(500));
}

// No model's key and a Windows without the driver pre-installation: the launcher says that no scanner
// was found, in the user's language. The message is the CD's, so each model shows the same one.
void ScreenTour::VisitNotFound(const CdLanguage& language) {
    ResetRegistry();
    // Has to exist before the launcher starts, and as a local object it stays until the function
    // returns.
    const e2e::WindowsVersionOverride version(kProgram, L"winxp64");
    e2e::JobProcess launcher(layout_.Program(), L"", cd_.Dir());
    const std::optional<e2e::MessageBoxInfo> box = e2e::WaitForMessageBox(launcher, kScreenLimit);
    std::wstring saved;
    if (box) {
        // A message box is found as soon as its window is; its text and button may come a moment later,
        // and only then is there something to paint.
        e2e::PumpUntil(kScreenLimit, [&] {
            const e2e::MessageBoxInfo now = e2e::ReadMessageBox(box->hwnd);
            // A box that has closed in the meantime also ends the wait, which would otherwise run
            // to the limit.
            return !IsWindow(box->hwnd) || (!now.text.empty() && !now.buttons.empty());
        });
        e2e::WaitUntilSettled(box->hwnd, kSettleLimit);
        // Captured once and then saved under each model that has this language code.
        if (std::optional<e2e::Image> image = e2e::CaptureWindow(box->hwnd)) {
            for (const CdModel& model : layout_.Models())
                for (const CdLanguage& own : model.languages) {
                    if (own.code != language.code)
                        continue;
                    const std::wstring relative = model.key + L"/" + own.name + L"/not-found.png";
                    std::wstring path = outDir_ + L"\\" + relative;
                    std::replace(path.begin(), path.end(), L'/', L'\\');
                    if (e2e::SavePng(*image, path)) {
                        Shot(model, own, L"not-found").file = relative;
                        if (GetUserDefaultLangID() != language.code)
                            Shot(model, own, L"not-found").note =
                                L"in the user language " + std::to_wstring(GetUserDefaultLangID());
                        std::printf("preview: %s\n", e2e::ToUtf8(relative).c_str());
                    }
                }
        }
        e2e::PressMessageBoxButton(box->hwnd, IDOK);
    }
    // After OK the launcher gets up to five seconds to end by itself; what is left then is ended
    // by force.
    launcher.WaitForNoProcess(Millis(5000));
    launcher.KillAll();
    // Rows still without a picture get their reason here. The variable box keeps its value after
    // the window has closed, so it still tells a failed capture from a message that did not come.
    for (const CdModel& model : layout_.Models())
        for (const CdLanguage& own : model.languages)
            if (own.code == language.code && Shot(model, own, L"not-found").file.empty())
                Shot(model, own, L"not-found").note = box ? L"the screenshot failed" : L"no message";
}

} // namespace preview
