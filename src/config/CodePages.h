// The code page that each language's texts are written in. A CD's INI files
// are bytes of their language's own ANSI code page; the launcher converts
// them from it, so that every language reads right on any system.
#pragma once

#include <string>

constexpr unsigned kWesternCodePage = 1252;

// The ANSI code page of a Windows language identifier, e.g. 1251 for 1049
// (Russian) and 936 for 2052 (Chinese, PRC); 1252 for the Western languages
// and for any identifier not known here.
unsigned CodePageOfLanguage(unsigned languageId);
// The same for a language code as the INI files write it ("1049", "0409");
// 1252 for a text that is no language code.
unsigned CodePageOfLanguageCode(const std::string& code);

// Whether a key is a language code: four or five digits, as the CD writes
// them ("1033", "0009"). Values under such keys are texts of that language.
bool IsLanguageCode(const std::string& key);

// The code page the launcher reads a language's texts in: the one the
// system gives for the language (its default ANSI code page), or the table
// above when the system knows none for it.
unsigned LanguageCodePage(const std::string& code);

// The key of Language.ini [SYSTEM] by which a CD author names the code page
// of that file's texts where the language's own is not the one written in
// (65001 for a file written in UTF-8, say).
constexpr const char* kCodePageSection = "SYSTEM";
constexpr const char* kCodePageKey = "CODEPAGE";
// The code page a CODEPAGE value names, or 0 when it names none that can be
// converted here (the language's own is then used).
unsigned NamedCodePage(const std::string& value);
