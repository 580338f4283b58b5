// The completion dialog on Windows: puts the texts and picture of
// CompleteModel on the template's controls, keeps the two radio buttons
// exclusive, and on confirmation ends the dialog before it asks Windows to
// restart.
#include "install/CompleteDlg_win.h"

#include "install/CompleteModel.h"
#include "platform/RunLog.h"
#include "platform/win32/Win32Platform.h"
#include "resources/resource.h"
#include "screens/ScreenSupport_win.h"
#include "skin/InstallIcon.h"

CCompleteDlg::CCompleteDlg() : win::Dialog(IDD_COMPLETE) {}

void CCompleteDlg::OnBind() {
    Bind(IDC_COMPLETE_RESTART_NOW, m_btnRestartNow);
    Bind(IDC_COMPLETE_RESTART_LATER, m_btnRestartLater);
    Bind(IDC_COMPLETE_PICTURE, m_lblPicture);
    BindItem(IDC_COMPLETE_TOP_TEXT);
    BindItem(IDC_COMPLETE_BOTTOM_TEXT);
    BindItem(IDC_COMPLETE_CONFIRM);
}

bool CCompleteDlg::OnInit() {
    screens::AddAboutItem(hwnd(), kCompleteAboutCommand);
    SetIcons(static_cast<HICON>(g_hInstallIcon));

    const CompleteTexts texts = ReadCompleteTexts();
    SetText(texts.caption);
    SetItemText(IDC_COMPLETE_TOP_TEXT, texts.top);
    SetItemText(IDC_COMPLETE_BOTTOM_TEXT, texts.bottom);
    SetItemText(IDC_COMPLETE_RESTART_NOW, texts.restartNow);
    SetItemText(IDC_COMPLETE_RESTART_LATER, texts.restartLater);
    SetItemText(IDC_COMPLETE_CONFIRM, texts.confirm);
    KeepChoicesInOneGroup();
    CheckItem(IDC_COMPLETE_RESTART_NOW, true);

    LoadFinishPicture(m_lblPicture.m_image);
    m_lblPicture.m_nMode = ISTATIC_PICTURE;
    InvalidateRect(m_lblPicture.hwnd(), nullptr, TRUE);
    return true;
}

// The two choices are one group that the arrow keys go through, checking
// the choice they reach, whatever the language library's template says:
// automatic radio buttons, the first starting the group. A click still
// goes through OnButtonClicked, which sets both.
void CCompleteDlg::KeepChoicesInOneGroup() {
    for (HWND choice : {m_btnRestartNow.hwnd(), m_btnRestartLater.hwnd()})
        if (choice != nullptr)
            SendMessageA(choice, BM_SETSTYLE, BS_AUTORADIOBUTTON, FALSE);
    m_btnRestartNow.AddStyle(WS_GROUP);
}

bool CCompleteDlg::OnButtonClicked(int id) {
    switch (id) {
    case IDC_COMPLETE_RESTART_NOW:
    case IDC_COMPLETE_RESTART_LATER:
        CheckItem(IDC_COMPLETE_RESTART_NOW, id == IDC_COMPLETE_RESTART_NOW);
        CheckItem(IDC_COMPLETE_RESTART_LATER, id == IDC_COMPLETE_RESTART_LATER);
        return true;
    case IDC_COMPLETE_CONFIRM:
        Confirm();
        return true;
    default:
        return win::Dialog::OnButtonClicked(id);
    }
}

void CCompleteDlg::Confirm() {
    const CompleteDecision decision = ConfirmComplete(IsItemChecked(IDC_COMPLETE_RESTART_NOW));
    // The modal run ends once this handler returns; the restart is asked for
    // before DoModal returns to its caller.
    End(decision.result);
    runlog::Line(decision.requestRestart ? "Restart: asked of Windows (the user chose to restart now)"
                                         : "Restart: not now (the user chose to restart later)");
    if (decision.requestRestart)
        platform::Sys().RequestRestart();
}
