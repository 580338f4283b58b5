// The dialog templates a language's screens are made from, as the launcher
// finds them: the language's Language.Dll, else the default language's, else
// the launcher's own resources (the CD's Install.exe). The picture and text
// checks measure controls in them.
#pragma once

#include "CheckSink.h"
#include "DialogFonts.h"
#include "DialogTemplate.h"
#include "Resources.h"

#include <map>
#include <string>

class ScreenLibrary {
public:
    // `path` names the library; false when it cannot be read (the library
    // checks report that).
    bool Load(CheckSink& sink, const std::string& path);
    // The same from the library's bytes.
    bool LoadBytes(const std::vector<uint8_t>& bytes, const std::string& path);
    // The first of the paths that loads.
    bool LoadFirst(CheckSink& sink, const std::vector<std::string>& paths);

    const cdres::DialogTemplate* Dialog(unsigned id) const;
    const cdres::DialogControl* Control(unsigned dialog, unsigned control) const;
    // A control's size in pixels at 96 DPI, by its template's font.
    cdres::PixelSize ControlSize(unsigned dialog, unsigned control) const;
    cdres::PixelSize DialogSize(unsigned dialog) const;

    const std::string& Path() const { return path_; }
    const cdres::ResourceList& Resources() const { return resources_; }

private:
    std::string path_;
    cdres::ResourceList resources_;
    std::map<unsigned, cdres::DialogTemplate> dialogs_;
};

// The folder-and-name of a screen's control for reports: "the main menu's
// IDC_MENU_SOFTWARE".
std::string ControlName(unsigned dialog, unsigned control);
