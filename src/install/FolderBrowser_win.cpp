// The folder browser.
#include "install/FolderBrowser_win.h"

#include <objbase.h>
#include <shlobj.h>

namespace {

// Selects the start folder once the browser is up; the folder comes as the
// callback's data.
int CALLBACK SelectStartFolder(HWND window, UINT message, LPARAM, LPARAM start) {
    if (message == BFFM_INITIALIZED)
        SendMessageA(window, BFFM_SETSELECTIONA, TRUE, start);
    return 0;
}

} // namespace

bool BrowseForFolder(HWND owner, const std::string& title, const std::string& start, std::string& chosen) {
    char displayName[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    info.lpfn = SelectStartFolder;
    info.lParam = reinterpret_cast<LPARAM>(start.c_str());

    // The new dialog style needs COM on this thread.
    const HRESULT com = CoInitialize(nullptr);
    bool found = false;
    if (LPITEMIDLIST item = SHBrowseForFolderA(&info)) {
        char path[MAX_PATH] = {};
        if (SHGetPathFromIDListA(item, path) && path[0] != '\0') {
            chosen = path;
            found = true;
        }
        CoTaskMemFree(item);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return found;
}
