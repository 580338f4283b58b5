// The lines of the application list without their windows: which names the
// list holds, what each line shows (caption, kind, check picture, colours),
// its size and install entry, whether it is already installed, whether it
// counts, and the descriptions shown while the pointer rests on a line. The
// selection screen (CStandardDlg) creates the line windows and hands their
// ButtonModel half to these rules.
#pragma once

#include "skin/ButtonModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Line states, the check index that the line draws.
constexpr int kLineInstalled = 0;
constexpr int kLineNotSelected = 1;
constexpr int kLineSelected = 2;
constexpr int kLineRequired = 3;

// The application names of an OPTION value of Language.ini, split at every
// comma, blanks and tabs trimmed, each the key it names in Language.ini and
// AP.INI: in the code page of Language.ini's keys, upper case by the code
// page's rules. A trailing comma adds no name; an empty field between two
// commas is an empty name.
std::vector<std::string> SplitApplicationList(const std::string& list);

// The [APPLICATION] key of an application's size in megabytes, beside the
// key of its install entry, and whether a key is one of those.
std::string ApplicationSizesKey(const std::string& name);
bool IsApplicationSizesKey(const std::string& key);

// A line is greyed when its normal text colour is its disabled colour.
bool IsGreyed(const ButtonModel& line);
// Whether a line is installed by the run and counted in the space needed:
// selected or required, and not greyed.
bool TakesPart(const ButtonModel& line);
// An installed line: greyed, state 0.
void MarkInstalled(ButtonModel& line);
// A line that is not installed gets `state`; a style whose normal colour is
// its disabled colour (no style prefix gives black for both) has the
// disabled colour moved by one, so that the line is not greyed.
void MarkNotInstalled(ButtonModel& line, int state);

// The space the selection needs in MB: the driver line's size (0 once the
// driver is installed) plus the sizes of the application lines that take
// part. `device` may be null.
int NeededMegabytes(const ButtonModel* device, const std::vector<const ButtonModel*>& items);

// The kind of the driver line on a selection screen of `mode`: a toggle
// line in custom mode, else a fixed line.
int LineKindOfMode(int mode);

// Sets up the scanner-driver line of a screen of `mode` (1 standard,
// 2 custom, 3 compact) whose texts are in Language.ini [section]: kind,
// hover code, caption and style, size, install entry, pictures, and its
// state from the registry (the driver counts as installed when its key has
// a nonzero INSTALLED value). Installed, its size becomes 0.
void SetUpDeviceLine(ButtonModel& line, const std::string& section, int mode);

// What the list builder needs of the screen: windows for the lines, where
// they go, and an owner for its messages.
class LineWindows {
public:
    virtual ~LineWindows() = default;
    // A new line window with this control ID, placed on the next place of
    // the list (each place lies under the previous one). Null when it
    // cannot be created.
    virtual ButtonModel* CreateLine(int id) = 0;
    // Destroys a line that CreateLine made and that was not kept.
    virtual void DestroyLine(ButtonModel* line) = 0;
    // Keeps a finished line as application line `index` and shows it.
    virtual void KeepLine(int index, ButtonModel* line) = 0;
    // The window that owns the builder's message boxes.
    virtual platform::Handle Owner() = 0;
};

// The lines as models only, for a run without screens (the unattended run,
// the CD check's plan): every line made is owned here, the kept ones are
// listed by application index, and message boxes have no owner.
class WindowlessLines : public LineWindows {
public:
    ButtonModel* CreateLine(int) override {
        all_.push_back(std::make_unique<ButtonModel>());
        return all_.back().get();
    }
    void DestroyLine(ButtonModel*) override {}
    void KeepLine(int index, ButtonModel* line) override { kept[index] = line; }
    platform::Handle Owner() override { return nullptr; }

    std::map<int, ButtonModel*> kept;

private:
    std::vector<std::unique_ptr<ButtonModel>> all_;
};

// Builds the application lines of an OPTION list, in list order. An
// application without a text in [section] of Language.ini, or without an
// install entry in AP.INI [APPLICATION], stops the building with a message;
// the lines built before it stay. Returns the number of lines kept.
int BuildApplicationLines(const std::string& list, const std::string& section, int mode,
                          LineWindows& windows);

// The name of the application (for message captions where the system's
// dialogs would name the program): the launcher's file name without its
// extension.
std::string ApplicationName();

// The description of the driver line: [section] DEVICE without its style
// prefix, after its first comma (all of it without a comma).
std::string DeviceDescription(const std::string& section);
// The description of an application line, found through the first key of
// AP.INI [APPLICATION] whose value is the line's install entry. False when
// no key has that entry.
bool ItemDescription(const std::string& section, const std::string& installEntry, int mode,
                     std::string& description);
