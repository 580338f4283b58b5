// Reading and writing resource directories.
#include "Resources.h"

#include "PeFile.h"

#include <algorithm>
#include <map>
#include <set>

namespace cdres {

namespace {

constexpr uint32_t kHighBit = 0x80000000u;
constexpr size_t kDirectorySize = 16;
constexpr size_t kEntrySize = 8;
constexpr size_t kDataEntrySize = 16;
// No real resource directory holds more; a larger count is damage.
constexpr uint32_t kMostEntries = 65536;

char16_t Upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

int CompareText(const std::u16string& a, const std::u16string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = Upper(a[i]);
        const char16_t y = Upper(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

struct Entry {
    uint32_t name = 0;
    uint32_t target = 0;
};

class DirectoryReader {
public:
    DirectoryReader(const PeFile& file, uint32_t rootRva) : file_(file), root_(rootRva) {}

    bool Entries(uint32_t offset, std::vector<Entry>& entries) {
        entries.clear();
        if (!visited_.insert(offset).second)
            return Fail("a resource directory refers back to itself");
        uint32_t named = 0;
        uint32_t numbered = 0;
        if (!U16(offset + 12, named) || !U16(offset + 14, numbered))
            return Fail("resource directory cut short");
        if (named + numbered > kMostEntries)
            return Fail("resource directory with too many entries");
        for (uint32_t i = 0; i < named + numbered; ++i) {
            Entry entry;
            const uint32_t at = offset + static_cast<uint32_t>(kDirectorySize + i * kEntrySize);
            if (!U32(at, entry.name) || !U32(at + 4, entry.target))
                return Fail("resource directory cut short");
            entries.push_back(entry);
        }
        return true;
    }

    bool Name(uint32_t value, ResourceName& name) {
        name = ResourceName();
        if ((value & kHighBit) == 0) {
            name.id = value & 0xFFFF;
            return true;
        }
        uint32_t length = 0;
        const uint32_t at = value & ~kHighBit;
        if (!U16(at, length))
            return Fail("resource name outside the file");
        for (uint32_t i = 0; i < length; ++i) {
            uint32_t c = 0;
            if (!U16(at + 2 + 2 * i, c))
                return Fail("resource name outside the file");
            name.text.push_back(static_cast<char16_t>(c));
        }
        if (name.text.empty())
            name.text = u"?"; // a named entry with an empty name stays named
        return true;
    }

    bool Data(uint32_t offset, Resource& resource) {
        uint32_t rva = 0;
        uint32_t size = 0;
        if (!U32(offset, rva) || !U32(offset + 4, size) || !U32(offset + 8, resource.codePage))
            return Fail("resource data entry cut short");
        if (!file_.ReadRva(rva, size, resource.data))
            return Fail("resource data outside the file");
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    bool U16(uint32_t offset, uint32_t& value) {
        Bytes bytes;
        if (!file_.ReadRva(root_ + offset, 2, bytes))
            return false;
        value = bytes[0] | bytes[1] << 8;
        return true;
    }
    bool U32(uint32_t offset, uint32_t& value) {
        Bytes bytes;
        if (!file_.ReadRva(root_ + offset, 4, bytes))
            return false;
        return ByteReader(bytes).U32(0, value);
    }
    bool Fail(const char* text) {
        error_ = text;
        return false;
    }

    const PeFile& file_;
    uint32_t root_;
    std::set<uint32_t> visited_;
    std::string error_;
};

} // namespace

std::string ResourceName::Shown() const {
    return text.empty() ? std::to_string(id) : Utf16ToUtf8(text);
}

bool operator<(const ResourceName& a, const ResourceName& b) {
    // Named entries come first in a directory, then the numbers.
    if (a.IsNumber() != b.IsNumber())
        return !a.IsNumber();
    if (a.IsNumber())
        return a.id < b.id;
    return CompareText(a.text, b.text) < 0;
}

bool operator==(const ResourceName& a, const ResourceName& b) {
    return a.IsNumber() == b.IsNumber() && (a.IsNumber() ? a.id == b.id : CompareText(a.text, b.text) == 0);
}

bool ReadResources(const PeFile& file, ResourceList& resources, std::string& error) {
    resources.clear();
    const PeFile::Directory directory = file.DataDirectory(PeFile::kResourceDirectory);
    if (directory.rva == 0)
        return true;
    DirectoryReader reader(file, directory.rva);
    std::vector<Entry> types;
    if (!reader.Entries(0, types)) {
        error = reader.Error();
        return false;
    }
    for (const Entry& type : types) {
        Resource resource;
        std::vector<Entry> names;
        if (!reader.Name(type.name, resource.type) || (type.target & kHighBit) == 0 ||
            !reader.Entries(type.target & ~kHighBit, names)) {
            error = reader.Error().empty() ? "resource type without a directory" : reader.Error();
            return false;
        }
        for (const Entry& name : names) {
            std::vector<Entry> languages;
            if (!reader.Name(name.name, resource.name) || (name.target & kHighBit) == 0 ||
                !reader.Entries(name.target & ~kHighBit, languages)) {
                error = reader.Error().empty() ? "resource without a language directory" : reader.Error();
                return false;
            }
            for (const Entry& language : languages) {
                resource.language = language.name & 0xFFFF;
                if ((language.target & kHighBit) != 0 || !reader.Data(language.target, resource)) {
                    error =
                        reader.Error().empty() ? "resource language entry is a directory" : reader.Error();
                    return false;
                }
                resources.push_back(resource);
            }
        }
    }
    return true;
}

const Resource* FindResource(const ResourceList& resources, uint32_t type, uint32_t name) {
    for (const Resource& resource : resources)
        if (resource.type.Is(type) && resource.name.Is(name))
            return &resource;
    return nullptr;
}

Resource* FindResource(ResourceList& resources, uint32_t type, uint32_t name) {
    for (Resource& resource : resources)
        if (resource.type.Is(type) && resource.name.Is(name))
            return &resource;
    return nullptr;
}

Bytes BuildResourceSection(const ResourceList& resources, uint32_t rva) {
    // type -> name -> language -> the resource's index
    std::map<ResourceName, std::map<ResourceName, std::map<uint32_t, size_t>>> tree;
    for (size_t i = 0; i < resources.size(); ++i)
        tree[resources[i].type][resources[i].name].emplace(resources[i].language, i);

    auto directorySize = [](size_t entries) { return kDirectorySize + entries * kEntrySize; };
    // Offsets of each directory: the root, then the types' directories, then
    // the names' directories, breadth first.
    size_t at = directorySize(tree.size());
    std::map<ResourceName, size_t> typeDirectory;
    for (const auto& [type, names] : tree) {
        typeDirectory[type] = at;
        at += directorySize(names.size());
    }
    std::map<std::pair<ResourceName, ResourceName>, size_t> nameDirectory;
    for (const auto& [type, names] : tree)
        for (const auto& [name, languages] : names) {
            nameDirectory[{type, name}] = at;
            at += directorySize(languages.size());
        }
    const size_t dataEntries = at;
    at += resources.size() * kDataEntrySize;
    // The texts of named types and names, each once.
    std::map<std::u16string, size_t> textOffset;
    auto addText = [&](const ResourceName& name) {
        if (!name.IsNumber() && textOffset.emplace(name.text, at).second)
            at += 2 + 2 * name.text.size();
    };
    for (const auto& [type, names] : tree) {
        addText(type);
        for (const auto& entry : names)
            addText(entry.first);
    }
    at = AlignUp(at, 8);
    std::vector<size_t> dataOffset(resources.size());
    for (size_t i = 0; i < resources.size(); ++i) {
        dataOffset[i] = at;
        at = AlignUp(at + resources[i].data.size(), 8);
    }

    ByteWriter out;
    out.Data().assign(at, 0);
    auto writeDirectory = [&](size_t offset, size_t named, size_t numbered) {
        out.PutU16(offset + 12, static_cast<uint32_t>(named));
        out.PutU16(offset + 14, static_cast<uint32_t>(numbered));
    };
    auto nameField = [&](const ResourceName& name) {
        return name.IsNumber() ? name.id : kHighBit | static_cast<uint32_t>(textOffset[name.text]);
    };
    auto countNamed = [](const auto& map) {
        size_t named = 0;
        for (const auto& entry : map)
            named += entry.first.IsNumber() ? 0 : 1;
        return named;
    };

    writeDirectory(0, countNamed(tree), tree.size() - countNamed(tree));
    size_t entry = kDirectorySize;
    size_t nextData = 0;
    for (const auto& [type, names] : tree) {
        out.PutU32(entry, nameField(type));
        out.PutU32(entry + 4, kHighBit | static_cast<uint32_t>(typeDirectory[type]));
        entry += kEntrySize;
        const size_t typeAt = typeDirectory[type];
        writeDirectory(typeAt, countNamed(names), names.size() - countNamed(names));
        size_t nameEntry = typeAt + kDirectorySize;
        for (const auto& [name, languages] : names) {
            const size_t nameAt = nameDirectory[{type, name}];
            out.PutU32(nameEntry, nameField(name));
            out.PutU32(nameEntry + 4, kHighBit | static_cast<uint32_t>(nameAt));
            nameEntry += kEntrySize;
            writeDirectory(nameAt, 0, languages.size());
            size_t languageEntry = nameAt + kDirectorySize;
            for (const auto& [language, index] : languages) {
                const size_t dataAt = dataEntries + nextData++ * kDataEntrySize;
                out.PutU32(languageEntry, language);
                out.PutU32(languageEntry + 4, static_cast<uint32_t>(dataAt));
                languageEntry += kEntrySize;
                const Resource& resource = resources[index];
                out.PutU32(dataAt, rva + static_cast<uint32_t>(dataOffset[index]));
                out.PutU32(dataAt + 4, static_cast<uint32_t>(resource.data.size()));
                out.PutU32(dataAt + 8, resource.codePage);
                std::copy(resource.data.begin(), resource.data.end(), out.Data().begin() + dataOffset[index]);
            }
        }
    }
    for (const auto& [text, offset] : textOffset) {
        out.PutU16(offset, static_cast<uint32_t>(text.size()));
        for (size_t i = 0; i < text.size(); ++i)
            out.PutU16(offset + 2 + 2 * i, text[i]);
    }
    return out.Data();
}

} // namespace cdres
