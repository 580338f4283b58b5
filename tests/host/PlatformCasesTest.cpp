// The cases the host platform must answer as Windows does (the wine tier
// runs the same table against the real calls), and what the host platform
// scripts beyond them: a registry key that cannot be created.
#include "PlatformCases.h"
#include "RowName.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platformcases;
using platform::RegRoot;

// The layout of PlatformCases.h on drive T:.
class HostLayout : public HostTest {
public:
    // Builds the fixture tree in the temporary folder before a test asks anything. An entry with
    // null content is a directory; any other, even with an empty string, is written as a file.
    HostLayout() {
        for (const FixtureFile& file : platformcases::Layout()) {
            std::string relative = file.relative;
            // The fixture paths use backslashes, which on a POSIX file system are ordinary name
            // characters; unconverted, "a\b" would become one oddly named entry instead of a file
            // in a folder.
            for (char& c : relative)
                if (c == '\\')
                    c = '/';
            if (file.content == nullptr)
                std::filesystem::create_directories(folder.path() + "/" + relative);
            else
                folder.Write(relative, file.content);
        }
    }
};

class HostFiles : public testing::TestWithParam<FileCase> {};

// Puts one path to three calls that may answer differently: whether it exists, whether a search
// finds it and with what size, and whether it can be read whole.
TEST_P(HostFiles, AnswerAsWindows) {
    const FileCase& row = GetParam();
    HostLayout test;
    const std::string path = HostTest::OnT(row.query);
    EXPECT_EQ(test.host.FileExists(path.c_str()), row.exists);
    // A start value that shows whether FindFile wrote the size. It is compared only when the
    // search succeeds.
    uint64_t size = 12345;
    EXPECT_EQ(test.host.FindFile(path.c_str(), &size), row.found);
    if (row.found) {
        EXPECT_EQ(size, static_cast<uint64_t>(row.size));
    }
    std::vector<uint8_t> data;
    const bool read = test.host.ReadWholeFile(path.c_str(), data);
    // Null content in a row means that reading must fail; an empty string means that it succeeds
    // and gives no bytes.
    EXPECT_EQ(read, row.content != nullptr);
    // The check above does not end the test, so read can be true while the row has no content;
    // comparing would then use a null pointer.
    if (read && row.content != nullptr) {
        EXPECT_EQ(std::string(data.begin(), data.end()), row.content);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFiles, testing::ValuesIn(FileCases()), RowName());

class HostProfiles : public testing::TestWithParam<ProfileCase> {};

TEST_P(HostProfiles, AnswerAsWindows) {
    const ProfileCase& row = GetParam();
    HostLayout test;
    char value[64] = {};
    // "default" is passed as the fallback, so a row whose lookup finds nothing has to expect that
    // word.
    test.host.ProfileString(row.section, row.key, "default", value, sizeof value,
                            HostTest::OnT(row.file).c_str());
    EXPECT_STREQ(value, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostProfiles, testing::ValuesIn(ProfileCases()), RowName());

class HostWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(HostWindows, AreFoundAsByWindows) {
    const WindowCase& row = GetParam();
    platform::HostPlatform host;
    host.topLevelWindows = row.titles;
    const platform::Handle found = host.FindTopLevelWindow(row.query);
    // A null title in the row means no window may match. The return keeps the null handle away
    // from WindowTitle.
    if (row.found == nullptr) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    // ASSERT ends the test here, because the title lookup below needs a real handle. Comparing
    // titles shows which of several windows was picked.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(host.WindowTitle(found), row.found);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostWindows, testing::ValuesIn(WindowCases()), RowName());

// Puts the test's own key in place of the first tilde: "~\A" becomes
// "Software\LauncherPlatformCases\A". A path without a tilde is returned unchanged.
std::string Scratch(const std::string& subkey) {
    std::string out = subkey;
    const size_t tilde = out.find('~');
    if (tilde != std::string::npos)
        out.replace(tilde, 1, "Software\\LauncherPlatformCases");
    return out;
}

class HostRegistry : public testing::TestWithParam<RegistryCase> {};

TEST_P(HostRegistry, TreatsPathsAsTheRegistry) {
    const RegistryCase& row = GetParam();
    platform::HostPlatform host;
    for (const char* existing : row.existing)
        host.SetRegistryKey(RegRoot::CurrentUser, Scratch(existing));
    platform::Handle key = nullptr;
    const std::string subkey = Scratch(row.subkey);
    // Open and create share the same out parameter and result type, so the checks that follow hold
    // for both.
    const long result = row.call == RegCall::Open
                            ? host.RegOpen(RegRoot::CurrentUser, subkey.c_str(), &key)
                            : host.RegCreate(RegRoot::CurrentUser, subkey.c_str(), &key);
    EXPECT_EQ(result, row.result);
    // The handle must be set exactly when the call succeeds; a failed call that left one would
    // count as an error here.
    EXPECT_EQ(key != nullptr, result == 0);
    if (key != nullptr)
        host.RegClose(key);
    for (const char* after : row.existsAfter)
        EXPECT_TRUE(host.RegistryKeyExists(RegRoot::CurrentUser, Scratch(after))) << after;
    // After the one close above no handle may remain, whether the call succeeded or failed.
    EXPECT_EQ(host.openHandles, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostRegistry, testing::ValuesIn(RegistryCases()), RowName());

class HostShell : public testing::TestWithParam<ShellCase> {};

TEST_P(HostShell, OpensAsTheShell) {
    const ShellCase& row = GetParam();
    HostLayout test;
    // Starts as a non-null value, so that the null check below proves ShellOpen cleared it, for
    // accepted and refused targets alike.
    platform::Handle process = reinterpret_cast<platform::Handle>(1);
    EXPECT_EQ(test.host.ShellOpen(HostTest::OnT(row.target).c_str(), nullptr, &process), row.accepted);
    EXPECT_EQ(process, nullptr);
    EXPECT_EQ(test.host.openHandles, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostShell, testing::ValuesIn(ShellCases()), RowName());

// A user without the rights to write under a key cannot create keys there;
// keys elsewhere and opening existing ones are not affected.
TEST(HostRegistryRights, CreatingADeniedKeyFailsAndCreatesNothing) {
    platform::HostPlatform host;
    host.SetRegistryKey(RegRoot::LocalMachine, "Software\\Vantrel\\Old");
    // The denial covers the key itself, in any case of its letters, and what lies below it.
    // "Software\VantrelOther" only begins with the same text and stays allowed, as does the same
    // path under CurrentUser.
    host.DenyKeyCreation(RegRoot::LocalMachine, "Software\\Vantrel");
    // Not null at first, so the check after the refused call shows that RegCreate resets the
    // handle on failure.
    platform::Handle key = reinterpret_cast<platform::Handle>(1);
    EXPECT_EQ(host.RegCreate(RegRoot::LocalMachine, "Software\\Vantrel\\New", &key),
              platform::kErrorAccessDenied);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(host.RegistryKeyExists(RegRoot::LocalMachine, "Software\\Vantrel\\New"));
    EXPECT_EQ(host.RegCreate(RegRoot::LocalMachine, "software\\vantrel", &key), platform::kErrorAccessDenied);
    // The denial concerns creation only: a key below the denied one still opens.
    EXPECT_EQ(host.RegOpen(RegRoot::LocalMachine, "Software\\Vantrel\\Old", &key), platform::kErrorSuccess);
    host.RegClose(key);
    EXPECT_EQ(host.RegCreate(RegRoot::LocalMachine, "Software\\VantrelOther", &key), platform::kErrorSuccess);
    host.RegClose(key);
    EXPECT_EQ(host.RegCreate(RegRoot::CurrentUser, "Software\\Vantrel\\New", &key), platform::kErrorSuccess);
    host.RegClose(key);
    // Three calls succeeded and each handle was closed before key was used again; the refused
    // calls must not have counted one.
    EXPECT_EQ(host.openHandles, 0);
}

} // namespace
