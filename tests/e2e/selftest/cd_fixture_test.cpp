// Self-tests of the per-case CD copy and its INI edits.
#include "CdFixture.h"
#include "SelftestSupport.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <stdexcept>

namespace e2e {
namespace {

// Binary mode keeps the line ends exactly as passed. The stream is a temporary, so the file is
// written out and closed when the statement ends, before a test reads or copies it.
void WriteText(const std::wstring& path, const std::string& text) {
    std::ofstream(path.c_str(), std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so callers that compare contents check
// first that the file exists.
std::string ReadText(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// True for folders as well, which the check that the copy is gone relies on.
bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A small CD: Model.ini at the top, a model folder with AP.INI and a language folder, one read-only file.
class CdSource : public ::testing::Test {
protected:
    void SetUp() override {
        m_source = MakeTempDir(L"e2e-cd-source");
        // A fatal failure here leaves SetUp and skips the test body. Without it, an empty m_source
        // would turn the paths below into paths at the root of the drive.
        ASSERT_FALSE(m_source.empty());
        ASSERT_TRUE(CreateDirectoryW((m_source + L"\\MODELA").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((m_source + L"\\MODELA\\ENGLISH").c_str(), nullptr));
        WriteText(m_source + L"\\Model.ini",
                  "[MODEL]\r\nA=MODELA\r\n[SCANNER NOT FOUND]\r\n1033=Caption,Text\r\n");
        WriteText(m_source + L"\\MODELA\\AP.INI", "[DEVICE]\r\nINSTALL=x\r\n");
        WriteText(m_source + L"\\MODELA\\ENGLISH\\Language.ini", "[SYSTEM]\r\nTITLE=Menu\r\n");
        WriteText(m_source + L"\\readme.txt", "read only");
        // Set after the file is written, since a read-only file could not be opened for writing.
        ASSERT_TRUE(SetFileAttributesW((m_source + L"\\readme.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    }
    // The fixtures in a test body are destroyed before this runs. The tree still holds the
    // read-only readme.txt, so RemoveTree has to manage that as well.
    void TearDown() override { EXPECT_TRUE(RemoveTree(m_source)); }

    std::wstring m_source;
};

TEST_F(CdSource, CopyHoldsEveryFileWritableAndIsRemovedAtTheEnd) {
    std::wstring copy;
    {
        // The inner block ends the fixture's life before the last check; the folder's name is kept
        // outside it for that check.
        CdFixture cd(m_source);
        copy = cd.Dir();
        EXPECT_NE(copy, m_source);
        for (const wchar_t* file :
             {L"Model.ini", L"MODELA\\AP.INI", L"MODELA\\ENGLISH\\Language.ini", L"readme.txt"}) {
            SCOPED_TRACE(ToUtf8(file));
            // Must stop the case: two missing files would both read as empty and compare equal.
            ASSERT_TRUE(cd.Exists(file));
            EXPECT_EQ(ReadText(cd.Path(file)), ReadText(m_source + L"\\" + file));
        }
        // The source file is read-only, so the copy has to drop the attribute. A missing file
        // fails here too, because INVALID_FILE_ATTRIBUTES has every bit set.
        EXPECT_FALSE(GetFileAttributesW(cd.Path(L"readme.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(cd.RemoveFile(L"readme.txt"));
        EXPECT_FALSE(cd.Exists(L"readme.txt"));
        // This is the helper above on a full path, not the fixture's Exists, which takes a path
        // inside the copy.
        EXPECT_TRUE(Exists(m_source + L"\\readme.txt")) << "an edit of the copy reached the source";
    }
    EXPECT_FALSE(Exists(copy));
}

TEST_F(CdSource, TwoCopiesAreSeparate) {
    CdFixture first(m_source);
    CdFixture second(m_source);
    EXPECT_NE(first.Dir(), second.Dir());
    ASSERT_TRUE(first.SetIniValue(L"Model.ini", L"MODEL", L"A", L"OTHER"));
    // The second copy must still give the value from SetUp after the first one was changed.
    EXPECT_EQ(second.ReadIniValue(L"Model.ini", L"MODEL", L"A"), L"MODELA");
}

TEST(CdFixtureSource, MissingSourceThrows) {
    EXPECT_THROW(CdFixture(L"C:\\no\\such\\cd"), std::runtime_error);
}

// One edit and what must be read afterwards: the complete key list of section, in order, and the
// value of key. A key that the edit removed is expected to read as an empty string.
struct EditRow {
    const char* name;
    std::function<bool(CdFixture&)> edit;
    const wchar_t* section;
    std::vector<std::wstring> keys;
    const wchar_t* key;
    const wchar_t* value;
};

// GoogleTest finds this through the namespace of EditRow and prints the row's name in messages;
// without it, the row would show as raw bytes.
void PrintTo(const EditRow& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from CdSource.
class CdEdits : public CdSource, public ::testing::WithParamInterface<EditRow> {};

TEST_P(CdEdits, ReadBackAsTheProfileFunctionsSeeThem) {
    const EditRow& row = GetParam();
    CdFixture cd(m_source);
    // Read first, so that a cached copy of the file would show if an edit did not reach the reader.
    cd.ReadIniValue(L"Model.ini", L"MODEL", L"A");
    ASSERT_TRUE(row.edit(cd));
    // The whole list is compared, so a key left over or out of order fails as well: SetNewKey
    // expects A and then B.
    EXPECT_EQ(cd.IniKeys(L"Model.ini", row.section), row.keys);
    EXPECT_EQ(cd.ReadIniValue(L"Model.ini", row.section, row.key), row.value);
}

// RowName turns each row's name into part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Edits, CdEdits,
    ::testing::Values(
        EditRow{"SetNewKey",
                [](CdFixture& cd) { return cd.SetIniValue(L"Model.ini", L"MODEL", L"B", L"MODELB"); },
                L"MODEL",
                {L"A", L"B"},
                L"B",
                L"MODELB"},
        EditRow{
            "OverwriteKey",
            [](CdFixture& cd) { return cd.SetIniValue(L"Model.ini", L"SCANNER NOT FOUND", L"1033", L"C,T"); },
            L"SCANNER NOT FOUND",
            {L"1033"},
            L"1033",
            L"C,T"},
        EditRow{"DeleteKey",
                [](CdFixture& cd) { return cd.DeleteIniKey(L"Model.ini", L"MODEL", L"A"); },
                L"MODEL",
                {},
                L"A",
                L""},
        EditRow{"DeleteSection",
                [](CdFixture& cd) { return cd.DeleteIniSection(L"Model.ini", L"SCANNER NOT FOUND"); },
                L"SCANNER NOT FOUND",
                {},
                L"1033",
                L""},
        EditRow{"ReplaceSection",
                [](CdFixture& cd) {
                    // The row then asks for the old key A, to show that the section was replaced
                    // and not merged with what it held.
                    return cd.SetIniSection(L"Model.ini", L"MODEL", {{L"X", L"MODELX"}, {L"Y", L"MODELY"}});
                },
                L"MODEL",
                {L"X", L"Y"},
                L"A",
                L""},
        EditRow{"EmptySection",
                [](CdFixture& cd) { return cd.SetIniSection(L"Model.ini", L"MODEL", {}); },
                L"MODEL",
                {},
                L"A",
                L""},
        EditRow{"WriteWholeFile",
                [](CdFixture& cd) { return cd.WriteFile(L"Model.ini", "[MODEL]\r\nZ=MODELZ\r\n"); },
                L"MODEL",
                {L"Z"},
                L"Z",
                L"MODELZ"}),
    RowName<EditRow>);

} // namespace
} // namespace e2e
