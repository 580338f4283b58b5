// The documents screen's window.
#include "menu/DocumentDlg_win.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Resources.h"
#include "resources/resource.h"
#include "screens/Navigation_win.h"
#include "screens/ScreenSupport_win.h"

namespace {

void NotifyDocumentScreen(int code) {
    screens::SendCodeToScreen(theScreens.Window(ScreenSlot::Document), code);
}

// The system menu's extra item; nothing handles its command.
constexpr UINT kAboutCommand = 16;

} // namespace

CDocumentDlg::CDocumentDlg()
    : FurtherScreen(IDD_DOCUMENT, IDC_DOCUMENT_EXIT),
      m_model({m_btnManual, m_btnFaq, m_lblIntro, m_lblHoverText, m_btnBack, m_btnExit}) {
    // The label draws its own text; its window text stays.
    SetHoverLabel(m_lblHoverText, false);
}

void CDocumentDlg::OnBind() {
    Bind(IDC_DOCUMENT_MANUAL, m_btnManual);
    Bind(IDC_DOCUMENT_FAQ, m_btnFaq);
    Bind(IDC_DOCUMENT_INTRO, m_lblIntro);
    Bind(IDC_DOCUMENT_HOVER_TEXT, m_lblHoverText);
    Bind(IDC_DOCUMENT_BACK, m_btnBack);
    Bind(IDC_DOCUMENT_EXIT, m_btnExit);
}

bool CDocumentDlg::OnInit() {
    screens::AddAboutItem(hwnd_, kAboutCommand);
    FurtherScreen::OnInit();

    const DocumentSetup setup = m_model.Initialise(NotifyDocumentScreen);
    AddToolTip(hwnd_, IDC_DOCUMENT_BACK, setup.backTip);
    AddToolTip(hwnd_, IDC_DOCUMENT_EXIT, setup.exitTip);
    m_btnBack.SetText(setup.backTip.text);
    m_btnExit.SetText(setup.exitTip.text);
    screens::ShowCaption(m_btnManual);
    screens::ShowCaption(m_btnFaq);
    screens::ShowLabelText(m_lblIntro);
    m_lblHoverText.SetText("");

    LoadBackground("Warning", MB_ICONWARNING);
    return true;
}

bool CDocumentDlg::OnButtonClicked(int id) {
    switch (id) {
    case IDC_DOCUMENT_MANUAL:
        ShowDocumentMenu("MANUAL FILES", m_btnManual);
        return true;
    case IDC_DOCUMENT_FAQ:
        ShowDocumentMenu("FAQ FILES", m_btnFaq);
        return true;
    case IDC_DOCUMENT_BACK:
        OnBack(hwnd_);
        return true;
    case kDocumentHoverManual:
    case kDocumentHoverFaq:
        ShowHoverText(id);
        return true;
    default:
        return FurtherScreen::OnButtonClicked(id);
    }
}

void CDocumentDlg::ShowDocumentMenu(const char* listKey, IButton& button) {
    const win::UniqueMenu menu = win::LoadResourceMenu(IDR_DOCUMENT_MENU);
    HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;

    RECT rect;
    GetClientRect(button.hwnd(), &rect);
    MapWindowPoints(button.hwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);

    const std::vector<DocumentItem> items = DocumentScreen::DocumentList(listKey);
    if (popup != nullptr) {
        for (size_t n = 0; n < items.size(); ++n) {
            const UINT command = kDocumentFirstCommand + static_cast<UINT>(n);
            if (n == 0)
                ModifyMenuW(popup, kDocumentFirstCommand, MF_BYCOMMAND | MF_STRING, command,
                            platform::WideText(items[n].label).get());
            else
                AppendMenuW(popup, MF_STRING, command, platform::WideText(items[n].label).get());
        }
    }

    UINT choice = kDocumentFirstCommand;
    if (items.size() >= 2) {
        choice = popup == nullptr
                     ? 0
                     : static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                        rect.left, rect.bottom, 0, hwnd_, nullptr));
    }
    if (choice == 0 || choice - kDocumentFirstCommand >= items.size())
        return;

    std::string path;
    if (!DocumentScreen::DocumentPath(items[choice - kDocumentFirstCommand].file, path))
        return;
    platform::Sys().ShellOpen(path.c_str(), nullptr, nullptr);
    // The button shows the arrow until the pointer next leaves it.
    button.m_hCursor = button.m_hArrowCursor;
}

void CDocumentDlg::ShowHoverText(int code) {
    std::string text;
    if (!m_model.ShowHoverText(code, text))
        return;
    m_lblHoverText.SetText(text);
    skin::RepaintBehind(hwnd_, m_lblHoverText.hwnd());
}
