// Icon groups and their images.
#include "Icons.h"

#include <algorithm>
#include <set>

namespace cdres {

namespace {

constexpr size_t kIcoEntrySize = 16;
constexpr size_t kGroupEntrySize = 14;
constexpr uint32_t kIconGroupId = 128;
// No icon of a program holds more images.
constexpr uint32_t kMostImages = 64;

std::set<uint32_t> ImagesOf(const Resource& group) {
    std::set<uint32_t> ids;
    const ByteReader r(group.data);
    uint32_t count = 0;
    r.U16(4, count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        if (r.U16(6 + i * kGroupEntrySize + 12, id))
            ids.insert(id);
    }
    return ids;
}

} // namespace

bool ReplaceIcon(ResourceList& resources, const Bytes& icoFile, std::string& error) {
    const ByteReader r(icoFile);
    uint32_t reserved = 1, type = 0, count = 0;
    if (!r.U16(0, reserved) || !r.U16(2, type) || !r.U16(4, count) || reserved != 0 || type != 1 ||
        count == 0 || count > kMostImages) {
        error = "not an icon file (.ico)";
        return false;
    }
    ResourceName name;
    name.id = kIconGroupId;
    uint32_t language = resources.empty() ? 1033 : resources.front().language;
    auto group = std::find_if(resources.begin(), resources.end(),
                              [](const Resource& res) { return res.type.Is(kRtGroupIcon); });
    std::set<uint32_t> oldImages;
    if (group != resources.end()) {
        name = group->name;
        language = group->language;
        oldImages = ImagesOf(*group);
        resources.erase(group);
    }
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [&](const Resource& res) {
                                       return res.type.Is(kRtIcon) && res.name.IsNumber() &&
                                              oldImages.count(res.name.id) != 0;
                                   }),
                    resources.end());
    std::set<uint32_t> taken;
    for (const Resource& res : resources)
        if (res.type.Is(kRtIcon) && res.name.IsNumber())
            taken.insert(res.name.id);

    ByteWriter groupData;
    groupData.U16(0);
    groupData.U16(1);
    groupData.U16(count);
    uint32_t nextId = 1;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = 6 + i * kIcoEntrySize;
        uint32_t width = 0, height = 0, colours = 0, planes = 0, bits = 0, size = 0, offset = 0, zero = 0;
        Resource image;
        if (!r.U8(entry, width) || !r.U8(entry + 1, height) || !r.U8(entry + 2, colours) ||
            !r.U8(entry + 3, zero) || !r.U16(entry + 4, planes) || !r.U16(entry + 6, bits) ||
            !r.U32(entry + 8, size) || !r.U32(entry + 12, offset) || !r.Slice(offset, size, image.data) ||
            size == 0) {
            error = "the icon file is cut short or damaged (image " + std::to_string(i + 1) + ")";
            return false;
        }
        while (taken.count(nextId) != 0)
            ++nextId;
        taken.insert(nextId);
        image.type.id = kRtIcon;
        image.name.id = nextId;
        image.language = language;
        resources.push_back(image);
        groupData.U8(width);
        groupData.U8(height);
        groupData.U8(colours);
        groupData.U8(0);
        groupData.U16(planes);
        groupData.U16(bits);
        groupData.U32(size);
        groupData.U16(nextId);
    }
    Resource made;
    made.type.id = kRtGroupIcon;
    made.name = name;
    made.language = language;
    made.data = groupData.Data();
    resources.push_back(made);
    return true;
}

std::string IconSizes(const Resource& group) {
    const ByteReader r(group.data);
    uint32_t count = 0;
    r.U16(4, count);
    std::string text;
    size_t bytes = 0;
    for (uint32_t i = 0; i < count && i < kMostImages; ++i) {
        const size_t at = 6 + i * kGroupEntrySize;
        uint32_t width = 0, height = 0, bits = 0, size = 0;
        if (!r.U8(at, width) || !r.U8(at + 1, height) || !r.U16(at + 6, bits) || !r.U32(at + 8, size))
            break;
        bytes += size;
        text += (text.empty() ? "" : ", ") + std::to_string(width == 0 ? 256 : width) + "x" +
                std::to_string(height == 0 ? 256 : height) + " " + std::to_string(bits) + "-bit";
    }
    return text + " (" + std::to_string(bytes) + " bytes)";
}

} // namespace cdres
