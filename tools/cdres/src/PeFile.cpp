// PE headers: reading, a new resource-only library, and a program with its
// resources replaced.
#include "PeFile.h"

#include <algorithm>

namespace cdres {

namespace {

constexpr uint32_t kPe32 = 0x10B;
constexpr uint32_t kPe32Plus = 0x20B;
constexpr size_t kSectionHeaderSize = 40;
constexpr uint32_t kDirectoryCount = 16;
constexpr uint32_t kFileAlignment = 0x200;
constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kDllFlag = 0x2000;
constexpr uint32_t kExecutableFlag = 0x0002;
constexpr uint32_t kInitializedData = 0x00000040;
constexpr uint32_t kMemoryRead = 0x40000000;

// Offsets in the optional header of the two forms.
struct OptionalLayout {
    size_t imageBase;
    size_t directories;
    size_t stackReserve; // then stack commit, heap reserve, heap commit
    size_t sizeOfStackField;
};

OptionalLayout LayoutOf(bool is64) {
    return is64 ? OptionalLayout{24, 112, 72, 8} : OptionalLayout{28, 96, 72, 4};
}

} // namespace

bool PeFile::Parse(const Bytes& bytes, std::string& error) {
    bytes_ = bytes;
    sections_.clear();
    const ByteReader r(bytes_);
    uint32_t value = 0;
    if (!r.U16(0, value) || value != 0x5A4D) {
        error = "not a Windows program or library (no MZ header)";
        return false;
    }
    uint32_t pe = 0;
    if (!r.U32(0x3C, pe) || !r.U32(pe, value) || value != 0x00004550) {
        error = "not a Windows program or library (no PE header)";
        return false;
    }
    coffOffset_ = static_cast<size_t>(pe) + 4;
    optionalOffset_ = coffOffset_ + 20;
    uint32_t sectionCount = 0;
    uint32_t optionalSize = 0;
    if (!r.U16(coffOffset_, machine_) || !r.U16(coffOffset_ + 2, sectionCount) ||
        !r.U16(coffOffset_ + 16, optionalSize) || !r.U16(optionalOffset_, magic_)) {
        error = "PE header cut short";
        return false;
    }
    if (magic_ != kPe32 && magic_ != kPe32Plus) {
        error = "unknown PE optional header";
        return false;
    }
    directoriesOffset_ = optionalOffset_ + LayoutOf(Is64()).directories;
    if (!r.U32(directoriesOffset_ - 4, directoryCount_) || !r.U32(optionalOffset_ + 32, sectionAlignment_) ||
        !r.U32(optionalOffset_ + 36, fileAlignment_)) {
        error = "PE header cut short";
        return false;
    }
    directoryCount_ = std::min(directoryCount_, kDirectoryCount);
    if (directoriesOffset_ + directoryCount_ * 8 > optionalOffset_ + optionalSize ||
        directoriesOffset_ + directoryCount_ * 8 > bytes_.size()) {
        error = "PE header cut short";
        return false;
    }
    const size_t table = optionalOffset_ + optionalSize;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const size_t at = table + static_cast<size_t>(i) * kSectionHeaderSize;
        Section s;
        if (at + kSectionHeaderSize > bytes_.size() || !r.U32(at + 8, s.virtualSize) ||
            !r.U32(at + 12, s.virtualAddress) || !r.U32(at + 16, s.rawSize) || !r.U32(at + 20, s.rawOffset) ||
            !r.U32(at + 36, s.characteristics)) {
            error = "section table cut short";
            return false;
        }
        for (size_t k = 0; k < 8 && bytes_[at + k] != 0; ++k)
            s.name.push_back(static_cast<char>(bytes_[at + k]));
        s.headerOffset = at;
        sections_.push_back(s);
    }
    return true;
}

bool PeFile::ReadRva(uint32_t rva, size_t size, Bytes& out) const {
    for (const Section& s : sections_) {
        const uint64_t extent = std::max(s.virtualSize, s.rawSize);
        if (rva < s.virtualAddress || rva - s.virtualAddress >= extent)
            continue;
        const uint64_t within = rva - s.virtualAddress;
        if (within + size > s.rawSize)
            return false;
        return ByteReader(bytes_).Slice(static_cast<size_t>(s.rawOffset + within), size, out);
    }
    return false;
}

PeFile::Directory PeFile::DataDirectory(int index) const {
    Directory directory;
    if (index < 0 || static_cast<uint32_t>(index) >= directoryCount_)
        return directory;
    const ByteReader r(bytes_);
    r.U32(directoriesOffset_ + 8 * index, directory.rva);
    r.U32(directoriesOffset_ + 8 * index + 4, directory.size);
    return directory;
}

uint32_t PeChecksum(const Bytes& bytes, size_t checksumOffset) {
    uint64_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        if (i == checksumOffset || i == checksumOffset + 2)
            continue;
        uint32_t word = bytes[i];
        if (i + 1 < bytes.size())
            word |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + bytes.size());
}

Bytes MakeResourceLibrary(const PeFile& base, const ResourceList& resources) {
    const bool is64 = base.Is64();
    const OptionalLayout layout = LayoutOf(is64);
    const size_t optionalSize = layout.directories + kDirectoryCount * 8;
    const size_t peOffset = 0x40;
    const size_t coff = peOffset + 4;
    const size_t optional = coff + 20;
    const size_t sectionTable = optional + optionalSize;
    const uint32_t headersSize =
        static_cast<uint32_t>(AlignUp(sectionTable + kSectionHeaderSize, kFileAlignment));
    const uint32_t rva = kSectionAlignment;
    const Bytes section = BuildResourceSection(resources, rva);
    const uint32_t rawSize = static_cast<uint32_t>(AlignUp(section.size(), kFileAlignment));

    ByteWriter out;
    out.Data().assign(headersSize + rawSize, 0);
    out.PutU16(0, 0x5A4D);
    out.PutU32(0x3C, peOffset);
    out.PutU32(peOffset, 0x00004550);

    const ByteReader baseReader(base.Raw());
    uint32_t characteristics = 0;
    baseReader.U16(base.coffOffset_ + 18, characteristics);
    out.PutU16(coff, base.Machine());
    out.PutU16(coff + 2, 1);
    out.PutU16(coff + 16, static_cast<uint32_t>(optionalSize));
    out.PutU16(coff + 18, characteristics | kDllFlag | kExecutableFlag);

    // The base's version numbers, subsystem, library flags, image base and
    // stack and heap sizes; everything about code and data is new.
    out.PutU16(optional, is64 ? kPe32Plus : kPe32);
    auto copy = [&](size_t offset, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            uint32_t b = 0;
            baseReader.U8(base.optionalOffset_ + offset + i, b);
            out.Data()[optional + offset + i] = static_cast<uint8_t>(b);
        }
    };
    copy(2, 2);                           // linker version
    copy(layout.imageBase, is64 ? 8 : 4); // image base
    copy(40, 12);                         // system, image and subsystem versions
    copy(68, 4);                          // subsystem, library flags
    copy(layout.stackReserve, 4 * layout.sizeOfStackField);
    out.PutU32(optional + 8, rawSize); // initialised data
    out.PutU32(optional + 20, rva);    // base of code
    if (!is64)
        out.PutU32(optional + 24, rva); // base of data
    out.PutU32(optional + 32, kSectionAlignment);
    out.PutU32(optional + 36, kFileAlignment);
    out.PutU32(optional + 56, static_cast<uint32_t>(rva + AlignUp(section.size(), kSectionAlignment)));
    out.PutU32(optional + 60, headersSize);
    out.PutU32(optional + layout.directories - 4, kDirectoryCount);
    out.PutU32(optional + layout.directories + 8 * PeFile::kResourceDirectory, rva);
    out.PutU32(optional + layout.directories + 8 * PeFile::kResourceDirectory + 4,
               static_cast<uint32_t>(section.size()));

    const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    std::copy(name, name + 8, out.Data().begin() + sectionTable);
    out.PutU32(sectionTable + 8, static_cast<uint32_t>(section.size()));
    out.PutU32(sectionTable + 12, rva);
    out.PutU32(sectionTable + 16, rawSize);
    out.PutU32(sectionTable + 20, headersSize);
    out.PutU32(sectionTable + 36, kInitializedData | kMemoryRead);
    std::copy(section.begin(), section.end(), out.Data().begin() + headersSize);
    out.PutU32(optional + 64, PeChecksum(out.Data(), optional + 64));
    return out.Data();
}

bool ReplaceResources(const PeFile& program, const ResourceList& resources, Bytes& out, std::string& error) {
    const PeFile::Directory directory = program.DataDirectory(PeFile::kResourceDirectory);
    std::vector<PeFile::Section> sections = program.Sections();
    auto rsrc = std::find_if(sections.begin(), sections.end(),
                             [&](const PeFile::Section& s) { return s.virtualAddress == directory.rva; });
    if (directory.rva == 0 || rsrc == sections.end()) {
        error = "the program's resources do not begin a section of their own";
        return false;
    }
    const PeFile::Directory debug = program.DataDirectory(PeFile::kDebugDirectory);
    if (debug.rva != 0) {
        error = "the program carries debugging information (use the stripped program)";
        return false;
    }
    const uint32_t fileAlignment = program.fileAlignment_ != 0 ? program.fileAlignment_ : kFileAlignment;
    const uint32_t sectionAlignment =
        program.sectionAlignment_ != 0 ? program.sectionAlignment_ : kSectionAlignment;
    const PeFile::Section old = *rsrc;
    const Bytes section = BuildResourceSection(resources, old.virtualAddress);
    const uint32_t newRaw = static_cast<uint32_t>(AlignUp(section.size(), fileAlignment));
    const int64_t rawDelta = static_cast<int64_t>(newRaw) - old.rawSize;

    // Sections placed after the resources in the address space, and the room
    // up to the first of them.
    const PeFile::Directory relocations = program.DataDirectory(PeFile::kRelocationDirectory);
    uint32_t nextAddress = UINT32_MAX;
    for (const PeFile::Section& s : sections)
        if (s.virtualAddress > old.virtualAddress)
            nextAddress = std::min(nextAddress, s.virtualAddress);
    uint32_t relocationShift = 0;
    if (nextAddress != UINT32_MAX && old.virtualAddress + section.size() > nextAddress) {
        for (const PeFile::Section& s : sections) {
            const bool holdsRelocations =
                relocations.rva != 0 && relocations.rva >= s.virtualAddress &&
                relocations.rva - s.virtualAddress < std::max<uint32_t>(s.virtualSize, 1);
            if (s.virtualAddress > old.virtualAddress && !holdsRelocations) {
                error = "the program has sections after its resources that cannot be moved";
                return false;
            }
        }
        const uint32_t newNext =
            static_cast<uint32_t>(AlignUp(old.virtualAddress + section.size(), sectionAlignment));
        relocationShift = newNext - nextAddress;
    }

    // The file: headers, then each section's bytes in file order; what lies
    // behind the last section is kept unless it is the certificate table.
    const Bytes& in = program.Raw();
    const PeFile::Directory certificates = program.DataDirectory(PeFile::kSecurityDirectory);
    size_t end = 0;
    for (const PeFile::Section& s : sections)
        end = std::max<size_t>(end, static_cast<size_t>(s.rawOffset) + s.rawSize);
    if (end > in.size()) {
        error = "a section lies beyond the end of the file";
        return false;
    }
    size_t overlayEnd = in.size();
    if (certificates.rva != 0 && certificates.rva >= end)
        overlayEnd = certificates.rva; // the certificate table's field is a file offset
    out.assign(in.begin(), in.begin() + old.rawOffset);
    out.insert(out.end(), section.begin(), section.end());
    out.resize(static_cast<size_t>(old.rawOffset) + newRaw, 0);
    out.insert(out.end(), in.begin() + old.rawOffset + old.rawSize, in.begin() + overlayEnd);

    ByteWriter header;
    header.Data() = std::move(out);
    for (PeFile::Section& s : sections) {
        if (s.headerOffset == old.headerOffset) {
            header.PutU32(s.headerOffset + 8, static_cast<uint32_t>(section.size()));
            header.PutU32(s.headerOffset + 16, newRaw);
            s.virtualSize = static_cast<uint32_t>(section.size());
            continue;
        }
        if (s.rawOffset > old.rawOffset && s.rawSize != 0)
            header.PutU32(s.headerOffset + 20, static_cast<uint32_t>(s.rawOffset + rawDelta));
        if (s.virtualAddress > old.virtualAddress && relocationShift != 0) {
            s.virtualAddress += relocationShift;
            header.PutU32(s.headerOffset + 12, s.virtualAddress);
        }
    }
    const size_t directories = program.directoriesOffset_;
    header.PutU32(directories + 8 * PeFile::kResourceDirectory + 4, static_cast<uint32_t>(section.size()));
    if (relocationShift != 0 && relocations.rva != 0)
        header.PutU32(directories + 8 * PeFile::kRelocationDirectory, relocations.rva + relocationShift);
    if (certificates.rva != 0) {
        header.PutU32(directories + 8 * PeFile::kSecurityDirectory, 0);
        header.PutU32(directories + 8 * PeFile::kSecurityDirectory + 4, 0);
    }
    uint32_t imageEnd = 0;
    for (const PeFile::Section& s : sections)
        imageEnd = std::max<uint32_t>(
            imageEnd, static_cast<uint32_t>(s.virtualAddress + AlignUp(s.virtualSize, sectionAlignment)));
    const size_t optional = program.optionalOffset_;
    uint32_t initialized = 0;
    ByteReader(header.Data()).U32(optional + 8, initialized);
    header.PutU32(optional + 8, static_cast<uint32_t>(initialized + rawDelta));
    header.PutU32(optional + 56, imageEnd);
    uint32_t symbols = 0;
    ByteReader(header.Data()).U32(program.coffOffset_ + 8, symbols);
    if (symbols > old.rawOffset)
        header.PutU32(program.coffOffset_ + 8, static_cast<uint32_t>(symbols + rawDelta));
    header.PutU32(optional + 64, PeChecksum(header.Data(), optional + 64));
    out = std::move(header.Data());
    return true;
}

} // namespace cdres
