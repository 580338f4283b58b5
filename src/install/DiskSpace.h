// The figures below the application list and the destination folder,
// without windows: the free space on the destination drive and the space the
// selection needs, in MB or GB in fixed formats; the folder label; and what
// a folder chosen in the folder browser makes of the destination folder.
#pragma once

#include "platform/Platform.h"
#include "skin/LabelModel.h"

#include <cstdint>
#include <string>

// Free bytes as MB, held as a float like the figure shown.
float FreeMegabytes(uint64_t bytes);
// The drive text of a folder: its first character and a colon ("C:"), or
// empty for an empty folder.
std::string DriveText(const std::string& folder);

// A label text with the drive letter put in for its first "%" conversion
// (the "%" and the character after it) and the figure appended:
// "%8.1fGB" or "%8.1fMB" for the free space, "%8.1f GB" or "%8.0f MB" for
// the space needed. A text without "%" gets the letter at its end and
// `conversionFound` false. Further "%%" show one "%", other "%" show as
// they are: the text is never used as a format of its own.
std::string FreeSpaceText(const std::string& text, float freeMB, const std::string& driveLetter,
                          bool* conversionFound = nullptr);
std::string NeededSpaceText(const std::string& text, int neededMB, const std::string& driveLetter,
                            bool* conversionFound = nullptr);

// What UpdateSpaceFigures changed: which labels need their area repainted.
struct SpaceRepaint {
    bool free = false;
    bool needed = false;
};

// Recomputes both figures of a selection screen whose texts are in
// Language.ini [section]: the free space of the destination drive (asked of
// the platform; the free label is rebuilt only when the figure changed from
// `freeMB`, the one shown last) and the space needed (`neededMB`, rebuilt
// every time, its area repainted only when it changed from `neededShownMB`).
// Texts without their "%" are reported in message boxes owned by `owner`.
SpaceRepaint UpdateSpaceFigures(const std::string& section, int neededMB, float& freeMB, float& neededShownMB,
                                LabelModel& neededLabel, LabelModel& freeLabel, platform::Handle owner);

// Rebuilds the folder label from [section] FOLDER, its "%1" replaced by the
// destination folder. A text without "%1" is reported and shown as it is;
// false then.
bool UpdateFolderText(const std::string& section, LabelModel& folderLabel, platform::Handle owner);

// The attribute bit of a folder, which the all-ones answer of a failed
// attribute query also has.
constexpr uint32_t kFileAttributeDirectory = 0x10;
// The destination folder made of a folder browser's answer: a folder loses
// one trailing backslash (a drive root "C:\" becomes "C:"); anything else
// gives the folder it lies in (empty without a backslash).
std::string BrowsedInstallPath(const std::string& path, uint32_t attributes);
