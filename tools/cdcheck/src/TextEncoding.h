// The CD's texts are ANSI bytes in the code page of their language (1252 for the Western languages, 1251
// for Cyrillic, 932 for Japanese, ...); the check and the dry run print them in UTF-8, converted with the
// system's own tables (iconv on Linux, MultiByteToWideChar on Windows).
#pragma once

#include <string>

constexpr unsigned kWesternCodePage = 1252;

// The ANSI code page of a Windows language identifier, e.g. 1251 for 1049 (Russian) and 936 for 2052
// (Chinese, PRC); 1252 for the Western languages and for any identifier not known here.
unsigned CodePageOfLanguage(unsigned languageId);
// The same for a language code as the INI files write it ("1049", "0409"); 1252 for a text that is no
// language code.
unsigned CodePageOfLanguageCode(const std::string& code);

// The text in UTF-8. A byte that starts no character of the code page (and one that Windows turns into a C1
// control code U+0080-U+009F or a private use character U+E000-U+F8FF, which no CD text means) is written as
// \xNN, so the result is always valid UTF-8.
std::string AnsiToUtf8(const std::string& text, unsigned codePage);

// A file name as the system gave it, in UTF-8: on Linux valid UTF-8 is kept and other bytes are escaped as
// \xNN; on Windows the name is converted from the ANSI code page of the system.
std::string FileNameToUtf8(const std::string& name);
