// A language library that holds another language's texts: a copy of the
// default language's library (the same texts as it), or a library whose
// resources are in another language. Its screens show that language's
// template texts wherever no Language.ini key replaces them (the selection
// screen's description window, for one).
#pragma once

#include "CheckSink.h"
#include "ScreenLibrary.h"

void CheckLibraryLanguage(CheckSink& sink, const LanguageFiles& language, const ScreenLibrary& library,
                          const LanguageFiles* defaultLanguage, const ScreenLibrary& defaultLibrary);
