// INI files saved as UTF-8. The launcher reads every INI file in an ANSI code
// page, the language's own for Language.ini (1252 for the Western languages,
// 1251 for Cyrillic, ...): a file saved as UTF-8, with its byte order mark or
// with letters beyond ASCII, shows every such letter as two or three others
// ("InstalaciÃ³n"). Reported once per file, at the first line it shows in,
// naming the code page to save it in.
#pragma once

#include "CheckSink.h"

#include <string>

// Language.ini and AP.INI: the whole file in one code page, that of
// `language` (a language code; empty for the Western code page).
void CheckFileEncoding(CheckSink& sink, const std::string& path, const std::string& language);
// Model.ini: each language's texts in its own code page (the language code
// is the key, or the section for a model's names).
void CheckModelIniEncoding(CheckSink& sink, const std::string& path);
