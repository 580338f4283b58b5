// The model dialog, ModelDlg: shown modally before the main menu when more
// than one scanner model qualifies, from template 183 (a list) or 184 (two
// radio buttons) of the current resource module. Its run ends with 0 when
// the first button confirmed the selected model, 1 when the second button
// left, and IDCANCEL (2) when it was closed with Esc or the close box.
#pragma once

#include "platform/win32/Accessible.h"
#include "platform/win32/Dialog.h"

class ModelDlg : public win::Dialog {
public:
    explicit ModelDlg(int templateId) : win::Dialog(templateId) {}

protected:
    void OnBind() override;
    bool OnInit() override;
    bool OnButtonClicked(int id) override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    bool HasRadios() const;

    win::RadioButton m_btnFirst;
    win::RadioButton m_btnSecond;
};
