// Our own profile reader against the Windows profile functions on the same
// files: the stores they fill must be identical, and so must the raw lists at
// every buffer size around the places where they are cut.
#include "config/IniStore.h"
#include "platform/ProfileFile.h"
#include "platform/win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The Win32 platform with the profile calls answered by our reader.
class OwnReaderPlatform : public platform::Win32Platform {
public:
    OwnReaderPlatform() : Win32Platform(GetModuleHandleA(nullptr)) {}

    uint32_t ProfileSectionNames(char* buffer, uint32_t size, const char* path) override {
        return File(path).SectionNames(buffer, size);
    }
    uint32_t ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) override {
        return File(path).Section(section, buffer, size);
    }
    uint32_t ProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                           uint32_t size, const char* path) override {
        return File(path).String(section, key, fallback, buffer, size);
    }

private:
    platform::ProfileFile File(const char* path) {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes);
        return platform::ProfileFile(bytes);
    }
};

std::string TempFile(const std::string& name, const std::string& content) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "launcher-ini-" + name + ".ini";
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string Dump(const CIniStore& store) {
    std::string out;
    for (const auto& [section, keys] : store.Sections()) {
        out += "[" + section + "]\n";
        for (const auto& [key, value] : keys)
            out += key + "=" + value + "\n";
    }
    return out;
}

std::string LoadWith(platform::Platform& with, const std::string& path) {
    platform::SetPlatform(&with);
    CIniStore store;
    store.Load(path.c_str());
    platform::SetPlatform(nullptr);
    return Dump(store);
}

struct Fixture {
    const char* name;
    std::string content;
};

std::string Repeat(const std::string& line, int count, const char* prefix) {
    std::string out = prefix;
    for (int i = 0; i < count; ++i)
        out += line + std::to_string(1000 + i) + "=value " + std::to_string(i) + "\r\n";
    return out;
}

std::vector<Fixture> Fixtures() {
    return {
        {"Blanks", "[ s ]\r\n  key one  =  value one  \r\n\tTab\t=\tv\tw\t\r\n \x0b vt=1\x0c\r\n"},
        {"Comments", "[s]\r\n; comment\r\n  ;indented\r\n# hash=1\r\nk;x=2\r\n;a=b\r\n"},
        {"Quotes", "[s]\r\nq=\"  q v  \"\r\nsq='x'\r\nhalf=\"open\r\n"},
        {"EqualsInValues", "[s]\r\nKEY=a=b\r\n==c\r\nx==\r\n  =  v  \r\n=second\r\n"},
        {"NoEquals", "[s]\r\nJUSTTEXT\r\nOTHER TEXT \r\n[\r\nlast\r\n"},
        {"RepeatedKeys", "[s]\r\nA=1\r\nA=2\r\na=3\r\n"},
        {"CaseSections", "[Setup]\r\nA=1\r\n[SETUP]\r\nA=2\r\nB=2\r\n[setup]\r\nC=3\r\n"},
        {"EmptyHeaders", "[empty]\r\n[]\r\nx=1\r\n[  ]\r\ny=2\r\n[s]\r\nk=v\r\n[tail]"},
        {"HeaderShapes", "[a]junk\r\nk=1\r\n[x]y]\r\nk=2\r\n[unterminated\r\nk=3\r\n"},
        {"LineEnds", "[lf]\nk=v\n[cr]\rk=v\r[mixed]\r\n\n\rk=v\n\r"},
        {"LinesBeforeHeader", "orphan=1\r\n[s]\r\nk=v\r\n"},
        {"Escapes", "[s]\r\nMSG=Line1\\nLine2\r\nP=C:\\new\r\nN=x\\N\\t\\\\y\r\n"},
        {"HighBytes", "[\xe9t\xe9]\r\nk\xe9=v\xe9\r\n[\xc9T\xc9]\r\nK\xc9=2\r\n\xa0nb\xa0=\xa0x\xa0\r\n\x1a"
                      "eof\x1a=1\r\n"},
        {"Nul", std::string("[n]\r\na=1\0b=2\r\nc=3\r\n", 20)},
        {"NoFinalLineEnd", "[s]\r\nk=v"},
        {"Bom", "\xef\xbb\xbf[bom]\r\nk=v\r\n"},
        {"LongSection", Repeat("KEY", 3000, "[BIG]\r\n") + "[AFTER]\r\nA=1\r\n"},
        {"ManySections",
         [] {
             std::string out;
             for (int i = 0; i < 2000; ++i)
                 out += "[SECTION " + std::to_string(10000 + i) + "]\r\nk=v\r\n";
             return out;
         }()},
    };
}

class ProfileReaders : public testing::TestWithParam<Fixture> {};

TEST_P(ProfileReaders, FillIdenticalStores) {
    const std::string path = TempFile(GetParam().name, GetParam().content);
    OwnReaderPlatform own;
    const std::string windows = LoadWith(platform::TheWin32Platform(), path);
    const std::string ours = LoadWith(own, path);
    EXPECT_EQ(ours, windows);
    EXPECT_FALSE(windows.empty());
    DeleteFileA(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileReaders, testing::ValuesIn(Fixtures()),
                         [](const testing::TestParamInfo<Fixture>& row) { return row.param.name; });

// The raw lists at every buffer size from 1 to past the whole list.
TEST(ProfileReaders, CutListsAlikeAtEverySize) {
    const std::string content = "[alpha]\r\nA=1\r\nBB=22\r\nCCC\r\n[be]\r\nk=v\r\n[c]\r\nx=\r\n";
    const std::string path = TempFile("sizes", content);
    const platform::ProfileFile ours(std::vector<uint8_t>(content.begin(), content.end()));
    for (uint32_t size = 1; size <= 40; ++size) {
        std::vector<char> expected(size + 2, '\x7f');
        std::vector<char> actual(size + 2, '\x7f');
        const uint32_t expectedCount = GetPrivateProfileSectionNamesA(expected.data(), size, path.c_str());
        const uint32_t actualCount = ours.SectionNames(actual.data(), size);
        EXPECT_EQ(actualCount, expectedCount) << "names, size " << size;
        // Past the returned list, Windows may leave bytes of its own work;
        // what counts is the list up to its end marker.
        EXPECT_EQ(std::string(actual.data(), std::min(size, expectedCount + 2)),
                  std::string(expected.data(), std::min(size, expectedCount + 2)))
            << "names, size " << size;
        for (const char* section : {"alpha", "BE", "c"}) {
            std::fill(expected.begin(), expected.end(), '\x7f');
            std::fill(actual.begin(), actual.end(), '\x7f');
            const uint32_t e = GetPrivateProfileSectionA(section, expected.data(), size, path.c_str());
            const uint32_t a = ours.Section(section, actual.data(), size);
            EXPECT_EQ(a, e) << section << ", size " << size;
            EXPECT_EQ(std::string(actual.data(), std::min(size, e + 2)),
                      std::string(expected.data(), std::min(size, e + 2)))
                << section << ", size " << size;
        }
    }
    DeleteFileA(path.c_str());
}

// Random files of the characters that matter to the parser.
TEST(ProfileReaders, AgreeOnRandomFiles) {
    std::mt19937 random(20261215);
    const char alphabet[] = "ab[]= ;\t\r\n\\n\"AB";
    for (int round = 0; round < 150; ++round) {
        std::string content;
        const int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i)
            content += alphabet[random() % (sizeof alphabet - 1)];
        const std::string path = TempFile("random" + std::to_string(round), content);
        OwnReaderPlatform own;
        EXPECT_EQ(LoadWith(own, path), LoadWith(platform::TheWin32Platform(), path)) << "file: " << content;
        DeleteFileA(path.c_str());
    }
}

} // namespace
