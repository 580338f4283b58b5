// The application selection screen, CStandardDlg (template 170), in one of
// three modes: standard (1), custom (2) or compact (3). It shows the driver
// line and the application lines of its mode, the space needed and free,
// the destination folder with a browse button, and a rounded description
// window for the line under the pointer; the install button starts the run.
// Leaving it only hides it, so its lines keep their state.
#pragma once

#include "screens/FurtherScreen_win.h"
#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CStandardDlg : public FurtherScreen {
public:
    CStandardDlg();
    ~CStandardDlg() override;

    // Builds the driver line and the application lines of an OPTION list.
    void BuildItemList(const std::string& list);
    // Recomputes and shows the space needed and the free space.
    void UpdateDiskSpace();
    // Rebuilds the folder label from FOLDER and the destination folder.
    void UpdateFolderLabel();
    // The browse button: a folder browser on the destination folder.
    void OnBrowse();
    // The install button: runs the setups of the lines that take part.
    void OnInstall();

    // The application lines by index in list order; the screen owns them.
    std::map<int, std::unique_ptr<IButton>> m_items;
    float m_fNeededMB = 0;
    float m_fFreeMB = 0;
    IStatic m_lblIntro;
    win::Control m_wndDescription;
    IStatic m_lblNeeded;
    IStatic m_lblDiskSpace;
    IButton m_btnInstall;
    IButton m_btnBack;
    IButton m_btnExit;
    win::Control m_wndListOrigin; // hidden; the place of the first application line
    IStatic m_lblFolder;
    IButton m_btnBrowse;
    uint16_t m_nInstallMode = 1; // set by the creator before Create
    std::string m_strSection;
    std::unique_ptr<IButton> m_pDeviceItem; // the scanner-driver line
    win::Control m_btnDevicePlace;          // hidden; the place of the driver line
    uint32_t m_crDescText = 0;
    uint32_t m_crDescFill = 0;
    uint32_t m_crDescBorder = 0;
    int m_nDescCornerWidth = 0;
    int m_nDescCornerHeight = 0;
    IStatic m_lblScannerHeading;
    IStatic m_lblApplicationHeading;

protected:
    ScreenSlot Slot() const override;
    void OnBind() override;
    bool OnInit() override;
    bool OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) override;
    bool OnButtonClicked(int id) override;
    // The pointer on the background: the description window goes.
    void OnBackgroundPointer() override;

private:
    class LineWindowsOfScreen;

    void LoadSkin();
    void SetupDescriptionWindow(const std::string& value);
    bool OnDrawItem(const DRAWITEMSTRUCT& item);
    void OnSelectionBack();
    void OnDeviceHover();
    void OnItemHover(int code);
    void OnDeviceClicked();
    void ShowDescription(const std::string& text);
    RECT PlaceOf(HWND control) const;
};

// The lines' callbacks; they talk to the selection screen of the install
// kind chosen last.
void ItemHoverCallback(int code);
void ItemClickCallback();
void DeviceClickCallback();
