// Texts that do not fit their controls: each text a screen shows, measured
// in the font it is drawn in against its control in the language's
// templates, as the previews measure it on Windows, and reported at the
// Language.ini key it comes from (or at the library, for a template's own
// text). It runs with the language loaded as the launcher loads it, after the
// screens' models have put the model names into the texts.
#pragma once

#include "CheckSink.h"
#include "ScreenLibrary.h"

// `program` holds the launcher's own templates (the model dialogs); it may
// be empty.
void CheckTextFit(CheckSink& sink, const ModelFiles& model, const LanguageFiles& language,
                  const ScreenLibrary& library, const ScreenLibrary& program, bool severalModels);
