// Strings and menus of the current resource module.
#include "platform/win32/Resources.h"

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Platform.h"

namespace win {

std::string LoadResourceString(UINT id) {
    // With a zero buffer size LoadStringW hands out the string in place,
    // whatever its length; the ANSI call would cut it to a fixed buffer.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(platform::ResourceInstance(), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr)
        return std::string();
    return platform::Utf8Of(text, length);
}

UniqueMenu LoadResourceMenu(UINT id) {
    return UniqueMenu(LoadMenuW(platform::ResourceInstance(), MAKEINTRESOURCEW(id)));
}

} // namespace win
