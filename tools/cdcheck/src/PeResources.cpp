// PE resource directory and dialog template reading.
#include "PeResources.h"

namespace {

// Little-endian reads that fail instead of reading beyond the end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool U16(size_t offset, uint32_t& value) const {
        // The rest is found by subtraction once `offset` is known to lie within the size, so a
        // huge offset cannot wrap round and pass, as it could with offset + 2.
        if (offset > size_ || size_ - offset < 2)
            return false;
        value = data_[offset] | data_[offset + 1] << 8;
        return true;
    }
    bool U32(size_t offset, uint32_t& value) const {
        if (offset > size_ || size_ - offset < 4)
            return false;
        value = static_cast<uint32_t>(data_[offset]) | static_cast<uint32_t>(data_[offset + 1]) << 8 |
                static_cast<uint32_t>(data_[offset + 2]) << 16 |
                static_cast<uint32_t>(data_[offset + 3]) << 24;
        return true;
    }
    size_t Size() const { return size_; }

private:
    // The bytes are borrowed, so the buffer has to outlive the Reader.
    const uint8_t* data_;
    size_t size_;
};

// The same high bit in two different fields: in an entry's target it marks the offset of a further
// directory, in its name field it marks a text name instead of a number.
constexpr uint32_t kSubdirectory = 0x80000000u;
constexpr uint32_t kNamed = 0x80000000u;
constexpr int kResourceDirectoryIndex = 2;

struct Section {
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;
    uint32_t rawOffset = 0;
    uint32_t rawSize = 0;
};

// The file offset of a relative virtual address, if a section holds it.
bool FileOffsetOf(const std::vector<Section>& sections, uint32_t rva, size_t& offset) {
    for (const Section& s : sections) {
        // Either size may be the larger: the raw size is padded to the file alignment, the virtual
        // size may include memory that has no bytes in the file.
        const uint32_t extent = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
        if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
            const uint32_t within = rva - s.virtualAddress;
            // For a section at address 0x1000 with virtual size 0x300, raw size 0x200 and raw
            // offset 0x400, address 0x1150 gives file offset 0x550, while 0x1250 lies in the
            // section but has no bytes in the file and fails.
            if (within >= s.rawSize)
                return false;
            offset = static_cast<size_t>(s.rawOffset) + within;
            return true;
        }
    }
    return false;
}

// One level of the resource directory: its entries as (name, offset) pairs,
// the offset relative to the directory's root.
struct DirEntry {
    uint32_t name = 0;
    uint32_t target = 0;
    size_t entryOffset = 0;
};

// A directory is a 16-byte header, with the counts of named and numbered entries at 12 and 14,
// followed by entries of 8 bytes. Entries are appended, so callers pass an empty vector. The
// counts need no check of their own: the first entry beyond the end fails the read.
bool ReadDirectory(const Reader& r, size_t root, size_t offset, std::vector<DirEntry>& entries) {
    uint32_t named = 0;
    uint32_t numbered = 0;
    if (!r.U16(root + offset + 12, named) || !r.U16(root + offset + 14, numbered))
        return false;
    const uint32_t count = named + numbered;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = root + offset + 16 + static_cast<size_t>(i) * 8;
        DirEntry entry;
        if (!r.U32(at, entry.name) || !r.U32(at + 4, entry.target))
            return false;
        entry.entryOffset = at;
        entries.push_back(entry);
    }
    return true;
}

} // namespace

bool ReadPeResources(const std::vector<uint8_t>& file, std::vector<PeResource>& resources,
                     std::string& error) {
    resources.clear();
    const Reader r(file.data(), file.size());
    uint32_t value = 0;
    if (!r.U16(0, value) || value != 0x5A4D) {
        error = "not a Windows library (no MZ header)";
        return false;
    }
    uint32_t pe = 0;
    // The dword at 0x3C gives the offset of the "PE\0\0" signature; the COFF header follows right
    // after those 4 bytes and is 20 bytes long.
    if (!r.U32(0x3C, pe) || !r.U32(pe, value) || value != 0x00004550) {
        error = "not a Windows library (no PE header)";
        return false;
    }
    uint32_t sectionCount = 0;
    uint32_t optionalSize = 0;
    uint32_t magic = 0;
    const size_t coff = static_cast<size_t>(pe) + 4;
    const size_t optional = coff + 20;
    if (!r.U16(coff + 2, sectionCount) || !r.U16(coff + 16, optionalSize) || !r.U16(optional, magic)) {
        error = "PE header cut short";
        return false;
    }
    size_t directories = 0;
    // 0x10B is PE32 and 0x20B is PE32+, whose wider fields push the data directories 16 bytes
    // further on. In both, the dword just before them holds their count.
    if (magic == 0x10B)
        directories = optional + 96;
    else if (magic == 0x20B)
        directories = optional + 112;
    else {
        error = "unknown PE optional header";
        return false;
    }
    uint32_t directoryCount = 0;
    if (!r.U32(directories - 4, directoryCount)) {
        error = "PE header cut short";
        return false;
    }
    // The resource directory has index 2, so a file with two directories or fewer has no slot for
    // it. That is a file without resources, not an error.
    if (directoryCount <= kResourceDirectoryIndex)
        return true;
    uint32_t resourceRva = 0;
    if (!r.U32(directories + kResourceDirectoryIndex * 8, resourceRva)) {
        error = "PE header cut short";
        return false;
    }
    std::vector<Section> sections;
    // The section table starts where the optional header ends by its stated size, not at a fixed
    // place; its entries take 40 bytes.
    const size_t table = optional + optionalSize;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const size_t at = table + static_cast<size_t>(i) * 40;
        Section s;
        if (!r.U32(at + 8, s.virtualSize) || !r.U32(at + 12, s.virtualAddress) ||
            !r.U32(at + 16, s.rawSize) || !r.U32(at + 20, s.rawOffset)) {
            error = "section table cut short";
            return false;
        }
        sections.push_back(s);
    }
    if (resourceRva == 0)
        return true;
    size_t root = 0;
    if (!FileOffsetOf(sections, resourceRva, root)) {
        error = "resource directory outside the file";
        return false;
    }

    std::vector<DirEntry> types;
    if (!ReadDirectory(r, root, 0, types)) {
        error = "resource directory cut short";
        return false;
    }
    // The tree has the levels type, ID and language. Text names are skipped at the first two, and
    // so is a type without a subdirectory.
    for (const DirEntry& type : types) {
        if ((type.name & kNamed) != 0 || (type.target & kSubdirectory) == 0)
            continue;
        std::vector<DirEntry> ids;
        if (!ReadDirectory(r, root, type.target & ~kSubdirectory, ids)) {
            error = "resource directory cut short";
            return false;
        }
        for (const DirEntry& id : ids) {
            if ((id.name & kNamed) != 0)
                continue;
            uint32_t dataEntry = id.target;
            if ((dataEntry & kSubdirectory) != 0) {
                std::vector<DirEntry> languages;
                // The first language listed stands for the resource; the others are not read. An
                // ID whose target is already a data entry skips this level.
                if (!ReadDirectory(r, root, dataEntry & ~kSubdirectory, languages) || languages.empty() ||
                    (languages[0].target & kSubdirectory) != 0) {
                    error = "resource directory cut short";
                    return false;
                }
                dataEntry = languages[0].target;
            }
            uint32_t dataRva = 0;
            uint32_t dataSize = 0;
            size_t dataOffset = 0;
            // Two kinds of offset meet here: the data entry is found relative to the directory's
            // root, but the address it holds is relative to the loaded image and has to go through
            // the section table.
            if (!r.U32(root + dataEntry, dataRva) || !r.U32(root + dataEntry + 4, dataSize) ||
                !FileOffsetOf(sections, dataRva, dataOffset) || dataOffset > file.size() ||
                file.size() - dataOffset < dataSize) {
                error = "resource data outside the file";
                return false;
            }
            resources.push_back({type.name, id.name, dataOffset, dataSize, id.entryOffset});
        }
    }
    return true;
}

// The first match wins. The pointer leads into `resources` and holds until that vector changes or
// goes away.
const PeResource* FindPeResource(const std::vector<PeResource>& resources, uint32_t type, uint32_t id) {
    for (const PeResource& resource : resources)
        if (resource.type == type && resource.id == id)
            return &resource;
    return nullptr;
}

namespace {

// Skips a "text or ordinal" field of a template: 0 (none), 0xFFFF and an
// ordinal, or a NUL-terminated UTF-16 text.
bool SkipTextOrOrdinal(const Reader& r, size_t& at) {
    uint32_t first = 0;
    if (!r.U16(at, first))
        return false;
    if (first == 0) {
        at += 2;
        return true;
    }
    if (first == 0xFFFF) {
        // The ordinal itself is not read, so the new position is checked against the size instead.
        at += 4;
        return at <= r.Size();
    }
    // The loop stops on the terminator and the last step passes it: for "AB" it reads at 0, 2 and
    // 4 and leaves `at` 6 further on.
    uint32_t c = first;
    while (c != 0) {
        at += 2;
        if (!r.U16(at, c))
            return false;
    }
    at += 2;
    return true;
}

// Starts with a non-zero `c` so that at least one unit is read; an empty text still takes the two
// bytes of its terminator.
bool SkipText(const Reader& r, size_t& at) {
    uint32_t c = 1;
    while (c != 0) {
        if (!r.U16(at, c))
            return false;
        at += 2;
    }
    return true;
}

// Rounds up to a multiple of 4: 26 becomes 28, 28 stays. Items are aligned relative to the start
// of the template, so `data` has to point at its first byte.
size_t AlignDword(size_t at) {
    return (at + 3) & ~static_cast<size_t>(3);
}

// The style bit that says a font description follows the title; without it the items come next.
constexpr uint32_t kDsSetFont = 0x40;

} // namespace

bool DialogControlIds(const uint8_t* data, size_t size, std::vector<uint32_t>& ids) {
    ids.clear();
    const Reader r(data, size);
    uint32_t version = 0;
    uint32_t signature = 0;
    if (!r.U16(0, version) || !r.U16(2, signature))
        return false;
    // An extended template opens with version 1 and 0xFFFF. In the older form the same four bytes
    // are the style.
    const bool extended = version == 1 && signature == 0xFFFF;
    uint32_t style = 0;
    uint32_t count = 0;
    size_t at = 0;
    if (extended) {
        if (!r.U32(12, style) || !r.U16(16, count))
            return false;
        // The fixed header is 26 bytes here and 18 in the older form; the variable fields start
        // behind it.
        at = 26;
    } else {
        if (!r.U32(0, style) || !r.U16(8, count))
            return false;
        at = 18;
    }
    // Menu, window class and title.
    for (int i = 0; i < 3; ++i)
        if (!SkipTextOrOrdinal(r, at))
            return false;
    if ((style & kDsSetFont) != 0) {
        at += extended ? 6 : 2; // point size (weight, italic, charset)
        if (!SkipText(r, at))
            return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        at = AlignDword(at);
        uint32_t id = 0;
        if (extended) {
            // The extended item has a help ID in front and a 32-bit control ID at 20; the older
            // item has a 16-bit ID at 16.
            if (!r.U32(at + 20, id))
                return false;
            at += 24;
        } else {
            if (!r.U16(at + 16, id))
                return false;
            at += 18;
        }
        // Class and title, then the creation data.
        if (!SkipTextOrOrdinal(r, at) || !SkipTextOrOrdinal(r, at))
            return false;
        uint32_t extra = 0;
        if (!r.U16(at, extra))
            return false;
        at += 2 + extra;
        if (at > size)
            return false;
        // Added once the whole item has been read, so after a failure `ids` holds the controls
        // before the damaged one.
        ids.push_back(id);
    }
    return true;
}

int StringLength(const std::vector<uint8_t>& file, const std::vector<PeResource>& resources, uint32_t id) {
    // Strings lie in blocks of 16 and blocks count from 1: string 100 is in block 7 (100 / 16 +
    // 1), at place 4 (100 % 16).
    const PeResource* block = FindPeResource(resources, kResourceString, id / 16 + 1);
    if (block == nullptr)
        return -1;
    // The block's range was checked when `resources` was read, so `file` has to be the same bytes.
    const Reader r(file.data() + block->dataOffset, block->dataSize);
    size_t at = 0;
    for (uint32_t i = 0; i < 16; ++i) {
        // Each string is a length word and that many UTF-16 units without a terminator, so the
        // ones before it have to be walked. An unused place has length 0 and gives 0, not -1.
        uint32_t length = 0;
        if (!r.U16(at, length))
            return -1;
        if (i == id % 16)
            return at + 2 + static_cast<size_t>(length) * 2 <= r.Size() ? static_cast<int>(length) : -1;
        at += 2 + static_cast<size_t>(length) * 2;
    }
    return -1;
}
