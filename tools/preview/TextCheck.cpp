// Measuring the texts of a screen's controls in their own fonts.
#include "TextCheck.h"

#include "Text.h"
#include "WindowQuery.h"
#include "resource.h"

#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/ScreenTexts.h"
#include "skin/ButtonModel.h"

#include <cstring>
#include <map>
#include <vector>

namespace preview {

namespace {

// Stands for a placeholder of a pattern ("%c", "%s", ...), which matches any text.
constexpr wchar_t kAnyText = L'\x01';
// Patterns with fewer letters of their own would match almost any text.
constexpr size_t kShortestPattern = 3;
// The selection screen's lines are created with IDs from here on.
constexpr int kFirstLineId = IDC_STANDARD_DEVICE_LINE;
// Picture buttons of the skinned screens: their captions are cleared once their text has become their
// tooltip, and the main menu and the documents screen give them that text as window text for whoever reads
// the window. They draw no text.
bool PictureOnly(int templateId, int id) {
    // An ID counts only together with its own template, so the same number on another screen is
    // still measured. CheckControl skips the buttons found here before it looks at their class or
    // style.
    switch (templateId) {
    case IDD_MAIN_MENU:
        return id == IDC_MENU_EXIT;
    case IDD_DOCUMENT:
        return id == IDC_DOCUMENT_BACK || id == IDC_DOCUMENT_EXIT;
    case IDD_SOFTWARE:
        return id == IDC_SOFTWARE_BACK || id == IDC_SOFTWARE_EXIT;
    case IDD_STANDARD:
        return id == IDC_STANDARD_BACK || id == IDC_STANDARD_EXIT || id == IDC_STANDARD_BROWSE;
    default:
        return false;
    }
}

// Room that a radio button or check box takes left of its text: the box and the gap after it.
constexpr int kCheckBoxRoom = 17;
// A push button's text stays inside its border.
constexpr int kPushButtonBorder = 2;

// The search goes on after the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, since an empty one is found at
// every position.
std::wstring Replace(std::wstring text, const std::wstring& what, const std::wstring& with) {
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Compares the whole text, case-sensitively, and backtracks at each placeholder by trying the rest
// of the pattern at every later position. With the pattern kAnyText + " MB" and the text "12 MB",
// the tries at "12 MB" and "2 MB" fail and the one at " MB" succeeds.
bool Matches(const wchar_t* pattern, const wchar_t* text) {
    for (; *pattern != L'\0'; ++pattern, ++text) {
        if (*pattern == kAnyText) {
            for (const wchar_t* rest = text;; ++rest) {
                if (Matches(pattern + 1, rest))
                    return true;
                // Tested after the try above, so a placeholder can also match nothing: one at the
                // end of a pattern accepts an exhausted text.
                if (*rest == L'\0')
                    return false;
            }
        }
        // Also stops when the text is the shorter one: its terminator differs from the pattern's
        // character, so the loop never steps past it.
        if (*text != *pattern)
            return false;
    }
    return *text == L'\0';
}

// FALSE leaves each message to the dialog manager's default handling, and for WM_INITDIALOG it
// also keeps the focus where it was.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Returns the "key=value" lines of a section, or the names of all sections when section is null.
// Both calls fill the buffer with null-terminated strings one after another; what exceeds 65536
// characters is left out.
std::vector<std::wstring> SectionLines(const std::wstring& file, const wchar_t* section) {
    std::vector<wchar_t> buffer(65536);
    const DWORD length =
        section != nullptr
            ? GetPrivateProfileSectionW(section, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        file.c_str())
            : GetPrivateProfileSectionNamesW(buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    std::vector<std::wstring> lines;
    // Each step passes one string and its terminator: for "a=1" and "b=2" the position goes 0, 4,
    // 8. The returned length bounds the loop.
    for (DWORD at = 0; at < length;) {
        std::wstring line(buffer.data() + at);
        at += static_cast<DWORD>(line.size()) + 1;
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

SIZE ClientSize(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    return {client.right - client.left, client.bottom - client.top};
}

// The width of a BMP file's picture, from its header; 0 when it cannot be read.
int BitmapWidth(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    // The 14 bytes of the file header and the first 12 of the picture header, which reach past the
    // width in both header forms handled below.
    unsigned char header[26] = {};
    DWORD read = 0;
    ReadFile(file, header, sizeof header, &read, nullptr);
    CloseHandle(file);
    // A failed read leaves the count at 0 or short, so it ends here as well.
    if (read < sizeof header || header[0] != 'B' || header[1] != 'M')
        return 0;
    // BMP numbers are little-endian. The top byte is made unsigned before the shift, because
    // shifting it as an int could run into the sign bit.
    const unsigned headerSize =
        header[14] | header[15] << 8 | header[16] << 16 | static_cast<unsigned>(header[17]) << 24;
    // The 12-byte core header stores the width in 16 bits, the later ones in 32. Bytes 0x2C 0x01
    // give 0x012C, a width of 300.
    if (headerSize == 12)
        return header[18] | header[19] << 8;
    return static_cast<int>(header[18] | header[19] << 8 | header[20] << 16 |
                            static_cast<unsigned>(header[21]) << 24);
}

} // namespace

std::optional<LOGFONTW> TemplateFont(const std::wstring& module, int templateId) {
    // Loaded as data, so none of the module's code runs and its own dependencies need not be
    // present.
    HMODULE library =
        LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (library == nullptr)
        return std::nullopt;
    std::optional<LOGFONTW> font;
    HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));
    HGLOBAL loaded = found ? LoadResource(library, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(library, found) : 0;
    // 16 bytes is the least that holds the style field of an extended template, at offsets 12 to
    // 15.
    if (bytes != nullptr && size >= 16) {
        // A copy that stays hidden: the dialog is made only to ask it for its font.
        std::vector<unsigned char> copy(bytes, bytes + size);
        // An extended template starts with version 1 and the signature 0xFFFF. Its style follows
        // the help ID and the extended style, at offset 12; a plain template starts with its
        // style.
        const bool extended = copy[0] == 1 && copy[1] == 0 && copy[2] == 0xFF && copy[3] == 0xFF;
        DWORD style = 0;
        const size_t styleAt = extended ? 12 : 0;
        std::memcpy(&style, &copy[styleAt], sizeof style);
        style &= ~static_cast<DWORD>(WS_VISIBLE);
        std::memcpy(&copy[styleAt], &style, sizeof style);
        HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                                 reinterpret_cast<const DLGTEMPLATE*>(copy.data()), nullptr,
                                                 QuietDialogProc, 0);
        if (dialog != nullptr) {
            LOGFONTW logFont{};
            HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
            if (dialogFont == nullptr)
                dialogFont = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
            // Read before DestroyWindow, because the dialog's font goes with the dialog. The
            // LOGFONTW is a description by value and outlives both.
            if (GetObjectW(dialogFont, sizeof logFont, &logFont) == sizeof logFont)
                font = logFont;
            DestroyWindow(dialog);
        }
    }
    FreeLibrary(library);
    return font;
}

StyledTexts::StyledTexts(const e2e::CdFixture& cd, const std::wstring& languageIni,
                         const std::vector<std::wstring>& modelNames) {
    const std::wstring file = cd.Path(languageIni);
    for (const std::wstring& section : SectionLines(file, nullptr)) {
        for (const std::wstring& line : SectionLines(file, section.c_str())) {
            const size_t equals = line.find(L'=');
            const std::wstring key = L"[" + section + L"] " + line.substr(0, equals);
            const size_t dollar = line.find(L'$', equals + 1);
            const bool styled = dollar != std::wstring::npos;
            std::wstring value =
                styled ? e2e::AfterFirstComma(line.substr(equals + 1)) : line.substr(equals + 1);
            const int style = styled ? _wtoi(line.substr(dollar + 1, 2).c_str()) : 0;
            value = Replace(value, L"\\n", L"\n");
            if (modelNames.size() > 0)
                value = Replace(value, L"%1", modelNames[0]);
            if (modelNames.size() > 1)
                value = Replace(value, L"%2", modelNames[1]);
            std::vector<std::wstring> patterns = e2e::SplitAtCommas(value);
            patterns.push_back(value);
            for (std::wstring pattern : patterns) {
                size_t own = 0;
                for (size_t at = 0; at < pattern.size(); ++at) {
                    if (pattern[at] == L'%' && at + 1 < pattern.size())
                        pattern.replace(at, 2, 1, kAnyText);
                    else
                        ++own;
                }
                if (own < kShortestPattern)
                    continue;
                all_.push_back({style, pattern, key});
                if (styled)
                    entries_.push_back({style, pattern, key});
            }
        }
    }
}

// All entries are tried for a full match before any is tried with extra text after it, so a longer
// exact pattern wins over a shorter beginning. Among equals the first in file order decides.
int StyledTexts::StyleOf(const std::wstring& shown) const {
    for (const Entry& entry : entries_)
        if (Matches(entry.pattern.c_str(), shown.c_str()))
            return entry.style;
    // A text that carries more than its value, such as a figure after the space labels' words.
    for (const Entry& entry : entries_)
        if (Matches((entry.pattern + kAnyText).c_str(), shown.c_str()))
            return entry.style;
    return 0;
}

std::wstring StyledTexts::KeyOf(const std::wstring& shown) const {
    for (const Entry& entry : all_)
        if (Matches(entry.pattern.c_str(), shown.c_str()))
            return entry.key;
    for (const Entry& entry : all_)
        if (Matches((entry.pattern + kAnyText).c_str(), shown.c_str()))
            return entry.key;
    return std::wstring();
}

// Keeps references to all three arguments, which must outlive this object. The language file is
// read once, here.
TextCheck::TextCheck(const CdLayout& layout, const CdModel& model, const CdLanguage& language)
    : layout_(layout), model_(model), language_(language),
      styled_(layout.Cd(), layout.LanguageIni(model, language), layout.ModelNames(model, language.code)) {
    base_ = DialogFont(IDD_MAIN_MENU);
}

// The map is static, so it serves every TextCheck of the process and each template's hidden dialog
// is made only once. Nothing locks it: calls must come from one thread.
LOGFONTW TextCheck::DialogFont(int templateId) const {
    static std::map<std::wstring, LOGFONTW> known;
    const std::wstring module = templateId == IDD_MODEL_LIST || templateId == IDD_MODEL_RADIO
                                    ? layout_.Program()
                                    : layout_.ResourceModule(model_, language_);
    const std::wstring key = module + L"#" + std::to_wstring(templateId);
    const auto at = known.find(key);
    if (at != known.end())
        return at->second;
    LOGFONTW font{};
    if (const std::optional<LOGFONTW> made = TemplateFont(module, templateId))
        font = *made;
    else
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    // The fallback to the system font is remembered too, so a failed template is not tried again.
    known[key] = font;
    return font;
}

LOGFONTW TextCheck::StyledFont(const std::wstring& text) const {
    LOGFONTW font = base_;
    const int flags = layout_.StyleFlags(styled_.StyleOf(text));
    // A negative value means no flags to apply, and must be caught before the bit tests, where its
    // set bits would count as styles.
    if (flags < 0)
        return font;
    // The flags add up: 5 gives weight 900 and an underline, and leaves italic as the base font
    // has it.
    if (flags & 1)
        font.lfWeight = 900;
    if (flags & 2)
        font.lfItalic = 1;
    if (flags & 4)
        font.lfUnderline = 1;
    return font;
}

std::optional<CutText> TextCheck::CheckControl(HWND control, const std::wstring& screen, int templateId,
                                               const std::wstring& context) const {
    const e2e::ControlInfo info = e2e::ReadControl(control);
    if (!info.visible || info.text.empty() || PictureOnly(templateId, info.id))
        return std::nullopt;
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    SIZE box = ClientSize(control);
    LOGFONTW font = DialogFont(templateId);
    TextLayout textLayout = TextLayout::Wrapped;
    if (templateId == IDD_STANDARD && info.id >= kFirstLineId) {
        // A line of the selection screen (a window class of the launcher's own): its caption starts right
        // of the check picture and 3 pixels down, and is cut by the line's own edges.
        const int kind = LineKindOfMode(screen == L"custom" ? kInstallCustom : kInstallStandard);
        const std::wstring picture = e2e::FromUtf8(ButtonModel::CheckPictureName(kind, 0));
        box.cx -= BitmapWidth(layout_.SkinFile(model_, language_, picture));
        box.cy -= 3;
        font = StyledFont(info.text);
        textLayout = TextLayout::Lines;
    } else if (info.className == L"Button") {
        const LONG_PTR type = style & BS_TYPEMASK;
        const bool multiline = (style & BS_MULTILINE) != 0;
        if (type == BS_OWNERDRAW) {
            font = StyledFont(info.text);
            textLayout = TextLayout::SingleLine;
        } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            box.cx -= 2 * kPushButtonBorder;
            textLayout = multiline ? TextLayout::Wrapped : TextLayout::SingleLine;
        } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON || type == BS_CHECKBOX ||
                   type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
            box.cx -= kCheckBoxRoom;
            textLayout = multiline ? TextLayout::Wrapped : TextLayout::SingleLine;
        } else {
            return std::nullopt;
        }
    } else if (info.className == L"Static") {
        const LONG_PTR type = style & SS_TYPEMASK;
        if (type == SS_OWNERDRAW && templateId == IDD_STANDARD && info.id == IDC_STANDARD_DESCRIPTION) {
            // The selection screen's description window wraps its text inside its rounded box.
            const DescriptionLook look = ParseDescriptionWindow(e2e::ToUtf8(layout_.Cd().ReadIniValue(
                layout_.LanguageIni(model_, language_), screen, L"DESCRIPTION WINDOW")));
            const SkinRect rect = DescriptionTextRect(box.cx, box.cy, look.cornerWidth, look.cornerHeight);
            box = {rect.right - rect.left, rect.bottom - rect.top};
        } else if (type == SS_OWNERDRAW) {
            font = StyledFont(info.text);
        } else if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) {
            textLayout = TextLayout::SingleLine;
        } else if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (box.cx <= 0 || box.cy <= 0)
        return std::nullopt;
    const TextFit fit = MeasureText(font, info.text, box, textLayout);
    if (!fit.cut)
        return std::nullopt;
    return CutText{screen, info.id, styled_.KeyOf(info.text), context, info.text, fit};
}

std::vector<CutText> TextCheck::Check(HWND window, const std::wstring& screen, int templateId,
                                      const std::wstring& context) const {
    // The rows keep the order in which Controls lists the window's controls; hidden and empty ones
    // drop out in CheckControl.
    std::vector<CutText> cut;
    for (const e2e::ControlInfo& control : e2e::Controls(window))
        if (std::optional<CutText> found = CheckControl(control.hwnd, screen, templateId, context))
            cut.push_back(*found);
    return cut;
}

} // namespace preview
