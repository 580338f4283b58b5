// Self-tests of the registry helpers and of the per-program Windows version.
#include "JobProcess.h"
#include "Registry.h"
#include "SelftestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace e2e {
namespace {

// The view test below spells this name again under Wow6432Node, so a change here has to be made
// there too.
constexpr wchar_t kTestKey[] = L"Software\\LauncherE2eSelftest";

struct KeyRow {
    const char* name;
    HKEY root;
    // Selects the 32-bit or 64-bit side of the registry, which hold separate keys below
    // HKLM\Software.
    RegView view;
};

void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << row.name;
}

class RegistryValues : public ::testing::TestWithParam<KeyRow> {};

TEST_P(RegistryValues, WrittenValuesReadBackAndTheTreeGoesAway) {
    const RegKeyPath key{GetParam().root, std::wstring(kTestKey) + L"\\Device", GetParam().view};
    const RegKeyPath top{GetParam().root, kTestKey, GetParam().view};
    // Stands before the first write, so the key is removed even when a failing ASSERT leaves the
    // test early.
    ScopedKeyRemoval cleanup(top);

    EXPECT_FALSE(KeyExists(key));
    // Reading below a missing key gives an empty optional, the same answer as for a missing value.
    EXPECT_FALSE(ReadStringValue(key, L"INSTALLED"));
    ASSERT_TRUE(SetStringValue(key, L"INSTALLED", L"1 \u00e9"));
    ASSERT_TRUE(SetDwordValue(key, L"Count", 0xE2E));
    EXPECT_TRUE(KeyExists(key));
    EXPECT_EQ(ReadStringValue(key, L"INSTALLED"), L"1 \u00e9");
    EXPECT_EQ(ReadDwordValue(key, L"Count"), 0xE2Eu);
    // A value of the other type does not read as this one.
    EXPECT_FALSE(ReadDwordValue(key, L"INSTALLED"));
    EXPECT_FALSE(ReadStringValue(key, L"Count"));

    EXPECT_TRUE(DeleteValue(key, L"INSTALLED"));
    EXPECT_FALSE(ReadStringValue(key, L"INSTALLED"));
    // Creates two levels in one call, so that the deletion below has to work through nested
    // subkeys and not just an empty key.
    EXPECT_TRUE(CreateKey({key.root, key.subkey + L"\\Nested\\Deeper", key.view}));
    EXPECT_TRUE(DeleteKeyTree(top));
    EXPECT_FALSE(KeyExists(top));
    EXPECT_TRUE(DeleteKeyTree(top)) << "deleting a missing key counts as done";
}

INSTANTIATE_TEST_SUITE_P(Roots, RegistryValues,
                         ::testing::Values(KeyRow{"CurrentUser", HKEY_CURRENT_USER, RegView::Default},
                                           KeyRow{"LocalMachine64", HKEY_LOCAL_MACHINE, RegView::Bits64},
                                           KeyRow{"LocalMachine32", HKEY_LOCAL_MACHINE, RegView::Bits32}),
                         RowName<KeyRow>);

// A 32-bit launcher sees HKLM\Software as 32-bit setups write it; the views must not be mixed up.
TEST(RegistryViews, LocalMachineSoftwareIsSeparateIn32And64BitViews) {
    const RegKeyPath key32{HKEY_LOCAL_MACHINE, kTestKey, RegView::Bits32};
    const RegKeyPath key64{HKEY_LOCAL_MACHINE, kTestKey, RegView::Bits64};
    ScopedKeyRemoval cleanup32(key32);
    ScopedKeyRemoval cleanup64(key64);
    ASSERT_TRUE(SetStringValue(key32, L"View", L"32"));
    EXPECT_FALSE(ReadStringValue(key64, L"View"));
    // The 64-bit view shows the 32-bit data under Wow6432Node, which proves that the value went to
    // the 32-bit side and was not simply lost.
    EXPECT_EQ(
        ReadStringValue({HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\LauncherE2eSelftest", RegView::Bits64},
                        L"View"),
        L"32");
}

struct VersionRow {
    const char* name;
    const wchar_t* version;
    DWORD majorMinor;
};

void PrintTo(const VersionRow& row, std::ostream* out) {
    *out << row.name;
}

class WindowsVersion : public ::testing::TestWithParam<VersionRow> {};

TEST_P(WindowsVersion, TheNamedProgramSeesTheVersionSetForIt) {
    const RegKeyPath appKey{HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\e2e_standin.exe"};
    {
        // Set before the program starts, and destroyed after the job because it is declared first,
        // so it covers the whole run.
        WindowsVersionOverride version(L"e2e_standin.exe", GetParam().version);
        ASSERT_TRUE(version.Applied());
        JobProcess job(StandinPath(), L"version");
        ASSERT_TRUE(job.WaitForExit(kSelftestLimit));
        EXPECT_EQ(job.ExitCode(), GetParam().majorMinor);
    }
    // Expects no value at all, which holds only if none was set before the test; the next test
    // covers the other case.
    EXPECT_FALSE(ReadStringValue(appKey, L"Version")) << "the override outlived its scope";
}

INSTANTIATE_TEST_SUITE_P(Versions, WindowsVersion,
                         ::testing::Values(VersionRow{"Windows7", L"win7", 601},
                                           VersionRow{"WindowsXp64", L"winxp64", 502},
                                           // Like Windows, Wine reports 6.2 to a program whose manifest
                                           // does not declare Windows 8.1 or 10 support.
                                           VersionRow{"Windows10", L"win10", 602}),
                         RowName<VersionRow>);

TEST(WindowsVersion, AnEarlierSettingComesBack) {
    const RegKeyPath appKey{HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\e2e_standin.exe"};
    // Declared before the override, so it goes last and also removes the win2k setting made here.
    ScopedKeyRemoval cleanup(appKey);
    // Differs from the override's win10, so the final check can tell a restored value from one
    // left behind.
    ASSERT_TRUE(SetStringValue(appKey, L"Version", L"win2k"));
    { WindowsVersionOverride version(L"e2e_standin.exe", L"win10"); }
    EXPECT_EQ(ReadStringValue(appKey, L"Version"), L"win2k");
}

} // namespace
} // namespace e2e
