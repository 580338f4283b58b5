// The texts file of a language library: what `cdres export` writes for a
// translator and `cdres build` reads back. An INI-like text:
//
//   [LIBRARY]
//   LANGUAGE=1034
//   ENCODING=UTF-8            (or a Windows code page: 1252, 1251, ...)
//   [DIALOG 102]
//   FONT=8,"Microsoft Sans Serif"
//   ; IDC_MENU_SOFTWARE: a button of 167 x 24 pixels
//   1001="Install Software"
//
// Texts stand in double quotes, with \n (line break), \t (tab), \" and \\.
// Lines that begin with ";" are notes for the translator.
#pragma once

#include "LibraryTexts.h"

#include <string>
#include <vector>

namespace cdres {

constexpr unsigned kUtf8Encoding = 65001;

struct TextsFile {
    uint32_t language = 0;
    unsigned encoding = kUtf8Encoding; // 65001, or an ANSI code page
    std::vector<LibraryText> texts;
};

// The file's bytes; false with the first character the code page lacks when
// `file.encoding` is a code page that cannot hold a text.
bool WriteTextsFile(const TextsFile& file, const std::string& madeFrom, std::string& bytes,
                    std::string& error);

// Reads the bytes; false with `errors` ("line N: ...") for anything it cannot
// take: a line it does not understand, a text without its closing quote,
// bytes that are not the encoding the file names.
bool ReadTextsFile(const std::string& bytes, TextsFile& file, std::vector<std::string>& errors);

} // namespace cdres
