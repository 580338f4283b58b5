// End-to-end cases of a language library whose templates differ from the program's own: a screen's template
// missing (the screen that would open it stays, and a message box names what is missing), and a main menu
// whose language list sorts its entries (the current language is selected all the same). The CD copy's
// Language.Dll is edited with the resource update functions before the launcher starts.
#include "InstallCase.h"

#include <gtest/gtest.h>

#include <cstring>

namespace e2e {
namespace {

WORD ReadWord(const std::vector<BYTE>& bytes, size_t at) {
    WORD value = 0;
    if (at + sizeof value <= bytes.size())
        std::memcpy(&value, &bytes[at], sizeof value);
    return value;
}

DWORD ReadDword(const std::vector<BYTE>& bytes, size_t at) {
    DWORD value = 0;
    if (at + sizeof value <= bytes.size())
        std::memcpy(&value, &bytes[at], sizeof value);
    return value;
}

// Past a template field that is a text, an ordinal (0xFFFF and a number) or nothing (0).
size_t SkipTextOrOrdinal(const std::vector<BYTE>& bytes, size_t at) {
    if (ReadWord(bytes, at) == 0xFFFF)
        return at + 4;
    while (at < bytes.size() && ReadWord(bytes, at) != 0)
        at += 2;
    return at + 2;
}

// Adds style bits to the control with this ID of an extended dialog template; false when there is none.
bool AddControlStyle(std::vector<BYTE>& bytes, DWORD controlId, DWORD style) {
    if (bytes.size() < 26 || ReadWord(bytes, 2) != 0xFFFF)
        return false;
    const DWORD dialogStyle = ReadDword(bytes, 12);
    const WORD count = ReadWord(bytes, 16);
    size_t at = 26;
    for (int field = 0; field < 3; ++field) // menu, class, title
        at = SkipTextOrOrdinal(bytes, at);
    if (dialogStyle & DS_SETFONT)
        at = SkipTextOrOrdinal(bytes, at + 6); // size, weight, italic, character set, then the face
    for (WORD item = 0; item < count && at < bytes.size(); ++item) {
        at = (at + 3) & ~static_cast<size_t>(3);
        if (ReadDword(bytes, at + 20) == controlId) {
            const DWORD changed = ReadDword(bytes, at + 8) | style;
            std::memcpy(&bytes[at + 8], &changed, sizeof changed);
            return true;
        }
        at = SkipTextOrOrdinal(bytes, SkipTextOrOrdinal(bytes, at + 24)); // class, title
        at += 2 + ReadWord(bytes, at);                                    // creation data
    }
    return false;
}

BOOL CALLBACK TakeLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    *reinterpret_cast<WORD*>(found) = language;
    return FALSE;
}

// A dialog template of a library: its language and its bytes.
struct Template {
    WORD language = 0;
    std::vector<BYTE> bytes;
};

std::optional<Template> ReadTemplate(const std::wstring& library, int id) {
    HMODULE module = LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr)
        return std::nullopt;
    std::optional<Template> result;
    Template found;
    EnumResourceLanguagesW(module, RT_DIALOG, MAKEINTRESOURCEW(id), TakeLanguage,
                           reinterpret_cast<LONG_PTR>(&found.language));
    if (HRSRC resource = FindResourceExW(module, RT_DIALOG, MAKEINTRESOURCEW(id), found.language)) {
        const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
        if (data != nullptr) {
            found.bytes.assign(data, data + SizeofResource(module, resource));
            result = found;
        }
    }
    FreeLibrary(module);
    return result;
}

// Replaces a template of a library.
bool WriteTemplate(const std::wstring& library, int id, WORD language, const std::vector<BYTE>& bytes) {
    HANDLE update = BeginUpdateResourceW(library.c_str(), FALSE);
    if (update == nullptr)
        return false;
    const BOOL done = UpdateResourceW(update, RT_DIALOG, MAKEINTRESOURCEW(id), language,
                                      const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    return EndUpdateResourceW(update, done ? FALSE : TRUE) && done;
}

// One resource of a library, kept to be written again.
struct Resource {
    std::wstring type; // a name, or "#" and a number
    std::wstring name;
    WORD language = 0;
    std::vector<BYTE> bytes;
};

std::wstring NameOf(LPCWSTR name) {
    return IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name;
}

LPCWSTR AsResourceName(const std::wstring& name) {
    return name[0] == L'#' ? MAKEINTRESOURCEW(_wtoi(name.c_str() + 1)) : name.c_str();
}

BOOL CALLBACK KeepLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR all) {
    Resource resource{NameOf(type), NameOf(name), language, {}};
    if (HRSRC found = FindResourceExW(module, type, name, language)) {
        const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
        if (data != nullptr)
            resource.bytes.assign(data, data + SizeofResource(module, found));
    }
    reinterpret_cast<std::vector<Resource>*>(all)->push_back(resource);
    return TRUE;
}

BOOL CALLBACK KeepName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR all) {
    EnumResourceLanguagesW(module, type, name, KeepLanguage, all);
    return TRUE;
}

BOOL CALLBACK KeepType(HMODULE module, LPWSTR type, LONG_PTR all) {
    EnumResourceNamesW(module, type, KeepName, all);
    return TRUE;
}

// Writes the library's resources again without one dialog template (Wine's resource update does not remove a
// single resource).
bool RemoveDialogTemplate(const std::wstring& library, int id) {
    std::vector<Resource> all;
    HMODULE module = LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr)
        return false;
    EnumResourceTypesW(module, KeepType, reinterpret_cast<LONG_PTR>(&all));
    FreeLibrary(module);
    HANDLE update = BeginUpdateResourceW(library.c_str(), TRUE);
    if (update == nullptr)
        return false;
    const std::wstring removed = L"#" + std::to_wstring(id);
    bool done = !all.empty();
    for (Resource& resource : all) {
        if (resource.type == NameOf(RT_DIALOG) && resource.name == removed)
            continue;
        done = done && UpdateResourceW(update, AsResourceName(resource.type), AsResourceName(resource.name),
                                       resource.language, resource.bytes.data(),
                                       static_cast<DWORD>(resource.bytes.size()));
    }
    return EndUpdateResourceW(update, done ? FALSE : TRUE) && done;
}

class TemplateCase : public InstallCase {
protected:
    std::wstring Library() const {
        return m_cd->Path(m_model + L"\\" + m_language.folder + L"\\Language.Dll");
    }

    void RemoveTemplate(int id) {
        ASSERT_TRUE(ReadTemplate(Library(), id)) << "no template " << id << " in " << ToUtf8(Library());
        ASSERT_TRUE(RemoveDialogTemplate(Library(), id));
        ASSERT_FALSE(ReadTemplate(Library(), id)) << "template " << id << " is still there";
    }

    HWND OpenInstallTypeFrom(HWND menu) {
        EXPECT_TRUE(ClickControl(menu, IDC_MENU_SOFTWARE));
        HWND screen = WaitForScreen(IDC_SOFTWARE_HOVER_TEXT);
        EXPECT_NE(screen, nullptr) << "no install-type screen";
        return screen;
    }
};

// ---- a screen's template missing

struct MissingRow {
    const char* name;
    int templateId;
};

void PrintTo(const MissingRow& row, std::ostream* out) {
    *out << row.name;
}

class MissingTemplate : public TemplateCase, public ::testing::WithParamInterface<MissingRow> {};

// Deliberate: a message box names the missing template and the screen the user came from stays (instead of
// no message and that screen hidden all the same, which left no window at all).
TEST_P(MissingTemplate, TheScreenBeforeStaysAndAMessageSaysWhatIsMissing) {
    const MissingRow& row = GetParam();
    Use(kFirst);
    ASSERT_NO_FATAL_FAILURE(RemoveTemplate(row.templateId));
    // The completion dialog follows one setup with a restart flag, the driver installed.
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"STANDARD", L"OPTION", L"SCANMANAGER"));
    ASSERT_TRUE(CreateKey(DeviceKey(m_model)));
    ASSERT_TRUE(SetDwordValue(DeviceKey(m_model), L"INSTALLED", 1));

    HWND menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    HWND before = menu;
    switch (row.templateId) {
    case IDD_SOFTWARE:
        ASSERT_TRUE(ClickControl(menu, IDC_MENU_SOFTWARE));
        break;
    case IDD_DOCUMENT:
        ASSERT_TRUE(ClickControl(menu, IDC_MENU_DOCUMENTS));
        break;
    case IDD_STANDARD:
        before = OpenInstallTypeFrom(menu);
        ASSERT_NE(before, nullptr);
        ASSERT_TRUE(ClickControl(before, IDC_SOFTWARE_STANDARD));
        break;
    case IDD_COMPLETE:
        before = OpenInstallTypeFrom(menu);
        ASSERT_NE(before, nullptr);
        before = ChooseKind(before, IDC_SOFTWARE_STANDARD);
        ASSERT_NE(before, nullptr);
        ASSERT_TRUE(ClickControl(before, IDC_STANDARD_INSTALL));
        break;
    default:
        FAIL() << "no way to " << row.templateId;
    }
    const std::optional<MessageBoxInfo> box = WaitForMessageBox(*m_launcher, kLimit);
    ASSERT_TRUE(box) << "no message";
    SaveStepShot(box->hwnd, "message");
    EXPECT_EQ(ToUtf8(box->text), "Dialog " + std::to_string(row.templateId) + " not found in Language.Dll");
    EXPECT_EQ(ToUtf8(box->caption), "Error");
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    ASSERT_TRUE(PressMessageBoxButton(box->hwnd, IDOK));

    EXPECT_TRUE(PumpUntil(kShowLimit, [&] { return IsWindowVisible(before) && IsWindowEnabled(before); }))
        << "the screen the user came from is gone";
    PumpFor(Millis(500));
    EXPECT_TRUE(IsWindowVisible(before));
    EXPECT_TRUE(MessageBoxesOf(*m_launcher).empty()) << "one message only";
    EXPECT_FALSE(m_launcher->HasExited());
    SaveStepShot(before, "still-shown");
}

INSTANTIATE_TEST_SUITE_P(Screens, MissingTemplate,
                         ::testing::Values(MissingRow{"InstallType", IDD_SOFTWARE},
                                           MissingRow{"Selection", IDD_STANDARD},
                                           MissingRow{"Documents", IDD_DOCUMENT},
                                           MissingRow{"Completion", IDD_COMPLETE}),
                         RowName<MissingRow>);

// ---- a language list that sorts

// A CD's template gives the list CBS_SORT, and the names sort in another order than AP.INI's keys: the list
// shows the current language all the same, and each line still chooses its own.
TEST_F(TemplateCase, ASortedLanguageListSelectsTheCurrentLanguage) {
    Use(kFirst);
    std::optional<Template> menuTemplate = ReadTemplate(Library(), IDD_MAIN_MENU);
    ASSERT_TRUE(menuTemplate);
    ASSERT_TRUE(AddControlStyle(menuTemplate->bytes, IDC_MENU_LANGUAGE_LIST, CBS_SORT));
    ASSERT_TRUE(WriteTemplate(Library(), IDD_MAIN_MENU, menuTemplate->language, menuTemplate->bytes));
    // Key order 1031, 1033, 1036, 1049; sorted by name English, French, Russian, then German.
    ASSERT_TRUE(m_cd->SetIniValue(LanguageIni(), L"LANGUAGE", L"1031", L"Zz Deutsch"));

    // The menu as it starts: choosing the language through the list would hide a wrong selection.
    Start();
    HWND menu = WaitForScreen(IDC_MENU_LANGUAGE_ICON);
    ASSERT_NE(menu, nullptr);
    const auto list = FindControl(menu, IDC_MENU_LANGUAGE_LIST);
    ASSERT_TRUE(list);
    ASSERT_TRUE(GetWindowLongW(list->hwnd, GWL_STYLE) & CBS_SORT) << "the edited template was not used";
    const LRESULT selected = SendMessageW(list->hwnd, CB_GETCURSEL, 0, 0);
    ASSERT_GE(selected, 0) << "nothing selected";
    EXPECT_EQ(SendMessageW(list->hwnd, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0), kEnglish.code);
    wchar_t text[64] = {};
    SendMessageW(list->hwnd, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(ToUtf8(text), ToUtf8(Lang(L"LANGUAGE", L"1033")));
    EXPECT_EQ(SendMessageW(list->hwnd, CB_GETITEMDATA, 3, 0), kGerman.code) << "the list does not sort";
    SaveStepShot(menu, "sorted-list");

    // German, chosen by its line, gives the German menu.
    m_language = kGerman;
    HWND german = ChooseLanguage(menu);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(ToUtf8(WindowTitle(german)), ToUtf8(WithModelNames(Lang(L"SYSTEM", L"TITLE"))));
}

} // namespace
} // namespace e2e
