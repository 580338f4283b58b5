// The CD's texts reach the check as the launcher reads them: converted once from the code page of their
// language (1252 for the Western languages, 1251 for Cyrillic, 932 for Japanese, ...) into UTF-8, by the
// launcher's own conversion. The check and the dry run print them as they are, but for the bytes that form
// no character of their code page, which they show escaped.
#pragma once

#include "config/CodePages.h"

#include <string>

// A text of the launcher (UTF-8) for a report. A character that no CD text means (a C1 control code, which
// stands for a byte the code page leaves undefined, or a character of the private use area) is written as
// the bytes of `codePage` it came from, \xNN each; so is a byte that is no UTF-8, and the result is always
// valid UTF-8.
std::string ShownText(const std::string& text, unsigned codePage);

// A file name as the launcher names it (UTF-8), for a report: valid UTF-8 is kept and other bytes are
// escaped as \xNN.
std::string FileNameToUtf8(const std::string& name);
