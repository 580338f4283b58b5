// Every section and key the launcher reads, file by file, and the sections
// whose keys are data rather than names (model keys, language codes,
// application names, document items). The CD check reports what is not
// among them, with the nearest name that is.
#pragma once

#include <string>
#include <vector>

enum class IniKind { ModelIni, ApIni, LanguageIni };

enum class SectionKeys {
    Fixed,         // only the listed keys
    Data,          // any key: the keys are data, checked by the checks of that section
    LanguageCodes, // the language codes of AP.INI [LANGUAGE]
    Applications,  // the applications of the OPTION lists, and each one's "NAME SIZES"
    Listed,        // the listed keys and the names of this section's OPTION list
    Documents,     // the listed keys and the items of MANUAL FILES and FAQ FILES
};

struct KnownSection {
    IniKind file;
    const char* name;
    SectionKeys keys;
    std::vector<const char*> names; // the keys of Fixed, Listed and Documents sections
};

const std::vector<KnownSection>& KnownSections();
const KnownSection* FindKnownSection(IniKind file, const std::string& section);

// Keys the launcher spells unusually; a correction of them is a new slip.
bool IsOddSpelling(const std::string& key);

// The names of a comma-separated list (OPTION, MANUAL FILES), trimmed and in
// upper case as the launcher reads them.
std::vector<std::string> ListedNames(const std::string& list);

std::string UpperCase(std::string text);
