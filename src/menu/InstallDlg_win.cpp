// The main menu window.
#include "menu/InstallDlg_win.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/InstallScreens_win.h"
#include "menu/DocumentDlg_win.h"
#include "platform/RunLog.h"
#include "platform/win32/MessageWait.h"
#include "resources/resource.h"
#include "screens/Navigation_win.h"
#include "screens/ScreenSupport_win.h"

#include <shellapi.h>

#include <cstring>
#include <iterator>

namespace {

void NotifyMainMenuCallback(int code) {
    NotifyMainMenu(code);
}

// The timer that reads the buttons' remaining pictures once the menu is
// painted: the system hands out timer messages only when nothing else waits,
// paint messages included. At the shortest period, one picture a tick.
constexpr UINT_PTR kPictureTimer = 1;

// The last menu's language was chosen with the keyboard on its list.
bool g_languageChosenByKeys = false;

} // namespace

CInstallDlg::CInstallDlg()
    : RegisteredScreen(IDD_MAIN_MENU),
      m_model({m_btnSoftware, m_btnAcrobat, m_btnBrowseCd, m_btnDocuments, m_btnExit, m_lblWebLink,
               m_lblHoverText, m_lblAcrobatInstalled, m_lblLanguage, m_lblIntro, m_lblLanguageIcon}) {
    theSetup.m_uInstallationMsg = RegisterWindowMessageA(INSTALLATION_MESSAGE_NAME);
    theSetup.m_nMenuExitCode = kMenuExitRunning;
}

void CInstallDlg::OnBind() {
    Bind(IDC_MENU_HOVER_TEXT, m_lblHoverText);
    Bind(IDC_MENU_SOFTWARE, m_btnSoftware);
    Bind(IDC_MENU_ACROBAT, m_btnAcrobat);
    Bind(IDC_MENU_BROWSE_CD, m_btnBrowseCd);
    Bind(IDC_MENU_DOCUMENTS, m_btnDocuments);
    Bind(IDC_MENU_EXIT, m_btnExit);
    Bind(IDC_MENU_WEB_LINK, m_lblWebLink);
    Bind(IDC_MENU_LANGUAGE_LIST, m_cbLanguage);
    Bind(IDC_MENU_ACROBAT_INSTALLED, m_lblAcrobatInstalled);
    Bind(IDC_MENU_LANGUAGE_LABEL, m_lblLanguage);
    Bind(IDC_MENU_INTRO, m_lblIntro);
    Bind(IDC_MENU_LANGUAGE_ICON, m_lblLanguageIcon);
}

bool CInstallDlg::OnInit() {
    RegisteredScreen::OnInit();

    // The dialog's font is the base of every text style.
    theApp.m_lfBase = skin::StyleFontOf(reinterpret_cast<HFONT>(Send(WM_GETFONT)));

    theApp.BuildTextStyles();

    const MainMenuSetup setup = m_model.Initialise(NotifyMainMenuCallback);
    FillLanguageList(setup);

    SetText(setup.title);
    // Buttons draw their captions themselves; their window texts carry the
    // same words for whoever reads the window rather than looks at it.
    screens::ShowCaption(m_btnSoftware);
    screens::ShowCaption(m_btnAcrobat);
    screens::ShowCaption(m_btnBrowseCd);
    screens::ShowCaption(m_btnDocuments);
    m_btnExit.SetText(setup.exitTip.text);
    screens::SetLabelText(m_lblAcrobatInstalled, m_lblAcrobatInstalled.m_strText);
    screens::SetLabelText(m_lblWebLink, m_lblWebLink.m_strText);
    // The web link is reached by Tab like the buttons, and opens on Space.
    if (!m_lblWebLink.m_strText.empty())
        m_lblWebLink.AddStyle(WS_TABSTOP);
    AddToolTip(hwnd_, IDC_MENU_EXIT, setup.exitTip);
    AddToolTip(hwnd_, IDC_MENU_LANGUAGE_ICON, setup.languageIconTip);
    screens::SetLabelText(m_lblHoverText, "");
    screens::SetLabelText(m_lblIntro, m_lblIntro.m_strText);
    screens::SetLabelText(m_lblLanguage, m_lblLanguage.m_strText);
    m_lblLanguageIcon.SetText("");

    if (!setup.showLanguageChoice) {
        m_lblLanguage.Show(SW_HIDE);
        ShowWindow(m_cbLanguage, SW_HIDE);
        m_lblLanguageIcon.Show(SW_HIDE);
    }
    m_lblAcrobatInstalled.Show(SW_HIDE);

    LoadSkin();
    SetTimer(hwnd_, kPictureTimer, USER_TIMER_MINIMUM, nullptr);
    if (setup.hideAcrobat)
        m_btnAcrobat.Show(SW_HIDE);
    if (setup.disableAcrobat)
        EnableItem(IDC_MENU_ACROBAT, false);

    skin::RepaintBehind(hwnd_, m_lblLanguage.hwnd());
    skin::RepaintBehind(hwnd_, m_lblIntro.hwnd());
    skin::RepaintBehind(hwnd_, m_lblWebLink.hwnd());
    // A language chosen by keyboard: the list of the menu made again in it
    // has the keys, so that the next language is a key away.
    // Posted: the menu is shown and activated after this, which gives the
    // focus to its first control.
    if (g_languageChosenByKeys && setup.showLanguageChoice)
        Post(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_cbLanguage.hwnd()), TRUE);
    g_languageChosenByKeys = false;
    return true;
}

void CInstallDlg::LoadSkin() {
    LoadBackground("Error", MB_ICONERROR);
}

void CInstallDlg::FillLanguageList(const MainMenuSetup& setup) {
    for (const LanguageItem& item : setup.languages) {
        const LRESULT index = SendMessageW(m_cbLanguage, CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(platform::WideText(item.text).get()));
        if (index >= 0)
            SendMessageW(m_cbLanguage, CB_SETITEMDATA, static_cast<WPARAM>(index), item.code);
    }
    // The selection goes through the list's own entries and their item data:
    // a template whose list sorts (CBS_SORT) puts the entries in another
    // order than they were added. The last entry of the current language
    // stays selected.
    if (setup.selectedLanguage < 0)
        return;
    const LRESULT code = setup.languages[static_cast<size_t>(setup.selectedLanguage)].code;
    const LRESULT count = SendMessageW(m_cbLanguage, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index)
        if (SendMessageW(m_cbLanguage, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) == code)
            SendMessageW(m_cbLanguage, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool CInstallDlg::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    if (message == WM_MOUSEMOVE) {
        // The pointer is over the bare background, not over a control.
        ClearHoverText();
        return false;
    }
    return RegisteredScreen::OnMessage(message, w, l, result);
}

bool CInstallDlg::OnCommand(int id, int code, HWND control) {
    if (id == IDC_MENU_LANGUAGE_LIST && code == CBN_SELCHANGE) {
        OnLanguageChange();
        return true;
    }
    return RegisteredScreen::OnCommand(id, code, control);
}

bool CInstallDlg::OnButtonClicked(int id) {
    switch (id) {
    case IDC_MENU_SOFTWARE:
        OnInstallSoftware();
        return true;
    case IDC_MENU_ACROBAT:
        OnInstallAcrobat();
        return true;
    case IDC_MENU_BROWSE_CD:
        OnBrowseCd();
        return true;
    case IDC_MENU_DOCUMENTS:
        OnDocuments();
        return true;
    case IDC_MENU_EXIT:
        OnExit();
        return true;
    case kMenuClickWebLink:
        OnOpenWebLink();
        return true;
    case kMenuHoverSoftware:
    case kMenuHoverAcrobat:
    case kMenuHoverBrowseCd:
    case kMenuHoverDocuments:
        ShowHoverText(id);
        return true;
    default:
        return RegisteredScreen::OnButtonClicked(id);
    }
}

bool CInstallDlg::OnTimer(UINT_PTR id) {
    if (id != kPictureTimer)
        return RegisteredScreen::OnTimer(id);
    if (!m_model.LoadNextPicture())
        KillTimer(hwnd_, kPictureTimer);
    return true;
}

void CInstallDlg::OnLanguageChange() {
    const LRESULT index = SendMessageW(m_cbLanguage, CB_GETCURSEL, 0, 0);
    const int code =
        static_cast<int>(SendMessageW(m_cbLanguage, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    if (!MainMenu::ChooseLanguage(code))
        return;
    g_languageChosenByKeys = skin::KeyboardCuesShown() && GetFocus() == m_cbLanguage;
    // Every screen is made again in the new language.
    DestroyFurtherScreens();
    EndMenu();
}

void CInstallDlg::ShowHoverText(int code) {
    std::string text;
    bool showNote = false;
    if (!m_model.ShowHoverText(code, text, showNote))
        return;
    m_lblHoverText.SetText(text);
    skin::RepaintBehind(hwnd_, m_lblHoverText.hwnd());
    if (showNote)
        m_lblAcrobatInstalled.Show(SW_SHOW);
}

void CInstallDlg::ClearHoverText() {
    // The window text stays; the label draws m_strText.
    if (screens::ClearHoverText(hwnd_, m_lblHoverText, false))
        m_lblAcrobatInstalled.Show(SW_HIDE);
}

void CInstallDlg::RefreshAcrobatNote() {
    screens::SetLabelText(m_lblAcrobatInstalled, m_model.AcrobatInstalledNote());
}

void CInstallDlg::OnInstallSoftware() {
    const InstallScreen screen = ChooseInstallScreen();
    if (screen == InstallScreen::ShowSoftware)
        ShowWindow(static_cast<HWND>(theScreens.Window(ScreenSlot::Software)), SW_SHOW);
    else if (!OpenInstallScreen(screen))
        return; // the menu stays: it is the only screen there is
    Show(SW_HIDE);
}

void CInstallDlg::OnInstallAcrobat() {
    HWND focus = GetFocus();
    Show(SW_SHOWMINIMIZED);
    Enable(false);

    MainMenu::Launch launch;
    platform::Handle process = nullptr;
    bool started = false;
    if (MainMenu::AcrobatSetup(launch)) {
        runlog::Line("Acrobat Reader setup starts: \"%s\" %s", launch.file.c_str(),
                     launch.parameters.c_str());
        runlog::Flush();
        started = platform::Sys().ShellOpen(launch.file.c_str(), launch.parameters.c_str(), &process);
    }
    if (started) {
        // The thread's windows stay alive while the setup runs; the menu is
        // disabled, so none of its buttons can start a second action.
        const win::UniqueKernelHandle owned(static_cast<HANDLE>(process));
        win::WaitDispatching(owned.get());
        uint32_t code = 0;
        if (process != nullptr && platform::Sys().ProcessExitCode(process, &code) && code != STILL_ACTIVE)
            runlog::Line("Acrobat Reader setup ended with exit code %lu", static_cast<unsigned long>(code));
        else
            runlog::Line("Acrobat Reader setup ended");
    } else {
        runlog::Line("Acrobat Reader setup could not be started");
        platform::Sys().ShowMessage(hwnd_, "Execute can't run", "ERROR", platform::kMbOk);
    }

    RefreshAcrobatNote();
    Enable(true);
    Show(SW_SHOWNORMAL);
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(hwnd_);
    screens::ReturnTo(hwnd_, focus);
}

void CInstallDlg::OnBrowseCd() {
    platform::Handle opened = nullptr;
    if (!platform::Sys().ShellOpen(theSetup.m_szProgramDir, nullptr, &opened))
        return;
    // The folder window may live in a process of its own until it is closed:
    // the menu keeps painting meanwhile, while clicks wait their turn.
    const win::UniqueKernelHandle process(static_cast<HANDLE>(opened));
    win::WaitRepainting(process.get());
}

void CInstallDlg::OnDocuments() {
    if (platform::Handle documents = theScreens.Window(ScreenSlot::Document))
        ShowWindow(static_cast<HWND>(documents), SW_SHOW);
    else if (!OpenScreen(std::make_unique<CDocumentDlg>()))
        return;
    Show(SW_HIDE);
}

void CInstallDlg::OnOpenWebLink() {
    ShellExecuteW(nullptr, nullptr, platform::WideText(m_lblWebLink.m_strText).get(), nullptr, nullptr,
                  SW_SHOWMAXIMIZED);
}

void CInstallDlg::OnExit() {
    // The screen the question is asked from, the main menu hidden behind it
    // or the menu itself: after Cancel the keys go back there.
    HWND askedFrom = GetActiveWindow();
    HWND focus = GetFocus();
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(hwnd_);
    // Ends a wait for a setup.
    theSetup.m_bWaitingForSetup = 0;

    const std::string question = MainMenu::ExitQuestion();
    const std::string caption = ScreenTitle();
    // The box disables only its owner, the main menu. A further screen left
    // usable would start an installation run inside the question, and that
    // run would carry on after a confirmed Exit; the screens stay disabled
    // until the question is answered.
    HWND disabled[std::size(kFurtherScreenSlots)] = {};
    for (size_t i = 0; i < std::size(kFurtherScreenSlots); ++i) {
        HWND screen = static_cast<HWND>(theScreens.Window(kFurtherScreenSlots[i]));
        if (screen != nullptr && IsWindowEnabled(screen)) {
            EnableWindow(screen, FALSE);
            disabled[i] = screen;
        }
    }
    // Through the platform, so that the question and its answer are logged.
    const int answer = platform::Sys().ShowMessage(hwnd_, question.c_str(), caption.c_str(),
                                                   platform::kMbOkCancel | platform::kMbIconWarning);
    for (HWND screen : disabled)
        if (screen != nullptr && IsWindow(screen))
            EnableWindow(screen, TRUE);
    if (answer != platform::kIdOk) {
        screens::ReturnTo(askedFrom, focus);
        return;
    }
    theSetup.m_nMenuExitCode = kMenuExitLeave;
    EndMenu();
}

void CInstallDlg::EndMenu() {
    Show(SW_HIDE);
    // The start-up loop looks at the exit code when it takes the next
    // message; make sure there is one.
    Post(WM_NULL);
}

void CInstallDlg::OnDestroy() {
    theSetup.m_bWaitingForSetup = 0;
    DestroyFurtherScreens();
}

void DestroyFurtherScreens() {
    for (ScreenSlot slot : kFurtherScreenSlots) {
        HWND window = static_cast<HWND>(theScreens.Window(slot));
        // Owned windows may already have gone with the main menu.
        if (window != nullptr && IsWindow(window))
            DestroyWindow(window);
        theScreens.Forget(slot);
    }
}

LRESULT NotifyMainMenu(int code) {
    return screens::SendCodeToScreen(theScreens.Window(ScreenSlot::MainMenu), code);
}
