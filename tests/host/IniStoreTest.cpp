// The INI store: file syntax as the store sees it, lookup semantics, limits.
#include "config/IniStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// "[SECTION] KEY=value KEY2=value2 [NEXT] ..." with line feeds shown as "\n".
std::string Dump(const CIniStore& store) {
    std::string out;
    for (const auto& [name, section] : store.Sections()) {
        out += (out.empty() ? "[" : " [") + name + "]";
        for (const auto& [key, value] : section) {
            std::string shown;
            for (char c : value)
                shown += c == '\n' ? std::string("\\n") : std::string(1, c);
            out += " " + key + "=" + shown;
        }
    }
    return out;
}

struct LoadCase {
    const char* name;
    const char* file;
    const char* expected;
};

void PrintTo(const LoadCase& row, std::ostream* out) {
    *out << row.name;
}

class IniStoreLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(IniStoreLoad, StoresWhatTheFileSays) {
    HostTest test;
    test.folder.Write("a.ini", GetParam().file);
    CIniStore store;
    ASSERT_TRUE(store.Load(HostTest::OnT("a.ini").c_str()));
    EXPECT_EQ(Dump(store), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreLoad,
    testing::Values(
        LoadCase{"NamesAndKeysUpperCased", "[setup]\r\ntitle=X\r\n", "[SETUP] TITLE=X"},
        LoadCase{"FurtherEqualsBelongToValue", "[s]\nKEY=a=b\n", "[S] KEY=a=b"},
        LoadCase{"LineWithoutEqualsIsEmptyKey", "[s]\nJUSTTEXT\nOTHER\n", "[S] =JUSTTEXT"},
        LoadCase{"LineFeedEscape", "[s]\nMSG=Line1\\nLine2\nP=C:\\new\n", "[S] MSG=Line1\\nLine2 P=C:\\new"},
        LoadCase{"OnlyLowerCaseNIsAnEscape", "[s]\nA=x\\Ny\\ty\\\\z\n", "[S] A=x\\Ny\\ty\\\\z"},
        LoadCase{"RepeatedKeyKeepsFirst", "[s]\nA=1\nA=2\na=3\n", "[S] A=1"},
        LoadCase{"HeaderWithoutLinesIsAbsent", "[empty]\n[s]\nk=v\n[comment]\n;only\n", "[S] K=v"},
        LoadCase{"SectionsDifferingInCaseReadTheFirst", "[Setup]\nA=1\n[SETUP]\nA=2\nB=2\n", "[SETUP] A=1"},
        LoadCase{"BlanksTrimmedCommentsSkipped",
                 "[ s ]\n  key one  =  value one  \n\tTab\t=\tv\t\n; comment\n#hash=1\n",
                 "[S] #HASH=1 KEY ONE=value one TAB=v"},
        LoadCase{"QuotesStayInValues", "[s]\nq=\"  spaced  \"\n", "[S] Q=\"  spaced  \""},
        LoadCase{"KeysInByteOrder", "[M]\nMODEL9=a\nMODEL10=b\nMODEL 1=c\nMODELA=d\n",
                 "[M] MODEL 1=c MODEL10=b MODEL9=a MODELA=d"},
        LoadCase{"CrLfAndLoneCr", "[a]\r\nx=1\ry=2\n\n\rz=3", "[A] X=1 Y=2 Z=3"},
        LoadCase{"LinesBeforeFirstHeaderIgnored", "orphan=1\n[s]\nk=v\n", "[S] K=v"}),
    [](const testing::TestParamInfo<LoadCase>& row) { return row.param.name; });

TEST(IniStore, MissingOrEmptyFileKeepsTheStore) {
    HostTest test;
    test.folder.Write("good.ini", "[s]\nk=v\n");
    test.folder.Write("empty.ini", "");
    CIniStore store;
    ASSERT_TRUE(store.Load(HostTest::OnT("good.ini").c_str()));
    EXPECT_FALSE(store.Load(HostTest::OnT("empty.ini").c_str()));
    EXPECT_FALSE(store.Load(HostTest::OnT("missing.ini").c_str()));
    EXPECT_EQ(Dump(store), "[S] K=v");
}

TEST(IniStore, LoadAddsToWhatIsThereAndClearEmpties) {
    HostTest test;
    test.folder.Write("one.ini", "[s]\nA=1\n");
    test.folder.Write("two.ini", "[s]\nA=2\nB=2\n[t]\nC=3\n");
    CIniStore store;
    store.Load(HostTest::OnT("one.ini").c_str());
    store.Load(HostTest::OnT("two.ini").c_str());
    EXPECT_EQ(Dump(store), "[S] A=1 B=2 [T] C=3");
    store.Clear();
    EXPECT_EQ(Dump(store), "");
}

TEST(IniStore, LookupsCreateEmptyEntriesAndHasKeyDoesNot) {
    CIniStore store;
    EXPECT_EQ(store.Get("Setup", "TITLE"), ""); // a mixed-case query never matches a stored name
    EXPECT_EQ(store.KeyCount("Setup"), 1);      // the lookup left its empty key behind
    EXPECT_EQ(store.HasKey("OTHER", "KEY"), 0);
    EXPECT_EQ(store.KeyCount("OTHER"), 0); // the section exists now, the key does not
    EXPECT_EQ(Dump(store), "[OTHER] [Setup] TITLE=");
    store.Get("S", "K") = "changed";
    EXPECT_EQ(store.Get("S", "K"), "changed");
    EXPECT_EQ(store.HasKey("S", "K"), 1);
}

TEST(IniStore, LongSectionsAndNameListsAreCutAtTheBufferSize) {
    HostTest test;
    std::string file = "[BIG]\n";
    for (int i = 0; i < 3000; ++i)
        file += "KEY" + std::to_string(10000 + i) + "=value number " + std::to_string(i) + "\n";
    file += "[AFTER]\nA=1\n";
    for (int i = 0; i < 2000; ++i)
        file += "[SECTION NAME NUMBER " + std::to_string(10000 + i) + "]\nK=v\n";
    test.folder.Write("big.ini", file);

    CIniStore store;
    ASSERT_TRUE(store.Load(HostTest::OnT("big.ini").c_str()));
    // 3000 lines of 25 or 26 bytes do not fit: only the first 32,765 bytes
    // of the list arrive, the last line of them cut short.
    const CIniStore::Section& big = store["BIG"];
    EXPECT_LT(big.size(), 3000u);
    EXPECT_GT(big.size(), 1200u);
    size_t bytes = 0;
    for (const auto& [key, value] : big)
        bytes += key.size() + 1 + value.size() + 1;
    EXPECT_EQ(bytes, CIniStore::kListBufferSize - 1);
    EXPECT_EQ(store.Get("AFTER", "A"), "1");
    // 26 bytes a name: the list of names stops after about 1260 of them.
    const size_t sections = store.Sections().size();
    EXPECT_GT(sections, 1200u);
    EXPECT_LT(sections, 1300u);
}

} // namespace
