// The size every skin picture should have: that of the control it fills in
// its screen's template, in pixels at 96 DPI. The launcher stretches a state
// picture, a background and a picture label over their control; it draws a
// check picture at its own size at the left of a line, the line's caption
// beside it. One table for the CD check and for the authors' guide, which
// prints it (cdcheck --picture-sizes).
#pragma once

#include "CheckSink.h"
#include "ScreenLibrary.h"

#include <ostream>
#include <string>
#include <vector>

enum class PictureFill {
    Stretched,  // drawn over the whole control: width and height
    LineHeight, // a check picture: the line's height, a width of its own
};

struct PicturePlace {
    const char* picture;
    unsigned dialog;
    unsigned control; // 0: the whole screen
    PictureFill fill;
    const char* what; // the control, in the guide's words
};

const std::vector<PicturePlace>& PicturePlaces();

// Compares the pictures a language's screens take (from its folder, else the
// default language's) with their controls in the language's templates.
void CheckPictureSizes(CheckSink& sink, const ModelFiles& model, const LanguageFiles& language,
                       const ScreenLibrary& library);

// The guide's table of pictures and sizes, in Markdown, from the templates
// of a library.
void PrintPictureSizes(std::ostream& out, const ScreenLibrary& library);
