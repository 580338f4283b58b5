// Window capture through the screen DC, and writing the PNG files.
#include "Screenshot.h"

#include "UniqueHandle.h"

#include <algorithm>

namespace e2e {

// Copies the screen's pixels under a window into an Image and stores it as a PNG file.
// CaptureWindow clips the window's rectangle, blits that part of the screen into a 32-bit bitmap
// and repacks it to three bytes per pixel. SaveWindowShot passes the result to SavePng, which
// encodes it, has CreateFolders make the path and writes the file. The GDI objects sit in owners,
// so an early return releases them.
std::optional<Image> CaptureWindow(HWND window) {
    RECT rect;
    if (!IsWindow(window) || !GetWindowRect(window, &rect))
        return std::nullopt;
    // Only the part that lies on the screen has pixels to copy.
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    // These metrics describe the primary screen, which starts at 0,0. On one 1024 wide, a window
    // from -50 to 200 keeps 0 to 200.
    rect.right = std::min<LONG>(rect.right, GetSystemMetrics(SM_CXSCREEN));
    rect.bottom = std::min<LONG>(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return std::nullopt;

    // A null window gives the DC of the whole screen.
    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    // At four bytes per pixel the rows need no padding, so the loop below can run through all of
    // them with one index.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen.get() || !memory || !bitmap || !bits)
        return std::nullopt;
    {
        // The inner scope takes the bitmap out of the DC again before either is deleted.
        SelectedObject selected(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY))
            return std::nullopt;
    }
    // GDI may batch its calls, so the copy has to be finished before the bits are read directly.
    GdiFlush();

    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    const auto* pixels = static_cast<const std::uint8_t*>(bits); // blue, green, red, unused
    for (size_t i = 0, count = static_cast<size_t>(width) * static_cast<size_t>(height); i < count; ++i) {
        image.rgb[i * 3] = pixels[i * 4 + 2];
        image.rgb[i * 3 + 1] = pixels[i * 4 + 1];
        image.rgb[i * 3 + 2] = pixels[i * 4];
    }
    return image;
}

bool CreateFolders(const std::wstring& path) {
    if (path.empty() || GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    const auto slash = path.find_last_of(L"\\/");
    // Parents are made first. For C:\a\b the recursion handles C:\a and stops there, because its
    // backslash follows the colon.
    if (slash != std::wstring::npos && slash > 0 && path[slash - 1] != L':' &&
        !CreateFolders(path.substr(0, slash)))
        return false;
    // The folder may have appeared since the check above, which counts as success.
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool SavePng(const Image& image, const std::wstring& path) {
    // Encoding comes before any disk access, so an unusable image leaves neither folder nor file.
    const std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty())
        return false;
    const auto slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos && !CreateFolders(path.substr(0, slash)))
        return false;
    UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return WriteFile(file.get(), png.data(), static_cast<DWORD>(png.size()), &written, nullptr) &&
           written == png.size();
}

bool SaveWindowShot(HWND window, const std::wstring& path) {
    const std::optional<Image> image = CaptureWindow(window);
    return image && SavePng(*image, path);
}

} // namespace e2e
