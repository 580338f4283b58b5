// End-to-end cases of the launcher's start-up on a CD without scanner models: Install.exe ends by itself,
// leaves no process, speaks only through message boxes, and closes a not-found message window that an
// earlier run left open.
#include "CdFixture.h"
#include "E2eSession.h"
#include "JobProcess.h"
#include "MessageBoxes.h"
#include "OwnWindow.h"
#include "Registry.h"
#include "Text.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace e2e {
namespace {

// Only stops a hung launcher; it measures nothing.
constexpr Millis kRunLimit{60000};
constexpr wchar_t kModelIni[] = L"Model.ini";
constexpr wchar_t kNotFound[] = L"SCANNER NOT FOUND";
constexpr wchar_t kInstallExe[] = L"Install.exe";

// The not-found texts the cases put on their CD: a caption, a comma, a text that holds a comma itself.
constexpr wchar_t kNotFoundCaption[] = L"E2E Scanner Missing";
constexpr wchar_t kNotFoundText[] = L"Connect the scanner, then start the CD again.";

template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row>& param) {
    return param.param.name;
}

enum class ModelList { EmptySection, NoSection };

class LauncherCase : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring& source = Session().cdDir;
        ASSERT_FALSE(source.empty()) << "no sample CD: pass --cd=<folder>";
        ASSERT_NE(GetFileAttributesW((source + L"\\" + kInstallExe).c_str()), INVALID_FILE_ATTRIBUTES)
            << "no Install.exe in " << ToUtf8(source);
        m_cd = std::make_unique<CdFixture>(source);
        // Whatever an earlier run left behind, each case starts with Wine's default version.
        ASSERT_TRUE(ResetWindowsVersion(kInstallExe));
    }

    // No model can be detected on a CD whose [MODEL] lists none.
    void RemoveModels(ModelList how) {
        if (how == ModelList::EmptySection)
            ASSERT_TRUE(m_cd->SetIniSection(kModelIni, L"MODEL", {}));
        else
            ASSERT_TRUE(m_cd->DeleteIniSection(kModelIni, L"MODEL"));
        ASSERT_TRUE(m_cd->IniKeys(kModelIni, L"MODEL").empty());
    }

    JobProcess StartLauncher() { return JobProcess(m_cd->Path(kInstallExe), L""); }

    // Runs the launcher to its end; every message box is photographed, noted and answered with OK.
    static JobRunResult RunToEnd(const JobProcess& job) {
        int count = 0;
        JobRunResult run = RunAnsweringMessageBoxes(job, kRunLimit, [&count](const MessageBoxInfo& box) {
            const std::string step = "messagebox-" + std::to_string(++count);
            SaveStepShot(box.hwnd, step);
            const std::string seen = "\"" + ToUtf8(box.caption) + "\": \"" + ToUtf8(box.text) + "\"";
            ::testing::Test::RecordProperty(step, seen);
            std::printf("  %s %s\n", step.c_str(), seen.c_str());
        });
        if (!run.ended)
            for (HWND window : TopLevelWindows(job)) {
                SaveStepShot(window, "left-open");
                ADD_FAILURE() << "still open at the time limit: " << Describe(window);
            }
        return run;
    }

    std::unique_ptr<CdFixture> m_cd;
};

// ---- a CD without models

struct NoModelRow {
    const char* name;
    // The Windows version Install.exe sees; null for Wine's default, Windows 7.
    const wchar_t* version;
    ModelList models;
    // Windows 7 takes the driver pre-installation path; without the installer and without a demonstration
    // it opens the Device Manager (under Wine the shell answers with its own error box) and then tells the
    // user. Other versions only tell the user, and start nothing.
    bool windows7Path;
};

void PrintTo(const NoModelRow& row, std::ostream* out) {
    *out << row.name;
}

class NoModelCd : public LauncherCase, public ::testing::WithParamInterface<NoModelRow> {};

TEST_P(NoModelCd, LauncherTellsThatNoScannerWasFoundAndEndsLeavingNoProcess) {
    const NoModelRow& row = GetParam();
    RemoveModels(row.models);
    ASSERT_TRUE(m_cd->SetIniValue(kModelIni, kNotFound, UserLanguageKey(),
                                  std::wstring(kNotFoundCaption) + L"," + kNotFoundText));
    if (row.windows7Path) {
        ASSERT_TRUE(m_cd->RemoveFile(L"dpinst.exe"));
        ASSERT_TRUE(m_cd->RemoveFile(L"dpinst64.exe"));
        ASSERT_TRUE(m_cd->DeleteIniSection(kModelIni, L"WIN7 INSTALL DEMO"));
    }
    std::optional<WindowsVersionOverride> version;
    if (row.version) {
        version.emplace(kInstallExe, row.version);
        ASSERT_TRUE(version->Applied());
    }

    JobProcess launcher = StartLauncher();
    const JobRunResult run = RunToEnd(launcher);
    ASSERT_TRUE(run.ended) << "Install.exe did not end within the limit";
    EXPECT_EQ(launcher.ActiveProcesses(), 0u);

    ASSERT_FALSE(run.boxes.empty()) << "the user was not told that no scanner was found";
    const MessageBoxInfo& told = run.boxes.back();
    EXPECT_EQ(ToUtf8(told.caption), ToUtf8(kNotFoundCaption));
    EXPECT_EQ(ToUtf8(told.text), ToUtf8(kNotFoundText));
    EXPECT_EQ(told.buttons, std::vector<int>{IDOK});
    if (!row.windows7Path) {
        EXPECT_EQ(run.boxes.size(), 1u) << "more message boxes than the not-found one";
        EXPECT_EQ(launcher.TotalProcesses(), 1u) << "Install.exe started another program";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, NoModelCd,
    ::testing::Values(NoModelRow{"Windows7WithoutInstaller", nullptr, ModelList::EmptySection, true},
                      NoModelRow{"WindowsXp64", L"winxp64", ModelList::EmptySection, false},
                      NoModelRow{"WindowsXp64WithoutModelSection", L"winxp64", ModelList::NoSection, false},
                      NoModelRow{"Windows10", L"win10", ModelList::EmptySection, false}),
    RowName<NoModelRow>);

// ---- a not-found window left open by an earlier run

struct LeftoverRow {
    const char* name;
    // [SCANNER NOT FOUND] of the CD: absent, or one key (null for the user's language) with this value.
    bool section;
    const wchar_t* key;
    const wchar_t* value;
    // The title of the window that the case leaves open before Install.exe starts.
    const wchar_t* windowTitle;
    bool closed;
};

void PrintTo(const LeftoverRow& row, std::ostream* out) {
    *out << row.name;
}

class LeftoverWindow : public LauncherCase, public ::testing::WithParamInterface<LeftoverRow> {};

TEST_P(LeftoverWindow, IsClosedAtStartOnlyWhenTitledWithTheNotFoundCaption) {
    const LeftoverRow& row = GetParam();
    if (row.key && PRIMARYLANGID(GetUserDefaultLangID()) == PRIMARYLANGID(_wtoi(row.key)))
        GTEST_SKIP() << "the row needs a user language other than " << ToUtf8(row.key);
    RemoveModels(ModelList::EmptySection);
    if (row.section)
        ASSERT_TRUE(
            m_cd->SetIniSection(kModelIni, kNotFound, {{row.key ? row.key : UserLanguageKey(), row.value}}));
    else
        ASSERT_TRUE(m_cd->DeleteIniSection(kModelIni, kNotFound));
    // Windows XP skips the driver pre-installation: the shortest way to the end.
    WindowsVersionOverride version(kInstallExe, L"winxp64");

    // Install.exe sends WM_CLOSE to this window while RunToEnd dispatches our messages.
    OwnWindow leftover(row.windowTitle);
    JobProcess launcher = StartLauncher();
    const JobRunResult run = RunToEnd(launcher);
    ASSERT_TRUE(run.ended) << "Install.exe did not end within the limit";
    EXPECT_EQ(launcher.ActiveProcesses(), 0u);

    EXPECT_EQ(leftover.CloseCount(), row.closed ? 1 : 0);
    EXPECT_EQ(leftover.Exists(), !row.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, LeftoverWindow,
    ::testing::Values(
        LeftoverRow{"CaptionOfTheUserLanguage", true, nullptr, L"E2E Leftover,Left over, from an earlier run",
                    L"E2E Leftover", true},
        // Without the section the caption is empty, and an empty caption closes nothing, not even an untitled
        // window (ours is topmost, so a search for the empty title would meet it first).
        LeftoverRow{"NoSectionLeavesAnUntitledWindowOpen", false, nullptr, nullptr, L"", false},
        LeftoverRow{"OnlyAnotherLanguagesCaption", true, L"1031", L"E2E Vorheriger Lauf,Text",
                    L"E2E Vorheriger Lauf", false},
        LeftoverRow{"TitleOnlyStartingWithTheCaption", true, nullptr, L"E2E Leftover,Text", L"E2E Leftover 2",
                    false}),
    RowName<LeftoverRow>);

} // namespace
} // namespace e2e
