// End-to-end cases of the launcher's model detection on the sample CD: the model dialog with radio buttons
// or a list, the model it loads, leaving it, a model named on the command line, and what happens when no
// model is found (the message box, or on Windows 7 the driver pre-installation with the installer stand-in
// and the launcher's restart).
#include "CdFixture.h"
#include "E2eSession.h"
#include "JobProcess.h"
#include "Machine.h"
#include "MessageBoxes.h"
#include "Registry.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "resource.h"

#include <gtest/gtest.h>
// After windows.h, which it builds on.
#include <psapi.h>

#include <cstdio>
#include <cwctype>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace e2e {
namespace {

using Texts = std::vector<std::wstring>;

// Only stops a hung launcher; it measures nothing.
constexpr Millis kLimit{60000};
// How long a case watches for a window that must not come.
constexpr Millis kStartWatch{3000};
constexpr wchar_t kModelIni[] = L"Model.ini";
constexpr wchar_t kInstallExe[] = L"Install.exe";
// The sample CD's two models, by key and folder.
constexpr wchar_t kFirst[] = L"SP2400";
constexpr wchar_t kSecond[] = L"SP4800";

template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row>& param) {
    return param.param.name;
}

// The one escape of the launcher's INI files: backslash-n is a line feed.
std::wstring WithLineFeeds(std::wstring text) {
    for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at + 1))
        text.replace(at, 2, L"\n");
    return text;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// The files a process has mapped into its memory, lower case: its modules, and the language library,
// which the launcher maps for its resources only and so is in no list of loaded modules.
Texts MappedFiles(DWORD processId) {
    Texts files;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr)
        return files;
    MEMORY_BASIC_INFORMATION info{};
    for (const char* at = nullptr; VirtualQueryEx(process, at, &info, sizeof info) == sizeof info;
         at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if ((info.Type != MEM_IMAGE && info.Type != MEM_MAPPED) || info.BaseAddress != info.AllocationBase)
            continue;
        wchar_t name[1024] = {};
        if (GetMappedFileNameW(process, info.BaseAddress, name, 1024) > 0)
            files.push_back(Lower(name));
    }
    CloseHandle(process);
    return files;
}

bool HasControl(HWND window, int id) {
    return FindControl(window, id).has_value();
}

// The main menu is the window with the exit button; the model dialog is the one with its confirm button.
HWND FindWindowWith(const JobProcess& job, int controlId) {
    for (HWND window : TopLevelWindows(job))
        if (HasControl(window, controlId))
            return window;
    return nullptr;
}

HWND WaitForWindowWith(const JobProcess& job, int controlId) {
    HWND found = nullptr;
    PumpUntil(kLimit, [&] {
        found = FindWindowWith(job, controlId);
        return found != nullptr;
    });
    return found;
}

// Every case runs with Wine's default Windows version, Windows 7, unless it says otherwise.
class ModelCase : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring& source = Session().cdDir;
        ASSERT_FALSE(source.empty()) << "no sample CD: pass --cd=<folder>";
        // The stand-in CD of the driver's self-tests has no models; these cases need the sample CD's.
        for (const wchar_t* model : {kFirst, kSecond})
            if (!ReadSourceIni(source, L"MODEL", model).size())
                GTEST_SKIP() << "the CD does not list the model " << ToUtf8(model);
        m_cd = std::make_unique<CdFixture>(source);
        // In both views too: a key that a run of the other width (or a faulty one) left in the view this
        // launcher does not read would stay and be taken for this run's.
        for (const wchar_t* model : {kFirst, kSecond})
            for (RegView view : {RegView::Default, RegView::Bits32, RegView::Bits64}) {
                RegKeyPath key = DeviceKey(model);
                key.view = view;
                m_keyRemovals.push_back(std::make_unique<ScopedKeyRemoval>(key));
            }
        // Whatever an earlier run left behind, each case starts with Wine's default version.
        ASSERT_TRUE(ResetWindowsVersion(kInstallExe));
    }

    static std::wstring ReadSourceIni(const std::wstring& cd, const wchar_t* section, const wchar_t* key) {
        wchar_t value[512] = {};
        GetPrivateProfileStringW(section, key, L"", value, 512, (cd + L"\\" + kModelIni).c_str());
        return value;
    }

    // The device key of a model: field 2 of its AP.INI [DEVICE] INSTALL, "%5\" standing for HKLM. The
    // sample CD's model folders are named like the models' keys.
    RegKeyPath DeviceKey(const std::wstring& model) const {
        const Texts fields = SplitAtCommas(m_cd->ReadIniValue(model + L"\\AP.INI", L"DEVICE", L"INSTALL"));
        const std::wstring key = fields.size() > 1 ? fields[1] : std::wstring();
        EXPECT_EQ(key.rfind(L"%5\\", 0), 0u) << "device key of " << ToUtf8(model) << ": " << ToUtf8(key);
        return {HKEY_LOCAL_MACHINE, key.size() > 3 ? key.substr(3) : key};
    }

    void SetDeviceKeys(std::initializer_list<const wchar_t*> models) {
        for (const wchar_t* model : models)
            ASSERT_TRUE(CreateKey(DeviceKey(model)));
    }

    // The launcher creates a device key in its own view of HKEY_LOCAL_MACHINE\Software: under WOW64 the
    // 32-bit one (Wow6432Node), where the next run of the CD's program finds it; 32-bit Windows has one view.
    void ExpectDeviceKeyInTheViewOf(Machine machine, const std::wstring& model) {
        RegKeyPath key = DeviceKey(model);
        key.view = RegView::Bits32;
        EXPECT_EQ(KeyExists(key), machine != Machine::Windows64) << "32-bit view, " << MachineName(machine);
        key.view = RegView::Bits64;
        EXPECT_EQ(KeyExists(key), machine != Machine::Wow64) << "64-bit view, " << MachineName(machine);
    }

    void RemoveDeviceKeys() {
        for (const wchar_t* model : {kFirst, kSecond})
            ASSERT_TRUE(DeleteKeyTree(DeviceKey(model)));
    }

    // Which of the two models' device keys exist.
    Texts DeviceKeys() const {
        Texts present;
        for (const wchar_t* model : {kFirst, kSecond})
            if (KeyExists(DeviceKey(model)))
                present.emplace_back(model);
        return present;
    }

    // Wine's own default is Windows 7 on a workstation, which these cases want; an explicit "win7" reports
    // a server product type (Windows Server 2008 R2), which the launcher does not treat as Windows 7.
    void UseWindowsVersion(const wchar_t* version) {
        m_version.emplace(kInstallExe, version);
        ASSERT_TRUE(m_version->Applied());
    }

    std::wstring ModelIniText(const std::wstring& section) const {
        return m_cd->ReadIniValue(kModelIni, section, UserLanguageKey());
    }
    // What the model dialog shows for a model: its second name in the user's language.
    std::wstring Label(const std::wstring& model) const { return AfterFirstComma(ModelIniText(model)); }

    std::unique_ptr<JobProcess> StartLauncher(const std::wstring& arguments = L"") {
        return std::make_unique<JobProcess>(m_cd->Path(kInstallExe), arguments);
    }

    // Lets the launcher run to its end, answering message boxes; notes whether a main menu showed.
    JobRunResult RunToEnd(const JobProcess& job) {
        int count = 0;
        JobRunResult run = RunAnsweringMessageBoxes(job, kLimit, [&](const MessageBoxInfo& box) {
            SaveStepShot(box.hwnd, "messagebox-" + std::to_string(++count));
            m_menuSeen = m_menuSeen || FindWindowWith(job, IDC_MENU_EXIT) != nullptr;
        });
        m_menuSeen = m_menuSeen || FindWindowWith(job, IDC_MENU_EXIT) != nullptr;
        if (!run.ended)
            for (HWND window : TopLevelWindows(job))
                ADD_FAILURE() << "still open at the time limit: " << Describe(window);
        return run;
    }

    // Leaves the main menu as the user does and lets the launcher end.
    void LeaveMainMenu(const JobProcess& job, HWND menu) {
        m_menuSeen = true;
        ASSERT_TRUE(ClickControl(menu, IDC_MENU_EXIT));
        ASSERT_TRUE(RunToEnd(job).ended) << "Install.exe did not end after the main menu";
    }

    void ExpectDialogTexts(HWND dialog) {
        const Texts texts = SplitAtCommas(ModelIniText(L"MULTIPLE-MODEL"));
        ASSERT_EQ(texts.size(), 4u) << "[MULTIPLE-MODEL] of the CD";
        EXPECT_EQ(ToUtf8(WindowTitle(dialog)), ToUtf8(texts[0]));
        EXPECT_EQ(ToUtf8(FindControl(dialog, IDC_MODEL_PROMPT)->text), ToUtf8(texts[1]));
        EXPECT_EQ(ToUtf8(FindControl(dialog, IDC_MODEL_CONFIRM)->text), ToUtf8(texts[2]));
        EXPECT_EQ(ToUtf8(FindControl(dialog, IDC_MODEL_LEAVE)->text), ToUtf8(texts[3]));
    }

    // The chosen model's language library is the one in use, when the CD has one. The system names a mapped
    // file by a device path of its own; the CD copy's folder and what lies below it identify the library.
    void ExpectModelLoaded(HWND menu, const std::wstring& model) {
        const std::wstring library = model + L"\\ENGLISH\\Language.Dll";
        if (!m_cd->Exists(library))
            return;
        DWORD processId = 0;
        GetWindowThreadProcessId(menu, &processId);
        const std::wstring& dir = m_cd->Dir();
        const std::wstring wanted = Lower(dir.substr(dir.rfind(L'\\') + 1) + L"\\" + library);
        bool found = false;
        for (const std::wstring& file : MappedFiles(processId))
            found = found || (file.size() >= wanted.size() &&
                              file.compare(file.size() - wanted.size(), wanted.size(), wanted) == 0);
        EXPECT_TRUE(found) << "not mapped: " << ToUtf8(wanted);
    }

    std::unique_ptr<CdFixture> m_cd;
    std::vector<std::unique_ptr<ScopedKeyRemoval>> m_keyRemovals;
    std::optional<WindowsVersionOverride> m_version;
    bool m_menuSeen = false;
};

// ---- two and three detected models

TEST_F(ModelCase, TwoDetectedModelsOfferRadioButtonsAndTheSecondOneIsLoaded) {
    SetDeviceKeys({kFirst, kSecond});
    const auto launcher = StartLauncher();

    HWND dialog = WaitForWindowWith(*launcher, IDC_MODEL_CONFIRM);
    ASSERT_NE(dialog, nullptr) << "no model dialog";
    SaveStepShot(dialog, "radio-dialog");
    ExpectDialogTexts(dialog);
    EXPECT_FALSE(HasControl(dialog, IDC_MODEL_LIST));
    const auto first = FindControl(dialog, IDC_MODEL_FIRST);
    const auto second = FindControl(dialog, IDC_MODEL_SECOND);
    ASSERT_TRUE(first && second) << Describe(dialog);
    EXPECT_EQ(ToUtf8(first->text), ToUtf8(Label(kFirst)));
    EXPECT_EQ(ToUtf8(second->text), ToUtf8(Label(kSecond)));
    EXPECT_EQ(first->check, BST_CHECKED);
    EXPECT_EQ(second->check, BST_UNCHECKED);

    // Without the keys, the one created at the end tells which model's AP.INI the launcher used.
    RemoveDeviceKeys();
    ASSERT_TRUE(SelectRadio(dialog, IDC_MODEL_SECOND));
    ASSERT_TRUE(ClickControl(dialog, IDC_MODEL_CONFIRM));

    HWND menu = WaitForWindowWith(*launcher, IDC_MENU_EXIT);
    ASSERT_NE(menu, nullptr) << "no main menu after the model was chosen";
    ExpectModelLoaded(menu, kSecond);
    LeaveMainMenu(*launcher, menu);
    EXPECT_EQ(DeviceKeys(), Texts{kSecond});
    EXPECT_EQ(launcher->TotalProcesses(), 1u);
}

TEST_F(ModelCase, ThreeDetectedModelsAreListedInKeyOrder) {
    // A third model, a variant sharing the first one's folder and so its device key; written last into
    // [MODEL], but detection walks the keys in ascending order.
    const std::wstring variant = std::wstring(kFirst) + L"U";
    ASSERT_TRUE(
        m_cd->SetIniValue(kModelIni, L"MODEL", variant, m_cd->ReadIniValue(kModelIni, L"MODEL", kFirst)));
    ASSERT_TRUE(
        m_cd->SetIniValue(kModelIni, variant, UserLanguageKey(), L"ScanPro 2400 U,Vantrel ScanPro 2400 USB"));
    SetDeviceKeys({kFirst, kSecond});
    const auto launcher = StartLauncher();

    HWND dialog = WaitForWindowWith(*launcher, IDC_MODEL_CONFIRM);
    ASSERT_NE(dialog, nullptr) << "no model dialog";
    SaveStepShot(dialog, "list-dialog");
    ExpectDialogTexts(dialog);
    EXPECT_FALSE(HasControl(dialog, IDC_MODEL_FIRST));
    const auto list = FindControl(dialog, IDC_MODEL_LIST);
    ASSERT_TRUE(list) << Describe(dialog);
    const Texts lines = ListBoxLines(list->hwnd);
    const Texts expected = {Label(kFirst), Label(variant), Label(kSecond)};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(ToUtf8(lines[i]), ToUtf8(expected[i])) << "line " << i;
    EXPECT_EQ(ListBoxSelection(list->hwnd), 0);

    RemoveDeviceKeys();
    ASSERT_TRUE(SelectListLine(dialog, IDC_MODEL_LIST, 2));
    ASSERT_TRUE(ClickControl(dialog, IDC_MODEL_CONFIRM));
    HWND menu = WaitForWindowWith(*launcher, IDC_MENU_EXIT);
    ASSERT_NE(menu, nullptr) << "no main menu after the model was chosen";
    ExpectModelLoaded(menu, kSecond);
    LeaveMainMenu(*launcher, menu);
    EXPECT_EQ(DeviceKeys(), Texts{kSecond});
}

// ---- leaving the model dialog

enum class Leave { SecondButton, CloseBox, Escape };

struct LeaveRow {
    const char* name;
    bool secondRadio; // choose the second model before leaving
    Leave how;
    Texts keysAfter;
};

void PrintTo(const LeaveRow& row, std::ostream* out) {
    *out << row.name;
}

class LeavingTheModelDialog : public ModelCase, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(LeavingTheModelDialog, ShowsNoMenu) {
    const LeaveRow& row = GetParam();
    // Every listed model counts, without a device key.
    ASSERT_TRUE(m_cd->SetIniValue(kModelIni, L"INSTALL", L"INSTALL MODE", L"1"));
    const auto launcher = StartLauncher();

    HWND dialog = WaitForWindowWith(*launcher, IDC_MODEL_CONFIRM);
    ASSERT_NE(dialog, nullptr) << "no model dialog";
    if (row.secondRadio) {
        ASSERT_TRUE(SelectRadio(dialog, IDC_MODEL_SECOND));
    }
    switch (row.how) {
    case Leave::SecondButton:
        ASSERT_TRUE(ClickControl(dialog, IDC_MODEL_LEAVE));
        break;
    case Leave::CloseBox:
        ASSERT_TRUE(PressCloseBox(dialog));
        break;
    case Leave::Escape:
        ASSERT_TRUE(PressKey(dialog, VK_ESCAPE));
        break;
    }
    const JobRunResult run = RunToEnd(*launcher);
    ASSERT_TRUE(run.ended) << "Install.exe did not end";
    EXPECT_FALSE(m_menuSeen);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(launcher->TotalProcesses(), 1u);
    EXPECT_EQ(DeviceKeys(), row.keysAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheModelDialog,
    ::testing::Values(LeaveRow{"SecondButtonCreatesNoKey", true, Leave::SecondButton, {}},
                      // Deliberate: closed, the model the dialog had selected is marked as set up.
                      LeaveRow{"CloseBoxMarksTheSelectedModelDeliberate", false, Leave::CloseBox, {kFirst}},
                      LeaveRow{"EscapeAfterTheSecondRadioMarksItDeliberate", true, Leave::Escape, {kSecond}}),
    RowName<LeaveRow>);

// ---- a model on the command line

TEST_F(ModelCase, CommandLineModelIsTakenItsKeyCreatedAndStartOpened) {
    // The other model is present too, yet the command line leaves it out: no model dialog.
    SetDeviceKeys({kFirst});
    // START names a folder of the CD; the launcher opens it and waits until it is closed.
    const std::wstring folder = m_cd->ReadIniValue(kModelIni, L"MODEL", kSecond);
    ASSERT_TRUE(m_cd->SetIniValue(folder + L"\\ENGLISH\\Language.ini", L"SYSTEM", L"START", L"Demo"));
    const auto launcher = StartLauncher(kSecond);

    // START's folder opens in a window of a program of its own.
    HWND start = nullptr;
    PumpUntil(kLimit, [&] {
        for (HWND window : TopLevelWindows(*launcher))
            if (WindowTitle(window) == L"Demo")
                start = window;
        return start != nullptr;
    });
    ASSERT_NE(start, nullptr) << "START was not opened";
    DWORD startProcess = 0;
    GetWindowThreadProcessId(start, &startProcess);
    EXPECT_NE(startProcess, launcher->ProcessId());
    SaveStepShot(start, "start-folder");
    EXPECT_GE(launcher->TotalProcesses(), 2u);
    // While it is open, the launcher shows nothing: no model dialog, no menu, no window at all. Absence can
    // only be watched for a while; a launcher that did not wait shows its menu well within it.
    PumpUntil(kStartWatch, [&] {
        for (HWND window : TopLevelWindows(*launcher)) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            EXPECT_NE(process, launcher->ProcessId()) << "shown while START is open: " << Describe(window);
            EXPECT_FALSE(HasControl(window, IDC_MODEL_CONFIRM) || HasControl(window, IDC_MENU_EXIT))
                << Describe(window);
            if (process == launcher->ProcessId())
                return true;
        }
        return false;
    });
    ASSERT_TRUE(IsWindow(start)) << "START closed by itself";
    ASSERT_TRUE(PressCloseBox(start));

    HWND menu = WaitForWindowWith(*launcher, IDC_MENU_EXIT);
    ASSERT_NE(menu, nullptr) << "no main menu";
    EXPECT_EQ(FindWindowWith(*launcher, IDC_MODEL_CONFIRM), nullptr);
    ExpectModelLoaded(menu, kSecond);
    LeaveMainMenu(*launcher, menu);
    EXPECT_EQ(DeviceKeys(), (Texts{kFirst, kSecond}));
}

TEST_F(ModelCase, LowerCaseCommandLineCreatesEveryModelsKey) {
    // Windows XP: nothing but the not-found message afterwards.
    UseWindowsVersion(L"winxp64");
    const auto launcher = StartLauncher(Lower(kSecond));
    const JobRunResult run = RunToEnd(*launcher);
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(m_menuSeen);
    EXPECT_EQ(run.boxes.size(), 1u) << "the not-found message";
    EXPECT_EQ(DeviceKeys(), (Texts{kFirst, kSecond}));
}

// ---- a CD image's names

struct NamesRow {
    const char* name;
    bool upperCase;
};

void PrintTo(const NamesRow& row, std::ostream* out) {
    *out << row.name;
}

class CdNames : public ModelCase, public ::testing::WithParamInterface<NamesRow> {};

// A CD made from an ISO 9660 image often names every file and folder in upper case (MODEL.INI, AP.INI,
// LANGUAGE.INI, INSTALL.ICO, BACKGROUND.BMP): the launcher finds them all the same, and starts as with the
// names as written.
TEST_P(CdNames, StartTheLauncherAlike) {
    if (GetParam().upperCase) {
        ASSERT_TRUE(m_cd->UpperCaseNames());
        ASSERT_TRUE(m_cd->Exists(L"MODEL.INI"));
    }
    ASSERT_TRUE(m_cd->Exists(std::wstring(kFirst) + L"\\ENGLISH\\Language.Dll"));
    SetDeviceKeys({kFirst});
    const auto launcher =
        std::make_unique<JobProcess>(m_cd->Path(GetParam().upperCase ? L"INSTALL.EXE" : kInstallExe), L"");

    HWND menu = WaitForWindowWith(*launcher, IDC_MENU_EXIT);
    ASSERT_NE(menu, nullptr) << "no main menu";
    EXPECT_EQ(FindWindowWith(*launcher, IDC_MODEL_CONFIRM), nullptr);
    SaveStepShot(menu, "menu");
    // Model.ini and AP.INI were read (the model was detected by its key), and the language library of the
    // model's language folder is the one in use.
    ExpectModelLoaded(menu, kFirst);
    LeaveMainMenu(*launcher, menu);
    EXPECT_EQ(DeviceKeys(), Texts{kFirst});
}

INSTANTIATE_TEST_SUITE_P(Cds, CdNames,
                         ::testing::Values(NamesRow{"AsWritten", false},
                                           NamesRow{"UpperCaseAsOnACdImage", true}),
                         RowName<NamesRow>);

// ---- no model found

TEST_F(ModelCase, NotFoundOnWindowsXpShowsTheMessageOfTheUsersLanguage) {
    UseWindowsVersion(L"winxp64");
    const std::wstring value = ModelIniText(L"SCANNER NOT FOUND");
    ASSERT_FALSE(value.empty()) << "no not-found text for " << ToUtf8(UserLanguageKey()) << " on the CD";

    const auto launcher = StartLauncher();
    const JobRunResult run = RunToEnd(*launcher);
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(ToUtf8(run.boxes[0].caption), ToUtf8(value.substr(0, value.find(L','))));
    EXPECT_EQ(ToUtf8(run.boxes[0].text), ToUtf8(WithLineFeeds(AfterFirstComma(value))));
    EXPECT_EQ(run.boxes[0].buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(m_menuSeen);
    EXPECT_EQ(launcher->TotalProcesses(), 1u);
    EXPECT_TRUE(DeviceKeys().empty());
}

// ---- Windows 7 with one model: the driver pre-installation

struct PreinstallRow {
    const char* name;
    const char* exitCode; // what the installer stand-in ends with
    bool succeeds;
};

void PrintTo(const PreinstallRow& row, std::ostream* out) {
    *out << row.name;
}

class DriverPreinstallation : public ModelCase, public ::testing::WithParamInterface<PreinstallRow> {};

TEST_P(DriverPreinstallation, RunsTheInstallerThenMarksTheModelAndStartsAgain) {
    const PreinstallRow& row = GetParam();
    ASSERT_TRUE(m_cd->SetIniSection(kModelIni, L"MODEL",
                                    {{kFirst, m_cd->ReadIniValue(kModelIni, L"MODEL", kFirst)}}));
    // The stand-in under both names: a 64-bit Windows 7 must pick dpinst64.exe, for the CD's 32-bit program
    // under WOW64 too (the wow64 tier), and a 32-bit one dpinst.exe (the i686 tier).
    const std::wstring standin = ProgramFolder() + L"\\dpinst_standin.exe";
    for (const wchar_t* name : {L"dpinst.exe", L"dpinst64.exe"})
        ASSERT_TRUE(CopyFileW(standin.c_str(), m_cd->Path(name).c_str(), FALSE)) << ToUtf8(standin);
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    const bool windows64 = system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    const std::wstring picked = windows64 ? L"dpinst64" : L"dpinst";
    const std::wstring other = windows64 ? L"dpinst" : L"dpinst64";
    ASSERT_TRUE(m_cd->WriteFile(picked + L".exitcode", row.exitCode));

    const auto launcher = StartLauncher();
    if (row.succeeds) {
        // The second launcher finds the model by the key the first one created.
        HWND menu = WaitForWindowWith(*launcher, IDC_MENU_EXIT);
        ASSERT_NE(menu, nullptr) << "no main menu of a second launcher";
        DWORD menuProcess = 0;
        GetWindowThreadProcessId(menu, &menuProcess);
        EXPECT_NE(menuProcess, launcher->ProcessId());
        LeaveMainMenu(*launcher, menu);
    } else {
        const JobRunResult run = RunToEnd(*launcher);
        ASSERT_TRUE(run.ended);
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_FALSE(m_menuSeen);
    }
    EXPECT_TRUE(m_cd->Exists(picked + L".ran"));
    EXPECT_FALSE(m_cd->Exists(other + L".ran"));
    // The launcher, the installer and, after success, the launcher again.
    EXPECT_EQ(launcher->TotalProcesses(), row.succeeds ? 3u : 2u);
    EXPECT_EQ(DeviceKeys(), row.succeeds ? Texts{kFirst} : Texts{});
    if (row.succeeds)
        ExpectDeviceKeyInTheViewOf(MachineOf(launcher->Process()), kFirst);
}

INSTANTIATE_TEST_SUITE_P(ExitCodes, DriverPreinstallation,
                         ::testing::Values(PreinstallRow{"Success", "0", true},
                                           // Only exactly 0x80000000 is a failure.
                                           PreinstallRow{"OtherHighBitsCountAsSuccess", "0x40000001", true},
                                           PreinstallRow{"Failure", "0x80000000", false}),
                         RowName<PreinstallRow>);

} // namespace
} // namespace e2e
