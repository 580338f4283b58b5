// Space figures, their formats, the folder label and the browsed folder.
#include "install/DiskSpace.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"

#include <cstdint>

using platform::Sys;

float FreeMegabytes(uint64_t bytes) {
    return static_cast<float>(static_cast<double>(bytes) / 1024.0 / 1024.0);
}

std::string DriveText(const std::string& folder) {
    return folder.empty() ? std::string() : folder.substr(0, 1) + ":";
}

namespace {

// A figure right-aligned in eight characters, as "%8.1f" prints a number of
// tenths divided by ten and "%8.0f" a whole number. Written out by hand: the
// C library's floating-point formatting would add some 25 KB to the program.
std::string Figure(int64_t value, bool tenths) {
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(tenths ? magnitude / 10 : magnitude);
    if (tenths)
        digits += "." + std::to_string(magnitude % 10);
    if (value < 0)
        digits.insert(0, 1, '-');
    if (digits.size() < 8)
        digits.insert(0, 8 - digits.size(), ' ');
    return digits;
}

// The drive letter in place of the first conversion, the figure at the end.
std::string FillFigure(const std::string& text, const std::string& driveLetter, const std::string& figure,
                       bool* conversionFound) {
    const size_t percent = text.find('%');
    if (conversionFound != nullptr)
        *conversionFound = percent != std::string::npos;
    if (percent == std::string::npos)
        return text + driveLetter + figure;

    std::string result = text.substr(0, percent) + driveLetter;
    // The conversion is the "%" and the one character after it, whatever
    // that character is; a "%" at the very end stands alone.
    for (size_t i = percent + 2; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
        result += text[i];
    }
    return result + figure;
}

// A fixed message about a space or folder text of the CD that lacks its
// placeholder; an unattended run that meets one fails.
void ConfigurationError(platform::Handle owner, const char* text) {
    Sys().ShowMessage(owner, text, "Error", platform::kMbIconError);
    platform::NoteConfigurationError();
}

} // namespace

std::string FreeSpaceText(const std::string& text, float freeMB, const std::string& driveLetter,
                          bool* conversionFound) {
    // Whole MB first; GB with one decimal cut (not rounded) from them.
    const int64_t n = static_cast<int64_t>(freeMB);
    std::string figure;
    if (freeMB / 1024 >= 1)
        figure = Figure(n * 10 / 1024, true) + "GB";
    else
        figure = Figure(n * 10, true) + "MB";
    return FillFigure(text, driveLetter, figure, conversionFound);
}

std::string NeededSpaceText(const std::string& text, int neededMB, const std::string& driveLetter,
                            bool* conversionFound) {
    std::string figure;
    if (static_cast<float>(neededMB) / 1024 >= 1)
        figure = Figure(static_cast<int64_t>(neededMB) * 10 / 1024, true) + " GB";
    else
        figure = Figure(neededMB, false) + " MB";
    return FillFigure(text, driveLetter, figure, conversionFound);
}

SpaceRepaint UpdateSpaceFigures(const std::string& section, int neededMB, float& freeMB, float& neededShownMB,
                                LabelModel& neededLabel, LabelModel& freeLabel, platform::Handle owner) {
    SpaceRepaint repaint;
    const std::string drive = DriveText(theSetup.m_strInstallPath);
    const float free = FreeMegabytes(Sys().FreeDiskBytes(drive.c_str()));
    const std::string letter = drive.substr(0, 1);

    if (free != freeMB) {
        const std::string text =
            theApp.ApplyTextStyle(freeLabel.m_styles, theSetup.theLanguageIni.Get(section, "DISKSPACE"));
        freeMB = free;
        bool found = true;
        freeLabel.m_strText = FreeSpaceText(text, freeMB, letter, &found);
        if (!found)
            ConfigurationError(owner, "[STANDARD] DiskSpace error");
        repaint.free = true;
    }

    const std::string text =
        theApp.ApplyTextStyle(neededLabel.m_styles, theSetup.theLanguageIni.Get(section, "NEEDED"));
    bool found = true;
    neededLabel.m_strText = NeededSpaceText(text, neededMB, letter, &found);
    if (!found)
        ConfigurationError(owner, "[STANDARD] Needed error");
    if (static_cast<float>(neededMB) != neededShownMB) {
        neededShownMB = static_cast<float>(neededMB);
        repaint.needed = true;
    }
    return repaint;
}

bool UpdateFolderText(const std::string& section, LabelModel& folderLabel, platform::Handle owner) {
    std::string text =
        theApp.ApplyTextStyle(folderLabel.m_styles, theSetup.theLanguageIni.Get(section, "FOLDER"));
    folderLabel.m_strText = text;
    const size_t placeholder = text.find("%1");
    if (placeholder == std::string::npos) {
        ConfigurationError(owner, "[STANDARD] Folder error");
        return false;
    }
    text.replace(placeholder, 2, theSetup.m_strInstallPath);
    folderLabel.m_strText = text;
    return true;
}

std::string BrowsedInstallPath(const std::string& path, uint32_t attributes) {
    if ((attributes & kFileAttributeDirectory) != 0) {
        if (!path.empty() && path.back() == '\\')
            return path.substr(0, path.size() - 1);
        return path;
    }
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
