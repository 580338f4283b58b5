// Language selection on Windows: the user's language from
// GetUserDefaultLangID settled against a real Model.ini, and LoadLanguage
// switching dialog templates, strings and menus between the built language
// libraries and the program's own resources.
#include "WineSupport.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "platform/win32/Dialog.h"
#include "platform/win32/Resources.h"
#include "platform/win32/Win32Platform.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string FourDigits(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4u", value);
    return text;
}

// --- Initial language code --------------------------------------------------

TEST(InitialLanguageOnWindows, SettlesGetUserDefaultLangIdAgainstModelIni) {
    const LANGID user = GetUserDefaultLangID();
    // Another sub-language of the user's primary language, as the search
    // walks them: the sub-language byte 4 unless that is the user's own.
    const unsigned sibling = (user & 0xFFu) | ((((user >> 8) & 0xFF) == 4 ? 8u : 4u) << 8);
    const unsigned otherLanguage = (user & 0xFF) == 0x09 ? 0x0407u : 0x0409u;
    const struct {
        const char* name;
        std::string keys;
        std::string expected;
    } rows[] = {
        {"OwnCodeOffered", FourDigits(user) + "=a\n" + FourDigits(sibling) + "=b\n", FourDigits(user)},
        {"SiblingFound", FourDigits(sibling) + "=a\n" + FourDigits(otherLanguage) + "=b\n",
         FourDigits(sibling)},
        {"NothingOffered", FourDigits(otherLanguage) + "=a\n", FourDigits(user)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshAppState state;
        ScratchFolder cd("initial-language");
        cd.Write("Model.ini", "[Scanner Not Found]\r\n" + row.keys);
        AssignPath(theSetup.m_szProgramDir, cd.Path());
        theApp.DeriveInitialLanguage();
        EXPECT_EQ(theSetup.m_strLangCode, row.expected) << "user language " << user;
    }
}

// The real profile functions, for a user of any language.
class UserLanguagePlatform : public platform::Win32Platform {
public:
    explicit UserLanguagePlatform(uint16_t id) : Win32Platform(GetModuleHandleW(nullptr)), id_(id) {}
    uint16_t UserDefaultLangId() override { return id_; }

private:
    uint16_t id_;
};

// The language search with one GetPrivateProfileStringA call per key: the
// user's key, then the same primary language with sub-languages 0 to 254.
std::string SearchKeyByKey(unsigned user, const std::string& modelIni) {
    char text[500] = {};
    const auto offered = [&](unsigned id) {
        GetPrivateProfileStringA("Scanner Not Found", FourDigits(id).c_str(), "", text, sizeof text,
                                 modelIni.c_str());
        return text[0] != '\0';
    };
    if (offered(user))
        return FourDigits(user);
    for (unsigned i = 0; i <= 254; ++i)
        if (offered((user & 0xFFu) | (i << 8)))
            return FourDigits((user & 0xFFu) | (i << 8));
    return FourDigits(user);
}

// Model tables that try the profile function's rules: quotes, blanks, lines
// without "=", repeated keys and sections, comments, a section longer than
// the usual 32 KB list. The search reads the section once and must answer as
// the key-by-key search does.
TEST(InitialLanguageOnWindows, AnswersAsGetPrivateProfileStringKeyByKey) {
    std::string big = "[Scanner Not Found]\r\n";
    for (int i = 0; i < 400; ++i)
        big += "X" + std::to_string(i) + "=" + std::string(200, 'a') + "\r\n";
    big += "1033=found\r\n";
    const struct {
        const char* name;
        std::string content;
    } tables[] = {
        {"Quotes", "[Scanner Not Found]\r\n2057=\"\"\r\n3081=''\r\n1033=\"x\"\r\n1031=\"\r\n"},
        {"Blanks", "[ scanner not found ]\r\n  2057 =   \r\n 4105\t=\tb \r\n"},
        {"WithoutEquals", "[Scanner Not Found]\r\n2057\r\n2057=late\r\n3081\r\n1033=b\r\n"},
        {"RepeatedKeys", "[Scanner Not Found]\r\n2057=\r\n2057=late\r\n1031=a\r\n1031=b\r\n"},
        {"RepeatedSections",
         "[Scanner Not Found]\r\n3081=a\r\n[MODEL]\r\nA=B\r\n[SCANNER NOT FOUND]\r\n1033=b\r\n2055=c\r\n"},
        {"Comments", "[Scanner Not Found]\r\n;1033=a\r\n; 2057=b\r\n1036=c\r\n"},
        {"EdgesOfTheSearch", "[Scanner Not Found]\r\n65033=a\r\n65289=b\r\n0007=c\r\n"},
        {"NoSection", "[MODEL]\r\n1033=a\r\n"},
        {"LongSection", big},
    };
    for (const auto& table : tables) {
        ScratchFolder cd("search-equivalence");
        cd.Write("Model.ini", table.content);
        for (unsigned user :
             {0x0409u, 0x0809u, 0x0c09u, 0x1009u, 0x0407u, 0x0807u, 0x040cu, 0x0c0au, 0x0009u}) {
            FreshAppState state;
            UserLanguagePlatform platform(static_cast<uint16_t>(user));
            platform::SetPlatform(&platform);
            AssignPath(theSetup.m_szProgramDir, cd.Path());
            theApp.DeriveInitialLanguage();
            platform::SetPlatform(nullptr);
            EXPECT_EQ(theSetup.m_strLangCode, SearchKeyByKey(user, cd.Path() + "Model.ini"))
                << table.name << ", user language " << user;
        }
    }
}

// --- LoadLanguage -----------------------------------------------------------

// A dialog from the current resource module, created and read, not shown
// for longer than the test.
class TemplateProbe : public win::Dialog {
public:
    explicit TemplateProbe(int id) : win::Dialog(id) {}
};

std::wstring ControlText(HWND dialog, int id) {
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// The text of control `id` in template `templateId` as the current
// resource module has it.
std::wstring TemplateText(int templateId, int id) {
    TemplateProbe probe(templateId);
    if (!probe.Create(nullptr))
        return L"<no template>";
    const std::wstring text = ControlText(probe.hwnd(), id);
    probe.Destroy();
    return text;
}

std::wstring MenuTitle(HMENU menu) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    return text;
}

// A library mapped for its resources has a handle with a low bit set and
// is no loaded module: GetModuleFileName and GetModuleHandle do not know it.
bool MappedForResources(platform::Handle module) {
    return (reinterpret_cast<uintptr_t>(module) & 3) != 0;
}

// Whether the image behind such a handle is still mapped.
bool StillMapped(platform::Handle module) {
    void* base = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(module) & ~uintptr_t{3});
    MEMORY_BASIC_INFORMATION info{};
    return VirtualQuery(base, &info, sizeof info) == sizeof info && info.State != MEM_FREE &&
           info.AllocationBase == base;
}

// A model folder with three languages whose libraries are the built ones.
class LoadLanguageOnWindows : public testing::Test {
protected:
    void SetUp() override {
        data.Write("AP.INI", "[LANGUAGE]\r\nDEFAULT=1033\r\n1033=ENGLISH,1033\r\n1031=GERMAN,1031\r\n"
                             "1036=FRENCH,1036\r\n");
        for (const char* folder : {"ENGLISH", "GERMAN", "FRENCH"}) {
            data.Write(std::string(folder) + "\\Language.ini",
                       std::string("[SYSTEM]\r\nTITLE=") + folder + "\r\n");
            ASSERT_TRUE(data.Copy(LanguageLibraryPath(folder), std::string(folder) + "\\Language.Dll"))
                << LanguageLibraryPath(folder);
        }
        AssignPath(theSetup.m_szDataDir, data.Path());
    }

    void Load(const char* code, bool library) {
        theSetup.m_strLangCode = code;
        theApp.LoadLanguage(library);
    }

    // Declared first, removed last: the library in it is freed with the
    // state before the folder goes.
    ScratchFolder data{"load-language"};
    FreshAppState state;
};

TEST_F(LoadLanguageOnWindows, TemplatesComeFromTheLibraryWhileItIsLoaded) {
    const HINSTANCE own = platform::ResourceInstance();
    Load("1031", true);
    ASSERT_NE(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(platform::ResourceInstance(), theApp.m_hLangDll);
    EXPECT_TRUE(MappedForResources(theApp.m_hLangDll));
    const platform::Handle library = theApp.m_hLangDll;
    EXPECT_EQ(TemplateText(IDD_MAIN_MENU, IDC_MENU_SOFTWARE), L"Software installieren");
    EXPECT_EQ(TemplateText(IDD_SOFTWARE, IDC_SOFTWARE_BACK), L"Zur\u00fcck");
    EXPECT_EQ(win::LoadResourceString(IDS_ABOUTBOX), "&Info \xc3\xbc"
                                                     "ber Setup...");
    win::UniqueMenu menu = win::LoadResourceMenu(IDR_DOCUMENT_MENU);
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuTitle(menu.get()), L"Dokumente");
    EXPECT_EQ(theSetup.theLanguageIni.Get("SYSTEM", "TITLE"), "GERMAN");

    ASSERT_TRUE(StillMapped(library));
    Load("1031", false);
    EXPECT_EQ(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(platform::ResourceInstance(), own);
    EXPECT_FALSE(StillMapped(library)) << "the library was freed";
    EXPECT_EQ(TemplateText(IDD_MAIN_MENU, IDC_MENU_SOFTWARE), L"IDS_SOFTWARE");
    EXPECT_EQ(win::LoadResourceString(IDS_ABOUTBOX), "&About Install...");
    menu = win::LoadResourceMenu(IDR_DOCUMENT_MENU);
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuTitle(menu.get()), L"FILE");
}

TEST_F(LoadLanguageOnWindows, ALanguageChangeSwitchesTheLibrary) {
    Load("1031", true);
    Load("1036", true);
    EXPECT_EQ(TemplateText(IDD_MAIN_MENU, IDC_MENU_SOFTWARE), L"Installer les logiciels");
    Load("1033", true);
    EXPECT_EQ(TemplateText(IDD_MAIN_MENU, IDC_MENU_SOFTWARE), L"Install Software");
}

TEST_F(LoadLanguageOnWindows, WithoutItsLibraryALanguageUsesTheDefaultLibrary) {
    ASSERT_TRUE(DeleteFileA((data.Path() + "FRENCH\\Language.Dll").c_str()));
    Load("1036", true);
    EXPECT_EQ(theSetup.m_strLangCode, "1036");
    EXPECT_EQ(TemplateText(IDD_MAIN_MENU, IDC_MENU_SOFTWARE), L"Install Software");
    EXPECT_EQ(theSetup.theLanguageIni.Get("SYSTEM", "TITLE"), "FRENCH");
}

TEST_F(LoadLanguageOnWindows, WithoutAnyLibraryTheProgramsOwnTemplatesServe) {
    ASSERT_TRUE(DeleteFileA((data.Path() + "FRENCH\\Language.Dll").c_str()));
    ASSERT_TRUE(DeleteFileA((data.Path() + "ENGLISH\\Language.Dll").c_str()));
    Load("1036", true);
    EXPECT_EQ(theApp.m_hLangDll, nullptr);
    EXPECT_EQ(TemplateText(IDD_MAIN_MENU, IDC_MENU_SOFTWARE), L"IDS_SOFTWARE");
    EXPECT_EQ(TemplateText(IDD_MODEL_LIST, IDC_MODEL_PROMPT), L"Select the scanner model:");
}

// --- A template drawn from each module --------------------------------------

// The pixels of a window's client area as it shows on the screen.
std::vector<uint32_t> Capture(HWND window, int& width, int& height) {
    RECT rect;
    GetClientRect(window, &rect);
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    win::WindowDc screen(nullptr);
    win::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    win::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap)
        return pixels;
    {
        win::SelectInDc select(memory.get(), bitmap.get());
        win::WindowDc source(window);
        BitBlt(memory.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
        GdiFlush();
        std::memcpy(pixels.data(), bits, pixels.size() * 4);
    }
    return pixels;
}

// Saves a capture as a 32-bit BMP beside the test program, for a person to
// look at; the test does not depend on it.
void SaveBitmap(const std::string& name, const std::vector<uint32_t>& pixels, int width, int height) {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    path.erase(path.rfind('\\') + 1);
    CreateDirectoryA((path + "screenshots").c_str(), nullptr);
    std::ofstream out(path + "screenshots\\" + name + ".bmp", std::ios::binary);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size() * 4);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 4));
}

std::vector<uint32_t> DrawMainMenuTemplate(const std::string& name, int& width, int& height) {
    TemplateProbe probe(IDD_MAIN_MENU);
    if (!probe.Create(nullptr))
        return {};
    SetWindowPos(probe.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // Let the dialog and its controls paint themselves: until nothing of
    // them waits to be painted, within a limit.
    const auto painted = [](HWND dialog) {
        if (GetUpdateRect(dialog, nullptr, FALSE))
            return false;
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT))
            if (GetUpdateRect(child, nullptr, FALSE))
                return false;
        return true;
    };
    const DWORD start = GetTickCount();
    MSG message;
    do {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    } while (!painted(probe.hwnd()) && GetTickCount() - start < 5000 &&
             MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) != WAIT_FAILED);
    std::vector<uint32_t> pixels = Capture(probe.hwnd(), width, height);
    SaveBitmap(name, pixels, width, height);
    probe.Destroy();
    return pixels;
}

TEST_F(LoadLanguageOnWindows, TheLibrarysTemplateLooksDifferentFromTheProgramsOwn) {
    int ownWidth = 0;
    int ownHeight = 0;
    const std::vector<uint32_t> own = DrawMainMenuTemplate("main-menu-own", ownWidth, ownHeight);
    Load("1031", true);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> german = DrawMainMenuTemplate("main-menu-GERMAN", width, height);
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(width, ownWidth);
    ASSERT_EQ(height, ownHeight);
    size_t differing = 0;
    for (size_t i = 0; i < own.size(); ++i)
        differing += own[i] != german[i];
    EXPECT_GT(differing, 100u) << "the translated captions change the picture";
}

} // namespace
