// Text of the CD's code pages in the UTF-8 that the launcher works in.
//
// A CD's INI files are bytes of each language's own ANSI code page (1251
// for Russian, 932 for Japanese, ...). The launcher converts every text once,
// when it reads it, from the code page it was written in, and works in UTF-8
// from then on; the window and file calls get it as UTF-16. So a language
// reads right on any system, whatever the system's own code page.
//
// On Windows the system converts (MultiByteToWideChar): a byte that forms no
// character comes out as the system shows it on any screen. Elsewhere the
// host's iconv converts, with the same answers for those bytes as the
// system gives: a byte of 0x80-0x9F that a single-byte code page leaves
// undefined stands for the control character of that number, other
// undefined bytes for a character of the private use area, and a lead byte
// without a valid trail byte (the pair taken together) for the code page's
// default character (U+30FB in 932, "?" in the others).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

constexpr unsigned kCodePageUtf8 = 65001;

// Whether text in the code page can be converted here.
bool IsKnownCodePage(unsigned codePage);

// Text of the code page in UTF-8. False when a byte, or a pair of bytes,
// forms no character of the code page, or one that no text means (a C1
// control character, a character of the private use area); the text is then
// still converted, those bytes as the system shows them. A code page that
// cannot be converted here leaves the text as it is and gives false.
bool CodePageToUtf8(const std::string& text, unsigned codePage, std::string& utf8);
std::string CodePageToUtf8(const std::string& text, unsigned codePage);

// UTF-8 text in the code page; a character the code page lacks becomes "?",
// and false is returned. Invalid UTF-8 gives false too.
bool Utf8ToCodePage(const std::string& utf8, unsigned codePage, std::string& text);

// The number of UTF-16 code units of a UTF-8 text: what Windows counts in a
// path. A byte that starts no valid sequence counts as one unit.
size_t Utf16Length(const std::string& utf8);

// The length of the UTF-8 sequence at text[at], or 0 when none starts there
// (a stray continuation byte, an overlong form, a surrogate, a value past
// U+10FFFF or a cut-off sequence); `value` gets the character.
size_t Utf8SequenceAt(const std::string& text, size_t at, unsigned long& value);

// Appends the character c as UTF-8.
void AppendUtf8(std::string& out, unsigned long c);

// Whether c is a character that no CD text means: a C1 control character,
// which the single-byte code pages give for their undefined bytes of
// 0x80-0x9F, or one of the private use area, which stands for the other
// undefined bytes and for user-defined characters.
bool IsNoCharacter(unsigned long c);

} // namespace platform
