// The selection screen's space figures, folder label and folder browser:
// DiskSpace decides the texts; this half puts them on the labels and runs
// the shell's folder browser.
#include "install/StandardDlg_win.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/DiskSpace.h"
#include "screens/ScreenSupport_win.h"

#include <objbase.h>
#include <shlobj.h>

#include <vector>

namespace {

// Opens the browser on the current destination folder.
int CALLBACK BrowseCallbackProc(HWND window, UINT message, LPARAM, LPARAM) {
    // The dialog has no window to send to before BFFM_INITIALIZED. TRUE tells the browser that the
    // last argument is a path string and not an item list.
    if (message == BFFM_INITIALIZED)
        SendMessageA(window, BFFM_SETSELECTIONA, TRUE,
                     reinterpret_cast<LPARAM>(theSetup.m_strInstallPath.c_str()));
    return 0;
}

} // namespace

void CStandardDlg::UpdateDiskSpace() {
    // Application lines only: the driver line is kept outside m_items and goes to NeededMegabytes
    // as its own argument, null while no driver line has been made.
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
    char displayName[MAX_PATH] = {};
    const std::string title = theSetup.theLanguageIni.Get(m_strSection, "BROWSEFORFOLDER");
    BROWSEINFOA info{};
    info.hwndOwner = hwnd_;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    // BIF_NEWDIALOGSTYLE needs COM initialised on this thread, hence the CoInitialize before the
    // browser opens.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallbackProc;

    // The result is kept because only a successful call, S_FALSE included, may be matched by
    // CoUninitialize at the end.
    const HRESULT com = CoInitialize(nullptr);
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    // Null means that the browser was cancelled, and the destination folder stays as it was.
    if (chosen != nullptr) {
        char path[MAX_PATH] = {};
        // The conversion fails for a shell item without a file system path; the old destination is
        // then kept too.
        if (SHGetPathFromIDListA(chosen, path) && path[0] != '\0') {
            const DWORD attributes = GetFileAttributesA(path);
            theSetup.m_strInstallPath = BrowsedInstallPath(path, attributes);
            UpdateFolderLabel();
        }
        // The caller owns the returned item list and frees it whether or not it gave a path, while
        // COM is still initialised.
        CoTaskMemFree(chosen);
    }

    // Chosen or cancelled, the figures are brought up to date.
    UpdateDiskSpace();
    skin::RepaintBehind(hwnd_, m_lblFolder.hwnd());
    skin::RepaintBehind(hwnd_, m_lblNeeded.hwnd());
    if (SUCCEEDED(com))
        CoUninitialize();
}
