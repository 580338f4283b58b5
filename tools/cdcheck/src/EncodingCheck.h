// INI files saved as UTF-8 without saying so. The launcher reads a file that
// begins with the UTF-8 byte order mark (or is UTF-16) as Unicode; any other
// in an ANSI code page, the language's own for Language.ini (1252 for the
// Western languages, 1251 for Cyrillic, ...) unless its [SYSTEM] CODEPAGE
// names another. A file saved as UTF-8 without the mark shows every letter
// beyond ASCII as two or three others ("InstalaciÃ³n"); a file with the mark
// whose bytes are no UTF-8 shows boxes. Reported once per file, at the first
// line it shows in, naming the code page to save it in.
#pragma once

#include "CheckSink.h"

#include <string>

// Language.ini and AP.INI: the whole file in one code page, that of
// `language` (a language code; empty for AP.INI, the Western code page).
void CheckFileEncoding(CheckSink& sink, const std::string& path, const std::string& language);
// Model.ini: each language's texts in its own code page (the language code
// is the key, or the section for a model's names).
void CheckModelIniEncoding(CheckSink& sink, const std::string& path);
