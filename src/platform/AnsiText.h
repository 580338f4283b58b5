// Case conversion of single-byte ANSI text in Windows code page 1252, the
// code page the sample CD and the test prefix use. The host platform and the
// profile reader use it where Windows would consult the active code page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

char AnsiToUpper(char c);
char AnsiToLower(char c);
void AnsiUpperInPlace(std::string& text);

// UTF-16 text (`count` bytes, little- or big-endian) in code page 1252, as
// WideCharToMultiByte gives it: a character the code page lacks becomes a
// similar one where Windows has one, otherwise "?".
std::string Utf16ToAnsi(const uint8_t* bytes, size_t count, bool bigEndian);

} // namespace platform
