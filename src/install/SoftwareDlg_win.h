// The install-type screen, CSoftwareDlg (template 169): standard, custom or
// compact install, each opening the selection screen of that kind. Created
// once by the main menu, then only hidden and shown again.
#pragma once

#include "install/InstallTypeScreen.h"
#include "screens/FurtherScreen_win.h"
#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"

class CSoftwareDlg : public FurtherScreen {
public:
    CSoftwareDlg();
    ~CSoftwareDlg() override;

    IButton m_btnStandard;
    IButton m_btnCustom;
    IButton m_btnBack;
    IButton m_btnExit;
    IStatic m_lblIntro;
    IStatic m_lblHoverText;
    int m_bCompactEnabled = 0;
    IButton m_btnCompact;

protected:
    ScreenSlot Slot() const override { return ScreenSlot::Software; }
    void OnBind() override;
    bool OnInit() override;
    bool OnButtonClicked(int id) override;

private:
    InstallTypeScreen m_model{
        {m_btnExit, m_btnBack, m_btnStandard, m_btnCustom, m_btnCompact, m_lblIntro, m_lblHoverText}};

    void LoadSkin();
    // Opens (or shows again) the selection screen of an install kind and
    // hides this screen.
    void OnInstallKind(int kind);
    void OnHover(int code);
};

// The install-kind buttons' hover callback: sends the install-type screen
// WM_COMMAND with the hover code.
void SoftwareHoverCallback(int code);
