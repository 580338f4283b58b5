// The check of the names in the CD's INI files.
#include "NameCheck.h"

#include "KnownNames.h"
#include "NameSuggestion.h"

#include "config/CodePages.h"
#include "config/IniStore.h"
#include "install/ApplicationList.h"

#include <map>
#include <strings.h>

namespace {

constexpr const char* kSelectionSections[] = {"STANDARD", "CUSTOM", "COMPACT"};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (strcasecmp(n.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

std::string DidYouMean(const std::string& nearest, bool section) {
    if (nearest.empty())
        return std::string();
    const std::string shown = section ? "[" + nearest + "]" : nearest;
    return " (did you mean " + shown + (IsOddSpelling(nearest) ? ", as the launcher spells it?)" : "?)");
}

std::vector<std::string> SectionNames(IniKind file) {
    std::vector<std::string> names;
    for (const KnownSection& known : KnownSections())
        if (known.file == file)
            names.push_back(known.name);
    return names;
}

// Unknown sections of a file; `extra` are sections that are data (models).
void CheckSections(CheckSink& sink, const std::string& path, IniKind file,
                   const std::vector<std::string>& extra, const std::string& fileName,
                   const std::string& language) {
    std::vector<std::string> candidates = SectionNames(file);
    candidates.insert(candidates.end(), extra.begin(), extra.end());
    for (const IniLines::Section& section : sink.Lines(path).Sections()) {
        if (FindKnownSection(file, section.name) != nullptr || Contains(extra, section.name))
            continue;
        sink.Add(Severity::Warning, "unknown-section", path, section.line,
                 "[" + section.name + "] is no section of " + fileName + " that the launcher reads" +
                     DidYouMean(NearestName(UpperCase(section.name), candidates), true) +
                     ": none of its keys is read",
                 language);
    }
}

// `what` says what the key is not, `effect` what follows from it.
void CheckKeys(CheckSink& sink, const std::string& path, const KnownSection& known,
               const std::vector<std::string>& data, const std::string& what, const std::string& effect,
               const CIniStore& store, const std::string& language) {
    const IniLines::Section* section = nullptr;
    for (const IniLines::Section& s : sink.Lines(path).Sections())
        if (strcasecmp(s.name.c_str(), known.name) == 0 && section == nullptr)
            section = &s;
    if (section == nullptr)
        return;
    std::vector<std::string> candidates(known.names.begin(), known.names.end());
    candidates.insert(candidates.end(), data.begin(), data.end());
    for (const IniLines::Key& key : section->keys) {
        if (key.name.empty() || Contains(candidates, key.name))
            continue;
        const std::string name = UpperCase(key.name);
        const std::string nearest = NearestName(name, candidates);
        std::string text = "[" + std::string(known.name) + "] " + name + " " + what +
                           DidYouMean(nearest, false) + ": " + effect;
        if (known.keys == SectionKeys::Applications && IsApplicationSizesKey(nearest) &&
            !store.Contains(known.name, nearest))
            text += "; without " + nearest + " the application counts 0 MB";
        // In a section of listed names, a key near none of them is more
        // likely left over from an earlier list than misspelt.
        const bool leftOver = nearest.empty() && known.keys != SectionKeys::Fixed;
        sink.Add(leftOver ? Severity::Note : Severity::Warning, leftOver ? "unused-key" : "unknown-key", path,
                 key.line, text, language);
    }
}

// The keys of a file that every language should have: the keys of the
// sections with fixed names, and the language names of [LANGUAGE].
std::map<std::pair<std::string, std::string>, int> ComparableKeys(CheckSink& sink, const std::string& path,
                                                                  const std::vector<std::string>& codes) {
    std::map<std::pair<std::string, std::string>, int> keys;
    for (const IniLines::Section& section : sink.Lines(path).Sections()) {
        const KnownSection* known = FindKnownSection(IniKind::LanguageIni, section.name);
        if (known == nullptr)
            continue;
        for (const IniLines::Key& key : section.keys) {
            const std::string name = UpperCase(key.name);
            const bool comparable =
                known->keys == SectionKeys::LanguageCodes
                    ? Contains(codes, name)
                    : Contains(std::vector<std::string>(known->names.begin(), known->names.end()), name);
            // A file's own code page is no text: each file names one or none.
            const bool ownCodePage = std::string(known->name) == kCodePageSection && name == kCodePageKey;
            if (comparable && !ownCodePage)
                keys.emplace(std::make_pair(std::string(known->name), name), key.line);
        }
    }
    return keys;
}

std::string FolderFile(const LanguageFiles& language) {
    return (language.folder.empty() ? std::string() : language.folder + "\\") + "Language.ini";
}

} // namespace

void CheckModelIniNames(CheckSink& sink, const std::string& path, const CIniStore& models) {
    std::vector<std::string> modelKeys;
    if (const CIniStore::Section* table = models.FindSection("MODEL"))
        for (const auto& entry : *table)
            if (!entry.first.empty())
                modelKeys.push_back(entry.first);
    // A section of language codes alone holds a model's names, whether or not
    // [MODEL] lists the model (the model checks say when it does not).
    for (const IniLines::Section& section : sink.Lines(path).Sections()) {
        bool names = !section.keys.empty();
        for (const IniLines::Key& key : section.keys)
            names &= key.name.size() == 4 && key.name.find_first_not_of("0123456789") == std::string::npos;
        if (names)
            modelKeys.push_back(UpperCase(section.name));
    }
    CheckSections(sink, path, IniKind::ModelIni, modelKeys, "Model.ini", std::string());
    if (const KnownSection* install = FindKnownSection(IniKind::ModelIni, "INSTALL"))
        CheckKeys(sink, path, *install, {}, "is no key the launcher reads", "it is never read", models,
                  std::string());
}

std::set<std::string> ListedApplications(const ModelFiles& model) {
    std::set<std::string> names;
    for (const LanguageFiles& language : model.languages) {
        CIniStore texts;
        texts.Load(language.ini.c_str());
        for (const char* section : kSelectionSections)
            for (const std::string& name : ListedNames(texts.Find(section, "OPTION")))
                names.insert(name);
    }
    return names;
}

void CheckModelNames(CheckSink& sink, const ModelFiles& model) {
    std::vector<std::string> codes;
    CIniStore ap;
    ap.Load(model.apIni.c_str());
    if (const CIniStore::Section* languages = ap.FindSection("LANGUAGE"))
        for (const auto& entry : *languages)
            if (strcasecmp(entry.first.c_str(), "DEFAULT") != 0 && !entry.first.empty())
                codes.push_back(entry.first);

    // AP.INI: its applications are those of the OPTION lists, with their sizes.
    CheckSections(sink, model.apIni, IniKind::ApIni, {}, "AP.INI", std::string());
    std::vector<std::string> applications;
    for (const std::string& name : ListedApplications(model)) {
        applications.push_back(name);
        applications.push_back(ApplicationSizesKey(name));
    }
    for (const KnownSection& known : KnownSections()) {
        if (known.file != IniKind::ApIni || known.keys == SectionKeys::Data)
            continue;
        const bool isApplications = known.keys == SectionKeys::Applications;
        CheckKeys(sink, model.apIni, known, isApplications ? applications : std::vector<std::string>(),
                  isApplications ? "names no application of an OPTION list and no size of one"
                                 : "is no key the launcher reads",
                  "it is never read", ap, std::string());
    }

    // Each Language.ini, the default language's first: a gap names where the
    // default language has the key when it does.
    std::vector<const LanguageFiles*> ordered;
    for (const LanguageFiles& language : model.languages)
        if (language.isDefault)
            ordered.push_back(&language);
    for (const LanguageFiles& language : model.languages)
        if (!language.isDefault)
            ordered.push_back(&language);
    std::vector<std::pair<const LanguageFiles*, std::map<std::pair<std::string, std::string>, int>>> present;
    for (const LanguageFiles* file : ordered) {
        const LanguageFiles& language = *file;
        if (!sink.Exists(language.ini))
            continue;
        CIniStore texts;
        texts.Load(language.ini.c_str());
        CheckSections(sink, language.ini, IniKind::LanguageIni, {}, "Language.ini", language.code);
        for (const KnownSection& known : KnownSections()) {
            if (known.file != IniKind::LanguageIni)
                continue;
            std::vector<std::string> data;
            std::string what = "is no key the launcher reads";
            std::string effect = "its text never shows";
            if (known.keys == SectionKeys::Listed) {
                data = ListedNames(texts.Find(known.name, "OPTION"));
                what = "is no key the launcher reads and no application of [" + std::string(known.name) +
                       "] OPTION";
            } else if (known.keys == SectionKeys::Documents) {
                for (const char* list : {"MANUAL FILES", "FAQ FILES"})
                    for (const std::string& item : ListedNames(texts.Find("DOCUMENT", list)))
                        data.push_back(item);
                what = "is no key the launcher reads and no item of MANUAL FILES or FAQ FILES";
            } else if (known.keys == SectionKeys::LanguageCodes) {
                data = codes;
                what = "is no language of AP.INI [LANGUAGE]";
                effect = "the language list never shows it";
            }
            CheckKeys(sink, language.ini, known, data, what, effect, texts, language.code);
        }
        present.emplace_back(file, ComparableKeys(sink, language.ini, codes));
    }

    // A key one language has and another lacks shows an empty text in the
    // one that lacks it (texts have no fallback).
    for (const auto& [lacking, keys] : present)
        for (const auto& [other, otherKeys] : present) {
            if (other == lacking)
                continue;
            for (const auto& [name, line] : otherKeys) {
                if (keys.count(name) != 0)
                    continue;
                bool reported = false;
                for (const auto& [earlier, earlierKeys] : present) {
                    if (earlier == other)
                        break;
                    reported |= earlier != lacking && earlierKeys.count(name) != 0;
                }
                if (reported)
                    continue;
                sink.AddAt(Severity::Error, "translation-gap", lacking->ini, name.first, "",
                           "[" + name.first + "] " + name.second + " is missing here (" + FolderFile(*other) +
                               " has it at line " + std::to_string(line) +
                               "): this language shows an empty text");
            }
        }
}
