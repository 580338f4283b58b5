// End-to-end cases of the install screens on the sample CD: the install-type screen in each language, with
// and without its compact button; the standard, custom and compact selection screens with their lines, check
// pictures, headings, space figures and folder; the descriptions in the rounded window; custom lines clicked
// off and on, installed and required lines that do not react; Back to whichever screen opened the selection;
// the folder browser chosen and cancelled; and a CD whose list names an application it does not describe.
#include "CdFixture.h"
#include "E2eSession.h"
#include "JobProcess.h"
#include "MessageBoxes.h"
#include "Png.h"
#include "Registry.h"
#include "Screenshot.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "resource.h"

#include <gtest/gtest.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace e2e {
namespace {

using Texts = std::vector<std::wstring>;

// Only stops a hung launcher; it measures nothing.
constexpr Millis kLimit{60000};
// How long a change on the screen may take to show.
constexpr Millis kShowLimit{10000};
constexpr wchar_t kModelIni[] = L"Model.ini";
constexpr wchar_t kInstallExe[] = L"Install.exe";
constexpr wchar_t kFirst[] = L"SP2400";
constexpr wchar_t kSecond[] = L"SP4800";
// The sample CD's setups mark themselves installed under this key.
const RegKeyPath kDemoKey{HKEY_CURRENT_USER, L"Software\\VantrelDemo"};

// Control IDs of the lines, which the selection screen creates.
constexpr int kDeviceLine = 8192;
constexpr int kFirstItemLine = 8193;

// Check pictures of the lines.
constexpr wchar_t kInstalledFixed[] = L"StandardInstall.bmp";
constexpr wchar_t kInstalledToggle[] = L"CustomGarayedout.bmp";
constexpr wchar_t kNotSelected[] = L"CustomFALSE.bmp";
constexpr wchar_t kSelected[] = L"CustomTRUE.bmp";
constexpr wchar_t kRequired[] = L"MustInstall.bmp";

template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row>& param) {
    return param.param.name;
}

Texts Fields(const std::wstring& value) {
    Texts fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(L',', start);
        fields.push_back(value.substr(start, comma == std::wstring::npos ? comma : comma - start));
        if (comma == std::wstring::npos)
            return fields;
        start = comma + 1;
    }
}

// The text after the first comma; all of it without one.
std::wstring AfterComma(const std::wstring& value) {
    const size_t comma = value.find(L',');
    return comma == std::wstring::npos ? value : value.substr(comma + 1);
}

// The text before the first comma; empty without one.
std::wstring BeforeComma(const std::wstring& value) {
    const size_t comma = value.find(L',');
    return comma == std::wstring::npos ? std::wstring() : value.substr(0, comma);
}

// A text as the screens show it: without its style prefix ("$n,").
std::wstring Shown(const std::wstring& value) {
    return value.find(L'$') == std::wstring::npos ? value : AfterComma(value);
}

std::wstring Replace(std::wstring text, const std::wstring& what, const std::wstring& with) {
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Sets an environment variable for the programs this test starts, and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const wchar_t* value) : m_name(name) {
        wchar_t old[256] = {};
        if (GetEnvironmentVariableW(name, old, 256) > 0)
            m_old = old;
        SetEnvironmentVariableW(name, value);
    }
    ~ScopedEnvironment() { SetEnvironmentVariableW(m_name.c_str(), m_old ? m_old->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::wstring m_name;
    std::optional<std::wstring> m_old;
};

// A BMP file's pixels, as the screen shows them.
std::optional<Image> LoadBmp(const std::wstring& path) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bitmap == nullptr)
        return std::nullopt;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = -info.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> bgra(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight) *
                                   4);
    HDC screen = GetDC(nullptr);
    const int rows =
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), bgra.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    if (rows != info.bmHeight)
        return std::nullopt;
    Image image;
    image.width = info.bmWidth;
    image.height = info.bmHeight;
    image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    for (size_t i = 0, n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height); i < n; ++i) {
        image.rgb[i * 3] = bgra[i * 4 + 2];
        image.rgb[i * 3 + 1] = bgra[i * 4 + 1];
        image.rgb[i * 3 + 2] = bgra[i * 4];
    }
    return image;
}

// Whether the picture lies at the top left of the shot, pixel for pixel (a small tolerance per channel).
bool ShowsAtTopLeft(const Image& shot, const Image& picture) {
    if (picture.width > shot.width || picture.height > shot.height || picture.width == 0)
        return false;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int a = shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3 + c];
                const int b = picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3 + c];
                if (std::abs(a - b) > 8)
                    return false;
            }
    return true;
}

struct Language {
    const wchar_t* locale; // LC_ALL for Wine: the user's language
    const wchar_t* code;
    const wchar_t* folder;
};
constexpr Language kEnglish{L"en_US.UTF-8", L"1033", L"ENGLISH"};
constexpr Language kGerman{L"de_DE.UTF-8", L"1031", L"GERMAN"};
constexpr Language kFrench{L"fr_FR.UTF-8", L"1036", L"FRENCH"};

// One model detected (by its device key), in one language; the screens reached as a user does from the main
// menu. The case's CD copy may be edited before the launcher starts.
class InstallCase : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring& source = Session().cdDir;
        ASSERT_FALSE(source.empty()) << "no sample CD: pass --cd=<folder>";
        // The stand-in CD of the driver's self-tests has no models; these cases need the sample CD's.
        wchar_t listed[64] = {};
        GetPrivateProfileStringW(L"MODEL", kFirst, L"", listed, 64, (source + L"\\" + kModelIni).c_str());
        if (listed[0] == L'\0')
            GTEST_SKIP() << "the CD does not list the model " << ToUtf8(kFirst);
        m_cd = std::make_unique<CdFixture>(source);
        for (const wchar_t* model : {kFirst, kSecond})
            m_keyRemovals.push_back(std::make_unique<ScopedKeyRemoval>(DeviceKey(model)));
        m_keyRemovals.push_back(std::make_unique<ScopedKeyRemoval>(kDemoKey));
    }

    void TearDown() override {
        if (m_launcher)
            m_launcher->KillAll();
    }

    RegKeyPath DeviceKey(const std::wstring& model) const {
        const Texts fields = Fields(m_cd->ReadIniValue(model + L"\\AP.INI", L"DEVICE", L"INSTALL"));
        const std::wstring key = fields.size() > 1 ? fields[1] : std::wstring();
        return {HKEY_LOCAL_MACHINE, key.size() > 3 ? key.substr(3) : key};
    }

    // The registry key of an application's install entry ("%4\" stands for HKCU).
    RegKeyPath ApplicationKey(const std::wstring& name) const {
        const Texts fields = Fields(Ap(L"APPLICATION", name));
        const std::wstring key = fields.size() > 1 ? fields[1] : std::wstring();
        EXPECT_EQ(key.rfind(L"%4\\", 0), 0u) << ToUtf8(name) << ": " << ToUtf8(key);
        return {HKEY_CURRENT_USER, key.size() > 3 ? key.substr(3) : key};
    }

    void Use(const wchar_t* model, const Language& language = kEnglish) {
        m_model = model;
        m_language = language;
        ASSERT_TRUE(CreateKey(DeviceKey(model)));
    }

    std::wstring LanguageIni() const { return m_model + L"\\" + m_language.folder + L"\\Language.ini"; }
    std::wstring Lang(const std::wstring& section, const std::wstring& key) const {
        return m_cd->ReadIniValue(LanguageIni(), section, key);
    }
    std::wstring Ap(const std::wstring& section, const std::wstring& key) const {
        return m_cd->ReadIniValue(m_model + L"\\AP.INI", section, key);
    }
    int Size(const std::wstring& section, const std::wstring& key) const {
        return _wtoi(Ap(section, key).c_str());
    }
    // The model's first and second name in the case's language.
    std::wstring ModelName(int which) const {
        const Texts names = Fields(m_cd->ReadIniValue(kModelIni, m_model, m_language.code));
        return names.size() > static_cast<size_t>(which) ? names[which] : std::wstring();
    }
    std::wstring WithModelNames(const std::wstring& text) const {
        return Replace(Replace(text, L"%1", ModelName(0)), L"%2", ModelName(1));
    }
    Texts Option(const std::wstring& section) const {
        Texts names;
        for (const std::wstring& name : Fields(Lang(section, L"OPTION")))
            if (!name.empty())
                names.push_back(name);
        return names;
    }

    void Start() {
        ScopedEnvironment locale(L"LC_ALL", m_language.locale);
        m_launcher = std::make_unique<JobProcess>(m_cd->Path(kInstallExe), L"");
    }

    // The visible top-level window of the launcher that has this control, once it shows.
    HWND WaitForScreen(int controlId, Millis limit = kLimit) {
        HWND found = nullptr;
        PumpUntil(limit, [&] {
            found = nullptr;
            for (HWND window : TopLevelWindows(*m_launcher))
                if (!IsMessageBox(window) && FindControl(window, controlId))
                    found = window;
            return found != nullptr;
        });
        return found;
    }

    HWND OpenMainMenu() {
        Start();
        HWND menu = WaitForScreen(IDC_MENU_LANGUAGE_ICON);
        EXPECT_NE(menu, nullptr) << "no main menu";
        return menu;
    }

    HWND OpenInstallType() {
        HWND menu = OpenMainMenu();
        if (menu == nullptr)
            return nullptr;
        EXPECT_TRUE(ClickControl(menu, IDC_MENU_SOFTWARE));
        HWND screen = WaitForScreen(IDC_SOFTWARE_HOVER_TEXT);
        EXPECT_NE(screen, nullptr) << "no install-type screen";
        return screen;
    }

    // From the install-type screen, a selection screen.
    HWND ChooseKind(HWND installType, int buttonId) {
        EXPECT_TRUE(ClickControl(installType, buttonId));
        HWND screen = WaitForScreen(IDC_STANDARD_DESCRIPTION);
        EXPECT_NE(screen, nullptr) << "no selection screen";
        return screen;
    }

    HWND OpenSelection(int buttonId) {
        HWND installType = OpenInstallType();
        return installType ? ChooseKind(installType, buttonId) : nullptr;
    }

    static std::wstring TextOf(HWND window, int id) {
        const auto control = FindControl(window, id);
        return control ? control->text : L"<no control " + std::to_wstring(id) + L">";
    }

    // Waits until the control shows this text.
    static bool WaitForText(HWND window, int id, const std::wstring& text) {
        return PumpUntil(kShowLimit, [&] { return TextOf(window, id) == text; });
    }

    // Which check picture the line shows at its left, or empty when none matches.
    std::wstring PictureOf(HWND screen, int lineId) {
        const auto line = FindControl(screen, lineId);
        if (!line)
            return L"<no line>";
        WaitUntilSettled(screen, Millis(2000));
        const std::optional<Image> shot = CaptureWindow(line->hwnd);
        if (!shot)
            return L"<no capture>";
        for (const wchar_t* name : {kInstalledFixed, kInstalledToggle, kNotSelected, kSelected, kRequired}) {
            std::optional<Image> picture =
                LoadBmp(m_cd->Path(m_model + L"\\" + m_language.folder + L"\\" + name));
            if (!picture)
                picture = LoadBmp(m_cd->Path(m_model + L"\\ENGLISH\\" + name));
            if (picture && ShowsAtTopLeft(*shot, *picture))
                return name;
        }
        return L"";
    }

    bool WaitForPicture(HWND screen, int lineId, const std::wstring& picture) {
        return PumpUntil(
            kShowLimit, [&] { return PictureOf(screen, lineId) == picture; }, Millis(100));
    }

    // The space-needed label's text for a number of MB on drive C, as the screen formats it.
    std::wstring NeededText(const std::wstring& section, int megabytes) const {
        std::wstring text = Shown(Lang(section, L"NEEDED"));
        const size_t percent = text.find(L'%');
        if (percent != std::wstring::npos)
            text.replace(percent, 2, L"C");
        wchar_t figure[64];
        if (megabytes >= 1024)
            std::swprintf(figure, 64, L"%8.1f GB", static_cast<double>(megabytes * 10 / 1024) / 10.0);
        else
            std::swprintf(figure, 64, L"%8.0f MB", static_cast<double>(megabytes));
        return text + figure;
    }

    // The start of the free-space label: its text with the drive letter.
    std::wstring FreeTextStart(const std::wstring& section) const {
        std::wstring text = Shown(Lang(section, L"DISKSPACE"));
        const size_t percent = text.find(L'%');
        if (percent != std::wstring::npos)
            text.replace(percent, 2, L"C");
        return text;
    }

    // The caption a line shows for its text.
    std::wstring Caption(const std::wstring& value, bool custom) const {
        std::wstring text = Shown(value);
        const std::wstring first = BeforeComma(text);
        if (custom && first.size() == 1)
            text = AfterComma(text);
        return WithModelNames(BeforeComma(text));
    }
    static bool Required(const std::wstring& value, bool custom) {
        return custom && BeforeComma(Shown(value)) == L"1";
    }
    // The description of an application line.
    static std::wstring Description(const std::wstring& value, bool custom) {
        std::wstring text = AfterComma(Shown(value));
        return custom ? AfterComma(text) : text;
    }

    // The destination folder at start: Model.ini [INSTALL] PATH with "%2" the Program Files folder.
    std::wstring InstallPath() const {
        const std::wstring path = m_cd->ReadIniValue(kModelIni, L"INSTALL", L"PATH");
        const auto programFiles = ReadStringValue(
            {HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion"}, L"ProgramFilesDir");
        return Replace(Replace(path, L"%2", programFiles.value_or(L"C:\\Program Files")), L"%1", L"C:");
    }

    std::wstring FolderText(const std::wstring& section, const std::wstring& folder) const {
        std::wstring text = Shown(Lang(section, L"FOLDER"));
        const size_t at = text.find(L"%1");
        if (at != std::wstring::npos)
            text.replace(at, 2, folder);
        return text;
    }

    void MarkInstalled(const std::wstring& name) { ASSERT_TRUE(CreateKey(ApplicationKey(name))); }

    // Sizes of the applications of a list that take part: everything but installed applications.
    int NeededAtStart(const std::wstring& section, const Texts& installed) const {
        int total = Size(L"DEVICE", L"SIZES");
        for (const std::wstring& name : Option(section)) {
            bool isInstalled = false;
            for (const std::wstring& other : installed)
                isInstalled = isInstalled || other == name;
            if (!isInstalled)
                total += Size(L"APPLICATION", name + L" SIZES");
        }
        return total;
    }

    int IndexOf(const std::wstring& section, const std::wstring& name) const {
        const Texts names = Option(section);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        ADD_FAILURE() << ToUtf8(name) << " is not in [" << ToUtf8(section) << "] OPTION";
        return -1;
    }

    std::unique_ptr<CdFixture> m_cd;
    std::vector<std::unique_ptr<ScopedKeyRemoval>> m_keyRemovals;
    std::unique_ptr<JobProcess> m_launcher;
    std::wstring m_model = kFirst;
    Language m_language = kEnglish;
};

// ---- the install-type screen

struct InstallTypeRow {
    const char* name;
    const wchar_t* model;
    Language language;
    bool compact;
};

void PrintTo(const InstallTypeRow& row, std::ostream* out) {
    *out << row.name;
}

class InstallTypeScreen : public InstallCase, public ::testing::WithParamInterface<InstallTypeRow> {};

TEST_P(InstallTypeScreen, ShowsTheKindsAndTheirDescriptions) {
    const InstallTypeRow& row = GetParam();
    Use(row.model, row.language);
    ASSERT_EQ(!Lang(L"SOFTWARE", L"COMPACT").empty(), row.compact) << "[SOFTWARE] COMPACT of the CD";
    HWND screen = OpenInstallType();
    ASSERT_NE(screen, nullptr);
    SaveStepShot(screen, "install-type");

    EXPECT_EQ(ToUtf8(WindowTitle(screen)), ToUtf8(WithModelNames(Lang(L"SYSTEM", L"TITLE"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_SOFTWARE_STANDARD)), ToUtf8(Shown(Lang(L"SOFTWARE", L"STANDARD"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_SOFTWARE_CUSTOM)), ToUtf8(Shown(Lang(L"SOFTWARE", L"CUSTOM"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_SOFTWARE_INTRO)), ToUtf8(Shown(Lang(L"SOFTWARE", L"STATICTEXT"))));
    EXPECT_EQ(TextOf(screen, IDC_SOFTWARE_HOVER_TEXT), L"");
    EXPECT_EQ(FindControl(screen, IDC_SOFTWARE_COMPACT).has_value(), row.compact);
    if (row.compact) {
        EXPECT_EQ(ToUtf8(TextOf(screen, IDC_SOFTWARE_COMPACT)), ToUtf8(Shown(Lang(L"SOFTWARE", L"COMPACT"))));
    }

    // Each kind's description while the pointer rests on its button; none on the background.
    struct Hover {
        int id;
        const wchar_t* key;
        const char* step;
    };
    std::vector<Hover> hovers = {{IDC_SOFTWARE_STANDARD, L"STANDARD TEXT", "hover-standard"},
                                 {IDC_SOFTWARE_CUSTOM, L"CUSTOM TEXT", "hover-custom"}};
    if (row.compact)
        hovers.push_back({IDC_SOFTWARE_COMPACT, L"COMPACT TEXT", "hover-compact"});
    for (const Hover& hover : hovers) {
        ASSERT_TRUE(HoverControl(screen, hover.id));
        const std::wstring expected = Shown(Lang(L"SOFTWARE", hover.key));
        EXPECT_TRUE(WaitForText(screen, IDC_SOFTWARE_HOVER_TEXT, expected))
            << hover.step << ": " << ToUtf8(TextOf(screen, IDC_SOFTWARE_HOVER_TEXT));
        SaveStepShot(screen, hover.step);
    }
    ASSERT_TRUE(MovePointerTo(screen, 10, 10));
    EXPECT_TRUE(WaitForText(screen, IDC_SOFTWARE_HOVER_TEXT, L""))
        << "the description stays on the background";
}

INSTANTIATE_TEST_SUITE_P(Languages, InstallTypeScreen,
                         ::testing::Values(InstallTypeRow{"EnglishWithCompact", kFirst, kEnglish, true},
                                           InstallTypeRow{"GermanWithCompact", kFirst, kGerman, true},
                                           InstallTypeRow{"FrenchWithCompact", kFirst, kFrench, true},
                                           InstallTypeRow{"EnglishWithoutCompact", kSecond, kEnglish, false},
                                           InstallTypeRow{"GermanWithoutCompact", kSecond, kGerman, false},
                                           InstallTypeRow{"FrenchWithoutCompact", kSecond, kFrench, false}),
                         RowName<InstallTypeRow>);

TEST_F(InstallCase, InstallTypeExitAndCloseAskTheMainMenusQuestion) {
    Use(kFirst);
    HWND screen = OpenInstallType();
    ASSERT_NE(screen, nullptr);

    // Exit, answered Cancel: everything stays.
    ASSERT_TRUE(ClickControl(screen, IDC_SOFTWARE_EXIT));
    std::optional<MessageBoxInfo> box = WaitForMessageBox(*m_launcher, kShowLimit);
    ASSERT_TRUE(box) << "no exit question";
    const std::wstring question = AfterComma(Lang(L"SYSTEM", L"EXIT"));
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(question));
    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, IDCANCEL));
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return MessageBoxesOf(*m_launcher).empty(); }));
    EXPECT_TRUE(IsWindowVisible(screen));

    // Enter and Esc do nothing.
    ASSERT_TRUE(PressKey(screen, VK_RETURN));
    ASSERT_TRUE(PressKey(screen, VK_ESCAPE));
    PumpFor(Millis(300));
    EXPECT_TRUE(IsWindowVisible(screen));
    EXPECT_TRUE(MessageBoxesOf(*m_launcher).empty());

    // The close command asks the same; OK leaves the program.
    ASSERT_TRUE(PressCloseBox(screen));
    box = WaitForMessageBox(*m_launcher, kShowLimit);
    ASSERT_TRUE(box) << "no exit question after the close command";
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(question));
    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, IDOK));
    EXPECT_TRUE(RunAnsweringMessageBoxes(*m_launcher, kLimit).ended);
}

// ---- the selection screens

struct SelectionRow {
    const char* name;
    const wchar_t* model;
    int button; // on the install-type screen
    const wchar_t* section;
};

void PrintTo(const SelectionRow& row, std::ostream* out) {
    *out << row.name;
}

class SelectionScreen : public InstallCase, public ::testing::WithParamInterface<SelectionRow> {};

TEST_P(SelectionScreen, ShowsItsLinesFiguresAndFolder) {
    const SelectionRow& row = GetParam();
    const std::wstring section = row.section;
    const bool custom = section == L"CUSTOM";
    Use(row.model);
    // PaperFile, where listed, is installed already.
    const Texts names = Option(section);
    Texts installed;
    for (const std::wstring& name : names)
        if (name == L"PAPERFILE")
            installed.push_back(name);
    for (const std::wstring& name : installed)
        MarkInstalled(name);

    HWND screen = OpenSelection(row.button);
    ASSERT_NE(screen, nullptr);
    SaveStepShot(screen, "selection");

    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_INTRO)), ToUtf8(Shown(Lang(section, L"STATICTEXT"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_SCANNER_HEADING)),
              ToUtf8(Shown(Lang(section, L"SCANNER TEXT"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_APPLICATION_HEADING)),
              ToUtf8(Shown(Lang(section, L"APPLICATION TEXT"))));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_INSTALL)), ToUtf8(Shown(Lang(section, L"INSTALL"))));
    // Until the pointer rests on a line, the description window shows its template's text.
    const auto description = FindControl(screen, IDC_STANDARD_DESCRIPTION);
    ASSERT_TRUE(description);
    EXPECT_TRUE(description->visible);
    EXPECT_FALSE(description->text.empty());

    // The driver line: required in custom mode, part of the set otherwise; never installed here.
    EXPECT_EQ(ToUtf8(TextOf(screen, kDeviceLine)),
              ToUtf8(Caption(WithModelNames(Lang(section, L"DEVICE")), false)));
    EXPECT_EQ(ToUtf8(PictureOf(screen, kDeviceLine)), ToUtf8(kRequired));

    ASSERT_FALSE(names.empty());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::wstring value = Lang(section, names[i]);
        const int id = kFirstItemLine + static_cast<int>(i);
        EXPECT_EQ(ToUtf8(TextOf(screen, id)), ToUtf8(Caption(value, custom))) << ToUtf8(names[i]);
        std::wstring picture = custom ? kSelected : kRequired;
        if (Required(value, custom))
            picture = kRequired;
        for (const std::wstring& name : installed)
            if (name == names[i])
                picture = custom ? kInstalledToggle : kInstalledFixed;
        EXPECT_EQ(ToUtf8(PictureOf(screen, id)), ToUtf8(picture)) << ToUtf8(names[i]);
    }
    EXPECT_FALSE(FindControl(screen, kFirstItemLine + static_cast<int>(names.size())));

    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)),
              ToUtf8(NeededText(section, NeededAtStart(section, installed))));
    const std::wstring free = TextOf(screen, IDC_STANDARD_DISK_SPACE);
    EXPECT_EQ(free.rfind(FreeTextStart(section), 0), 0u) << ToUtf8(free);
    EXPECT_TRUE(free.size() > 2 &&
                (free.substr(free.size() - 2) == L"GB" || free.substr(free.size() - 2) == L"MB"))
        << ToUtf8(free);
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER)), ToUtf8(FolderText(section, InstallPath())));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SelectionScreen,
    ::testing::Values(SelectionRow{"Standard2400", kFirst, IDC_SOFTWARE_STANDARD, L"STANDARD"},
                      SelectionRow{"Custom2400", kFirst, IDC_SOFTWARE_CUSTOM, L"CUSTOM"},
                      SelectionRow{"Compact2400", kFirst, IDC_SOFTWARE_COMPACT, L"COMPACT"},
                      SelectionRow{"Standard4800", kSecond, IDC_SOFTWARE_STANDARD, L"STANDARD"},
                      SelectionRow{"Custom4800", kSecond, IDC_SOFTWARE_CUSTOM, L"CUSTOM"}),
    RowName<SelectionRow>);

TEST_F(InstallCase, DescriptionsInTheRoundedWindow) {
    Use(kFirst, kGerman);
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);
    SaveStepShot(screen, "template-description");

    ASSERT_TRUE(HoverControl(screen, kDeviceLine));
    const std::wstring device = AfterComma(Shown(WithModelNames(Lang(L"CUSTOM", L"DEVICE"))));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_DESCRIPTION, device))
        << ToUtf8(TextOf(screen, IDC_STANDARD_DESCRIPTION));
    SaveStepShot(screen, "driver-description");

    const Texts names = Option(L"CUSTOM");
    for (size_t i : {size_t(0), names.size() - 1}) {
        ASSERT_TRUE(HoverControl(screen, kFirstItemLine + static_cast<int>(i)));
        const std::wstring expected = Description(Lang(L"CUSTOM", names[i]), true);
        EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_DESCRIPTION, expected))
            << ToUtf8(names[i]) << ": " << ToUtf8(TextOf(screen, IDC_STANDARD_DESCRIPTION));
        EXPECT_TRUE(FindControl(screen, IDC_STANDARD_DESCRIPTION)->visible);
        SaveStepShot(screen, "description-" + ToUtf8(names[i]));
    }

    // On the background the description window goes.
    ASSERT_TRUE(MovePointerTo(screen, 10, 10));
    EXPECT_TRUE(
        PumpUntil(kShowLimit, [&] { return !FindControl(screen, IDC_STANDARD_DESCRIPTION)->visible; }));
    EXPECT_EQ(TextOf(screen, IDC_STANDARD_DESCRIPTION), L"");
}

TEST_F(InstallCase, CustomLineClickedOffAndOnMovesTheNeededFigureOnly) {
    Use(kFirst);
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);
    const int line = kFirstItemLine + IndexOf(L"CUSTOM", L"PHOTODESK");
    const int atStart = NeededAtStart(L"CUSTOM", {});
    const int without = atStart - Size(L"APPLICATION", L"PHOTODESK SIZES");
    ASSERT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)), ToUtf8(NeededText(L"CUSTOM", atStart)));
    const std::wstring free = TextOf(screen, IDC_STANDARD_DISK_SPACE);

    ASSERT_TRUE(Click(FindControl(screen, line)->hwnd, ClickHow::Mouse));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_NEEDED, NeededText(L"CUSTOM", without)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED));
    EXPECT_TRUE(WaitForPicture(screen, line, kNotSelected)) << ToUtf8(PictureOf(screen, line));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_DISK_SPACE)), ToUtf8(free));
    SaveStepShot(screen, "deselected");

    ASSERT_TRUE(Click(FindControl(screen, line)->hwnd, ClickHow::Mouse));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_NEEDED, NeededText(L"CUSTOM", atStart)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED));
    EXPECT_TRUE(WaitForPicture(screen, line, kSelected)) << ToUtf8(PictureOf(screen, line));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_DISK_SPACE)), ToUtf8(free));
    SaveStepShot(screen, "selected-again");
}

// Lines that clicks do not change: an installed application, the required one, and the driver.
TEST_F(InstallCase, InstalledAndRequiredLinesDoNotReact) {
    Use(kFirst);
    MarkInstalled(L"PAPERFILE");
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);
    const std::wstring needed = TextOf(screen, IDC_STANDARD_NEEDED);
    ASSERT_EQ(ToUtf8(needed), ToUtf8(NeededText(L"CUSTOM", NeededAtStart(L"CUSTOM", {L"PAPERFILE"}))));
    ASSERT_TRUE(Required(Lang(L"CUSTOM", L"SCANMANAGER"), true)) << "the sample CD's required application";

    struct Row {
        int line;
        const wchar_t* picture;
    } rows[] = {{kFirstItemLine + IndexOf(L"CUSTOM", L"PAPERFILE"), kInstalledToggle},
                {kFirstItemLine + IndexOf(L"CUSTOM", L"SCANMANAGER"), kRequired},
                {kDeviceLine, kRequired}};
    for (const Row& row : rows) {
        ASSERT_EQ(ToUtf8(PictureOf(screen, row.line)), ToUtf8(row.picture)) << row.line;
        ASSERT_TRUE(Click(FindControl(screen, row.line)->hwnd, ClickHow::Mouse));
        PumpFor(Millis(300));
        EXPECT_EQ(ToUtf8(PictureOf(screen, row.line)), ToUtf8(row.picture)) << row.line;
        EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)), ToUtf8(needed)) << row.line;
    }
    SaveStepShot(screen, "after-clicks");
}

// ---- Back

TEST_F(InstallCase, BackFromTheSelectionShowsTheInstallTypeScreen) {
    Use(kFirst);
    HWND installType = OpenInstallType();
    ASSERT_NE(installType, nullptr);
    HWND selection = ChooseKind(installType, IDC_SOFTWARE_STANDARD);
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(IsWindowVisible(installType));

    ASSERT_TRUE(ClickControl(selection, IDC_STANDARD_BACK));
    EXPECT_TRUE(
        PumpUntil(kShowLimit, [&] { return IsWindowVisible(installType) && !IsWindowVisible(selection); }));
    SaveStepShot(installType, "back-to-install-type");

    // And Back there shows the main menu.
    ASSERT_TRUE(ClickControl(installType, IDC_SOFTWARE_BACK));
    HWND menu = WaitForScreen(IDC_MENU_LANGUAGE_ICON, kShowLimit);
    EXPECT_NE(menu, nullptr);
    EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return !IsWindowVisible(installType); }));
}

TEST_F(InstallCase, BackFromASelectionOpenedByTheMenuShowsTheMenu) {
    Use(kSecond);
    // Only a standard list: the menu opens the standard selection at once.
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"CUSTOM", L"OPTION", L""));
    HWND menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_SOFTWARE));
    HWND selection = WaitForScreen(IDC_STANDARD_DESCRIPTION);
    ASSERT_NE(selection, nullptr) << "no selection screen";
    EXPECT_EQ(WaitForScreen(IDC_SOFTWARE_HOVER_TEXT, Millis(500)), nullptr)
        << "an install-type screen showed";
    EXPECT_FALSE(IsWindowVisible(menu));
    EXPECT_EQ(ToUtf8(TextOf(selection, IDC_STANDARD_INTRO)), ToUtf8(Shown(Lang(L"STANDARD", L"STATICTEXT"))));

    ASSERT_TRUE(ClickControl(selection, IDC_STANDARD_BACK));
    EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return IsWindowVisible(menu) && !IsWindowVisible(selection); }));
    SaveStepShot(menu, "back-to-menu");
}

TEST_F(InstallCase, CustomAgainShowsTheSameDeselection) {
    Use(kSecond);
    HWND installType = OpenInstallType();
    ASSERT_NE(installType, nullptr);
    HWND custom = ChooseKind(installType, IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(custom, nullptr);
    const int line = kFirstItemLine + IndexOf(L"CUSTOM", L"DOCUCAPTURE");
    const int without = NeededAtStart(L"CUSTOM", {}) - Size(L"APPLICATION", L"DOCUCAPTURE SIZES");
    ASSERT_TRUE(Click(FindControl(custom, line)->hwnd, ClickHow::Mouse));
    ASSERT_TRUE(WaitForPicture(custom, line, kNotSelected));

    ASSERT_TRUE(ClickControl(custom, IDC_STANDARD_BACK));
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return IsWindowVisible(installType); }));
    HWND again = ChooseKind(installType, IDC_SOFTWARE_CUSTOM);
    EXPECT_EQ(again, custom) << "the hidden screen is shown again";
    EXPECT_TRUE(WaitForPicture(again, line, kNotSelected)) << ToUtf8(PictureOf(again, line));
    EXPECT_EQ(ToUtf8(TextOf(again, IDC_STANDARD_NEEDED)), ToUtf8(NeededText(L"CUSTOM", without)));
    SaveStepShot(again, "custom-again");
}

// ---- the destination folder

// The folder browser of the launcher: a dialog with a tree of folders.
HWND WaitForFolderBrowser(const JobProcess& launcher) {
    HWND found = nullptr;
    PumpUntil(kShowLimit, [&] {
        for (HWND window : TopLevelWindows(launcher))
            for (const ControlInfo& control : Controls(window))
                if (control.className == WC_TREEVIEWW && control.visible)
                    found = window;
        return found != nullptr;
    });
    return found;
}

HWND TreeOf(HWND browser) {
    for (const ControlInfo& control : Controls(browser))
        if (control.className == WC_TREEVIEWW)
            return control.hwnd;
    return nullptr;
}

// Selects the parent of the tree's selected folder, as a click on it would. The tree's item handles are
// plain values, so the messages work across processes.
bool SelectParentFolder(HWND browser) {
    HWND tree = TreeOf(browser);
    if (tree == nullptr)
        return false;
    const auto selected = static_cast<LPARAM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    const auto parent = static_cast<LPARAM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, selected));
    return selected != 0 && parent != 0 && SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, parent) != 0;
}

bool PressDialogButton(HWND dialog, int id) {
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

class FolderCase : public InstallCase {
protected:
    void SetUp() override {
        InstallCase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A destination that exists, so that the browser opens on it.
        wchar_t drive[MAX_PATH] = {};
        GetSystemDirectoryW(drive, MAX_PATH);
        m_root = std::wstring(drive, 2) + L"\\VantrelE2E";
        ASSERT_TRUE(CreateFolders(m_root + L"\\Apps"));
        ASSERT_TRUE(m_cd->SetIniValue(kModelIni, L"INSTALL", L"PATH", L"%1\\VantrelE2E\\Apps"));
    }

    void TearDown() override {
        InstallCase::TearDown();
        if (!m_root.empty()) {
            RemoveDirectoryW((m_root + L"\\Apps").c_str());
            RemoveDirectoryW(m_root.c_str());
        }
    }

    std::wstring m_root;
};

TEST_F(FolderCase, CancelledBrowserKeepsTheFolderAndRefreshesTheFigures) {
    Use(kFirst, kFrench);
    HWND screen = OpenSelection(IDC_SOFTWARE_STANDARD);
    ASSERT_NE(screen, nullptr);
    const std::wstring folder = TextOf(screen, IDC_STANDARD_FOLDER);
    EXPECT_EQ(ToUtf8(folder), ToUtf8(FolderText(L"STANDARD", m_root + L"\\Apps")));
    const std::wstring needed = TextOf(screen, IDC_STANDARD_NEEDED);

    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_BROWSE));
    HWND browser = WaitForFolderBrowser(*m_launcher);
    ASSERT_NE(browser, nullptr) << "no folder browser";
    SaveStepShot(browser, "browser");
    ASSERT_TRUE(PressDialogButton(browser, IDCANCEL));
    ASSERT_TRUE(PumpUntil(kShowLimit, [&] { return !IsWindow(browser); }));

    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_FOLDER, folder))
        << ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)), ToUtf8(needed));
    EXPECT_EQ(TextOf(screen, IDC_STANDARD_DISK_SPACE).rfind(FreeTextStart(L"STANDARD"), 0), 0u);
    SaveStepShot(screen, "after-cancel");
}

TEST_F(FolderCase, ChosenFolderAndDriveRoot) {
    Use(kFirst);
    HWND screen = OpenSelection(IDC_SOFTWARE_CUSTOM);
    ASSERT_NE(screen, nullptr);

    // The browser opens on the destination folder; its parent is chosen.
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_BROWSE));
    HWND browser = WaitForFolderBrowser(*m_launcher);
    ASSERT_NE(browser, nullptr) << "no folder browser";
    ASSERT_TRUE(SelectParentFolder(browser));
    SaveStepShot(browser, "parent-selected");
    ASSERT_TRUE(PressDialogButton(browser, IDOK));
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_FOLDER, FolderText(L"CUSTOM", m_root)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER));
    SaveStepShot(screen, "folder-chosen");

    // Its parent is the drive's root, which becomes the drive letter and a colon.
    ASSERT_TRUE(ClickControl(screen, IDC_STANDARD_BROWSE));
    browser = WaitForFolderBrowser(*m_launcher);
    ASSERT_NE(browser, nullptr) << "no folder browser the second time";
    ASSERT_TRUE(SelectParentFolder(browser));
    ASSERT_TRUE(PressDialogButton(browser, IDOK));
    const std::wstring root = m_root.substr(0, 2);
    EXPECT_TRUE(WaitForText(screen, IDC_STANDARD_FOLDER, FolderText(L"CUSTOM", root)))
        << ToUtf8(TextOf(screen, IDC_STANDARD_FOLDER));
    EXPECT_EQ(ToUtf8(TextOf(screen, IDC_STANDARD_NEEDED)),
              ToUtf8(NeededText(L"CUSTOM", NeededAtStart(L"CUSTOM", {}))));
    EXPECT_EQ(TextOf(screen, IDC_STANDARD_DISK_SPACE).rfind(FreeTextStart(L"CUSTOM"), 0), 0u);
    SaveStepShot(screen, "drive-root");
}

// ---- a list naming an application the CD does not describe

struct BrokenRow {
    const char* name;
    bool textMissing; // else the AP.INI entry is missing
    const wchar_t* message;
};

void PrintTo(const BrokenRow& row, std::ostream* out) {
    *out << row.name;
}

class BrokenList : public InstallCase, public ::testing::WithParamInterface<BrokenRow> {};

TEST_P(BrokenList, MessageAndTheLinesBeforeItStay) {
    const BrokenRow& row = GetParam();
    Use(kFirst);
    // GHOST sits third in the standard list.
    Texts names = Option(L"STANDARD");
    ASSERT_GE(names.size(), 3u);
    std::wstring list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i == 2)
            list += L"GHOST,";
        list += names[i] + (i + 1 < names.size() ? L"," : L"");
    }
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"STANDARD", L"OPTION", list));
    if (row.textMissing) {
        ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"APPLICATION", L"GHOST",
                                      Ap(L"APPLICATION", L"PHOTODESK")));
    } else {
        ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"STANDARD", L"GHOST", L"$6,Ghost,Not on this CD"));
    }

    HWND installType = OpenInstallType();
    ASSERT_NE(installType, nullptr);
    ASSERT_TRUE(ClickControl(installType, IDC_SOFTWARE_STANDARD));
    const std::optional<MessageBoxInfo> box = WaitForMessageBox(*m_launcher, kLimit);
    ASSERT_TRUE(box) << "no message";
    SaveStepShot(box->hwnd, "message");
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(row.message));
    EXPECT_EQ(ToUtf8(box->caption), "Install");
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, IDOK));

    HWND screen = WaitForScreen(IDC_STANDARD_DESCRIPTION);
    ASSERT_NE(screen, nullptr) << "no selection screen after the message";
    EXPECT_TRUE(MessageBoxesOf(*m_launcher).empty()) << "one message only";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ToUtf8(TextOf(screen, kFirstItemLine + i)),
                  ToUtf8(Caption(Lang(L"STANDARD", names[i]), false)));
    for (int i = 2; i <= static_cast<int>(names.size()); ++i)
        EXPECT_FALSE(FindControl(screen, kFirstItemLine + i)) << "line " << i;
    EXPECT_TRUE(FindControl(screen, kDeviceLine));
    SaveStepShot(screen, "lines-before");
}

INSTANTIATE_TEST_SUITE_P(
    Missing, BrokenList,
    ::testing::Values(BrokenRow{"FromLanguageIni", true, L"[STANDARD]GHOST not found in Language.ini"},
                      BrokenRow{"FromApIni", false, L"[APPLICATION]GHOST not found in ap.ini"}),
    RowName<BrokenRow>);

} // namespace
} // namespace e2e
