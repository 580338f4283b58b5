// Case conversion of single-byte ANSI text in Windows code page 1252, the
// code page the sample CD and the test prefix use. The host platform and the
// profile reader use it where Windows would consult the active code page.
#pragma once

#include <string>

namespace platform {

char AnsiToUpper(char c);
char AnsiToLower(char c);
void AnsiUpperInPlace(std::string& text);

} // namespace platform
