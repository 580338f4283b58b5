// The application selection screen, CStandardDlg (template 170), in one of
// three modes: standard (1), custom (2) or compact (3). It shows the driver
// line and the application lines of its mode, the space needed and free,
// the destination folder with a browse button, and a rounded description
// window for the line under the pointer; the install button starts the run.
// Leaving it only hides it, so its lines keep their state. SelectionScreen
// decides what it shows.
#pragma once

#include "install/DescriptionWindow_win.h"
#include "install/SelectionScreen.h"
#include "screens/FurtherScreen_win.h"
#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
    DescriptionWindow m_wndDescription;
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
    void LoadSkin();
    void OnSelectionBack();
    void OnDeviceHover();
    void OnItemHover(int code);
    void OnDeviceClicked();
    RECT PlaceOf(HWND control) const;

    // Made in OnInit, once the mode is known.
    std::optional<SelectionScreen> m_model;
};
