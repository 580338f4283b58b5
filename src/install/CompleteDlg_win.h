// CCompleteDlg, the dialog that ends an installation and offers to restart
// Windows: an ordinary framed dialog from template 182 with one picture
// label. Shown modally without a parent; DoModal returns 240 (restart
// requested), 0 (later) or 2 (Esc or the close box).
#pragma once

#include "platform/win32/Accessible.h"
#include "platform/win32/Dialog.h"
#include "skin/IStatic_win.h"

class CCompleteDlg : public win::Dialog {
public:
    CCompleteDlg();

    IStatic m_lblPicture;
    win::RadioButton m_btnRestartNow;
    win::RadioButton m_btnRestartLater;

protected:
    void OnBind() override;
    bool OnInit() override;
    bool OnButtonClicked(int id) override;

private:
    void KeepChoicesInOneGroup();
    void Confirm();
};
