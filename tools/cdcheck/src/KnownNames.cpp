// The table of what the launcher reads.
#include "KnownNames.h"

#include "config/CodePages.h"

#include <strings.h>

namespace {

// The texts of a selection screen, one section per install kind.
const std::vector<const char*> kSelectionKeys = {"OPTION",
                                                 "DEVICE",
                                                 "INSTALL",
                                                 "INSTALL TEXT",
                                                 "SCANNER TEXT",
                                                 "APPLICATION TEXT",
                                                 "STATICTEXT",
                                                 "FOLDER",
                                                 "BROWSE",
                                                 "BROWSEFORFOLDER",
                                                 "DESCRIPTION WINDOW",
                                                 "DISKSPACE",
                                                 "NEEDED",
                                                 "DISKNOTENOUGH",
                                                 "ALL INSTALLED",
                                                 "MESSAGE A",
                                                 "MESSAGE B",
                                                 "MESSAGE C"};

} // namespace

const std::vector<KnownSection>& KnownSections() {
    static const std::vector<KnownSection> sections = {
        {IniKind::ModelIni, "MODEL", SectionKeys::Data, {}},
        {IniKind::ModelIni, "INSTALL", SectionKeys::Fixed, {"INSTALL MODE", "PATH"}},
        {IniKind::ModelIni, "COLOR", SectionKeys::Data, {}},
        {IniKind::ModelIni, "MULTIPLE-MODEL", SectionKeys::Data, {}},
        {IniKind::ModelIni, "SCANNER NOT FOUND", SectionKeys::Data, {}},
        {IniKind::ModelIni, "WIN7 INSTALL DEMO", SectionKeys::Data, {}},
        {IniKind::ApIni, "LANGUAGE", SectionKeys::Data, {}},
        {IniKind::ApIni, "DEVICE", SectionKeys::Fixed, {"INSTALL", "SIZES"}},
        {IniKind::ApIni, "APPLICATION", SectionKeys::Applications, {}},
        {IniKind::ApIni, "SILENT", SectionKeys::Data, {}},
        {IniKind::ApIni, "SYSTEM", SectionKeys::Fixed, {"SOUND", "MOUSECLICK", "MOUSEOVER"}},
        {IniKind::LanguageIni,
         "SYSTEM",
         SectionKeys::Fixed,
         {"TITLE", "EXIT", "BACK", "START", kCodePageKey}},
        {IniKind::LanguageIni,
         "INSTALL",
         SectionKeys::Fixed,
         {"STATICTEXT", "SOFTWARE", "SOFTWARE TEXT", "ACROBAT", "ACROBAT TEXT", "ACROBAT EXE",
          "ACROBAT INSTALLED TEXT", "BROWSECD", "BROWSECD TEXT", "DOCUMENTS", "DOCUMENTS TEXT", "WWW",
          "LANGUAGE", "LANGUAGE ICON"}},
        {IniKind::LanguageIni, "LANGUAGE", SectionKeys::LanguageCodes, {}},
        {IniKind::LanguageIni,
         "DOCUMENT",
         SectionKeys::Documents,
         {"STATICTEXT", "MANUAL", "MANUAL TEXT", "FAQ", "FAQ TEXT", "MANUAL FILES", "FAQ FILES"}},
        {IniKind::LanguageIni,
         "SOFTWARE",
         SectionKeys::Fixed,
         {"STATICTEXT", "STANDARD", "STANDARD TEXT", "CUSTOM", "CUSTOM TEXT", "COMPACT", "COMPACT TEXT",
          "CHANGCD"}},
        {IniKind::LanguageIni, "STANDARD", SectionKeys::Listed, kSelectionKeys},
        {IniKind::LanguageIni, "CUSTOM", SectionKeys::Listed, kSelectionKeys},
        {IniKind::LanguageIni, "COMPACT", SectionKeys::Listed, kSelectionKeys},
        {IniKind::LanguageIni,
         "REBOOT",
         SectionKeys::Fixed,
         {"CAPTION", "DESCRPTION-TOP", "DESCRPTION-BOTTOM", "RESTART-YES", "RESTART-NO", "BUTTON TEXT"}},
    };
    return sections;
}

const KnownSection* FindKnownSection(IniKind file, const std::string& section) {
    for (const KnownSection& known : KnownSections())
        if (known.file == file && strcasecmp(known.name, section.c_str()) == 0)
            return &known;
    return nullptr;
}

bool IsOddSpelling(const std::string& key) {
    for (const char* odd : {"DESCRPTION-TOP", "DESCRPTION-BOTTOM", "CHANGCD"})
        if (key == odd)
            return true;
    return false;
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

std::vector<std::string> ListedNames(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        std::string name = list.substr(start, comma - start);
        const size_t first = name.find_first_not_of(" \t");
        const size_t last = name.find_last_not_of(" \t");
        if (first != std::string::npos)
            names.push_back(UpperCase(name.substr(first, last - first + 1)));
        start = comma + 1;
    }
    return names;
}
