// Case conversion and character boundaries of ANSI text in the code pages
// the host platform can stand in for: Windows code page 1252 (western, single
// byte), which the sample CD and the test prefix use, and code page 932
// (Japanese, Shift-JIS, double byte). The host platform and the profile
// reader use it where Windows would consult the active code page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

constexpr unsigned kCodePageWestern = 1252;
constexpr unsigned kCodePageJapanese = 932;

char AnsiToUpper(char c);
char AnsiToLower(char c);
void AnsiUpperInPlace(std::string& text);

// UTF-16 text (`count` bytes, little- or big-endian) in code page 1252, as
// WideCharToMultiByte gives it: a character the code page lacks becomes a
// similar one where Windows has one, otherwise "?".
std::string Utf16ToAnsi(const uint8_t* bytes, size_t count, bool bigEndian);
// Whether the byte starts a double-byte character in the code page.
bool IsLeadByteIn(unsigned codePage, unsigned char byte);
// Upper case in the code page. In code page 932 only the single-byte ASCII
// letters change; the bytes of double-byte characters stay as they are.
void AnsiUpperInPlace(std::string& text, unsigned codePage);

} // namespace platform
