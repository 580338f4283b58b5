// The model dialog on Windows: puts the content that ModelChoice decides on
// the template's controls and hands the clicks back to it.
#include "startup/ModelDlg_win.h"

#include "config/InstallApp.h"
#include "resources/resource.h"
#include "startup/ModelChoice.h"
#include "startup/StartupViews.h"

namespace {

void SetTextIfPresent(HWND control, const std::string& text) {
    if (control != nullptr)
        win::SetWindowText(control, text);
}

} // namespace

// The list template has no radio buttons and the two-model one no list:
// those stay null.
void ModelDlg::OnBindItem(int id, HWND item) {
    switch (id) {
    case IDC_MODEL_PROMPT:
        m_hPrompt = item;
        break;
    case IDC_MODEL_FIRST:
        m_hFirstModel = item;
        break;
    case IDC_MODEL_SECOND:
        m_hSecondModel = item;
        break;
    case IDC_MODEL_LIST:
        m_hModelList = item;
        break;
    case IDC_MODEL_CONFIRM:
        m_hConfirm = item;
        break;
    case IDC_MODEL_LEAVE:
        m_hLeave = item;
        break;
    }
}

bool ModelDlg::OnInit() {
    SetIcons(static_cast<HICON>(g_hInstallIcon));

    const ModelChoice choice = ModelChoice::Build();
    SetText(choice.caption);
    SetTextIfPresent(m_hPrompt, choice.prompt);
    SetTextIfPresent(m_hConfirm, choice.confirmText);
    SetTextIfPresent(m_hLeave, choice.leaveText);
    if (m_hFirstModel != nullptr)
        SendMessageW(m_hFirstModel, BM_SETCHECK, BST_CHECKED, 0);

    if (choice.listed) {
        if (m_hModelList != nullptr) {
            for (const std::string& label : choice.labels)
                SendMessageW(m_hModelList, LB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(platform::WideText(label).get()));
            SendMessageW(m_hModelList, LB_SETCURSEL, 0, 0);
        }
    } else {
        SetTextIfPresent(m_hFirstModel, choice.labels[0]);
        SetTextIfPresent(m_hSecondModel, choice.labels[1]);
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
    if (id == IDC_MODEL_LIST && code == LBN_SELCHANGE && m_hModelList != nullptr) {
        const int current = static_cast<int>(SendMessageW(m_hModelList, LB_GETCURSEL, 0, 0));
        SendMessageW(m_hModelList, LB_SETCURSEL, ModelChoice::SelectListItem(current), 0);
        return true;
    }
    return win::Dialog::OnCommand(id, code, control);
}
