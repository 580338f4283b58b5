// Language libraries on disk.
#include "LibraryFile.h"

#include "ControlTexts.h"
#include "DialogFonts.h"
#include "ScreenTemplates.h"

#include <fstream>
#include <iterator>

namespace cdres {

bool ReadFileBytes(const std::string& path, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool LoadLibraryResources(const std::string& path, PeFile& file, ResourceList& resources,
                          std::string& error) {
    Bytes bytes;
    if (!ReadFileBytes(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    if (!file.Parse(bytes, error) || !ReadResources(file, resources, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

uint32_t LibraryLanguage(const ResourceList& resources) {
    for (const Resource& resource : resources)
        if (resource.type.Is(kRtDialog) || resource.type.Is(kRtMenu) || resource.type.Is(kRtString))
            return resource.language;
    return resources.empty() ? 0 : resources.front().language;
}

namespace {

const char* KindOf(const DialogControl& control) {
    switch (control.Class()) {
    case ControlClass::Button:
        switch (control.style & 0xF) {
        case 2:
        case 3:
        case 5:
        case 6:
            return "check box";
        case 4:
        case 9:
            return "radio button";
        case 7:
            return "group box";
        default:
            return "button";
        }
    case ControlClass::Static:
        return "text";
    case ControlClass::Edit:
        return "edit field";
    case ControlClass::ListBox:
        return "list";
    case ControlClass::ComboBox:
        return "drop-down list";
    default:
        return "control";
    }
}

} // namespace

std::string DescribeScreenControl(uint32_t dialog, const DialogTemplate& layout,
                                  const DialogControl* control) {
    const ScreenTemplate* screen = FindScreenTemplate(dialog);
    const DialogUnits units = UnitsOfFont(layout);
    if (control == nullptr) {
        const PixelSize size = units.Size(layout.width, layout.height);
        return std::string(screen != nullptr ? screen->screen : "a dialog") + " of " +
               std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
    }
    std::string name;
    if (screen != nullptr)
        for (size_t i = 0; i < screen->count; ++i)
            if (screen->controls[i].id == control->id)
                name = screen->controls[i].name;
    const PixelSize size = units.Size(control->width, control->height);
    std::string note = (name.empty() ? std::string() : name + ": ") + "a " + KindOf(*control) + " of " +
                       std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
    const std::string key = LanguageKeyOfControl(dialog, control->id);
    bool shown = false;
    for (const ControlText& row : ControlTexts())
        shown |= row.dialog == dialog && row.control == control->id && row.source == TextSource::Template;
    if (!key.empty())
        note += shown ? "; it shows as the screen opens, then Language.ini " + key
                      : "; the launcher shows Language.ini " + key + " in its place";
    return note;
}

} // namespace cdres
