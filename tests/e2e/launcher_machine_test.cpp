// End-to-end cases of what the machine changes for the launcher: on 64-bit Windows the CD's 32-bit program
// runs under WOW64 and sees the 32-bit registry view of HKEY_LOCAL_MACHINE\Software (Wow6432Node) and
// "Program Files (x86)"; 32-bit Windows has one view and "Program Files"; the 64-bit build, which no CD
// carries but most tests run, sees the 64-bit view. Each case runs on every machine and checks that
// machine's answer, so each tier pins its own. (The driver installer that the machine picks and the view of
// the device key are checked by the model cases' driver pre-installation.)
#include "InstallCase.h"
#include "Machine.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// The probe's key of the cases below, in every view, removed before and after each case.
constexpr wchar_t kViewKey[] = L"Software\\VantrelE2eView";

class MachineCase : public InstallCase {
protected:
    Machine LauncherMachine() const { return MachineOf(m_launcher->Process()); }
};

// A key in one view: whether an application line whose install entry names it shows as installed.
struct ViewRow {
    const char* name;
    HKEY root;
    RegView view;
    // Seen by the launcher on 32-bit Windows, as the 64-bit build on 64-bit Windows, under WOW64.
    bool seenOnWindows32;
    bool seenOnWindows64;
    bool seenOnWow64;
};

void PrintTo(const ViewRow& row, std::ostream* out) {
    *out << row.name;
}

class ProbeView : public MachineCase, public ::testing::WithParamInterface<ViewRow> {
protected:
    void SetUp() override {
        MachineCase::SetUp();
        if (IsSkipped())
            return;
        for (const RegKeyPath& key : {RegKeyPath{HKEY_LOCAL_MACHINE, kViewKey, RegView::Bits32},
                                      RegKeyPath{HKEY_LOCAL_MACHINE, kViewKey, RegView::Bits64},
                                      RegKeyPath{HKEY_CURRENT_USER, kViewKey}})
            m_keyRemovals.push_back(std::make_unique<ScopedKeyRemoval>(key));
    }
};

// A 64-bit setup writing HKLM\Software without flags writes the 64-bit view: under WOW64 the launcher does
// not see it, and offers the application again. HKCU\Software is one key for both.
TEST_P(ProbeView, TheLineIsInstalledOnlyWhereTheLauncherSeesTheKey) {
    const ViewRow& row = GetParam();
    Use(kFirst);
    const std::wstring probed = std::wstring(kViewKey) + L"\\PaperFile";
    ASSERT_TRUE(CreateKey({row.root, probed, row.view}));
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"STANDARD", L"OPTION", L"PAPERFILE"));
    Texts entry = SplitAtCommas(Ap(L"APPLICATION", L"PAPERFILE"));
    ASSERT_GE(entry.size(), 2u);
    entry[1] = (row.root == HKEY_CURRENT_USER ? L"%4\\" : L"%5\\") + probed;
    std::wstring joined;
    for (const std::wstring& field : entry)
        joined += (joined.empty() ? L"" : L",") + field;
    ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"APPLICATION", L"PAPERFILE", joined));

    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    const Machine machine = LauncherMachine();
    const bool seen = machine == Machine::Wow64       ? row.seenOnWow64
                      : machine == Machine::Windows64 ? row.seenOnWindows64
                                                      : row.seenOnWindows32;
    SaveStepShot(screen, "lines");
    EXPECT_EQ(ToUtf8(PictureOf(screen, kFirstItemLine)), ToUtf8(seen ? kInstalledFixed : kRequired))
        << MachineName(machine);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProbeView,
                         ::testing::Values(ViewRow{"LocalMachine64BitViewOnly", HKEY_LOCAL_MACHINE,
                                                   RegView::Bits64, true, true, false},
                                           ViewRow{"LocalMachine32BitViewOnly", HKEY_LOCAL_MACHINE,
                                                   RegView::Bits32, true, false, true},
                                           ViewRow{"CurrentUser", HKEY_CURRENT_USER, RegView::Default, true,
                                                   true, true}),
                         RowName<ViewRow>);

// The destination starts in the Program Files folder of the launcher's view: "Program Files (x86)" under
// WOW64, where 32-bit programs go.
TEST_F(MachineCase, DestinationStartsInTheProgramFilesFolderOfTheLaunchersView) {
    Use(kFirst);
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);
    const Machine machine = LauncherMachine();
    const std::wstring programFiles =
        machine == Machine::Wow64 ? L"C:\\Program Files (x86)" : L"C:\\Program Files";
    const std::wstring path = Replace(
        Replace(m_cd->ReadIniValue(kModelIni, L"INSTALL", L"PATH"), L"%2", programFiles), L"%1", L"C:");
    SaveStepShot(screen, "folder");
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER)), ToUtf8(FolderText(L"CUSTOM", path)))
        << MachineName(machine);
}

} // namespace
} // namespace e2e
