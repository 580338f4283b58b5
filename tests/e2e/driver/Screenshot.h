// Screenshots of windows: the screen's pixels under a window's rectangle, saved as PNG.
#pragma once

#include "Png.h"

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

// Copies what the screen shows under the window (covering windows included); nothing when the window is
// gone or lies wholly off the screen.
std::optional<Image> CaptureWindow(HWND window);
// Writes a PNG file, creating missing folders on its path.
bool SavePng(const Image& image, const std::wstring& path);
// Both in one; false when either fails.
bool SaveWindowShot(HWND window, const std::wstring& path);

// Creates a folder and its missing parents.
bool CreateFolders(const std::wstring& path);

} // namespace e2e
