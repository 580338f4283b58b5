// The translatable texts of a language library: every dialog template's
// caption, font and control texts, every menu item and every string, each
// under a section and key that name where it belongs ("DIALOG 102" / "1001",
// "MENU 178" / "2", "STRING" / "101"). Read from a library's resources, and
// put into a copy of them with every other byte as it was.
#pragma once

#include "DialogTemplate.h"
#include "Resources.h"

#include <functional>
#include <string>
#include <vector>

namespace cdres {

struct LibraryText {
    std::string section;
    std::string key;
    std::u16string text;    // for FONT: the face name
    uint32_t pointSize = 0; // FONT only
    std::string note;       // where the text shows, for the translator
    int line = 0;           // in the texts file it was read from
};

constexpr const char* kCaptionKey = "CAPTION";
constexpr const char* kFontKey = "FONT";
constexpr const char* kStringSection = "STRING";

// Describes a template or one of its controls (control null) for the notes.
using DescribeControl =
    std::function<std::string(uint32_t dialog, const DialogTemplate&, const DialogControl*)>;

// The texts in the order of the resources (strings, menus, dialogs, each by
// number); empty strings and menu separators are left out, empty control
// texts are not. Resources of several languages
// give the texts of the first. False with `error` for a damaged template.
bool ExtractTexts(const ResourceList& resources, std::vector<LibraryText>& texts, std::string& error,
                  const DescribeControl& describe = nullptr);

struct ApplyResult {
    std::vector<std::string> errors;       // "line 12: ..." for a text that has no place in the library
    std::vector<std::string> untranslated; // texts of the base that the file does not give
};

// The base library's resources with the given texts put in and every
// resource given the language `language`; a resource held in several
// languages keeps only its first. A text whose section or key the base lacks
// is an error, and nothing is made.
bool ApplyTexts(const ResourceList& base, const std::vector<LibraryText>& texts, uint32_t language,
                ResourceList& out, ApplyResult& result);

// The control's key in its dialog's section: its ID, or "ID#n" for the n-th
// control (from 2 on) that has an ID already used.
std::vector<std::string> ControlKeys(const DialogTemplate& dialog);

} // namespace cdres
