// Text conversions of the e2e driver.
#include "Text.h"

#include <windows.h>

#include <cstdio>

namespace e2e {

// Converts text between UTF-16 and UTF-8, describes Win32 errors and cuts strings at commas. Both
// conversions call the API twice, first for the size and then to fill a string of that size.
// ErrorText fetches the system's message as UTF-16 and returns it through ToUtf8.
std::string ToUtf8(const std::wstring& text) {
    // The API treats a length of zero as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

std::wstring FromUtf8(const std::string& text) {
    if (text.empty())
        return {};
    // With an explicit length the API adds no terminator, and the size is exactly that of the
    // text.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

std::string ErrorText(unsigned long error) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer and stores its address through the cast pointer, hence the
    // LocalFree below. Placeholders such as %1 stay as they are, since no arguments are passed.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message = length ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    // System messages usually end in a line break, which would split the failure message.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    char code[32];
    std::snprintf(code, sizeof code, "error %lu", error);
    return message.empty() ? std::string(code) : std::string(code) + " (" + ToUtf8(message) + ")";
}

std::vector<std::wstring> SplitAtCommas(const std::wstring& value) {
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(L',', start);
        // Empty fields are kept: "a,,b" gives three fields, "a," gives two, and an empty value
        // gives one empty field.
        fields.push_back(value.substr(start, comma == std::wstring::npos ? comma : comma - start));
        if (comma == std::wstring::npos)
            return fields;
        start = comma + 1;
    }
}

std::wstring AfterFirstComma(const std::wstring& value) {
    const size_t comma = value.find(L',');
    return comma == std::wstring::npos ? value : value.substr(comma + 1);
}

std::wstring BeforeFirstComma(const std::wstring& value) {
    // Without a comma find returns npos, and substr then takes the whole text.
    return value.substr(0, value.find(L','));
}

} // namespace e2e
