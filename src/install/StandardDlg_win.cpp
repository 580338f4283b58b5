// The selection screen's window half: its controls, texts, description
// window and navigation; the lines as child windows on the places that the
// template's hidden controls mark (ApplicationList decides what they show);
// the space figures, folder label and folder browser (DiskSpace decides the
// texts); and the install button's run of InstallRun over the lines, with the
// screen put aside while each setup runs.
#include "install/StandardDlg_win.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/DiskSpace.h"
#include "install/InstallKinds.h"
#include "install/InstallRun.h"
#include "install/ScreenRunHost_win.h"
#include "install/ScreenTexts.h"
#include "install/SelectionScreen.h"
#include "platform/win32/Handles.h"
#include "resources/resource.h"
#include "screens/Navigation_win.h"
#include "screens/ScreenSupport_win.h"
#include "skin/ControlSupport_win.h"

#include <objbase.h>
#include <shlobj.h>

#include <vector>

namespace {

// Plain child windows painted by IButton; the low style bits mean nothing to
// their window class.
constexpr DWORD kLineStyle = WS_CHILD | WS_VISIBLE | 3;

// The line's caption as its window text too, so that it can be read from
// outside like a button's.
void ShowLineCaption(IButton& line) {
    line.SetText(line.m_strCaption);
    InvalidateRect(line.hwnd(), nullptr, TRUE);
}

// Opens the browser on the current destination folder.
int CALLBACK BrowseCallbackProc(HWND window, UINT message, LPARAM, LPARAM) {
    if (message == BFFM_INITIALIZED)
        SendMessageW(window, BFFM_SETSELECTIONW, TRUE,
                     reinterpret_cast<LPARAM>(platform::WideText(theSetup.m_strInstallPath).get()));
    return 0;
}

} // namespace

CStandardDlg::CStandardDlg() : SkinnedDialog(IDD_STANDARD) {}

CStandardDlg::~CStandardDlg() = default;

void CStandardDlg::OnBindItem(int id, HWND item) {
    switch (id) {
    case IDC_STANDARD_INTRO:
        m_lblIntro.Attach(item);
        break;
    case IDC_STANDARD_DESCRIPTION:
        m_wndDescription.Attach(item);
        break;
    case IDC_STANDARD_NEEDED:
        m_lblNeeded.Attach(item);
        break;
    case IDC_STANDARD_DISK_SPACE:
        m_lblDiskSpace.Attach(item);
        break;
    case IDC_STANDARD_INSTALL:
        m_btnInstall.Attach(item);
        break;
    case IDC_STANDARD_BACK:
        m_btnBack.Attach(item);
        break;
    case IDC_STANDARD_EXIT:
        m_btnExit.Attach(item);
        break;
    case IDC_STANDARD_LIST_ORIGIN:
        m_wndListOrigin.Attach(item);
        break;
    case IDC_STANDARD_FOLDER:
        m_lblFolder.Attach(item);
        break;
    case IDC_STANDARD_BROWSE:
        m_btnBrowse.Attach(item);
        break;
    case IDC_STANDARD_DEVICE_PLACE:
        m_btnDevicePlace.Attach(item);
        break;
    case IDC_STANDARD_SCANNER_HEADING:
        m_lblScannerHeading.Attach(item);
        break;
    case IDC_STANDARD_APPLICATION_HEADING:
        m_lblApplicationHeading.Attach(item);
        break;
    }
}

bool CStandardDlg::OnInit() {
    SkinnedDialog::OnInit();
    SelectionScreen model(m_nInstallMode, {m_btnExit, m_btnBack, m_btnBrowse, m_btnInstall,
                                           m_lblScannerHeading, m_lblApplicationHeading, m_lblIntro});
    if (platform::Handle* slot = SlotOfKind(m_nInstallMode)) {
        *slot = hwnd_;
        m_strSection = model.Section();
    }
    SetText(theSetup.theLanguageIni.Get("SYSTEM", "TITLE"));

    const SelectionSetup setup = model.Initialise();
    screens::AddTip(hwnd_, IDC_STANDARD_EXIT, setup.exitTip);
    screens::AddTip(hwnd_, IDC_STANDARD_BACK, setup.backTip);
    screens::AddTip(hwnd_, IDC_STANDARD_BROWSE, setup.browseTip);
    screens::AddTip(hwnd_, IDC_STANDARD_INSTALL, setup.installTip);
    for (IButton* button : {&m_btnExit, &m_btnBack, &m_btnBrowse, &m_btnInstall})
        screens::ShowCaption(*button);
    for (IStatic* label : {&m_lblScannerHeading, &m_lblApplicationHeading, &m_lblIntro})
        screens::ShowLabelText(*label);

    UpdateFolderLabel();
    InvalidateRect(m_lblFolder.hwnd(), nullptr, TRUE);
    BuildItemList(theSetup.theLanguageIni.Get(m_strSection, "OPTION"));
    LoadSkin();
    UpdateDiskSpace();
    SetupDescriptionWindow(theSetup.theLanguageIni.Get(m_strSection, "DESCRIPTION WINDOW"));
    return true;
}

void CStandardDlg::LoadSkin() {
    LoadBackground("Error", MB_ICONERROR);
    for (IButton* button : {&m_btnExit, &m_btnBack, &m_btnInstall, &m_btnBrowse})
        screens::LoadButtonPictures(*button);
}

void CStandardDlg::SetupDescriptionWindow(const std::string& value) {
    const DescriptionLook look = ParseDescriptionWindow(value);
    m_crDescText = look.text;
    m_crDescFill = look.fill;
    m_crDescBorder = look.border;
    m_nDescCornerWidth = look.cornerWidth;
    m_nDescCornerHeight = look.cornerHeight;

    HWND description = m_wndDescription.hwnd();
    if (description == nullptr)
        return;
    RECT client;
    GetClientRect(description, &client);
    // The window takes over the region.
    HRGN region = CreateRoundRectRgn(client.left, client.top, client.right, client.bottom, m_nDescCornerWidth,
                                     m_nDescCornerHeight);
    if (region != nullptr && SetWindowRgn(description, region, FALSE) == 0)
        DeleteObject(region);
    // Owner-drawn from now on: its painting arrives here as WM_DRAWITEM. The
    // static type is replaced, not combined.
    const LONG_PTR style = GetWindowLongPtrA(description, GWL_STYLE);
    SetWindowLongPtrA(description, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_OWNERDRAW);
}

bool CStandardDlg::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != IDC_STANDARD_DESCRIPTION)
        return false;
    HDC dc = item.hDC;
    HWND description = item.hwndItem;
    RECT client;
    GetClientRect(description, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    const win::UniqueBrush fill(CreateSolidBrush(m_crDescFill));
    const win::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(description, region.get()) != ERROR)
        FillRgn(dc, region.get(), fill.get());
    else
        FillRect(dc, &client, fill.get());

    const win::UniquePen pen(CreatePen(PS_SOLID, 2, m_crDescBorder));
    {
        const win::SelectInDc selectedPen(dc, pen.get());
        const win::SelectInDc selectedBrush(dc, fill.get());
        const SkinRect box = DescriptionBox(width, height);
        RoundRect(dc, box.left, box.top, box.right, box.bottom, m_nDescCornerWidth, m_nDescCornerHeight);
    }

    const SkinRect text = DescriptionTextRect(width, height, m_nDescCornerWidth, m_nDescCornerHeight);
    RECT textRect{text.left, text.top, text.right, text.bottom};
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, m_crDescText);
    const platform::WideText shown(win::WindowText(description));
    DrawTextW(dc, shown.get(), static_cast<int>(shown.size()), &textRect, DT_WORDBREAK);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    return true;
}

bool CStandardDlg::OnButtonClicked(int id) {
    if (id > kHoverFirstItemLine - 1 && id <= kHoverLastItemLine) {
        OnItemHover(id);
        return true;
    }
    switch (id) {
    case IDC_STANDARD_INSTALL:
        OnInstall();
        return true;
    case IDC_STANDARD_BACK:
        OnSelectionBack();
        return true;
    case IDC_STANDARD_EXIT:
        ForwardExit();
        return true;
    case IDC_STANDARD_BROWSE:
        OnBrowse();
        return true;
    case kHoverDeviceLine:
        OnDeviceHover();
        return true;
    case kCommandItemClicked:
        UpdateDiskSpace();
        return true;
    case kCommandDeviceClicked:
        OnDeviceClicked();
        return true;
    default:
        return SkinnedDialog::OnButtonClicked(id);
    }
}

bool CStandardDlg::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    // A setup's end message sent to the screen ends the wait for it.
    NoteSentEndMessage(message, w, l);
    switch (message) {
    case WM_CLOSE:
        // Closing the screen asks the main menu's exit question. The lines
        // stay: after Cancel the screen is still in use.
        ForwardExit();
        result = 0;
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove();
        return false;
    case WM_DRAWITEM:
        if (l != 0 && OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(l))) {
            result = TRUE;
            return true;
        }
        return SkinnedDialog::OnMessage(message, w, l, result);
    case WM_CTLCOLORBTN:
        // The hidden place of the driver line is white like the dialog.
        if (reinterpret_cast<HWND>(l) == m_btnDevicePlace.hwnd()) {
            result = reinterpret_cast<LRESULT>(WhiteBrush());
            return true;
        }
        return SkinnedDialog::OnMessage(message, w, l, result);
    default:
        return SkinnedDialog::OnMessage(message, w, l, result);
    }
}

void CStandardDlg::OnDestroy() {
    if (platform::Handle* slot = SlotOfKind(m_nInstallMode))
        if (*slot == hwnd_)
            *slot = nullptr;
}

void CStandardDlg::ShowDescription(const std::string& text) {
    m_wndDescription.Show(SW_SHOW);
    m_wndDescription.SetText(text);
    skin::RepaintBehind(hwnd_, m_wndDescription.hwnd());
}

void CStandardDlg::OnDeviceHover() {
    ShowDescription(DeviceDescription(m_strSection));
}

void CStandardDlg::OnItemHover(int code) {
    const auto line = m_items.find(code - kHoverFirstItemLine);
    if (line == m_items.end() || !line->second)
        return;
    m_wndDescription.Show(SW_SHOW);
    std::string text;
    if (ItemDescription(m_strSection, line->second->m_strInstallEntry, m_nInstallMode, text)) {
        m_wndDescription.SetText(text);
        skin::RepaintBehind(hwnd_, m_wndDescription.hwnd());
    }
    InvalidateRect(m_wndDescription.hwnd(), nullptr, TRUE);
    UpdateWindow(m_wndDescription.hwnd());
    skin::RepaintBehind(hwnd_, m_wndDescription.hwnd());
}

void CStandardDlg::OnDeviceClicked() {
    if (m_strSection != "STANDARD" && m_pDeviceItem)
        skin::RepaintBehind(hwnd_, m_pDeviceItem->hwnd());
}

// The pointer is on the background: the description window goes.
void CStandardDlg::OnMouseMove() {
    HWND description = m_wndDescription.hwnd();
    if (description == nullptr)
        return;
    ShowWindow(description, SW_HIDE);
    if (!win::WindowText(description).empty()) {
        m_wndDescription.SetText("");
        skin::RepaintBehind(hwnd_, description);
    }
}

void CStandardDlg::OnSelectionBack() {
    switch (SelectionBackTarget()) {
    case SelectionBack::Software:
        if (HWND software = static_cast<HWND>(theSetup.m_hSoftwareWnd))
            ShowWindow(software, SW_SHOW);
        break;
    case SelectionBack::MainMenu:
        if (HWND menu = MainMenuWindow())
            ShowWindow(menu, SW_SHOW);
        break;
    case SelectionBack::Nowhere:
        break;
    }
    Show(SW_HIDE);
}

RECT CStandardDlg::PlaceOf(HWND control) const {
    RECT rect{};
    if (control == nullptr)
        return rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ItemHoverCallback(int code) {
    if (platform::Handle screen = CurrentSelectionScreen())
        screens::SendCodeToScreen(screen, code);
}

void ItemClickCallback() {
    if (platform::Handle screen = CurrentSelectionScreen())
        screens::SendCodeToScreen(screen, kCommandItemClicked);
}

void DeviceClickCallback() {
    if (platform::Handle screen = CurrentSelectionScreen())
        screens::SendCodeToScreen(screen, kCommandDeviceClicked);
}

// The application list's windows.

// Creates the application lines one under the other, from the place of the
// hidden control 1015 on, and keeps them in the screen's m_items.
class CStandardDlg::LineWindowsOfScreen : public LineWindows {
public:
    LineWindowsOfScreen(CStandardDlg& screen, RECT firstPlace) : screen_(screen), place_(firstPlace) {}

    ButtonModel* CreateLine(int id) override {
        auto line = std::make_unique<IButton>();
        if (!line->CreateChild(screen_.hwnd(), place_, id, kLineStyle))
            return nullptr;
        const int height = place_.bottom - place_.top;
        place_.top += height;
        place_.bottom += height;
        line->m_pfnOnHover = ItemHoverCallback;
        line->m_pfnOnClick = ItemClickCallback;
        pending_ = std::move(line);
        return pending_.get();
    }

    void DestroyLine(ButtonModel* line) override {
        if (pending_ && pending_.get() == line) {
            DestroyWindow(pending_->hwnd());
            pending_.reset();
        }
    }

    void KeepLine(int index, ButtonModel* line) override {
        if (!pending_ || pending_.get() != line)
            return;
        pending_->Show(SW_SHOW);
        screen_.m_items[index] = std::move(pending_);
    }

    platform::Handle Owner() override { return screen_.hwnd(); }

private:
    CStandardDlg& screen_;
    RECT place_;
    std::unique_ptr<IButton> pending_;
};

void CStandardDlg::BuildItemList(const std::string& list) {
    // The driver line, made once.
    if (!m_pDeviceItem) {
        auto device = std::make_unique<IButton>();
        if (device->CreateChild(hwnd_, PlaceOf(m_btnDevicePlace.hwnd()), kDeviceLineId, kLineStyle)) {
            device->m_pfnOnHover = ItemHoverCallback;
            device->m_pfnOnClick = DeviceClickCallback;
            SetUpDeviceLine(*device, m_strSection, m_nInstallMode);
            ShowLineCaption(*device);
            device->Show(SW_SHOW);
            skin::RepaintBehind(hwnd_, device->hwnd());
            m_pDeviceItem = std::move(device);
        }
        m_btnDevicePlace.Show(SW_HIDE);
    }

    if (list.empty())
        return;
    LineWindowsOfScreen windows(*this, PlaceOf(m_wndListOrigin.hwnd()));
    BuildApplicationLines(list, m_strSection, m_nInstallMode, windows);
    for (auto& [index, line] : m_items)
        ShowLineCaption(*line);
}

// The space figures, the folder label and the folder browser.

void CStandardDlg::UpdateDiskSpace() {
    std::vector<const ButtonModel*> items;
    for (const auto& [index, line] : m_items)
        items.push_back(line.get());
    const int needed = NeededMegabytes(m_pDeviceItem.get(), items);

    const SpaceRepaint repaint =
        UpdateSpaceFigures(m_strSection, needed, m_fFreeMB, m_fNeededMB, m_lblNeeded, m_lblDiskSpace, hwnd_);
    if (repaint.free) {
        screens::ShowLabelText(m_lblDiskSpace);
        skin::RepaintBehind(hwnd_, m_lblDiskSpace.hwnd());
    }
    if (m_lblNeeded.hwnd() != nullptr && m_lblNeeded.Text() != m_lblNeeded.m_strText)
        screens::ShowLabelText(m_lblNeeded);
    if (repaint.needed)
        skin::RepaintBehind(hwnd_, m_lblNeeded.hwnd());
}

void CStandardDlg::UpdateFolderLabel() {
    UpdateFolderText(m_strSection, m_lblFolder, hwnd_);
    screens::ShowLabelText(m_lblFolder);
}

void CStandardDlg::OnBrowse() {
    wchar_t displayName[MAX_PATH] = {};
    const platform::WideText title(theSetup.theLanguageIni.Get(m_strSection, "BROWSEFORFOLDER"));
    BROWSEINFOW info{};
    info.hwndOwner = hwnd_;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.get();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallbackProc;

    const HRESULT com = CoInitialize(nullptr);
    LPITEMIDLIST chosen = SHBrowseForFolderW(&info);
    if (chosen != nullptr) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(chosen, path) && path[0] != L'\0') {
            const DWORD attributes = GetFileAttributesW(path);
            theSetup.m_strInstallPath = BrowsedInstallPath(platform::Utf8Of(path), attributes);
            UpdateFolderLabel();
        }
        CoTaskMemFree(chosen);
    }

    // Chosen or cancelled, the figures are brought up to date.
    UpdateDiskSpace();
    skin::RepaintBehind(hwnd_, m_lblFolder.hwnd());
    skin::RepaintBehind(hwnd_, m_lblNeeded.hwnd());
    if (SUCCEEDED(com))
        CoUninitialize();
}

// The install button.

void CStandardDlg::OnInstall() {
    // The application lines in index order, beside what the run sees of
    // them; the run's log names each by its AP.INI key.
    std::vector<IButton*> buttons;
    std::map<int, const ButtonModel*> models;
    for (auto& [index, line] : m_items) {
        if (!line)
            continue;
        buttons.push_back(line.get());
        models[index] = line.get();
    }
    std::vector<RunLine> lines = SelectionScreen::RunLines(m_strSection, models);
    RunLine device = SelectionScreen::DeviceRunLine(m_pDeviceItem.get());

    // What an installed line looks like, and the space figures, are the
    // screen's own.
    class SelectionRunHost : public ScreenRunHost {
    public:
        SelectionRunHost(CStandardDlg& screen, const std::vector<IButton*>& buttons)
            : ScreenRunHost(screen.hwnd()), screen_(screen), buttons_(buttons) {}

        void LineInstalled(int index) override {
            IButton* line = index < 0 ? screen_.m_pDeviceItem.get() : buttons_[static_cast<size_t>(index)];
            if (line == nullptr)
                return;
            MarkInstalled(*line);
            line->m_nUserValue = 0;
            skin::RepaintBehind(screen_.hwnd(), line->hwnd());
            InvalidateRect(line->hwnd(), nullptr, TRUE);
            UpdateWindow(line->hwnd());
        }
        void UpdateDiskSpace() override {
            // The window may have gone in a loop of the run (the object
            // lives on until no handler is on the stack): nothing to show.
            if (screen_.hwnd() != nullptr)
                screen_.UpdateDiskSpace();
        }

    private:
        CStandardDlg& screen_;
        const std::vector<IButton*>& buttons_;
    } host(*this, buttons);
    InstallRun run(host, m_strSection);
    run.OnInstall(m_fFreeMB, m_fNeededMB, lines, m_pDeviceItem ? &device : nullptr);
}
