// The shell's folder browser, opened on a folder.
#pragma once

#include <windows.h>

#include <string>

// Shows the browser owned by `owner` with a title, the folder `start`
// selected (both UTF-8); true with the chosen folder's path in `chosen`
// (UTF-8), false when the user cancelled or chose nothing that has a path.
bool BrowseForFolder(HWND owner, const std::string& title, const std::string& start, std::string& chosen);
