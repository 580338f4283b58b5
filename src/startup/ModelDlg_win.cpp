// The model dialog on Windows: puts the content that ModelChoice decides on
// the template's controls and hands the clicks back to it.
#include "startup/ModelDlg_win.h"

#include "resources/resource.h"
#include "skin/InstallIcon.h"
#include "startup/ModelChoice.h"
#include "startup/StartupViews.h"

// The list template has no radio buttons and the two-model one no list.
bool ModelDlg::HasRadios() const {
    return TemplateId() == IDD_MODEL_RADIO;
}

void ModelDlg::OnBind() {
    BindItem(IDC_MODEL_PROMPT);
    if (HasRadios()) {
        Bind(IDC_MODEL_FIRST, m_btnFirst);
        Bind(IDC_MODEL_SECOND, m_btnSecond);
    } else {
        BindItem(IDC_MODEL_LIST);
    }
    BindItem(IDC_MODEL_CONFIRM);
    BindItem(IDC_MODEL_LEAVE);
}

bool ModelDlg::OnInit() {
    SetIcons(static_cast<HICON>(g_hInstallIcon));

    const ModelChoice choice = ModelChoice::Build();
    SetText(choice.caption);
    SetItemText(IDC_MODEL_PROMPT, choice.prompt);
    SetItemText(IDC_MODEL_CONFIRM, choice.confirmText);
    SetItemText(IDC_MODEL_LEAVE, choice.leaveText);
    if (HasRadios())
        CheckItem(IDC_MODEL_FIRST, true);

    if (choice.listed) {
        if (!HasRadios()) {
            for (const std::string& label : choice.labels)
                SendItem(IDC_MODEL_LIST, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(platform::WideText(label).get()));
            SendItem(IDC_MODEL_LIST, LB_SETCURSEL, 0, 0);
        }
    } else if (HasRadios()) {
        SetItemText(IDC_MODEL_FIRST, choice.labels[0]);
        SetItemText(IDC_MODEL_SECOND, choice.labels[1]);
    }
    return true;
}

bool ModelDlg::OnButtonClicked(int id) {
    switch (id) {
    case IDC_MODEL_CONFIRM:
        End(kModelConfirmed);
        return true;
    case IDC_MODEL_LEAVE:
        End(kModelLeave);
        return true;
    case IDC_MODEL_FIRST:
    case IDC_MODEL_SECOND:
        ModelChoice::SelectRadio(id == IDC_MODEL_FIRST ? 0 : 1);
        return true;
    default:
        return win::Dialog::OnButtonClicked(id);
    }
}

bool ModelDlg::OnCommand(int id, int code, HWND control) {
    if (id == IDC_MODEL_LIST && code == LBN_SELCHANGE && !HasRadios()) {
        const int current = static_cast<int>(SendItem(IDC_MODEL_LIST, LB_GETCURSEL));
        SendItem(IDC_MODEL_LIST, LB_SETCURSEL, static_cast<WPARAM>(ModelChoice::SelectListItem(current)));
        return true;
    }
    return win::Dialog::OnCommand(id, code, control);
}
