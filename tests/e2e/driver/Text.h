// Conversions between the driver's UTF-16 texts and UTF-8, for messages, file names and INI values, and
// the comma-separated fields that the CD's INI values are made of.
#pragma once

#include <string>
#include <vector>

namespace e2e {

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

// The Windows error text of a Win32 error code, for failure messages.
std::string ErrorText(unsigned long error);

// A value's fields: the texts between its commas, every one of them (one for a value without a comma).
std::vector<std::wstring> SplitAtCommas(const std::wstring& value);
// The text after the first comma; all of it without one.
std::wstring AfterFirstComma(const std::wstring& value);
// The text before the first comma; all of it without one.
std::wstring BeforeFirstComma(const std::wstring& value);

} // namespace e2e
