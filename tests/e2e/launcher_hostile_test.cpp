// End-to-end cases of the launcher on a hostile copy of the sample CD: one file at a time is random bytes,
// cut in half, empty or huge. The launcher shows its main menu as it does on a sound CD, or tells that no
// scanner was found when the file that leads to the model is the damaged one, and it ends when left; it
// never crashes or hangs.
#include "CdFixture.h"
#include "E2eSession.h"
#include "JobProcess.h"
#include "MessageBoxes.h"
#include "RandomBytes.h"
#include "Registry.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {
namespace {

// Only stops a hung launcher; it measures nothing.
constexpr Millis kLimit{60000};
constexpr wchar_t kInstallExe[] = L"Install.exe";
constexpr wchar_t kModel[] = L"SP2400";

enum class Damage { Random, Truncated, Empty, Huge };
enum class Outcome { MainMenu, NotFound };

struct HostileRow {
    const char* name;
    const wchar_t* file; // below the CD folder
    Damage damage;
    Outcome outcome;
};

void PrintTo(const HostileRow& row, std::ostream* out) {
    *out << row.name;
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr))
        read = 0;
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

// A picture of about 50 MB: a good 24-bit header and black rows. An INI file with a section, and a list of
// section names, far beyond what the profile functions hand over (32,767 bytes), after what it held.
std::string HugeFile(const std::wstring& file, const std::string& original) {
    if (file.size() > 4 && file.compare(file.size() - 4, 4, L".bmp") == 0) {
        const uint32_t width = 4096;
        const uint32_t rows = (50u << 20) / (width * 3);
        std::string bytes(54, '\0');
        const auto put32 = [&bytes](size_t at, uint32_t value) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        bytes[0] = 'B';
        bytes[1] = 'M';
        put32(2, 54 + rows * width * 3);
        put32(10, 54);
        put32(14, 40);
        put32(18, width);
        put32(22, rows);
        bytes[26] = 1;
        bytes[28] = 24;
        bytes.resize(54 + static_cast<size_t>(rows) * width * 3, '\0');
        return bytes;
    }
    std::string text = original + "\r\n[HUGE SECTION]\r\n";
    for (int i = 0; i < 4000; ++i)
        text += "KEY" + std::to_string(100000 + i) + "=a value that fills the section\r\n";
    for (int i = 0; i < 3000; ++i)
        text += "[PADDING SECTION NUMBER " + std::to_string(100000 + i) + "]\r\nK=v\r\n";
    return text;
}

class HostileCd : public ::testing::TestWithParam<HostileRow> {
protected:
    void SetUp() override {
        const std::wstring& source = Session().cdDir;
        ASSERT_FALSE(source.empty()) << "no sample CD: pass --cd=<folder>";
        if (GetFileAttributesW((source + L"\\" + kModel + L"\\AP.INI").c_str()) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << "the CD has no model " << ToUtf8(kModel);
        m_cd = std::make_unique<CdFixture>(source);
        // The model's device key, from its AP.INI [DEVICE] INSTALL: "%5\" stands for HKLM.
        std::wstring entry = m_cd->ReadIniValue(std::wstring(kModel) + L"\\AP.INI", L"DEVICE", L"INSTALL");
        const size_t start = entry.find(L"%5\\");
        ASSERT_NE(start, std::wstring::npos) << ToUtf8(entry);
        const size_t end = entry.find(L',', start);
        m_deviceKey.emplace(RegKeyPath{HKEY_LOCAL_MACHINE, entry.substr(start + 3, end - start - 3)});
        ASSERT_TRUE(CreateKey({HKEY_LOCAL_MACHINE, entry.substr(start + 3, end - start - 3)}));
        // Windows XP: without a model the launcher only tells so, and starts nothing.
        m_version = std::make_unique<WindowsVersionOverride>(kInstallExe, L"winxp64");
        ASSERT_TRUE(m_version->Applied());
    }

    void Spoil(const HostileRow& row) {
        const std::string original = ReadBytes(m_cd->Path(row.file));
        ASSERT_FALSE(original.empty()) << "the CD has no " << ToUtf8(row.file);
        std::string bytes;
        switch (row.damage) {
        case Damage::Random:
            bytes = RandomBytes(original.size(), 2024);
            break;
        case Damage::Truncated:
            bytes = original.substr(0, original.size() / 2);
            break;
        case Damage::Empty:
            break;
        case Damage::Huge:
            bytes = HugeFile(row.file, original);
            break;
        }
        ASSERT_TRUE(m_cd->WriteFile(row.file, bytes));
    }

    std::unique_ptr<CdFixture> m_cd;
    std::optional<ScopedKeyRemoval> m_deviceKey;
    std::unique_ptr<WindowsVersionOverride> m_version;
};

TEST_P(HostileCd, ShowsTheMenuOrTellsAndEnds) {
    const HostileRow& row = GetParam();
    Spoil(row);
    JobProcess launcher(m_cd->Path(kInstallExe), L"");

    if (row.outcome == Outcome::MainMenu) {
        HWND menu = nullptr;
        PumpUntil(kLimit, [&] {
            for (HWND window : TopLevelWindows(launcher))
                if (FindControl(window, IDC_MENU_EXIT))
                    menu = window;
            return menu != nullptr || launcher.HasExited();
        });
        ASSERT_NE(menu, nullptr) << "no main menu";
        WaitUntilSettled(menu, Millis(2000));
        SaveStepShot(menu, "main-menu");
        ASSERT_TRUE(ClickControl(menu, IDC_MENU_EXIT));
    }

    int count = 0;
    const JobRunResult run = RunAnsweringMessageBoxes(launcher, kLimit, [&](const MessageBoxInfo& box) {
        SaveStepShot(box.hwnd, "messagebox-" + std::to_string(++count));
    });
    ASSERT_TRUE(run.ended) << "Install.exe did not end within the limit";
    EXPECT_EQ(launcher.ActiveProcesses(), 0u);
    ASSERT_TRUE(launcher.ExitCode().has_value());
    EXPECT_EQ(*launcher.ExitCode(), 0u) << "Install.exe ended abnormally";
    if (row.outcome == Outcome::NotFound) {
        ASSERT_EQ(run.boxes.size(), 1u) << "the user was not told that no scanner was found";
        EXPECT_EQ(run.boxes[0].buttons, std::vector<int>{IDOK});
    } else {
        // Exit asks before it leaves; the answer OK ends the program.
        ASSERT_EQ(run.boxes.size(), 1u) << "Exit did not ask before leaving";
        EXPECT_EQ(run.boxes[0].buttons, (std::vector<int>{IDOK, IDCANCEL})) << ToUtf8(run.boxes[0].text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileCd,
    ::testing::Values(
        // A library that is no library, or half of one, is not taken: the program's own templates serve.
        HostileRow{"LanguageDllRandom", L"SP2400\\ENGLISH\\Language.Dll", Damage::Random, Outcome::MainMenu},
        HostileRow{"LanguageDllTruncated", L"SP2400\\ENGLISH\\Language.Dll", Damage::Truncated,
                   Outcome::MainMenu},
        HostileRow{"InstallIcoRandom", L"SP2400\\install.ico", Damage::Random, Outcome::MainMenu},
        HostileRow{"HandCurTruncated", L"SP2400\\Hand.cur", Damage::Truncated, Outcome::MainMenu},
        HostileRow{"ClickSoundRandom", L"SP2400\\Sounds\\Click.wav", Damage::Random, Outcome::MainMenu},
        HostileRow{"BackgroundHuge", L"SP2400\\ENGLISH\\BackGround.bmp", Damage::Huge, Outcome::MainMenu},
        HostileRow{"LanguageIniHuge", L"SP2400\\ENGLISH\\Language.ini", Damage::Huge, Outcome::MainMenu},
        HostileRow{"ApIniHuge", L"SP2400\\AP.INI", Damage::Huge, Outcome::MainMenu},
        // Without a readable AP.INI or Model.ini, the model is not found.
        HostileRow{"ApIniEmpty", L"SP2400\\AP.INI", Damage::Empty, Outcome::NotFound},
        HostileRow{"ModelIniRandom", L"Model.ini", Damage::Random, Outcome::NotFound}),
    [](const ::testing::TestParamInfo<HostileRow>& row) { return std::string(row.param.name); });

} // namespace
} // namespace e2e
