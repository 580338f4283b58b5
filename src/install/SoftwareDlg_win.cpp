// The install-type screen's window half: puts what ScreenTexts decides on
// the template's controls and moves on to the selection screens.
#include "install/SoftwareDlg_win.h"

#include "config/SetupState.h"
#include "install/InstallKinds.h"
#include "install/StandardDlg_win.h"
#include "resources/resource.h"
#include "screens/Navigation_win.h"
#include "screens/ScreenSupport_win.h"

#include <memory>

CSoftwareDlg::CSoftwareDlg() : FurtherScreen(IDD_SOFTWARE, IDC_SOFTWARE_EXIT) {
    SetHoverLabel(m_lblHoverText, true);
}

CSoftwareDlg::~CSoftwareDlg() = default;

void CSoftwareDlg::OnBind() {
    Bind(IDC_SOFTWARE_STANDARD, m_btnStandard);
    Bind(IDC_SOFTWARE_CUSTOM, m_btnCustom);
    Bind(IDC_SOFTWARE_BACK, m_btnBack);
    Bind(IDC_SOFTWARE_EXIT, m_btnExit);
    Bind(IDC_SOFTWARE_INTRO, m_lblIntro);
    Bind(IDC_SOFTWARE_HOVER_TEXT, m_lblHoverText);
    Bind(IDC_SOFTWARE_COMPACT, m_btnCompact);
}

bool CSoftwareDlg::OnInit() {
    FurtherScreen::OnInit();

    const SoftwareSetup setup = m_model.Initialise(SoftwareHoverCallback);
    screens::AddTip(hwnd_, IDC_SOFTWARE_EXIT, setup.exitTip);
    screens::AddTip(hwnd_, IDC_SOFTWARE_BACK, setup.backTip);
    screens::ShowCaption(m_btnExit, setup.exitTip);
    screens::ShowCaption(m_btnBack, setup.backTip);
    screens::ShowCaption(m_btnStandard);
    screens::ShowCaption(m_btnCustom);

    m_bCompactEnabled = setup.compactEnabled ? 1 : 0;
    if (m_bCompactEnabled)
        screens::ShowCaption(m_btnCompact);
    else if (HWND compact = Item(IDC_SOFTWARE_COMPACT)) {
        DestroyWindow(compact);
    }
    screens::ShowLabelText(m_lblIntro);
    screens::ShowLabelText(m_lblHoverText);

    LoadSkin();
    return true;
}

void CSoftwareDlg::LoadSkin() {
    LoadBackground("Error", MB_ICONERROR);
    for (IButton* button : {&m_btnExit, &m_btnBack, &m_btnStandard, &m_btnCustom, &m_btnCompact})
        screens::LoadButtonPictures(*button);
}

bool CSoftwareDlg::OnButtonClicked(int id) {
    switch (id) {
    case IDC_SOFTWARE_STANDARD:
        OnInstallKind(kInstallStandard);
        return true;
    case IDC_SOFTWARE_CUSTOM:
        OnInstallKind(kInstallCustom);
        return true;
    case IDC_SOFTWARE_COMPACT:
        OnInstallKind(kInstallCompact);
        return true;
    case IDC_SOFTWARE_BACK:
        OnBack(hwnd_);
        return true;
    case kHoverStandardButton:
    case kHoverCustomButton:
    case kHoverCompactButton:
        OnHover(id);
        return true;
    default:
        return FurtherScreen::OnButtonClicked(id);
    }
}

void CSoftwareDlg::OnInstallKind(int kind) {
    theSetup.m_nInstallKind = kind;
    // A screen of this kind opened before comes back with the state the
    // user left it in.
    HWND existing = static_cast<HWND>(theScreens.Window(SlotOfKind(kind)));
    if (existing != nullptr && IsWindow(existing)) {
        ShowWindow(existing, SW_SHOW);
    } else {
        auto screen = std::make_unique<CStandardDlg>();
        screen->m_nInstallMode = static_cast<uint16_t>(kind);
        if (!OpenScreen(std::move(screen)))
            return; // no selection screen: this one stays
    }
    // The new screen's set-up may have shown a message box, in whose loop
    // this screen's window may have gone (Back, then a change of language);
    // the object itself lives on until no handler is on the stack.
    Show(SW_HIDE);
}

void CSoftwareDlg::OnHover(int code) {
    m_lblHoverText.m_strText = m_model.HoverText(code);
    screens::ShowLabelText(m_lblHoverText);
    skin::RepaintBehind(hwnd_, m_lblHoverText.hwnd());
}

void SoftwareHoverCallback(int code) {
    screens::SendCodeToScreen(theScreens.Window(ScreenSlot::Software), code);
}
