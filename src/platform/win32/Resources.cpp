// Strings and menus of the current resource module.
#include "platform/win32/Resources.h"

#include "platform/win32/Win32Platform.h"

namespace win {

std::string LoadResourceString(UINT id) {
    // With a zero buffer size LoadStringW hands out the string in place,
    // whatever its length; the ANSI call would cut it to a fixed buffer.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(platform::ResourceInstance(), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr)
        return std::string();
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, &out[0], size, nullptr, nullptr);
    return out;
}

UniqueMenu LoadResourceMenu(UINT id) {
    return UniqueMenu(LoadMenuA(platform::ResourceInstance(), MAKEINTRESOURCEA(id)));
}

} // namespace win
