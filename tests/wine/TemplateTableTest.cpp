// The dialog templates, menu and string of Install.exe and of every built
// language library, read from the modules as Windows finds them: each
// template has the controls the screens bind, at the places, sizes and with
// the styles they were drawn with, in every module alike.
#include "WineSupport.h"
#include "resources/ScreenTemplates.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// --- Reading a DLGTEMPLATEEX --------------------------------------------------

struct ControlItem {
    // The fields start at zero and are filled by ReadTemplate in the order in which the resource
    // stores them.
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    WORD classOrdinal = 0; // 0x80 button, 0x82 static, 0x83 list box, 0x85 combo box
};

// The part of a template that the tables compare. Without DS_SETFONT in the style, points stays 0
// and face stays empty, which no table row accepts.
struct DialogTemplate {
    DWORD style = 0;
    short cx = 0, cy = 0;
    WORD points = 0;
    std::wstring face;
    std::vector<ControlItem> controls;
};

// Reads words from a resource, never past its end.
class Reader {
public:
    // The reader borrows the bytes, so the module must stay loaded while it is in use. Once a read
    // would pass the end, ok() stays false, and that read yields zero; callers can read on and ask
    // once at the end.
    Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    WORD Word() {
        WORD value = 0;
        Read(&value, sizeof value);
        return value;
    }
    DWORD Dword() {
        DWORD value = 0;
        Read(&value, sizeof value);
        return value;
    }
    short Short() { return static_cast<short>(Word()); }
    // Ends at the terminating zero, which is consumed but not stored, or at the end of the data.
    std::wstring String() {
        std::wstring text;
        for (WORD c = Word(); ok_ && c != 0; c = Word())
            text += static_cast<wchar_t>(c);
        return text;
    }
    // A name or an ordinal: 0xFFFF and a number, or a string.
    WORD OrdinalOrString(std::wstring* name) {
        // The first word decides: 0xFFFF 0x0080 returns 0x80, a lone 0 is an empty entry, and
        // anything else is already the first letter of a name. That letter is put back in front of
        // the rest, and 0 is returned.
        const WORD first = Word();
        if (first == 0xFFFF)
            return Word();
        if (first != 0) {
            std::wstring text(1, static_cast<wchar_t>(first));
            text += String();
            if (name != nullptr)
                *name = text;
        }
        return 0;
    }
    // Rounds up to a multiple of four, counted from the start of the resource: 30 becomes 32, and
    // 32 stays 32.
    void AlignDword() { position_ = (position_ + 3) & ~size_t(3); }
    // Moves without a check; the next Read compares the new position with the size.
    void Skip(size_t bytes) { position_ += bytes; }

private:
    void Read(void* out, size_t bytes) {
        // A read that does not fit copies nothing and leaves the position alone, so the caller's
        // zero-initialized value is what it gets back.
        if (position_ + bytes > size_) {
            ok_ = false;
            return;
        }
        std::memcpy(out, data_ + position_, bytes);
        position_ += bytes;
    }

    const BYTE* data_;
    size_t size_;
    size_t position_ = 0;
    bool ok_ = true;
};

// A template may store a standard class by name instead of by number. Mapping the name to the
// number lets IsKind compare one form; case is ignored, as Windows does for class names. Any other
// class gives 0, which fits no Kind.
WORD ClassOrdinal(const std::wstring& name) {
    if (_wcsicmp(name.c_str(), L"Button") == 0)
        return 0x80;
    if (_wcsicmp(name.c_str(), L"Static") == 0)
        return 0x82;
    if (_wcsicmp(name.c_str(), L"ListBox") == 0)
        return 0x83;
    if (_wcsicmp(name.c_str(), L"ComboBox") == 0)
        return 0x85;
    return 0;
}

bool ReadTemplate(HMODULE module, int id, DialogTemplate& out) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG);
    if (found == nullptr)
        return false;
    HGLOBAL loaded = LoadResource(module, found);
    const auto* data = static_cast<const BYTE*>(LockResource(loaded));
    Reader in(data, SizeofResource(module, found));
    if (in.Word() != 1 || in.Word() != 0xFFFF)
        return false; // not a DIALOGEX
    in.Dword();       // help id
    in.Dword();       // extended style
    out.style = in.Dword();
    const WORD count = in.Word();
    in.Short();
    in.Short();
    out.cx = in.Short();
    out.cy = in.Short();
    in.OrdinalOrString(nullptr); // menu
    in.OrdinalOrString(nullptr); // class
    in.String();                 // caption
    if (out.style & DS_SETFONT) {
        out.points = in.Word();
        in.Word();  // weight
        in.Skip(2); // italic, character set
        out.face = in.String();
    }
    for (WORD i = 0; i < count && in.ok(); ++i) {
        in.AlignDword();
        ControlItem item;
        in.Dword(); // help id
        in.Dword(); // extended style
        item.style = in.Dword();
        item.x = in.Short();
        item.y = in.Short();
        item.cx = in.Short();
        item.cy = in.Short();
        item.id = static_cast<int>(in.Dword());
        std::wstring className;
        item.classOrdinal = in.OrdinalOrString(&className);
        if (item.classOrdinal == 0)
            item.classOrdinal = ClassOrdinal(className);
        in.OrdinalOrString(nullptr); // text
        in.Skip(in.Word());          // creation data
        out.controls.push_back(item);
    }
    return in.ok();
}

// --- The templates as the screens need them -----------------------------------

enum class Kind {
    PushButton,
    DefaultButton,
    // The dialog's code has to set and clear the marks of these itself, whereas Windows does it
    // for the automatic ones within their group.
    RadioButton,
    AutoRadioButton,
    Text,
    BlackFrame,
    DropDownList,
    List
};

// A control as it must appear, with place and size in dialog units. Visible is the default, so a
// row mentions it only for a control that starts hidden.
struct ControlRow {
    int id;
    Kind kind;
    short x, y, cx, cy;
    bool visible = true;
};

// All bits of styleSet must be on in the dialog's style and all bits of styleClear off. A bit in
// neither is not checked.
struct TemplateRow {
    const char* name;
    int id;
    short cx, cy;
    const wchar_t* face;
    WORD points;
    DWORD styleSet;
    DWORD styleClear;
    std::vector<ControlRow> controls;
};

const DWORD kSkinned = WS_POPUP | WS_SYSMENU;
// WS_CAPTION is WS_BORDER and WS_DLGFRAME together. As the test wants the masked style to be 0,
// either of the two alone already fails it.
const DWORD kBorderless = WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME;
const DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Controls are compared by position, so their order here must be the order in the template, which
// also sets the tab order. An id counts only within its template: 1001 is a button in "MainMenu"
// and a list in "ModelList".
const TemplateRow kTemplates[] = {
    {"MainMenu",
     IDD_MAIN_MENU,
     400,
     310,
     L"Microsoft Sans Serif",
     8,
     kSkinned | WS_VISIBLE,
     kBorderless,
     {{1001, Kind::PushButton, 279, 82, 111, 15},
      {1002, Kind::PushButton, 278, 102, 111, 15},
      {1003, Kind::PushButton, 278, 123, 111, 15},
      {1004, Kind::PushButton, 278, 142, 111, 15},
      {1005, Kind::PushButton, 320, 296, 19, 14},
      {1008, Kind::DropDownList, 42, 298, 86, 133},
      {1000, Kind::Text, 17, 122, 116, 45},
      {1006, Kind::Text, 137, 285, 90, 15},
      {1049, Kind::Text, 18, 181, 153, 49},
      {1054, Kind::Text, 20, 241, 171, 19},
      {1055, Kind::Text, 15, 65, 168, 42},
      {1061, Kind::Text, 13, 296, 21, 14}}},
    {"InstallType",
     IDD_SOFTWARE,
     399,
     310,
     L"Microsoft Sans Serif",
     8,
     kSkinned,
     kBorderless | WS_VISIBLE,
     {{1005, Kind::PushButton, 261, 65, 110, 14},
      {1006, Kind::PushButton, 261, 98, 110, 14},
      {1013, Kind::PushButton, 261, 131, 110, 14},
      {1007, Kind::PushButton, 300, 282, 19, 14},
      {1008, Kind::PushButton, 336, 282, 18, 14},
      {1009, Kind::Text, 17, 76, 117, 29},
      {1010, Kind::Text, 17, 127, 119, 35}}},
    {"Selection",
     IDD_STANDARD,
     399,
     310,
     L"Microsoft Sans Serif",
     8,
     kSkinned,
     kBorderless | WS_VISIBLE,
     {{1026, Kind::Text, 10, 43, 188, 34},
      {1062, Kind::Text, 9, 82, 137, 12},
      {1014, Kind::PushButton, 9, 98, 189, 14, false},
      {1063, Kind::Text, 9, 117, 146, 15},
      {1015, Kind::PushButton, 9, 135, 189, 14, false},
      {1027, Kind::Text, 200, 96, 189, 98},
      {1028, Kind::Text, 3, 221, 208, 16},
      {1029, Kind::Text, 3, 240, 209, 14},
      {1051, Kind::Text, 0, 272, 212, 33},
      {1050, Kind::PushButton, 215, 281, 14, 14},
      {1018, Kind::PushButton, 258, 281, 32, 15},
      {1019, Kind::PushButton, 296, 281, 18, 14},
      {1025, Kind::PushButton, 321, 281, 18, 14}}},
    {"Documents",
     IDD_DOCUMENT,
     399,
     310,
     L"MS Shell Dlg",
     8,
     kSkinned,
     kBorderless | WS_VISIBLE,
     {{1031, Kind::Text, 24, 92, 155, 35},
      {1032, Kind::Text, 23, 176, 169, 62},
      {1001, Kind::PushButton, 259, 89, 110, 14},
      {1002, Kind::PushButton, 259, 119, 110, 14},
      {1004, Kind::PushButton, 295, 283, 19, 14},
      {1005, Kind::PushButton, 324, 283, 18, 14}}},
    {"Completion",
     IDD_COMPLETE,
     282,
     198,
     L"System",
     10,
     kModal | DS_SETFONT,
     WS_VISIBLE,
     {{1059, Kind::Text, 6, 7, 78, 144},
      {1060, Kind::Text, 91, 5, 166, 36},
      {1056, Kind::RadioButton, 32, 48, 250, 20},
      {1057, Kind::RadioButton, 23, 73, 259, 18},
      {1061, Kind::Text, 93, 118, 161, 36},
      {-1, Kind::BlackFrame, 9, 158, 272, 1},
      {1062, Kind::DefaultButton, 118, 173, 50, 14}}},
    {"ModelList",
     IDD_MODEL_LIST,
     252,
     110,
     L"MS Shell Dlg",
     8,
     kModal,
     WS_VISIBLE,
     {{1004, Kind::Text, 7, 11, 156, 15},
      {1001, Kind::List, 5, 33, 128, 71},
      {1059, Kind::DefaultButton, 141, 89, 50, 14},
      {1060, Kind::PushButton, 194, 89, 50, 14}}},
    {"ModelRadio",
     IDD_MODEL_RADIO,
     214,
     90,
     L"MS Shell Dlg",
     8,
     kModal,
     WS_VISIBLE,
     {{1004, Kind::Text, 7, 11, 156, 15},
      {1056, Kind::AutoRadioButton, 9, 31, 119, 18},
      {1057, Kind::AutoRadioButton, 9, 48, 121, 21},
      {1059, Kind::DefaultButton, 97, 72, 50, 14},
      {1060, Kind::PushButton, 155, 72, 50, 14}}},
};

// What a kind of control must be: its class and the style bits that make it
// that kind.
bool IsKind(const ControlItem& item, Kind kind) {
    // Both masks are taken before the class is known, as the same low bits mean different things
    // per class. BS_PUSHBUTTON and SS_LEFT are both 0, so only the class check tells a push button
    // from a text.
    const DWORD button = item.style & BS_TYPEMASK;
    const DWORD stat = item.style & SS_TYPEMASK;
    switch (kind) {
    case Kind::PushButton:
        return item.classOrdinal == 0x80 && button == BS_PUSHBUTTON;
    case Kind::DefaultButton:
        return item.classOrdinal == 0x80 && button == BS_DEFPUSHBUTTON;
    case Kind::RadioButton:
        return item.classOrdinal == 0x80 && button == BS_RADIOBUTTON;
    case Kind::AutoRadioButton:
        return item.classOrdinal == 0x80 && button == BS_AUTORADIOBUTTON;
    case Kind::Text:
        return item.classOrdinal == 0x82 && stat == SS_LEFT;
    case Kind::BlackFrame:
        return item.classOrdinal == 0x82 && stat == SS_BLACKFRAME;
    case Kind::DropDownList:
        // The low two bits hold the combo box type, and CBS_DROPDOWNLIST is 3, both bits set. With
        // CBS_SORT, added strings would be ordered by text and not by the order of adding.
        return item.classOrdinal == 0x85 && (item.style & 3) == CBS_DROPDOWNLIST && !(item.style & CBS_SORT);
    case Kind::List:
        // Without LBS_NOTIFY the list box would not tell its dialog about a selection or a double
        // click.
        return item.classOrdinal == 0x83 && (item.style & LBS_NOTIFY) && !(item.style & LBS_SORT);
    }
    return false;
}

class DialogTemplates : public testing::TestWithParam<std::tuple<const char*, TemplateRow>> {};

// "Install" stands for the program itself; every other name is passed on as that of a language
// library.
std::string ModulePathFor(const std::string& name) {
    return name == "Install" ? BuildFolder() + "src\\Install.exe" : LanguageLibraryPath(name);
}

TEST_P(DialogTemplates, MatchTheirTable) {
    const std::string moduleName = std::get<0>(GetParam());
    const TemplateRow& row = std::get<1>(GetParam());
    const std::string path = ModulePathFor(moduleName);
    // As a data file the module is only mapped for its resources: none of its code runs, and an
    // .exe can be opened like a library.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << path;

    DialogTemplate dialog;
    ASSERT_TRUE(ReadTemplate(module, row.id, dialog)) << "template " << row.id;
    // The template has been copied into dialog, so nothing below points into the module any more.
    FreeLibrary(module);

    EXPECT_EQ(dialog.cx, row.cx);
    EXPECT_EQ(dialog.cy, row.cy);
    EXPECT_EQ(dialog.face, row.face);
    EXPECT_EQ(dialog.points, row.points);
    EXPECT_EQ(dialog.style & row.styleSet, row.styleSet) << std::hex << dialog.style;
    EXPECT_EQ(dialog.style & row.styleClear, 0u) << std::hex << dialog.style;
    // Has to stop the test on a difference, because the loop uses one index for both lists.
    ASSERT_EQ(dialog.controls.size(), row.controls.size());
    for (size_t i = 0; i < row.controls.size(); ++i) {
        const ControlRow& want = row.controls[i];
        const ControlItem& item = dialog.controls[i];
        SCOPED_TRACE("control " + std::to_string(want.id));
        EXPECT_EQ(item.id, want.id);
        EXPECT_TRUE(IsKind(item, want.kind))
            << "class " << item.classOrdinal << " style " << std::hex << item.style;
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ((item.style & WS_VISIBLE) != 0, want.visible);
        EXPECT_TRUE(item.style & WS_CHILD);
    }
    // The controls the screens bind, and the CD check asks of a language
    // library, are all in the template.
    const ScreenTemplate* screen = FindScreenTemplate(static_cast<unsigned>(row.id));
    ASSERT_NE(screen, nullptr);
    for (size_t i = 0; i < screen->count; ++i) {
        bool found = false;
        for (const ControlItem& item : dialog.controls)
            found |= item.id == static_cast<int>(screen->controls[i].id);
        EXPECT_TRUE(found) << screen->controls[i].name;
    }
}

// These names select the file in ModulePathFor and also become part of the test names, so they may
// hold only letters, digits and underscores.
const char* const kModules[] = {"Install", "ENGLISH", "GERMAN", "FRENCH"};

INSTANTIATE_TEST_SUITE_P(Modules, DialogTemplates,
                         testing::Combine(testing::ValuesIn(kModules), testing::ValuesIn(kTemplates)),
                         [](const testing::TestParamInfo<std::tuple<const char*, TemplateRow>>& row) {
                             // Joins module and template, as in GERMAN_ModelList. Four modules and
                             // seven templates give 28 tests, and each needs a name of its own.
                             return std::string(std::get<0>(row.param)) + "_" + std::get<1>(row.param).name;
                         });

class MenuAndString : public testing::TestWithParam<const char*> {};

// The documents screen renames the menu's one item and adds its own after
// it; the string becomes an item of the system menu.
TEST_P(MenuAndString, ArePresent) {
    const std::string path = ModulePathFor(GetParam());
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << path;
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(IDR_DOCUMENT_MENU));
    ASSERT_NE(menu, nullptr);
    // The bar must hold a single popup, and the popup a single item with the id
    // IDM_DOCUMENT_FIRST.
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetMenuItemCount(popup), 1);
    EXPECT_EQ(GetMenuItemID(popup, 0), static_cast<UINT>(IDM_DOCUMENT_FIRST));
    // Destroys the popup along with the menu, so the popup needs no call of its own.
    DestroyMenu(menu);
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the string inside the module and
    // returns its length. That text has no terminating zero and is gone after FreeLibrary; here
    // only the length is checked.
    EXPECT_GT(LoadStringW(module, IDS_ABOUTBOX, reinterpret_cast<LPWSTR>(&text), 0), 0);
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Modules, MenuAndString, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<const char*>& row) {
                             return std::string(row.param);
                         });

// A language library is code-free: it loads as an ordinary library and
// holds nothing but resources.
TEST(LanguageLibraries, LoadWithLoadLibrary) {
    for (const char* folder : {"ENGLISH", "GERMAN", "FRENCH"}) {
        SCOPED_TRACE(folder);
        HMODULE module = LoadLibraryA(LanguageLibraryPath(folder).c_str());
        ASSERT_NE(module, nullptr) << GetLastError();
        EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(IDD_MAIN_MENU), RT_DIALOG), nullptr);
        FreeLibrary(module);
    }
}

} // namespace
