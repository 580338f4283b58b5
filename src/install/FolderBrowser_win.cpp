// The folder browser.
#include "install/FolderBrowser_win.h"

#include "platform/win32/WideText.h"

#include <objbase.h>
#include <shlobj.h>

namespace {

// Selects the start folder once the browser is up; the folder comes as the
// callback's data.
int CALLBACK SelectStartFolder(HWND window, UINT message, LPARAM, LPARAM start) {
    if (message == BFFM_INITIALIZED)
        SendMessageW(window, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

} // namespace

bool BrowseForFolder(HWND owner, const std::string& title, const std::string& start, std::string& chosen) {
    // Wide: the title is a text of the CD's language, and the folders may be
    // named in any letters.
    wchar_t displayName[MAX_PATH] = {};
    const platform::WideText wideTitle(title);
    const platform::WideText wideStart(start);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = wideTitle.get();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    info.lpfn = SelectStartFolder;
    info.lParam = reinterpret_cast<LPARAM>(wideStart.get());

    // The new dialog style needs COM on this thread.
    const HRESULT com = CoInitialize(nullptr);
    bool found = false;
    if (LPITEMIDLIST item = SHBrowseForFolderW(&info)) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(item, path) && path[0] != L'\0') {
            chosen = platform::Utf8Of(path);
            found = true;
        }
        CoTaskMemFree(item);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return found;
}
