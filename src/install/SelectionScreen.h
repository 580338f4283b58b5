// The selection screen without its window, for one install kind: the
// section of its texts, every caption, text, tooltip and picture of its
// buttons, the pictures its lines show, the list of its lines, the look of
// its description window and the title of its folder browser. CStandardDlg
// (StandardDlg_win.h) puts the results on its window; ApplicationList builds
// the lines.
#pragma once

#include "install/InstallRun.h"
#include "install/ScreenTexts.h"

#include <map>
#include <string>
#include <vector>

class SelectionScreen {
public:
    SelectionScreen(int kind, const SelectionControls& controls);

    int Kind() const { return kind_; }
    // "STANDARD", "CUSTOM" or "COMPACT"; empty for any other kind.
    const std::string& Section() const { return section_; }

    // The texts of SetUpSelectionControls and every button's pictures.
    SelectionSetup Initialise();

    // The application lines' list: [section] OPTION.
    std::string OptionList() const;
    // The description window's colours and corners: [section] DESCRIPTION
    // WINDOW.
    DescriptionLook DescriptionWindowLook() const;
    // The folder browser's title: [section] BROWSEFORFOLDER.
    std::string BrowseTitle() const;
    // Whether a click on the driver line paints the screen under it again:
    // outside the standard kind, where the click can change what it shows.
    bool RepaintsDeviceLineOnClick() const;

    // The pictures the screen shows after Initialise: its background, the
    // state pictures of its buttons and the check pictures of its lines.
    std::vector<std::string> Pictures() const;

    // What Install hands the installation run: the application lines of
    // `lines` (by index in the section's OPTION list) in index order, each
    // named by its AP.INI key for the log, and the driver line, named
    // "DEVICE" (an empty line when there is none). The screen and the
    // unattended run both hand their lines over so.
    static std::vector<RunLine> RunLines(const std::string& section,
                                         const std::map<int, const ButtonModel*>& lines);
    static RunLine DeviceRunLine(const ButtonModel* device);

private:
    int kind_;
    std::string section_;
    SelectionControls c_;
};
