// Templates of a language's screens.
#include "ScreenLibrary.h"

#include "PeFile.h"
#include "ScreenTemplates.h"

bool ScreenLibrary::Load(CheckSink& sink, const std::string& path) {
    std::vector<uint8_t> bytes;
    return sink.Read(path, bytes) && LoadBytes(bytes, path);
}

bool ScreenLibrary::LoadBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    path_.clear();
    resources_.clear();
    dialogs_.clear();
    cdres::PeFile file;
    std::string error;
    if (!file.Parse(bytes, error) || !cdres::ReadResources(file, resources_, error))
        return false;
    for (const cdres::Resource& resource : resources_) {
        if (!resource.type.Is(cdres::kRtDialog) || !resource.name.IsNumber() ||
            dialogs_.count(resource.name.id))
            continue;
        cdres::DialogTemplate dialog;
        if (cdres::ParseDialog(resource.data, dialog))
            dialogs_.emplace(resource.name.id, dialog);
    }
    path_ = path;
    return true;
}

bool ScreenLibrary::LoadFirst(CheckSink& sink, const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (!path.empty() && sink.Exists(path) && Load(sink, path))
            return true;
    return false;
}

const cdres::DialogTemplate* ScreenLibrary::Dialog(unsigned id) const {
    const auto found = dialogs_.find(id);
    return found == dialogs_.end() ? nullptr : &found->second;
}

const cdres::DialogControl* ScreenLibrary::Control(unsigned dialog, unsigned control) const {
    const cdres::DialogTemplate* found = Dialog(dialog);
    if (found == nullptr)
        return nullptr;
    for (const cdres::DialogControl& c : found->controls)
        if (c.id == control)
            return &c;
    return nullptr;
}

cdres::PixelSize ScreenLibrary::ControlSize(unsigned dialog, unsigned control) const {
    const cdres::DialogControl* found = Control(dialog, control);
    if (found == nullptr)
        return {};
    return cdres::UnitsOfFont(*Dialog(dialog)).Size(found->width, found->height);
}

cdres::PixelSize ScreenLibrary::DialogSize(unsigned dialog) const {
    const cdres::DialogTemplate* found = Dialog(dialog);
    if (found == nullptr)
        return {};
    return cdres::UnitsOfFont(*found).Size(found->width, found->height);
}

std::string ControlName(unsigned dialog, unsigned control) {
    const ScreenTemplate* screen = FindScreenTemplate(dialog);
    std::string name =
        screen != nullptr ? std::string("the ") + screen->screen : "dialog " + std::to_string(dialog);
    if (control == 0)
        return name;
    if (screen != nullptr)
        for (size_t i = 0; i < screen->count; ++i)
            if (screen->controls[i].id == control)
                return name + "'s " + screen->controls[i].name;
    return name + "'s control " + std::to_string(control);
}
