// The main menu window, CInstallDlg: created modeless from template 102 by
// the start-up sequence, which runs the message loop around it. MainMenu
// decides what it shows; this class puts that on the window and carries out
// the buttons' actions.
#pragma once

#include "menu/MainMenu.h"
#include "platform/win32/Control.h"
#include "screens/FurtherScreen_win.h"
#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"

class CInstallDlg : public RegisteredScreen {
public:
    CInstallDlg();

    win::Control m_cbLanguage;
    IButton m_btnSoftware;
    IButton m_btnAcrobat;
    IButton m_btnBrowseCd;
    IButton m_btnDocuments;
    IButton m_btnExit;
    IStatic m_lblWebLink;
    IStatic m_lblHoverText;
    IStatic m_lblAcrobatInstalled;
    IStatic m_lblLanguage;
    IStatic m_lblIntro;
    IStatic m_lblLanguageIcon;

protected:
    ScreenSlot Slot() const override { return ScreenSlot::MainMenu; }
    void OnBind() override;
    bool OnInit() override;
    bool OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnButtonClicked(int id) override;
    bool OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    void LoadSkin();
    void FillLanguageList(const MainMenuSetup& setup);
    void OnLanguageChange();
    void ShowHoverText(int code);
    void ClearHoverText();
    void RefreshAcrobatNote();

    void OnInstallSoftware();
    void OnInstallAcrobat();
    void OnBrowseCd();
    void OnDocuments();
    void OnOpenWebLink();
    void OnExit();
    // Hides the menu and lets the start-up loop see its exit code.
    void EndMenu();

    MainMenu m_model;
};

// Sends WM_COMMAND with the code to the main menu window; the callback of the
// menu's buttons and link.
LRESULT NotifyMainMenu(int code);

// Destroys the further screens that exist and empties their slots.
void DestroyFurtherScreens();
