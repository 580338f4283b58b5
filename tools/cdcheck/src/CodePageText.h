// Texts in a Windows ANSI code page and in UTF-16, both ways, character by
// character with the system's own tables (through the launcher's
// conversion). Double-byte code pages (932, 936, 949, 950) are tables of
// byte pairs.
#pragma once

#include <string>

namespace cdres {

// False, with the 0-based offset of the first byte that starts no character
// of the code page, when `text` is not text of that code page.
bool AnsiToUtf16(const std::string& text, unsigned codePage, std::u16string& out,
                 size_t* badOffset = nullptr);
// False, with the first character that the code page lacks, when `text`
// cannot be written in it.
bool Utf16ToAnsi(const std::u16string& text, unsigned codePage, std::string& out,
                 char32_t* missing = nullptr);

} // namespace cdres
