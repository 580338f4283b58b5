// The fixture of the end-to-end cases of the install screens and of the installation run: one model
// detected in one language, the screens reached from the main menu as a user does, and what the sample
// CD's INI files say those screens show.
#pragma once

#include "CdFixture.h"
#include "E2eSession.h"
#include "JobProcess.h"
#include "MessageBoxes.h"
#include "Png.h"
#include "Registry.h"
#include "Screenshot.h"
#include "StylePrefix.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "resource.h"

#include <gtest/gtest.h>
// After windows.h, which it builds on.
#include <algorithm>
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace e2e {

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
inline const RegKeyPath kDemoKey{HKEY_CURRENT_USER, L"Software\\VantrelDemo"};

// Control IDs of the lines, which the selection screen creates.
constexpr int kDeviceLine = IDC_STANDARD_DEVICE_LINE;
constexpr int kFirstItemLine = IDC_STANDARD_FIRST_ITEM_LINE;

// Check pictures of the lines.
constexpr wchar_t kInstalledFixed[] = L"StandardInstall.bmp";
constexpr wchar_t kInstalledToggle[] = L"CustomGarayedout.bmp";
constexpr wchar_t kNotSelected[] = L"CustomFALSE.bmp";
constexpr wchar_t kSelected[] = L"CustomTRUE.bmp";
constexpr wchar_t kRequired[] = L"MustInstall.bmp";

template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row>& param) {
    return param.param.name;
}

// The text before the first comma; empty without one.
inline std::wstring BeforeComma(const std::wstring& value) {
    const size_t comma = value.find(L',');
    return comma == std::wstring::npos ? std::wstring() : value.substr(0, comma);
}

inline std::wstring Replace(std::wstring text, const std::wstring& what, const std::wstring& with) {
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A BMP file's pixels, as the screen shows them.
inline std::optional<Image> LoadBmp(const std::wstring& path) {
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
inline bool ShowsAtTopLeft(const Image& shot, const Image& picture) {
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

// A language of the sample CD: its code and its folder. The launcher starts in the user's language (English
// under the harness); the others are chosen in the main menu's language list, as a user would.
// Its Language.ini, and its texts in Model.ini, are written in its own code page.
struct Language {
    int code;
    const wchar_t* folder;
    unsigned codePage = 1252;
};
constexpr Language kEnglish{1033, L"ENGLISH"};
constexpr Language kGerman{1031, L"GERMAN"};
constexpr Language kFrench{1036, L"FRENCH"};
constexpr Language kRussian{1049, L"RUSSIAN", 1251};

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
        const Texts fields = SplitAtCommas(m_cd->ReadIniValue(model + L"\\AP.INI", L"DEVICE", L"INSTALL"));
        const std::wstring key = fields.size() > 1 ? fields[1] : std::wstring();
        return {HKEY_LOCAL_MACHINE, key.size() > 3 ? key.substr(3) : key};
    }

    // The registry key of an application's install entry ("%4\" stands for HKCU).
    RegKeyPath ApplicationKey(const std::wstring& name) const {
        const Texts fields = SplitAtCommas(Ap(L"APPLICATION", name));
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
        return m_cd->ReadIniText(LanguageIni(), section, key, m_language.codePage);
    }
    std::wstring Ap(const std::wstring& section, const std::wstring& key) const {
        return m_cd->ReadIniValue(m_model + L"\\AP.INI", section, key);
    }
    int Size(const std::wstring& section, const std::wstring& key) const {
        return _wtoi(Ap(section, key).c_str());
    }
    // The model's first and second name in the case's language.
    std::wstring ModelName(int which) const {
        const Texts names = SplitAtCommas(
            m_cd->ReadIniText(kModelIni, m_model, std::to_wstring(m_language.code), m_language.codePage));
        return names.size() > static_cast<size_t>(which) ? names[which] : std::wstring();
    }
    std::wstring WithModelNames(const std::wstring& text) const {
        return Replace(Replace(text, L"%1", ModelName(0)), L"%2", ModelName(1));
    }
    Texts Option(const std::wstring& section) const {
        Texts names;
        for (const std::wstring& name : SplitAtCommas(Lang(section, L"OPTION")))
            if (!name.empty())
                names.push_back(name);
        return names;
    }

    void Start() {
        ParkPointer();
        m_launcher = std::make_unique<JobProcess>(m_cd->Path(kInstallExe), L"");
    }

    // Chooses the case's language in the main menu's list (each line carries its language code); the menu
    // is then made again in that language. Returns the new menu.
    HWND ChooseLanguage(HWND menu) {
        const auto list = FindControl(menu, IDC_MENU_LANGUAGE_LIST);
        if (!list) {
            ADD_FAILURE() << "no language list";
            return nullptr;
        }
        const LRESULT count = SendMessageW(list->hwnd, CB_GETCOUNT, 0, 0);
        LRESULT index = -1;
        for (LRESULT i = 0; i < count; ++i)
            if (SendMessageW(list->hwnd, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == m_language.code)
                index = i;
        if (index < 0) {
            ADD_FAILURE() << "language " << m_language.code << " is not in the list";
            return nullptr;
        }
        if (SendMessageW(list->hwnd, CB_GETCURSEL, 0, 0) == index)
            return menu;
        PostMessageW(list->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        PostMessageW(menu, WM_COMMAND, MAKEWPARAM(IDC_MENU_LANGUAGE_LIST, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list->hwnd));
        HWND remade = nullptr;
        PumpUntil(kLimit, [&] {
            remade = IsWindow(menu) ? nullptr : WaitForScreen(IDC_MENU_LANGUAGE_ICON, Millis(0));
            return remade != nullptr;
        });
        EXPECT_NE(remade, nullptr) << "no main menu in the chosen language";
        return remade;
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
        return menu ? ChooseLanguage(menu) : nullptr;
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
        std::wstring text = WithoutStylePrefix(Lang(section, L"NEEDED"));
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
        std::wstring text = WithoutStylePrefix(Lang(section, L"DISKSPACE"));
        const size_t percent = text.find(L'%');
        if (percent != std::wstring::npos)
            text.replace(percent, 2, L"C");
        return text;
    }

    // Drive C's free space in whole MB, as the screens ask for it; -1 when the system gives none.
    static int64_t FreeMegabytesOnC() {
        ULARGE_INTEGER available{}, total{}, totalFree{};
        if (!GetDiskFreeSpaceExW(L"C:\\", &available, &total, &totalFree))
            return -1;
        return static_cast<int64_t>(totalFree.QuadPart / (1024 * 1024));
    }

    // The figure of a free-space label in MB (a GB figure counted as its tenths of 1024 MB), or -1 when the
    // text is not the section's free-space text with a figure.
    double ShownFreeMegabytes(const std::wstring& section, const std::wstring& shown) const {
        const std::wstring start = FreeTextStart(section);
        if (shown.rfind(start, 0) != 0)
            return -1;
        const std::wstring rest = shown.substr(start.size());
        wchar_t* end = nullptr;
        const double figure = std::wcstod(rest.c_str(), &end);
        if (end == rest.c_str())
            return -1;
        const std::wstring unit(end);
        return unit == L"GB" ? figure * 1024 : unit == L"MB" ? figure : -1;
    }

    // What a free-space label shows for whole MB, in MB: GB figures are cut to tenths.
    static double FreeFigureOf(int64_t megabytes) {
        return megabytes >= 1024 ? static_cast<double>(megabytes * 10 / 1024) / 10.0 * 1024
                                 : static_cast<double>(megabytes);
    }

    // Whether the free-space label shows drive C's figure of some moment between two readings of it (other
    // programs of the machine change it while the test runs).
    ::testing::AssertionResult ShowsTheDrivesFreeSpace(const std::wstring& section, const std::wstring& shown,
                                                       int64_t before, int64_t after) const {
        const double figure = ShownFreeMegabytes(section, shown);
        const double low = FreeFigureOf(std::min(before, after)) - 0.01;
        const double high = FreeFigureOf(std::max(before, after)) + 0.01;
        if (figure >= low && figure <= high)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the label shows \"" << ToUtf8(shown) << "\" (" << figure
                                             << " MB), drive C had " << before << " to " << after << " MB free";
    }

    // The caption a line shows for its text.
    std::wstring Caption(const std::wstring& value, bool custom) const {
        std::wstring text = WithoutStylePrefix(value);
        const std::wstring first = BeforeComma(text);
        if (custom && first.size() == 1)
            text = AfterFirstComma(text);
        return WithModelNames(BeforeComma(text));
    }
    static bool Required(const std::wstring& value, bool custom) {
        return custom && BeforeComma(WithoutStylePrefix(value)) == L"1";
    }
    // The description of an application line.
    static std::wstring Description(const std::wstring& value, bool custom) {
        std::wstring text = AfterFirstComma(WithoutStylePrefix(value));
        return custom ? AfterFirstComma(text) : text;
    }

    // The destination folder at start: Model.ini [INSTALL] PATH with "%2" the Program Files folder.
    std::wstring InstallPath() const {
        const std::wstring path = m_cd->ReadIniValue(kModelIni, L"INSTALL", L"PATH");
        const auto programFiles = ReadStringValue(
            {HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion"}, L"ProgramFilesDir");
        return Replace(Replace(path, L"%2", programFiles.value_or(L"C:\\Program Files")), L"%1", L"C:");
    }

    std::wstring FolderText(const std::wstring& section, const std::wstring& folder) const {
        std::wstring text = WithoutStylePrefix(Lang(section, L"FOLDER"));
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

} // namespace e2e
