// The resources of a Windows program or library as a flat list: type, name
// and language of each, and its bytes. Read from a PE file's resource
// directory, and written back as the contents of a resource section.
#pragma once

#include "Bytes.h"

#include <string>
#include <vector>

namespace cdres {

// Resource types by number.
constexpr uint32_t kRtIcon = 3;
constexpr uint32_t kRtMenu = 4;
constexpr uint32_t kRtDialog = 5;
constexpr uint32_t kRtString = 6;
constexpr uint32_t kRtGroupIcon = 14;
constexpr uint32_t kRtVersion = 16;
constexpr uint32_t kRtManifest = 24;

// A type or name: a number, or a text when `text` is not empty.
struct ResourceName {
    uint32_t id = 0;
    std::u16string text;

    bool IsNumber() const { return text.empty(); }
    bool Is(uint32_t number) const { return text.empty() && id == number; }
    // "5", or the text in UTF-8.
    std::string Shown() const;
};

bool operator<(const ResourceName& a, const ResourceName& b);
bool operator==(const ResourceName& a, const ResourceName& b);

struct Resource {
    ResourceName type;
    ResourceName name;
    uint32_t language = 0;
    uint32_t codePage = 0;
    Bytes data;
};

using ResourceList = std::vector<Resource>;

// Every resource of the resource directory that begins at `rva`, found in the
// file through `section`, which maps an RVA to a file offset. False, with
// `error`, when the directory is damaged; a loop of directories or an entry
// outside the file is damage, never a hang or an overread.
class PeFile;
bool ReadResources(const PeFile& file, ResourceList& resources, std::string& error);

// The first resource of that type and name (of any language), or null.
const Resource* FindResource(const ResourceList& resources, uint32_t type, uint32_t name);
Resource* FindResource(ResourceList& resources, uint32_t type, uint32_t name);

// The resource section's contents for a section at `rva`: the three levels of
// directories in the order Windows looks them up (named entries first, by
// text without regard to case; then numbers, ascending), the names, the data
// entries and each resource's bytes on an 8-byte boundary.
Bytes BuildResourceSection(const ResourceList& resources, uint32_t rva);

} // namespace cdres
