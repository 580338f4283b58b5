// The selection screen's window half: its controls, their texts and
// pictures, and its events. SelectionScreen and ScreenTexts decide what it
// shows; the lines are child windows (LineWindows_win) on the places that
// the template's hidden controls mark, built by ApplicationList; DiskSpace
// decides the space and folder texts; the install button hands the lines to
// InstallRun with the screen's run host (ScreenRunHost_win).
#include "install/StandardDlg_win.h"

#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/DiskSpace.h"
#include "install/FolderBrowser_win.h"
#include "install/InstallKinds.h"
#include "install/InstallRun.h"
#include "install/LineWindows_win.h"
#include "install/ScreenRunHost_win.h"
#include "install/ScreenTexts.h"
#include "resources/resource.h"
#include "screens/Navigation_win.h"
#include "screens/ScreenSupport_win.h"
#include "skin/ControlSupport_win.h"

#include <vector>

namespace {

// The line's caption as its window text too, so that it can be read from
// outside like a button's.
void ShowLineCaption(IButton& line) {
    line.SetText(line.m_strCaption);
    InvalidateRect(line.hwnd(), nullptr, TRUE);
}

} // namespace

CStandardDlg::CStandardDlg() : FurtherScreen(IDD_STANDARD, IDC_STANDARD_EXIT) {}

CStandardDlg::~CStandardDlg() = default;

void CStandardDlg::OnBind() {
    Bind(IDC_STANDARD_DEVICE_PLACE, m_btnDevicePlace);
    Bind(IDC_STANDARD_LIST_ORIGIN, m_wndListOrigin);
    Bind(IDC_STANDARD_INSTALL, m_btnInstall);
    Bind(IDC_STANDARD_BACK, m_btnBack);
    Bind(IDC_STANDARD_EXIT, m_btnExit);
    Bind(IDC_STANDARD_INTRO, m_lblIntro);
    Bind(IDC_STANDARD_DESCRIPTION, m_wndDescription);
    Bind(IDC_STANDARD_NEEDED, m_lblNeeded);
    Bind(IDC_STANDARD_DISK_SPACE, m_lblDiskSpace);
    Bind(IDC_STANDARD_BROWSE, m_btnBrowse);
    Bind(IDC_STANDARD_FOLDER, m_lblFolder);
    Bind(IDC_STANDARD_SCANNER_HEADING, m_lblScannerHeading);
    Bind(IDC_STANDARD_APPLICATION_HEADING, m_lblApplicationHeading);
}

ScreenSlot CStandardDlg::Slot() const {
    return SlotOfKind(m_nInstallMode);
}

bool CStandardDlg::OnInit() {
    FurtherScreen::OnInit();
    m_model.emplace(m_nInstallMode,
                    SelectionControls{m_btnExit, m_btnBack, m_btnBrowse, m_btnInstall, m_lblScannerHeading,
                                      m_lblApplicationHeading, m_lblIntro});
    m_strSection = m_model->Section();

    const SelectionSetup setup = m_model->Initialise();
    screens::AddTip(hwnd_, IDC_STANDARD_EXIT, setup.exitTip);
    screens::AddTip(hwnd_, IDC_STANDARD_BACK, setup.backTip);
    screens::AddTip(hwnd_, IDC_STANDARD_BROWSE, setup.browseTip);
    screens::AddTip(hwnd_, IDC_STANDARD_INSTALL, setup.installTip);
    screens::ShowCaption(m_btnExit, setup.exitTip);
    screens::ShowCaption(m_btnBack, setup.backTip);
    screens::ShowCaption(m_btnBrowse, setup.browseTip);
    screens::ShowCaption(m_btnInstall, setup.installTip);
    for (IStatic* label : {&m_lblScannerHeading, &m_lblApplicationHeading, &m_lblIntro})
        screens::ShowLabelText(*label);

    UpdateFolderLabel();
    InvalidateRect(m_lblFolder.hwnd(), nullptr, TRUE);
    BuildItemList(m_model->OptionList());
    LoadSkin();
    UpdateDiskSpace();
    m_wndDescription.SetLook(m_model->DescriptionWindowLook());
    return true;
}

void CStandardDlg::LoadSkin() {
    LoadBackground("Error", MB_ICONERROR);
    for (IButton* button : {&m_btnExit, &m_btnBack, &m_btnInstall, &m_btnBrowse})
        screens::LoadButtonPictures(*button);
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
        return FurtherScreen::OnButtonClicked(id);
    }
}

bool CStandardDlg::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    // A setup's end message sent to the screen ends the wait for it.
    NoteSentEndMessage(message, w, l);
    // The hidden place of the driver line is white like the dialog.
    if (message == WM_CTLCOLORBTN && reinterpret_cast<HWND>(l) == m_btnDevicePlace.hwnd()) {
        result = reinterpret_cast<LRESULT>(WhiteBrush());
        return true;
    }
    return FurtherScreen::OnMessage(message, w, l, result);
}

void CStandardDlg::OnDeviceHover() {
    m_wndDescription.ShowText(DeviceDescription(m_strSection));
}

void CStandardDlg::OnItemHover(int code) {
    const auto line = m_items.find(code - kHoverFirstItemLine);
    if (line == m_items.end() || !line->second)
        return;
    m_wndDescription.Show(SW_SHOW);
    std::string text;
    if (ItemDescription(m_strSection, line->second->m_strInstallEntry, m_nInstallMode, text)) {
        m_wndDescription.SetText(text);
        m_wndDescription.RepaintBehind();
    }
    InvalidateRect(m_wndDescription.hwnd(), nullptr, TRUE);
    UpdateWindow(m_wndDescription.hwnd());
    m_wndDescription.RepaintBehind();
}

void CStandardDlg::OnDeviceClicked() {
    if (m_model->RepaintsDeviceLineOnClick() && m_pDeviceItem)
        skin::RepaintBehind(hwnd_, m_pDeviceItem->hwnd());
}

void CStandardDlg::OnBackgroundPointer() {
    m_wndDescription.Clear();
}

void CStandardDlg::OnSelectionBack() {
    switch (SelectionBackTarget()) {
    case SelectionBack::Software:
        if (HWND software = static_cast<HWND>(theScreens.Window(ScreenSlot::Software)))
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
    // A missing control gives an empty rectangle at (0, 0).
    RECT rect{};
    if (control == nullptr)
        return rect;
    GetWindowRect(control, &rect);
    // Child windows are placed in the parent's client coordinates, while GetWindowRect gives
    // screen ones. The rectangle is converted as two points, its upper left and lower right
    // corners.
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CStandardDlg::BuildItemList(const std::string& list) {
    // The driver line, made once.
    if (!m_pDeviceItem) {
        auto device = std::make_unique<IButton>();
        if (device->CreateChild(hwnd_, PlaceOf(m_btnDevicePlace.hwnd()), kDeviceLineId, kLineStyle)) {
            device->m_pfnOnHover = ItemHoverCallback;
            device->m_pfnOnClick = DeviceClickCallback;
            PutInTabOrder(device->hwnd(), m_btnDevicePlace.hwnd(), true);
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
    ScreenLineWindows windows(hwnd_, m_wndListOrigin.hwnd(), PlaceOf(m_wndListOrigin.hwnd()), m_items);
    BuildApplicationLines(list, m_strSection, m_nInstallMode, windows);
    for (auto& [index, line] : m_items)
        ShowLineCaption(*line);
}

void CStandardDlg::UpdateDiskSpace() {
    std::vector<const ButtonModel*> items;
    for (const auto& [index, line] : m_items)
        items.push_back(line.get());
    // The driver line may be null here.
    const int needed = NeededMegabytes(m_pDeviceItem.get(), items);

    // The two megabyte members passed here are the ones that OnInstall later gives to the run, so
    // the figures have to be current before an installation starts.
    const SpaceRepaint repaint =
        UpdateSpaceFigures(m_strSection, needed, m_fFreeMB, m_fNeededMB, m_lblNeeded, m_lblDiskSpace, hwnd_);
    if (repaint.free) {
        screens::ShowLabelText(m_lblDiskSpace);
        skin::RepaintBehind(hwnd_, m_lblDiskSpace.hwnd());
    }
    // Checked apart from repaint.needed, so that the window text follows the model even when no
    // repaint is asked for. The comparison avoids setting the same text again.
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
    std::string chosen;
    if (BrowseForFolder(hwnd_, m_model->BrowseTitle(), theSetup.m_strInstallPath, chosen)) {
        theSetup.m_strInstallPath =
            BrowsedInstallPath(chosen, GetFileAttributesW(platform::WideText(chosen).get()));
        UpdateFolderLabel();
    }
    screens::ReturnTo(hwnd_);
    // Chosen or cancelled, the figures are brought up to date.
    UpdateDiskSpace();
    skin::RepaintBehind(hwnd_, m_lblFolder.hwnd());
    skin::RepaintBehind(hwnd_, m_lblNeeded.hwnd());
}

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

    SelectionRunHost host(*this, buttons);
    InstallRun run(host, m_strSection);
    run.OnInstall(m_fFreeMB, m_fNeededMB, lines, m_pDeviceItem ? &device : nullptr);
}
