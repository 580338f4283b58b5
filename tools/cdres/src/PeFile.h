// A PE file (a Windows program or library) read from its bytes: its headers,
// sections and data directories, with every offset checked against the file.
// Two ways of writing one: a new resource-only library, and the same program
// with its resource section replaced.
#pragma once

#include "Bytes.h"
#include "Resources.h"

#include <string>
#include <vector>

namespace cdres {

class PeFile {
public:
    static constexpr int kResourceDirectory = 2;
    static constexpr int kSecurityDirectory = 4;
    static constexpr int kRelocationDirectory = 5;
    static constexpr int kDebugDirectory = 6;

    struct Section {
        std::string name;
        uint32_t virtualAddress = 0;
        uint32_t virtualSize = 0;
        uint32_t rawOffset = 0;
        uint32_t rawSize = 0;
        uint32_t characteristics = 0;
        size_t headerOffset = 0; // of its entry in the section table
    };
    struct Directory {
        uint32_t rva = 0;
        uint32_t size = 0;
    };

    // False with `error` when the bytes are no PE file or its headers are
    // damaged.
    bool Parse(const Bytes& bytes, std::string& error);

    // `size` bytes at a relative virtual address, all inside one section's
    // bytes in the file.
    bool ReadRva(uint32_t rva, size_t size, Bytes& out) const;
    Directory DataDirectory(int index) const;
    const std::vector<Section>& Sections() const { return sections_; }
    uint32_t Machine() const { return machine_; }
    bool Is64() const { return magic_ == 0x20B; }
    const Bytes& Raw() const { return bytes_; }

private:
    Bytes bytes_;
    uint32_t machine_ = 0;
    uint32_t magic_ = 0;
    size_t coffOffset_ = 0;
    size_t optionalOffset_ = 0;
    size_t directoriesOffset_ = 0;
    uint32_t directoryCount_ = 0;
    uint32_t fileAlignment_ = 0;
    uint32_t sectionAlignment_ = 0;
    std::vector<Section> sections_;

    friend bool ReplaceResources(const PeFile&, const ResourceList&, Bytes&, std::string&);
    friend Bytes MakeResourceLibrary(const PeFile&, const ResourceList&);
};

// A library that holds only `resources`, in one resource section, with the
// machine and header settings of `base` (the library it was made from) and
// no code, imports, exports or entry point: Windows maps it for its resources
// as it maps the libraries the linker makes that way.
Bytes MakeResourceLibrary(const PeFile& base, const ResourceList& resources);

// The program with its resource section holding `resources` instead. The
// section grows in place when the address space after it allows, or when
// only the relocations follow it (they are moved behind it; nothing refers
// to their address but the header). A certificate table is dropped: the
// program is signed again afterwards. False with `error` when the program's
// layout leaves no room.
bool ReplaceResources(const PeFile& program, const ResourceList& resources, Bytes& out, std::string& error);

// The checksum field of the optional header, computed as the loader's image
// help does.
uint32_t PeChecksum(const Bytes& bytes, size_t checksumOffset);

} // namespace cdres
