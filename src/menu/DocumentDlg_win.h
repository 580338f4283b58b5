// The documents screen, CDocumentDlg: template 173, opened by the main
// menu's documents button. DocumentScreen decides what it shows and which
// documents each button offers; this class puts that on the window, shows
// the document menu and opens the chosen document.
#pragma once

#include "menu/DocumentScreen.h"
#include "screens/FurtherScreen_win.h"
#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"

class CDocumentDlg : public FurtherScreen {
public:
    CDocumentDlg();

    IButton m_btnManual;
    IButton m_btnFaq;
    IStatic m_lblIntro;
    IStatic m_lblHoverText;
    IButton m_btnBack;
    IButton m_btnExit;

protected:
    ScreenSlot Slot() const override { return ScreenSlot::Document; }
    void OnBind() override;
    bool OnInit() override;
    bool OnButtonClicked(int id) override;

private:
    void ShowDocumentMenu(const char* listKey, IButton& button);
    void ShowHoverText(int code);

    DocumentScreen m_model;
};
