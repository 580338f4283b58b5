// Case conversion and character boundaries of ANSI text in the code pages
// the host platform can stand in for: Windows code page 1252 (western, single
// byte), which the sample CD and the test prefix use, and code page 932
// (Japanese, Shift-JIS, double byte). The host platform uses it where Windows
// would consult the active code page; and the case of UTF-8 text.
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

// Whether the byte starts a double-byte character in the code page.
bool IsLeadByteIn(unsigned codePage, unsigned char byte);
// Upper case in the code page. In code page 932 only the single-byte ASCII
// letters change; the bytes of double-byte characters stay as they are.
void AnsiUpperInPlace(std::string& text, unsigned codePage);

// Upper case of UTF-8 text, for the host platform's case-blind names
// (window titles, registry paths): ASCII, Latin-1, Latin Extended-A, Greek
// and Cyrillic letters.
void Utf8UpperInPlace(std::string& text);

} // namespace platform
