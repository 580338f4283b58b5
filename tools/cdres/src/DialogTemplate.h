// A dialog template (DLGTEMPLATE or DLGTEMPLATEEX) read into its parts and
// written back: the texts (caption, control texts, font) can change while
// every other field, the layout, styles and creation data, stays as it was.
#pragma once

#include "Bytes.h"

#include <string>
#include <vector>

namespace cdres {

// A field that holds a text or a number (a window class atom, a resource ID).
struct TextOrNumber {
    bool isNumber = false;
    uint32_t number = 0;
    std::u16string text;
};

// The standard control classes by atom.
enum class ControlClass { Button, Edit, Static, ListBox, ScrollBar, ComboBox, Other };

struct DialogControl {
    uint32_t id = 0;
    uint32_t style = 0;
    int x = 0, y = 0, width = 0, height = 0; // dialog units
    TextOrNumber windowClass;
    TextOrNumber title;
    ControlClass Class() const;
    // The fields before the class (help ID, styles, rectangle, ID), and the
    // creation data with its size field, as they were.
    Bytes fixed;
    Bytes extra;
};

struct DialogTemplate {
    bool extended = false;
    uint32_t style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    TextOrNumber menu;
    TextOrNumber windowClass;
    std::u16string caption;
    bool hasFont = false;
    uint32_t pointSize = 0;
    uint32_t weight = 0;
    uint32_t italic = 0;
    uint32_t charset = 0;
    std::u16string face;
    std::vector<DialogControl> controls;
    Bytes fixed; // the header's fields before the menu, as they were
};

// False when the template is cut short or malformed.
bool ParseDialog(const Bytes& data, DialogTemplate& dialog);
Bytes WriteDialog(const DialogTemplate& dialog);

} // namespace cdres
