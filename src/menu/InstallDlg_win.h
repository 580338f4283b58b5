// The main menu window, CInstallDlg, created modeless from template 102 by
// the start-up sequence, which runs the message loop around it.
#pragma once

#include "platform/win32/Dialog.h"

class CInstallDlg : public win::Dialog {
public:
    CInstallDlg();

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override {}
    void OnCancel() override;
};

// Sends WM_COMMAND with the code to the main menu window; the callback of the
// menu's buttons and link.
LRESULT NotifyMainMenu(int code);
