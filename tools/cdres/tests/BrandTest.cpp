// The launcher branded for a CD author: the version block and icon change, nothing else of the program
// does, whether the resources grow in place or push the relocations behind them.
#include "Brand.h"
#include "Icons.h"
#include "TestFiles.h"
#include "VersionInfo.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace cdres;
using namespace cdres_test;

namespace {

std::string WriteBrand(const std::string& name, const std::string& text) {
    const std::string path = WorkFile(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// An icon file of one square 32-bit image of the given size (its pixels all one colour).
std::string WriteIcon(const std::string& name, uint32_t size) {
    ByteWriter image;
    image.U32(40);
    image.U32(size);
    image.U32(2 * size);
    image.U16(1);
    image.U16(32);
    for (int i = 0; i < 6; ++i)
        image.U32(0);
    for (uint32_t i = 0; i < size * size; ++i)
        image.U32(0xFF2060A0);
    for (uint32_t i = 0; i < size * ((size + 31) / 32 * 4); ++i)
        image.U8(0);
    ByteWriter ico;
    ico.U16(0);
    ico.U16(1);
    ico.U16(1);
    ico.U8(size >= 256 ? 0 : size);
    ico.U8(size >= 256 ? 0 : size);
    ico.U8(0);
    ico.U8(0);
    ico.U16(1);
    ico.U16(32);
    ico.U32(static_cast<uint32_t>(image.Size()));
    ico.U32(22);
    ico.Append(image.Data());
    const std::string path = WorkFile(name);
    WriteFileBytes(path, ico.Data());
    return path;
}

const char kBrand[] = "[BRAND]\n"
                      "COMPANY=Fotona Imaging\n"
                      "PRODUCT=FS-900 Scanner Setup\n"
                      "DESCRIPTION=FS-900 installation CD\n"
                      "VERSION=2.1.3\n"
                      "COPYRIGHT=Copyright (C) 2027 Fotona Imaging\n";

struct Program {
    PeFile file;
    ResourceList resources;
};

Program Read(const Bytes& bytes) {
    Program p;
    std::string error;
    EXPECT_TRUE(p.file.Parse(bytes, error)) << error;
    EXPECT_TRUE(ReadResources(p.file, p.resources, error)) << error;
    return p;
}

Bytes SectionBytes(const Program& p, const std::string& name) {
    for (const PeFile::Section& s : p.file.Sections())
        if (s.name == name) {
            Bytes bytes;
            p.file.ReadRva(s.virtualAddress, s.virtualSize, bytes);
            return bytes;
        }
    return {};
}

const PeFile::Section* SectionNamed(const Program& p, const std::string& name) {
    for (const PeFile::Section& s : p.file.Sections())
        if (s.name == name)
            return &s;
    return nullptr;
}

uint32_t HeaderChecksum(const Bytes& bytes, size_t& at) {
    uint32_t pe = 0, value = 0;
    ByteReader(bytes).U32(0x3C, pe);
    at = pe + 24 + 64;
    ByteReader(bytes).U32(at, value);
    return value;
}

// Everything of the program but its resources and relocations' place is as it was.
void ExpectSameProgram(const Program& before, const Program& after) {
    ASSERT_EQ(after.file.Sections().size(), before.file.Sections().size());
    for (const PeFile::Section& s : before.file.Sections()) {
        if (s.name == ".rsrc")
            continue;
        EXPECT_EQ(SectionBytes(after, s.name), SectionBytes(before, s.name)) << s.name;
    }
    for (const Resource& r : before.resources) {
        if (r.type.Is(kRtVersion) || r.type.Is(kRtIcon) || r.type.Is(kRtGroupIcon))
            continue;
        const Resource* kept = FindResource(after.resources, r.type.id, r.name.id);
        ASSERT_NE(kept, nullptr) << r.type.Shown() << " " << r.name.Shown();
        EXPECT_EQ(kept->data, r.data) << r.type.Shown() << " " << r.name.Shown();
    }
    size_t at = 0;
    const uint32_t stated = HeaderChecksum(after.file.Raw(), at);
    EXPECT_EQ(stated, PeChecksum(after.file.Raw(), at));
}

} // namespace

TEST(Brand, SetsTheVersionBlockAndLeavesTheProgramAsItWas) {
    const Bytes original = ReadAll(CdProgram());
    Bytes branded;
    std::vector<std::string> errors;
    ASSERT_TRUE(BrandProgram(CdProgram(), WriteBrand("brand.ini", kBrand), branded, errors)) << errors[0];
    const Program before = Read(original);
    const Program after = Read(branded);
    ExpectSameProgram(before, after);
    VersionInfo info;
    ASSERT_TRUE(ParseVersionInfo(FindResource(after.resources, kRtVersion, 1)->data, info));
    EXPECT_EQ(VersionText(info.fileVersion), "2.1.3.0");
    EXPECT_EQ(VersionText(info.productVersion), "2.1.3.0");
    const std::map<std::u16string, std::u16string> strings(info.strings.begin(), info.strings.end());
    EXPECT_EQ(strings.at(u"CompanyName"), u"Fotona Imaging");
    EXPECT_EQ(strings.at(u"ProductName"), u"FS-900 Scanner Setup");
    EXPECT_EQ(strings.at(u"FileDescription"), u"FS-900 installation CD");
    EXPECT_EQ(strings.at(u"FileVersion"), u"2.1.3.0");
    EXPECT_EQ(strings.at(u"LegalCopyright"), u"Copyright (C) 2027 Fotona Imaging");
    EXPECT_EQ(strings.at(u"OriginalFilename"), u"Install.exe") << "kept";
    EXPECT_EQ(branded.size(), original.size()) << "a version block of about the same size grows nothing";
}

TEST(Brand, AnIconTooLargeForTheRoomMovesTheRelocationsBehindTheResources) {
    const std::string brand = std::string(kBrand) + "ICON=" + WriteIcon("big.ico", 128) + "\n";
    Bytes branded;
    std::vector<std::string> errors;
    ASSERT_TRUE(BrandProgram(CdProgram(), WriteBrand("brand-icon.ini", brand), branded, errors)) << errors[0];
    const Program before = Read(ReadAll(CdProgram()));
    const Program after = Read(branded);
    ExpectSameProgram(before, after);
    const PeFile::Section* rsrc = SectionNamed(after, ".rsrc");
    const PeFile::Section* reloc = SectionNamed(after, ".reloc");
    ASSERT_NE(rsrc, nullptr);
    ASSERT_NE(reloc, nullptr);
    EXPECT_GT(reloc->virtualAddress, SectionNamed(before, ".reloc")->virtualAddress) << "moved";
    EXPECT_GE(reloc->virtualAddress, rsrc->virtualAddress + rsrc->virtualSize);
    EXPECT_EQ(after.file.DataDirectory(PeFile::kRelocationDirectory).rva, reloc->virtualAddress);
    const Resource* group = nullptr;
    for (const Resource& r : after.resources)
        if (r.type.Is(kRtGroupIcon))
            group = &r;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name.id, 128u);
    EXPECT_EQ(IconSizes(*group).rfind("128x128 32-bit", 0), 0u) << IconSizes(*group);
    int images = 0;
    for (const Resource& r : after.resources)
        images += r.type.Is(kRtIcon) ? 1 : 0;
    EXPECT_EQ(images, 1) << "the old images go with their group";
}

TEST(Brand, ASignatureOfTheProgramIsDropped) {
    // A certificate table at the end of the file, as a signed program has it.
    Bytes signedProgram = ReadAll(CdProgram());
    const size_t table = signedProgram.size();
    signedProgram.resize(table + 16, 0x5A);
    PeFile file;
    std::string error;
    ASSERT_TRUE(file.Parse(ReadAll(CdProgram()), error));
    uint32_t pe = 0;
    ByteReader(signedProgram).U32(0x3C, pe);
    const size_t directory = pe + 24 + 96 + 8 * PeFile::kSecurityDirectory;
    for (int i = 0; i < 4; ++i) {
        signedProgram[directory + i] = static_cast<uint8_t>(table >> (8 * i));
        signedProgram[directory + 4 + i] = static_cast<uint8_t>(16 >> (8 * i));
    }
    const std::string path = WorkFile("signed.exe");
    WriteFileBytes(path, signedProgram);
    Bytes branded;
    std::vector<std::string> errors;
    ASSERT_TRUE(BrandProgram(path, WriteBrand("brand-signed.ini", kBrand), branded, errors)) << errors[0];
    EXPECT_EQ(branded.size(), table);
    PeFile out;
    ASSERT_TRUE(out.Parse(branded, error));
    EXPECT_EQ(out.DataDirectory(PeFile::kSecurityDirectory).rva, 0u);
    EXPECT_EQ(out.DataDirectory(PeFile::kSecurityDirectory).size, 0u);
}

TEST(Brand, FileErrorsNameTheLineAndTheNearestKey) {
    const struct {
        const char* name;
        std::string text;
        std::string error; // after "<file>:"
    } rows[] = {
        {"misspelt key", std::string(kBrand) + "COMPNY=Fotona\n",
         "7: COMPNY is no key of a brand file (did you mean COMPANY?)"},
        {"unknown key", std::string(kBrand) + "COLOUR=red\n", "7: COLOUR is no key of a brand file"},
        {"other section", std::string(kBrand) + "[VERSION]\n",
         "7: [VERSION] is no section of a brand file; it has [BRAND] only"},
        {"missing key", "[BRAND]\nCOMPANY=A\nPRODUCT=B\nVERSION=1\n", " [BRAND] DESCRIPTION is missing"},
        {"version of five numbers", "[BRAND]\nCOMPANY=A\nPRODUCT=B\nDESCRIPTION=C\nVERSION=1.2.3.4.5\n",
         " VERSION 1.2.3.4.5 is no version: write up to four numbers, e.g. 2.1.0.0"},
        {"version number too large", "[BRAND]\nCOMPANY=A\nPRODUCT=B\nDESCRIPTION=C\nVERSION=70000\n",
         " VERSION 70000 is no version: write up to four numbers, e.g. 2.1.0.0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = WriteBrand("errors.ini", row.text);
        BrandFile brand;
        std::vector<std::string> errors;
        EXPECT_FALSE(ReadBrandFile(path, brand, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], path + ":" + row.error);
    }
}
