// Reading and putting in a library's texts.
#include "LibraryTexts.h"

#include "MenuTemplate.h"

#include <map>
#include <set>

namespace cdres {

namespace {

std::string DialogSection(uint32_t id) {
    return "DIALOG " + std::to_string(id);
}

std::string MenuSection(uint32_t id) {
    return "MENU " + std::to_string(id);
}

// The first language of each numbered resource, in the order of types and
// names.
std::vector<const Resource*> FirstOfEach(const ResourceList& resources) {
    std::map<std::pair<ResourceName, ResourceName>, const Resource*> first;
    for (const Resource& resource : resources) {
        auto& slot = first[{resource.type, resource.name}];
        if (slot == nullptr || resource.language < slot->language)
            slot = &resource;
    }
    std::vector<const Resource*> ordered;
    for (const auto& entry : first)
        ordered.push_back(entry.second);
    return ordered;
}

// The order of the texts file: strings, then menus, then dialogs.
int KindOrder(const Resource& resource) {
    if (resource.type.Is(kRtString))
        return 0;
    if (resource.type.Is(kRtMenu))
        return 1;
    return 2;
}

} // namespace

std::vector<std::string> ControlKeys(const DialogTemplate& dialog) {
    std::vector<std::string> keys;
    std::map<uint32_t, int> seen;
    for (const DialogControl& control : dialog.controls) {
        // IDs are 16 bits in the MENU-era form, and -1 is written 65535.
        const uint32_t id = dialog.extended ? control.id : (control.id & 0xFFFF);
        const int n = ++seen[id];
        const std::string shown = std::to_string(static_cast<int32_t>(id == 0xFFFF ? -1 : id));
        keys.push_back(n == 1 ? shown : shown + "#" + std::to_string(n));
    }
    return keys;
}

bool ExtractTexts(const ResourceList& resources, std::vector<LibraryText>& texts, std::string& error,
                  const DescribeControl& describe) {
    texts.clear();
    std::vector<const Resource*> ordered = FirstOfEach(resources);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Resource* a, const Resource* b) { return KindOrder(*a) < KindOrder(*b); });
    for (const Resource* resource : ordered) {
        if (!resource->name.IsNumber())
            continue;
        const uint32_t id = resource->name.id;
        if (resource->type.Is(kRtString)) {
            std::vector<std::u16string> strings;
            if (!ParseStringBlock(resource->data, strings)) {
                error = "string table " + std::to_string(id) + " is damaged";
                return false;
            }
            for (size_t i = 0; i < strings.size(); ++i)
                if (!strings[i].empty())
                    texts.push_back(
                        {kStringSection, std::to_string((id - 1) * 16 + i), strings[i], 0, "", 0});
        } else if (resource->type.Is(kRtMenu)) {
            MenuTemplate menu;
            if (!ParseMenu(resource->data, menu)) {
                error = "menu " + std::to_string(id) + " is damaged";
                return false;
            }
            for (size_t i = 0; i < menu.items.size(); ++i) {
                const MenuItem& item = menu.items[i];
                if (item.text.empty())
                    continue;
                const std::string note =
                    item.popup ? "a menu title" : "the item of command " + std::to_string(item.id);
                texts.push_back({MenuSection(id), std::to_string(i + 1), item.text, 0, note, 0});
            }
        } else if (resource->type.Is(kRtDialog)) {
            DialogTemplate dialog;
            if (!ParseDialog(resource->data, dialog)) {
                error = "dialog template " + std::to_string(id) + " is damaged";
                return false;
            }
            const std::string section = DialogSection(id);
            const std::string about = describe ? describe(id, dialog, nullptr) : std::string();
            if (!dialog.caption.empty())
                texts.push_back(
                    {section, kCaptionKey, dialog.caption, 0, about.empty() ? "" : about + ": its title", 0});
            if (dialog.hasFont)
                texts.push_back({section, kFontKey, dialog.face, dialog.pointSize,
                                 (about.empty() ? std::string("the font") : about + ": the font") +
                                     " of its texts, in points and by name",
                                 0});
            const std::vector<std::string> keys = ControlKeys(dialog);
            for (size_t i = 0; i < dialog.controls.size(); ++i) {
                const DialogControl& control = dialog.controls[i];
                // Empty texts too: a translation that leaves a control
                // empty must be able to say so.
                if (control.title.isNumber)
                    continue;
                texts.push_back({section, keys[i], control.title.text, 0,
                                 describe ? describe(id, dialog, &control) : std::string(), 0});
            }
        }
    }
    return true;
}

bool ApplyTexts(const ResourceList& base, const std::vector<LibraryText>& texts, uint32_t language,
                ResourceList& out, ApplyResult& result) {
    out.clear();
    result = ApplyResult();
    std::map<std::pair<std::string, std::string>, const LibraryText*> given;
    for (const LibraryText& text : texts)
        given[{text.section, text.key}] = &text;
    std::set<std::pair<std::string, std::string>> used;
    auto take = [&](const std::string& section, const std::string& key, bool present,
                    std::u16string& field) -> const LibraryText* {
        const auto it = given.find({section, key});
        if (it == given.end()) {
            if (present)
                result.untranslated.push_back("[" + section + "] " + key);
            return nullptr;
        }
        used.insert(it->first);
        field = it->second->text;
        return it->second;
    };

    std::vector<const Resource*> ordered = FirstOfEach(base);
    for (const Resource* source : ordered) {
        Resource resource = *source;
        resource.language = language;
        const uint32_t id = resource.name.id;
        if (resource.name.IsNumber() && resource.type.Is(kRtString)) {
            std::vector<std::u16string> strings;
            if (ParseStringBlock(resource.data, strings)) {
                for (size_t i = 0; i < strings.size(); ++i)
                    take(kStringSection, std::to_string((id - 1) * 16 + i), !strings[i].empty(), strings[i]);
                resource.data = WriteStringBlock(strings);
            }
        } else if (resource.name.IsNumber() && resource.type.Is(kRtMenu)) {
            MenuTemplate menu;
            if (ParseMenu(resource.data, menu)) {
                for (size_t i = 0; i < menu.items.size(); ++i)
                    take(MenuSection(id), std::to_string(i + 1), !menu.items[i].text.empty(),
                         menu.items[i].text);
                resource.data = WriteMenu(menu);
            }
        } else if (resource.name.IsNumber() && resource.type.Is(kRtDialog)) {
            DialogTemplate dialog;
            if (ParseDialog(resource.data, dialog)) {
                const std::string section = DialogSection(id);
                take(section, kCaptionKey, !dialog.caption.empty(), dialog.caption);
                if (dialog.hasFont) {
                    std::u16string face = dialog.face;
                    if (const LibraryText* font = take(section, kFontKey, true, face)) {
                        dialog.face = face;
                        if (font->pointSize != 0)
                            dialog.pointSize = font->pointSize;
                    }
                }
                const std::vector<std::string> keys = ControlKeys(dialog);
                for (size_t i = 0; i < dialog.controls.size(); ++i) {
                    DialogControl& control = dialog.controls[i];
                    if (control.title.isNumber)
                        continue;
                    take(section, keys[i], true, control.title.text);
                }
                resource.data = WriteDialog(dialog);
            }
        }
        out.push_back(std::move(resource));
    }
    for (const LibraryText& text : texts) {
        if (used.count({text.section, text.key}) != 0)
            continue;
        result.errors.push_back("line " + std::to_string(text.line) + ": [" + text.section + "] " + text.key +
                                ": the base library has no such " +
                                (text.section.rfind("DIALOG", 0) == 0
                                     ? (text.key == kFontKey ? "font (its template sets none)"
                                                             : "dialog template or control with a text")
                                 : text.section.rfind("MENU", 0) == 0 ? "menu or item"
                                                                      : "string"));
    }
    if (!result.errors.empty()) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace cdres
