// UTF-8 and UTF-16 texts, and paths for the wide calls.
#include "platform/win32/WideText.h"

namespace platform {

WideText::WideText(const char* utf8) {
    if (utf8 == nullptr)
        return;
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    text_.reset(new wchar_t[units > 0 ? static_cast<size_t>(units) : 1u]);
    text_[0] = L'\0';
    if (units > 0 && MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text_.get(), units) == units)
        size_ = static_cast<size_t>(units - 1);
}

std::string Utf8Of(const wchar_t* wide, int length) {
    if (wide == nullptr || length == 0)
        return std::string();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, &text[0], bytes, nullptr, nullptr);
    if (length < 0)
        text.resize(static_cast<size_t>(bytes - 1)); // the NUL that was converted too
    return text;
}

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// A drive letter, a colon and a separator; or two separators and a name.
bool IsFullWidePath(const wchar_t* path, size_t size) {
    if (size >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
        path[1] == L':' && IsSeparator(path[2]))
        return true;
    return size >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]) &&
           path[2] != L'?' && path[2] != L'.';
}

} // namespace

WideText FileSystemPath(const char* utf8) {
    WideText path(utf8);
    if (path.get() == nullptr || path.size() < MAX_PATH || !IsFullWidePath(path.get(), path.size()))
        return path;
    // The "\\?\" form is handed to the file system as it stands: the system's
    // own clean-up of a path (slashes, "." and ".." parts) is done first.
    const DWORD needed = GetFullPathNameW(path.get(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::unique_ptr<wchar_t[]> full(new wchar_t[needed]);
    const DWORD length = GetFullPathNameW(path.get(), needed, full.get(), nullptr);
    if (length == 0 || length >= needed)
        return path;
    const bool unc = IsSeparator(full[0]) && IsSeparator(full[1]);
    const wchar_t* prefix = unc ? L"\\\\?\\UNC" : L"\\\\?\\";
    const size_t prefixLength = unc ? 7 : 4;
    const wchar_t* rest = unc ? full.get() + 1 : full.get(); // "\server\share..." after "UNC"
    const size_t restLength = unc ? length - 1 : length;
    WideText prefixed;
    prefixed.text_.reset(new wchar_t[prefixLength + restLength + 1]);
    wchar_t* out = prefixed.text_.get();
    for (size_t i = 0; i < prefixLength; ++i)
        *out++ = prefix[i];
    for (size_t i = 0; i < restLength; ++i)
        *out++ = rest[i];
    *out = L'\0';
    prefixed.size_ = prefixLength + restLength;
    return prefixed;
}

WideText ShortEnoughPath(const char* utf8) {
    WideText path(utf8);
    if (path.get() == nullptr || path.size() < MAX_PATH)
        return path;
    const WideText longForm = FileSystemPath(utf8);
    const DWORD needed = GetShortPathNameW(longForm.get(), nullptr, 0);
    if (needed == 0)
        return path;
    std::unique_ptr<wchar_t[]> shortForm(new wchar_t[needed]);
    const DWORD length = GetShortPathNameW(longForm.get(), shortForm.get(), needed);
    if (length == 0 || length >= needed)
        return path;
    // The short form keeps the "\\?\" of the long one; the calls it is for
    // want a plain path.
    const wchar_t* plain = shortForm.get();
    std::string utf8Short;
    if (length > 8 && plain[0] == L'\\' && plain[1] == L'\\' && plain[2] == L'?' && plain[3] == L'\\') {
        const bool unc =
            length > 8 && plain[4] == L'U' && plain[5] == L'N' && plain[6] == L'C' && plain[7] == L'\\';
        utf8Short = unc ? "\\" + Utf8Of(plain + 7) : Utf8Of(plain + 4);
    } else {
        utf8Short = Utf8Of(plain);
    }
    WideText result(utf8Short);
    return result.size() < MAX_PATH ? std::move(result) : std::move(path);
}

} // namespace platform
