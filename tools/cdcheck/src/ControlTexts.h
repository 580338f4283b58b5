// Where each text of a screen comes from: for every template control that
// shows a text of the CD, the INI file, section and key it is read from,
// which part of the value shows, and how the control lays it out. The CD
// check measures these texts against their controls, and the language
// library tool names the key in its notes to translators.
#pragma once

#include "DialogFonts.h"

#include <string>

enum class TextSource {
    LanguageIni, // Language.ini of the language
    ModelIni,    // Model.ini, the language's code as the key
    Template,    // the template's own text: no key replaces it
};

enum class TextPart {
    Whole,       // the value, without its style prefix
    Caption,     // before the first comma (after the style prefix and, in custom mode, the flag field)
    Description, // after the caption
    Field,       // field `field` (0-based) of the comma-separated value
};

struct ControlText {
    unsigned dialog;
    unsigned control;
    TextSource source;
    const char* section; // "*" for the selection screen's section of its install kind
    const char* key;     // for the selection screen, "*" for each application of OPTION
    TextPart part;
    int field;
    cdres::TextLayout layout;
    bool styled;         // drawn in the text style of its "$n," prefix, on the main menu template's font
    const char* context; // how the text comes to show, when not as the screen opens
};

struct ControlTextTable {
    const ControlText* rows;
    size_t count;
    const ControlText* begin() const { return rows; }
    const ControlText* end() const { return rows + count; }
};

ControlTextTable ControlTexts();

// "[INSTALL] SOFTWARE" for a control whose text the launcher sets from
// Language.ini, else the empty text.
std::string LanguageKeyOfControl(unsigned dialog, unsigned control);
