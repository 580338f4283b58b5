// Conversions between the driver's UTF-16 texts and UTF-8, for messages, file names and INI values.
#pragma once

#include <string>

namespace e2e {

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

// The Windows error text of a Win32 error code, for failure messages.
std::string ErrorText(unsigned long error);

} // namespace e2e
