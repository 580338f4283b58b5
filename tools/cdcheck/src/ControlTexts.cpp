// The table of where the screens' texts come from.
#include "ControlTexts.h"

#include "resource.h"

namespace {

using cdres::TextLayout;
constexpr TextSource kIni = TextSource::LanguageIni;
constexpr TextLayout kWrapped = TextLayout::Wrapped;
constexpr TextLayout kOneLine = TextLayout::SingleLine;
constexpr TextLayout kLines = TextLayout::Lines;
constexpr const char* kEachKind = "*";
constexpr const char* kEachApplication = "*";

constexpr ControlText kTexts[] = {
    // The main menu: skinned buttons and labels.
    {IDD_MAIN_MENU, IDC_MENU_SOFTWARE, kIni, "INSTALL", "SOFTWARE", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_MAIN_MENU, IDC_MENU_ACROBAT, kIni, "INSTALL", "ACROBAT", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_MAIN_MENU, IDC_MENU_BROWSE_CD, kIni, "INSTALL", "BROWSECD", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_MAIN_MENU, IDC_MENU_DOCUMENTS, kIni, "INSTALL", "DOCUMENTS", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_MAIN_MENU, IDC_MENU_INTRO, kIni, "INSTALL", "STATICTEXT", TextPart::Whole, 0, kWrapped, true,
     nullptr},
    {IDD_MAIN_MENU, IDC_MENU_WEB_LINK, kIni, "INSTALL", "WWW", TextPart::Whole, 0, kWrapped, true, nullptr},
    {IDD_MAIN_MENU, IDC_MENU_LANGUAGE_LABEL, kIni, "INSTALL", "LANGUAGE", TextPart::Whole, 0, kWrapped, true,
     nullptr},
    {IDD_MAIN_MENU, IDC_MENU_ACROBAT_INSTALLED, kIni, "INSTALL", "ACROBAT INSTALLED TEXT", TextPart::Whole, 0,
     kWrapped, true, "once Acrobat Reader is installed"},
    {IDD_MAIN_MENU, IDC_MENU_HOVER_TEXT, kIni, "INSTALL", "SOFTWARE TEXT", TextPart::Whole, 0, kWrapped, true,
     "pointer on the software button"},
    {IDD_MAIN_MENU, IDC_MENU_HOVER_TEXT, kIni, "INSTALL", "ACROBAT TEXT", TextPart::Whole, 0, kWrapped, true,
     "pointer on the Acrobat button"},
    {IDD_MAIN_MENU, IDC_MENU_HOVER_TEXT, kIni, "INSTALL", "BROWSECD TEXT", TextPart::Whole, 0, kWrapped, true,
     "pointer on the browse button"},
    {IDD_MAIN_MENU, IDC_MENU_HOVER_TEXT, kIni, "INSTALL", "DOCUMENTS TEXT", TextPart::Whole, 0, kWrapped,
     true, "pointer on the documents button"},
    // The documents screen.
    {IDD_DOCUMENT, IDC_DOCUMENT_MANUAL, kIni, "DOCUMENT", "MANUAL", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_DOCUMENT, IDC_DOCUMENT_FAQ, kIni, "DOCUMENT", "FAQ", TextPart::Whole, 0, kOneLine, true, nullptr},
    {IDD_DOCUMENT, IDC_DOCUMENT_INTRO, kIni, "DOCUMENT", "STATICTEXT", TextPart::Whole, 0, kWrapped, true,
     nullptr},
    {IDD_DOCUMENT, IDC_DOCUMENT_HOVER_TEXT, kIni, "DOCUMENT", "MANUAL TEXT", TextPart::Whole, 0, kWrapped,
     true, "pointer on the manuals button"},
    {IDD_DOCUMENT, IDC_DOCUMENT_HOVER_TEXT, kIni, "DOCUMENT", "FAQ TEXT", TextPart::Whole, 0, kWrapped, true,
     "pointer on the FAQ button"},
    // The install-type screen.
    {IDD_SOFTWARE, IDC_SOFTWARE_STANDARD, kIni, "SOFTWARE", "STANDARD", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_SOFTWARE, IDC_SOFTWARE_CUSTOM, kIni, "SOFTWARE", "CUSTOM", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_SOFTWARE, IDC_SOFTWARE_COMPACT, kIni, "SOFTWARE", "COMPACT", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_SOFTWARE, IDC_SOFTWARE_INTRO, kIni, "SOFTWARE", "STATICTEXT", TextPart::Whole, 0, kWrapped, true,
     nullptr},
    {IDD_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT, kIni, "SOFTWARE", "STANDARD TEXT", TextPart::Whole, 0, kWrapped,
     true, "pointer on the standard button"},
    {IDD_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT, kIni, "SOFTWARE", "CUSTOM TEXT", TextPart::Whole, 0, kWrapped,
     true, "pointer on the custom button"},
    {IDD_SOFTWARE, IDC_SOFTWARE_HOVER_TEXT, kIni, "SOFTWARE", "COMPACT TEXT", TextPart::Whole, 0, kWrapped,
     true, "pointer on the compact button"},
    // The selection screens, one per install kind.
    {IDD_STANDARD, IDC_STANDARD_INSTALL, kIni, kEachKind, "INSTALL", TextPart::Whole, 0, kOneLine, true,
     nullptr},
    {IDD_STANDARD, IDC_STANDARD_INTRO, kIni, kEachKind, "STATICTEXT", TextPart::Whole, 0, kWrapped, true,
     nullptr},
    {IDD_STANDARD, IDC_STANDARD_SCANNER_HEADING, kIni, kEachKind, "SCANNER TEXT", TextPart::Whole, 0,
     kWrapped, true, nullptr},
    {IDD_STANDARD, IDC_STANDARD_APPLICATION_HEADING, kIni, kEachKind, "APPLICATION TEXT", TextPart::Whole, 0,
     kWrapped, true, nullptr},
    {IDD_STANDARD, IDC_STANDARD_DEVICE_PLACE, kIni, kEachKind, "DEVICE", TextPart::Caption, 0, kLines, true,
     nullptr},
    {IDD_STANDARD, IDC_STANDARD_LIST_ORIGIN, kIni, kEachKind, kEachApplication, TextPart::Caption, 0, kLines,
     true, nullptr},
    {IDD_STANDARD, IDC_STANDARD_DESCRIPTION, TextSource::Template, nullptr, nullptr, TextPart::Whole, 0,
     kWrapped, false, nullptr},
    {IDD_STANDARD, IDC_STANDARD_DESCRIPTION, kIni, kEachKind, "DEVICE", TextPart::Description, 0, kWrapped,
     false, "pointer on the driver line"},
    {IDD_STANDARD, IDC_STANDARD_DESCRIPTION, kIni, kEachKind, kEachApplication, TextPart::Description, 0,
     kWrapped, false, "pointer on the application's line"},
    // The completion dialog: standard controls in the template's font.
    {IDD_COMPLETE, IDC_COMPLETE_TOP_TEXT, kIni, "REBOOT", "DESCRPTION-TOP", TextPart::Whole, 0, kWrapped,
     false, nullptr},
    {IDD_COMPLETE, IDC_COMPLETE_BOTTOM_TEXT, kIni, "REBOOT", "DESCRPTION-BOTTOM", TextPart::Whole, 0,
     kWrapped, false, nullptr},
    {IDD_COMPLETE, IDC_COMPLETE_RESTART_NOW, kIni, "REBOOT", "RESTART-YES", TextPart::Whole, 0, kOneLine,
     false, nullptr},
    {IDD_COMPLETE, IDC_COMPLETE_RESTART_LATER, kIni, "REBOOT", "RESTART-NO", TextPart::Whole, 0, kOneLine,
     false, nullptr},
    {IDD_COMPLETE, IDC_COMPLETE_CONFIRM, kIni, "REBOOT", "BUTTON TEXT", TextPart::Whole, 0, kOneLine, false,
     nullptr},
    // The model dialogs: Model.ini [MULTIPLE-MODEL], caption, prompt, continue, leave.
    {IDD_MODEL_RADIO, IDC_MODEL_PROMPT, TextSource::ModelIni, "MULTIPLE-MODEL", nullptr, TextPart::Field, 1,
     kWrapped, false, nullptr},
    {IDD_MODEL_RADIO, IDC_MODEL_CONFIRM, TextSource::ModelIni, "MULTIPLE-MODEL", nullptr, TextPart::Field, 2,
     kOneLine, false, nullptr},
    {IDD_MODEL_RADIO, IDC_MODEL_LEAVE, TextSource::ModelIni, "MULTIPLE-MODEL", nullptr, TextPart::Field, 3,
     kOneLine, false, nullptr},
    {IDD_MODEL_LIST, IDC_MODEL_PROMPT, TextSource::ModelIni, "MULTIPLE-MODEL", nullptr, TextPart::Field, 1,
     kWrapped, false, nullptr},
    {IDD_MODEL_LIST, IDC_MODEL_CONFIRM, TextSource::ModelIni, "MULTIPLE-MODEL", nullptr, TextPart::Field, 2,
     kOneLine, false, nullptr},
    {IDD_MODEL_LIST, IDC_MODEL_LEAVE, TextSource::ModelIni, "MULTIPLE-MODEL", nullptr, TextPart::Field, 3,
     kOneLine, false, nullptr},
};

} // namespace

ControlTextTable ControlTexts() {
    return {kTexts, sizeof kTexts / sizeof kTexts[0]};
}

std::string LanguageKeyOfControl(unsigned dialog, unsigned control) {
    std::string keys;
    for (const ControlText& row : ControlTexts()) {
        if (row.dialog != dialog || row.control != control || row.source != kIni)
            continue;
        const std::string section =
            row.section == std::string(kEachKind) ? "STANDARD/CUSTOM/COMPACT" : row.section;
        const std::string key = row.key == std::string(kEachApplication) ? "<application>" : row.key;
        const std::string name = "[" + section + "] " + key +
                                 (row.context != nullptr ? std::string(" (") + row.context + ")" : "");
        keys += (keys.empty() ? "" : ", ") + name;
    }
    return keys;
}
