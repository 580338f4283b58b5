// The application list's rules: names, line set-up, states, sizes and
// descriptions.
#include "install/ApplicationList.h"

#include "config/InstallApp.h"
#include "config/Numbers.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "install/InstallKinds.h"
#include "skin/SkinFolders.h"

#include <climits>
#include <cstdint>

using platform::Sys;

namespace {
// Size keys sit in the same [APPLICATION] section as the install entries, so this ending is what
// tells them apart: "EDITOR" holds an entry and "EDITOR SIZES" its megabytes.
const char kSizesSuffix[] = " SIZES";
// sizeof also counts the terminating null, which must not take part in the comparison.
constexpr size_t kSizesSuffixLength = sizeof kSizesSuffix - 1;
} // namespace

std::string ApplicationSizesKey(const std::string& name) {
    return name + kSizesSuffix;
}

// The length test has to come first: for a shorter key the unsigned subtraction would wrap and
// compare would throw.
bool IsApplicationSizesKey(const std::string& key) {
    return key.size() >= kSizesSuffixLength &&
           key.compare(key.size() - kSizesSuffixLength, kSizesSuffixLength, kSizesSuffix) == 0;
}

std::vector<std::string> SplitApplicationList(const std::string& list) {
    std::vector<std::string> names;
    size_t position = 0;
    while (position < list.size()) {
        const size_t comma = list.find(',', position);
        const size_t end = comma == std::string::npos ? list.size() : comma;
        std::string name = list.substr(position, end - position);
        position = end + 1;
        CInstallApp::TrimBlanks(name);
        names.push_back(theSetup.theLanguageIni.KeyOf(name));
    }
    return names;
}

bool IsGreyed(const ButtonModel& line) {
    return line.Greyed();
}

bool TakesPart(const ButtonModel& line) {
    return line.m_nCheck > kLineNotSelected && !IsGreyed(line);
}

// The normal colour is overwritten, not saved, so a later MarkNotInstalled makes the line count
// again but does not bring its old colour back.
void MarkInstalled(ButtonModel& line) {
    line.m_styles.entries[0].color = line.m_styles.entries[3].color;
    line.m_nCheck = kLineInstalled;
}

void MarkNotInstalled(ButtonModel& line, int state) {
    if (IsGreyed(line))
        line.m_styles.entries[3].color -= 1; // 32-bit wrap: black becomes 0xFFFFFFFF
    line.m_nCheck = state;
}

int NeededMegabytes(const ButtonModel* device, const std::vector<const ButtonModel*>& items) {
    // Summed wide and clamped: sizes come from the CD and may be absurd.
    int64_t total = device != nullptr ? device->m_nUserValue : 0;
    // Only application lines are filtered here; the driver's size is added whatever its state. A
    // driver of 20, a selected line of 100 and an unselected one of 50 give 120.
    for (const ButtonModel* line : items)
        if (line != nullptr && TakesPart(*line))
            total += line->m_nUserValue;
    if (total > INT_MAX)
        return INT_MAX;
    if (total < INT_MIN)
        return INT_MIN;
    return static_cast<int>(total);
}

namespace {

// The caption of a line: the text before the first comma, empty without one.
std::string CaptionField(const std::string& text) {
    return SplitAtFirstComma(text).before;
}

bool EntryProbesInstalled(const std::string& entry, ProbeMode mode) {
    std::string copy = entry;
    theApp.ExpandInstallEntry(copy);
    return theApp.ProbeInstallKey(copy, kKeyOnly, mode) == platform::kErrorSuccess;
}

void LoadLinePictures(ButtonModel& line) {
    line.m_strFolder = CurrentSkinFolder();
    line.LoadImages();
}

} // namespace

int LineKindOfMode(int mode) {
    return mode == kInstallCustom ? IBUTTON_TOGGLE_ITEM : IBUTTON_FIXED_ITEM;
}

void SetUpDeviceLine(ButtonModel& line, const std::string& section, int mode) {
    line.m_nKind = LineKindOfMode(mode);
    const bool toggle = line.m_nKind == IBUTTON_TOGGLE_ITEM;
    line.m_nHoverCode = kHoverDeviceLine;
    // The style must be applied before the line is marked below, because marking changes the
    // colours it brings. "$3,Driver,Help" leaves the caption "Driver".
    line.m_strCaption =
        CaptionField(theApp.ApplyTextStyle(line.m_styles, theSetup.theLanguageIni.Get(section, "DEVICE")));
    line.m_nUserValue = ReadLeadingInt(theSetup.theApIni.Get("DEVICE", "SIZES"));
    line.m_strInstallEntry = theSetup.theApIni.Get("DEVICE", "INSTALL");
    LoadLinePictures(line);

    // The driver is installed when its key says so, not merely when the key
    // exists (the start-up creates the key for a detected model).
    if (EntryProbesInstalled(line.m_strInstallEntry, kProbeInstalled)) {
        MarkInstalled(line);
        // NeededMegabytes does not ask whether the driver takes part, so a zero size is what keeps
        // an installed driver out of the sum.
        line.m_nUserValue = 0;
    } else {
        MarkNotInstalled(line, toggle ? kLineRequired : kLineSelected);
    }
}

std::string ApplicationName() {
    std::string name = Sys().ModuleFileName();
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // "C:\CD\Setup.exe" gives "Setup"; a name whose only dot comes first is kept whole, so it
    // never becomes empty.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

int BuildApplicationLines(const std::string& list, const std::string& section, int mode,
                          LineWindows& windows) {
    const std::vector<std::string> names = SplitApplicationList(list);
    int index = 0;
    for (const std::string& name : names) {
        ButtonModel* line = windows.CreateLine(kFirstItemLineId + index);
        if (line == nullptr)
            break;
        line->m_nHoverCode = kHoverFirstItemLine + index;

        const std::string text = theSetup.theLanguageIni.Get(section, name);
        if (text.empty()) {
            Sys().ShowMessage(
                windows.Owner(),
                ("[" + section + "]" + theSetup.theLanguageIni.TextOfKey(name) + " not found in Language.ini")
                    .c_str(),
                ApplicationName().c_str(), platform::kMbOk);
            platform::NoteConfigurationError();
            windows.DestroyLine(line);
            break;
        }
        std::string caption = theApp.ApplyTextStyle(line->m_styles, text);

        // In custom mode a one-character first field is a flag; 1 makes the
        // application required.
        int flag = 0;
        if (mode == kInstallCustom) {
            const CommaSplit split = SplitAtFirstComma(caption);
            if (split.hasComma && split.before.size() == 1) {
                flag = ReadLeadingInt(split.before);
                caption = split.after;
            }
        }
        caption = CaptionField(caption);
        line->m_nKind = mode == kInstallCustom && flag != 1 ? IBUTTON_TOGGLE_ITEM : IBUTTON_FIXED_ITEM;
        theApp.ExpandModelNames(caption);
        line->m_strCaption = caption;
        line->m_nUserValue = ReadLeadingInt(theSetup.theApIni.Get("APPLICATION", ApplicationSizesKey(name)));
        line->m_strInstallEntry = theSetup.theApIni.Get("APPLICATION", name);
        if (line->m_strInstallEntry.empty()) {
            Sys().ShowMessage(
                windows.Owner(),
                ("[APPLICATION]" + theSetup.theLanguageIni.TextOfKey(name) + " not found in ap.ini").c_str(),
                ApplicationName().c_str(), platform::kMbOk);
            platform::NoteConfigurationError();
            windows.DestroyLine(line);
            break;
        }
        windows.KeepLine(index, line);
        ++index;
        LoadLinePictures(*line);

        // An application counts as installed as soon as its key exists.
        if (EntryProbesInstalled(line->m_strInstallEntry, kProbeExists))
            MarkInstalled(*line);
        else
            MarkNotInstalled(*line, kLineSelected);
    }
    return index;
}

std::string DeviceDescription(const std::string& section) {
    // The style goes into a throwaway record, since only the removal of the prefix is wanted.
    TextStyle scratch{};
    return AfterFirstComma(theApp.ApplyTextStyle(scratch, theSetup.theLanguageIni.Get(section, "DEVICE")));
}

bool ItemDescription(const std::string& section, const std::string& installEntry, int mode,
                     std::string& description) {
    // The search goes by value, so when two applications share an install entry, the first key's
    // description serves both.
    for (const auto& [key, value] : theSetup.theApIni["APPLICATION"]) {
        if (value != installEntry)
            continue;
        // Caption field, style prefix, the field after it, and in custom
        // mode one more (the flag): what remains is the description.
        std::string text = AfterFirstComma(theSetup.theLanguageIni.Get(section, key));
        TextStyle scratch{};
        // "$2,Editor,Help" loses "$2," in the first cut and "Editor," here. In custom mode
        // "$2,1,Editor,Help" needs the third cut to reach "Help".
        text = AfterFirstComma(theApp.ApplyTextStyle(scratch, text));
        if (mode == kInstallCustom)
            text = AfterFirstComma(text);
        description = text;
        return true;
    }
    // The caller's description is left untouched when nothing matches.
    return false;
}
