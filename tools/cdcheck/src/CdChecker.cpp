// The checks of a CD folder.
#include "CdChecker.h"

#include "config/CodePages.h"
#include "config/InstallApp.h"
#include "config/Language.h"
#include "config/Numbers.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "config/TextStyle.h"
#include "install/ApplicationList.h"
#include "install/CompleteModel.h"
#include "install/InstallKinds.h"
#include "install/InstallTypeScreen.h"
#include "install/ScreenTexts.h"
#include "install/SelectionScreen.h"
#include "menu/DocumentScreen.h"
#include "menu/MainMenu.h"
#include "skin/ButtonModel.h"
#include "skin/Dib.h"
#include "skin/LabelModel.h"
#include "skin/SkinFolders.h"

#include "AccessCheck.h"
#include "EncodingCheck.h"
#include "LibraryLanguageCheck.h"
#include "NameCheck.h"
#include "PeResources.h"
#include "PictureSizes.h"
#include "ScreenLibrary.h"
#include "ScreenTemplates.h"
#include "TextFitCheck.h"
#include "resource.h"

#include <cctype>
#include <strings.h>

using platform::Sys;

namespace {

// The key whose value names a language code instead of holding a text. The checks of language keys
// pass over it.
constexpr const char* kDefaultKey = "DEFAULT";
// A 24x drive reads about 1.5 MB/s near the centre of a disc, where a small
// CD's files lie. A main-menu picture of this size or more adds a tenth of a
// second or more to a start from a cold disc.
constexpr double kDriveBytesPerSecond = 1.5e6;
// 150000 bytes at 1.5e6 bytes per second are the tenth of a second named above.
constexpr size_t kDiscNoteBytes = 150000;

// The sections of the selection screens' texts, one per install kind.
std::vector<std::string> SelectionSections() {
    std::vector<std::string> sections;
    for (int kind : {kInstallStandard, kInstallCustom, kInstallCompact})
        sections.push_back(SectionOfKind(kind));
    return sections;
}

bool IsDefaultKey(const std::string& key) {
    return strcasecmp(key.c_str(), kDefaultKey) == 0;
}

// The size is tested first, so the four indexes are valid. The casts matter because CD texts can
// hold bytes above 127, and isdigit is undefined for a negative char.
bool IsFourDigitCode(const std::string& key) {
    return key.size() == 4 && std::isdigit(static_cast<unsigned char>(key[0])) &&
           std::isdigit(static_cast<unsigned char>(key[1])) &&
           std::isdigit(static_cast<unsigned char>(key[2])) &&
           std::isdigit(static_cast<unsigned char>(key[3]));
}

// Empty parts are kept, so the result has one part more than the text has commas: "1,,3" gives
// three parts, "1," gives two, and the empty text gives one empty part.
std::vector<std::string> SplitAtCommas(const std::string& value) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        parts.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

// A whole integer, blanks around it allowed.
bool IsInteger(std::string text) {
    // The text is taken by value because it is trimmed in place here.
    CInstallApp::TrimBlanks(text);
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Refuses the empty text and a sign alone: for "-", i is 1 and so is the size.
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// "count of numbers" checks: `expected` comma-separated integers.
bool HasNumbers(const std::string& value, int expected) {
    // Both the count and each part must fit. For three numbers "1, -2,3" passes, while "1,2," has
    // three parts but fails on the empty last one.
    const std::vector<std::string> parts = SplitAtCommas(value);
    if (static_cast<int>(parts.size()) != expected)
        return false;
    for (const std::string& part : parts)
        if (!IsInteger(part))
            return false;
    return true;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string FolderOf(const std::string& code) {
    const std::string folder = LanguageFolderOf(code);
    return folder.empty() ? std::string("the data folder") : folder + "\\";
}

// The screens want a function to notify. The checker builds them only to learn their pictures, so
// nothing has to happen.
void NoNotify(int) {}

} // namespace

// Leaves root_ non-empty and ending with a separator, so the checks can append names to it
// directly: "cd" becomes "cd/", and the empty text becomes "./" (with a backslash on Windows).
CdChecker::CdChecker(const std::string& cdFolder) : root_(cdFolder) {
    if (root_.empty())
        root_ = ".";
#ifdef _WIN32
    if (root_.back() != '\\' && root_.back() != '/')
        root_ += '\\';
#else
    if (root_.back() != '/')
        root_ += '/';
#endif
}

// The CD texts a report quotes are in the code page of the language they belong to: the language of the
// files being checked when the report is about a file of its folder, else the Western code page.
void CdChecker::Add(Severity severity, const char* kind, const std::string& path, int line,
                    const std::string& text, const std::string& language) {
    std::string textLanguage = language;
    if (textLanguage.empty() && !theSetup.m_strLangCode.empty()) {
        // With an empty file name this gives the language's folder as a prefix, and the rfind at
        // position 0 asks whether the path begins with it. An explicit language from the caller
        // skips this test.
        const std::string folder = LanguageFilePath(theSetup.m_strLangCode, "");
        if (!folder.empty() && path.rfind(folder, 0) == 0)
            textLanguage = theSetup.m_strLangCode;
    }
    // The code page is settled now, because m_strLangCode changes as the checks move from language
    // to language while the reports are read only at the end.
    reports_.push_back({severity, kind, Shown(path), line, text, CodePageOfLanguageCode(textLanguage)});
}

// A setting whose key or section is a language code (Model.ini's texts per language) holds a text of that
// language.
void CdChecker::AddAt(Severity severity, const char* kind, const std::string& iniPath,
                      const std::string& section, const std::string& key, const std::string& text) {
    // The key is asked before the section: for a key 1031 under [SCANNER NOT FOUND] the language
    // is 1031, for any other key under [1031] it is the section's. When neither is a code, the
    // language stays empty and Add decides by the path.
    const bool keyIsLanguage = IsLanguageCode(key);
    Add(severity, kind, iniPath, Lines(iniPath).BestLine(section, key), text,
        keyIsLanguage ? key : (IsLanguageCode(section) ? section : std::string()));
}

bool CdChecker::Exists(const std::string& path) {
    const auto known = exists_.find(path);
    if (known != exists_.end())
        return known->second;
    return exists_[path] = platform_.FindFile(path.c_str(), nullptr);
}

bool CdChecker::PictureSize(const std::string& path, int& width, int& height) {
    auto known = pictures_.find(path);
    if (known == pictures_.end()) {
        Picture picture;
        HDib dib;
        if (Exists(path) && dib.LoadFromFile(path)) {
            picture.loaded = true;
            picture.width = dib.m_nWidth;
            picture.height = dib.m_nHeight < 0 ? -dib.m_nHeight : dib.m_nHeight;
        }
        known = pictures_.emplace(path, picture).first;
    }
    width = known->second.width;
    height = known->second.height;
    return known->second.loaded;
}

bool CdChecker::Read(const std::string& path, std::vector<uint8_t>& bytes) {
    return platform_.ReadWholeFile(path.c_str(), bytes);
}

std::string CdChecker::Shown(const std::string& path) const {
    return platform_.HostPath(path);
}

// Reads and indexes each file once, under its host path, since many reports ask for line numbers
// in the same few INI files.
const IniLines& CdChecker::Lines(const std::string& path) {
    const std::string real = platform_.HostPath(path);
    auto it = lines_.find(real);
    if (it == lines_.end()) {
        std::vector<uint8_t> bytes;
        platform_.ReadWholeFile(real.c_str(), bytes);
        it = lines_.emplace(real, IniLines(bytes)).first;
    }
    return it->second;
}

std::vector<Report> CdChecker::Run() {
    platform::Platform& previous = Sys();
    platform::SetPlatform(&platform_);
    reports_.clear();
    exists_.clear();
    pictures_.clear();
    theSetup.theModelIni.Clear();
    theSetup.theApIni.Clear();
    theSetup.theLanguageIni.Clear();
    theSetup.m_detectedModels.clear();
    theApp.FreeTextStyles();

    const std::string modelIni = root_ + "Model.ini";
    if (!AssignPath(theSetup.m_szProgramDir, root_)) {
        Add(Severity::Error, "cd-folder", root_, 0, "the path of the CD folder is too long to check");
    } else if (!Exists(modelIni)) {
        Add(Severity::Error, "model-ini-missing", modelIni, 0,
            "Model.ini is missing: the launcher finds no model and says that no scanner was found");
    } else {
        CheckModelIni(modelIni);
    }
    platform::SetPlatform(&previous);
    return reports_;
}

// `reported_` holds what has been dealt with, and insert gives false for a known text. Models or
// languages that share a file so report it once. The prefix "repeats:" keeps this check apart from
// the others that use the same set for the same path.
void CdChecker::CheckRepeats(const std::string& path) {
    if (!reported_.insert("repeats:" + Shown(path)).second)
        return;
    // A repeat with an empty key stands for a whole section that appears again, otherwise for one
    // key inside a section.
    for (const IniLines::Repeat& repeat : Lines(path).Repeats()) {
        if (repeat.key.empty())
            Add(Severity::Warning, "repeated-section", path, repeat.line,
                "[" + repeat.section + "] appears again: the launcher reads only the first one (line " +
                    std::to_string(repeat.firstLine) + "), and ignores every key here");
        else
            Add(Severity::Warning, "repeated-key", path, repeat.line,
                "[" + repeat.section + "] " + repeat.key + " appears again: only its first value (line " +
                    std::to_string(repeat.firstLine) + ") counts");
    }
}

void CdChecker::CheckModelIni(const std::string& path) {
    CIniStore& models = theSetup.theModelIni;
    models.Load(path.c_str());
    CheckRepeats(path);
    CheckCodePages(path, TextCodePage::Settings());
    CheckModelIniEncoding(*this, path);
    CheckModelIniNames(*this, path, models);
    CheckColors(path);
    theApp.BuildTextStyles();

    const CIniStore::Section* table = models.FindSection("MODEL");
    if (table == nullptr || table->empty()) {
        AddAt(Severity::Error, "no-models", path, "MODEL", "",
              "[MODEL] lists no model: nothing can be detected");
        return;
    }
    for (const char* section : {"MULTIPLE-MODEL", "SCANNER NOT FOUND", "WIN7 INSTALL DEMO"})
        CheckLanguageKeys(path, section, models);
    for (const char* section : {"SCANNER NOT FOUND", "WIN7 INSTALL DEMO"}) {
        const std::string fallback = models.Find(section, kDefaultKey);
        if (!fallback.empty() && models.Find(section, fallback).empty())
            AddAt(Severity::Warning, "default-language", path, section, kDefaultKey,
                  std::string("[") + section + "] DEFAULT names " + fallback + ", which has no text here");
    }
    const CIniStore::Section copy = *table;
    for (const auto& entry : copy) {
        CheckLanguageKeys(path, entry.first, models);
        CheckModel(entry.first, entry.second, path);
    }
}

// Works for any section whose keys are language codes. "0409" passes and "409" is reported;
// DEFAULT and the empty key are let through, and an absent section is no fault here.
void CdChecker::CheckLanguageKeys(const std::string& path, const std::string& section,
                                  const CIniStore& store) {
    const CIniStore::Section* keys = store.FindSection(section);
    if (keys == nullptr)
        return;
    for (const auto& entry : *keys) {
        if (entry.first.empty() || IsDefaultKey(entry.first) || IsFourDigitCode(entry.first))
            continue;
        AddAt(Severity::Warning, "language-key", path, section, entry.first,
              "[" + section + "] " + entry.first +
                  ": language codes are written with four digits (1033, 0009); the launcher never asks for "
                  "this key");
    }
}

// Compares each key with its place in the store's order, as that order gives the style number.
// Keys 1, 2 and 10 come as 1, 10, 2, so key 10 is style 2 and key 2 is style 3, and both are
// listed. "01" is listed too, since the comparison is one of texts.
void CdChecker::CheckColors(const std::string& path) {
    const CIniStore::Section* colors = theSetup.theModelIni.FindSection("COLOR");
    if (colors == nullptr)
        return;
    std::vector<std::string> misnumbered;
    int number = 0;
    for (const auto& entry : *colors) {
        ++number;
        if (entry.first != std::to_string(number))
            misnumbered.push_back("key " + entry.first + " is style " + std::to_string(number));
        // Each entry's value is checked apart from its number, so one entry can give rise to both
        // kinds of report.
        if (!HasNumbers(entry.second, kTextStyleNumbers))
            AddAt(Severity::Warning, "color-value", path, "COLOR", entry.first,
                  "[COLOR] " + entry.first +
                      " is not sixteen numbers (flags, red, green, blue for each of four states); missing "
                      "numbers read as 0");
    }
    // One report for the whole section, because a single odd key can shift the numbers of those
    // after it. Here `number` has become the count of all styles.
    if (!misnumbered.empty())
        AddAt(Severity::Warning, "color-order", path, "COLOR", "",
              "[COLOR] styles are numbered 1, 2, 3, ... by the order of the keys, sorted as text (\"10\" "
              "before "
              "\"2\"), not by what the keys say: " +
                  Joined(misnumbered) + "; name the keys 1 to " + std::to_string(number));
}

void CdChecker::CheckModel(const std::string& key, const std::string& folder, const std::string& modelIni) {
    if (key.empty())
        return;
    if (folder.empty()) {
        AddAt(Severity::Warning, "model-folder-empty", modelIni, "MODEL", key,
              "[MODEL] " + key + " names no folder: the launcher skips this model");
        return;
    }
    const std::string dataDir = root_ + folder;
    if (!Exists(dataDir)) {
        AddAt(Severity::Error, "model-folder-missing", modelIni, "MODEL", key,
              "the folder " + folder + " of model " + key + " is not on the CD");
        return;
    }
    if (!AssignPath(theSetup.m_szDataDir, dataDir + "\\"))
        return;
    theSetup.m_strModelKey = key;
    theSetup.m_bSingleModel = 1;

    Model model;
    model.key = key;
    model.apIni = DataDirPath("AP.INI");
    if (!Exists(model.apIni)) {
        AddAt(Severity::Error, "ap-ini-missing", modelIni, "MODEL", key,
              folder + "\\AP.INI is missing: model " + key + " is never detected and has no languages");
        return;
    }
    for (const auto& file :
         {std::make_pair("install.ico", "icon-missing"), std::make_pair("Hand.cur", "cursor-missing")}) {
        uint64_t size = 0;
        if (!platform_.FindFile(DataDirPath(file.first).c_str(), &size) || size == 0)
            AddAt(Severity::Error, file.second, modelIni, "MODEL", key,
                  folder + "\\" + file.first + " is missing" +
                      (std::string(file.first) == "Hand.cur" ? ": buttons show the system's hand pointer"
                                                             : ": the dialogs have no icon"));
    }

    CIniStore& ap = theSetup.theApIni;
    ap.Clear();
    ap.Load(model.apIni.c_str());
    CheckRepeats(model.apIni);
    CheckCodePages(model.apIni, TextCodePage::Settings());
    CheckLanguageKeys(model.apIni, "LANGUAGE", ap);

    std::vector<std::string> codes;
    if (const CIniStore::Section* languages = ap.FindSection("LANGUAGE"))
        for (const auto& entry : *languages)
            if (!IsDefaultKey(entry.first) && !entry.first.empty())
                codes.push_back(entry.first);
    const std::string defaultCode = ap.Find("LANGUAGE", kDefaultKey);
    if (codes.empty()) {
        AddAt(Severity::Error, "no-languages", model.apIni, "LANGUAGE", "",
              "[LANGUAGE] offers no language: the screens have no texts");
        return;
    }
    const bool defaultValid = !defaultCode.empty() && ap.Contains("LANGUAGE", defaultCode);
    if (!defaultValid)
        AddAt(Severity::Error, "default-language", model.apIni, "LANGUAGE", kDefaultKey,
              defaultCode.empty()
                  ? std::string("[LANGUAGE] has no DEFAULT: a language Windows asks for that the CD "
                                "lacks gets no texts, and missing pictures have no fallback")
                  : "[LANGUAGE] DEFAULT names " + defaultCode + ", which [LANGUAGE] does not offer");
    for (const std::string& code : codes)
        if (theSetup.theModelIni.Find(key, code).empty())
            AddAt(Severity::Warning, "model-name", root_ + "Model.ini", key, "",
                  "Model.ini [" + key + "] has no names for language " + code + ": %1 and %2 stay empty");

    CheckSounds(model);

    theSetup.m_strLangCode = defaultValid ? defaultCode : codes.front();
    const ModelFiles files = FilesOf(model, codes, defaultValid ? defaultCode : std::string());
    const std::string device = ap.Find("DEVICE", "INSTALL");
    if (!device.empty())
        model.needsFinish |= CheckInstallEntry(model.apIni, "DEVICE", "INSTALL", device);
    else
        AddAt(Severity::Error, "device-install-missing", model.apIni, "DEVICE", "INSTALL",
              "[DEVICE] INSTALL is missing: the model has no device key, so the launcher never detects it "
              "(unless "
              "Model.ini [INSTALL] INSTALL MODE is 1), and no driver is installed");
    const std::set<std::string> listed = ListedApplications(files);
    if (const CIniStore::Section* apps = ap.FindSection("APPLICATION")) {
        const CIniStore::Section copy = *apps;
        for (const auto& entry : copy) {
            const std::string& name = entry.first;
            if (IsApplicationSizesKey(name))
                continue;
            // A key that no list names and whose value is no entry at all is
            // a slip in a name, which the name check reports.
            if (listed.count(name) == 0 && entry.second.find(',') == std::string::npos)
                continue;
            if (!entry.second.empty())
                model.needsFinish |= CheckInstallEntry(model.apIni, "APPLICATION", name, entry.second);
        }
    }
    CheckSilentParameters(model.apIni, ap);

    ScreenLibrary program;
    program.LoadFirst(*this, {root_ + "Install.exe"});
    ScreenLibrary defaultLibrary;
    if (const LanguageFiles* fallback = files.Default())
        defaultLibrary.LoadFirst(*this, {fallback->library, program.Path()});
    const CIniStore::Section* table = theSetup.theModelIni.FindSection("MODEL");
    const bool severalModels = table != nullptr && table->size() > 1;
    for (const LanguageFiles& language : files.languages) {
        const std::string& code = language.code;
        theSetup.m_strLangCode = code;
        theApp.LoadLanguage(false);
        const std::string texts = LanguageFilePath(code, "Language.ini");
        const std::string library = LanguageFilePath(code, "Language.Dll");
        if (!Exists(texts))
            AddAt(Severity::Error, "language-ini-missing", model.apIni, "LANGUAGE", code,
                  FolderOf(code) + "Language.ini is missing: the screens of language " + code +
                      " show no texts");
        if (!Exists(library))
            AddAt(Severity::Error, "language-dll-missing", model.apIni, "LANGUAGE", code,
                  FolderOf(code) + "Language.Dll is missing: language " + code +
                      " gets the default language's dialogs");
        else
            CheckLanguageDll(library);
        if (Exists(texts))
            CheckLanguageTexts(model, texts);
        CheckPictures(model, code);
        // The checks that measure the language's screens in its templates.
        ScreenLibrary screens;
        screens.LoadFirst(*this, {library, defaultLibrary.Path(), program.Path()});
        CheckPictureSizes(*this, files, language, screens);
        CheckTextFit(*this, files, language, screens, program, severalModels);
        CheckLibraryLanguage(*this, language, screens, files.Default(), defaultLibrary);
        CheckScreenAccess(*this, language, screens);
    }
    CheckFileEncoding(*this, model.apIni, std::string());
    for (const LanguageFiles& language : files.languages)
        if (Exists(language.ini))
            CheckFileEncoding(*this, language.ini, language.code);
    CheckModelNames(*this, files);
}

ModelFiles CdChecker::FilesOf(const Model& model, const std::vector<std::string>& codes,
                              const std::string& defaultCode) {
    ModelFiles files;
    files.key = model.key;
    files.dataDir = theSetup.m_szDataDir;
    files.apIni = model.apIni;
    files.modelIni = root_ + "Model.ini";
    for (const std::string& code : codes)
        files.languages.push_back({code, LanguageFolderOf(code), LanguageFilePath(code, "Language.ini"),
                                   LanguageFilePath(code, "Language.Dll"), code == defaultCode});
    return files;
}

void CdChecker::CheckSounds(const Model& model) {
    // With SOUND at any value but 1 the two sound settings are not looked at.
    if (ReadLeadingInt(theSetup.theApIni.Find("SYSTEM", "SOUND")) != 1)
        return;
    const ButtonModel button; // reads the sound paths as every button does
    for (const auto& sound : {std::make_pair("MOUSECLICK", &button.m_strClickSound),
                              std::make_pair("MOUSEOVER", &button.m_strHoverSound)}) {
        // The plain setting shows whether a sound is named at all and is what the report quotes;
        // the path the button made of it is the one looked for on the CD.
        const std::string value = theSetup.theApIni.Find("SYSTEM", sound.first);
        if (value.empty())
            AddAt(Severity::Warning, "sound-missing", model.apIni, "SYSTEM", sound.first,
                  std::string("[SYSTEM] ") + sound.first +
                      " is empty while SOUND is 1: the system's default sound plays instead");
        else if (!Exists(*sound.second))
            AddAt(Severity::Error, "sound-missing", model.apIni, "SYSTEM", sound.first,
                  "the sound " + value +
                      " is not in the model's folder: the system's default sound plays instead");
    }
}

// Checks an install entry and tells whether it asks for a restart.
bool CdChecker::CheckInstallEntry(const std::string& path, const std::string& section, const std::string& key,
                                  const std::string& value) {
    const std::string where = "[" + section + "] " + key;
    const InstallEntry entry = theApp.ReadInstallEntry(value);
    const std::vector<std::string>& fields = entry.fields;
    if (fields.size() < 6) {
        AddAt(Severity::Error, "entry-fields", path, section, key,
              where + " has " + std::to_string(fields.size()) +
                  " fields; an install entry has six: disc, registry key (%4\\... or %5\\...), launch mode, "
                  "restart, program, parameters");
        return false;
    }
    if (fields[1].find("%4") == std::string::npos && fields[1].find("%5") == std::string::npos)
        AddAt(Severity::Error, "entry-root", path, section, key,
              where + ": the registry key \"" + fields[1] +
                  "\" must begin with %4\\ (HKEY_CURRENT_USER) or %5\\ (HKEY_LOCAL_MACHINE); without it the "
                  "launcher never sees the software installed");
    static const char* const kSettings[] = {"disc", "", "launch mode", "restart"};
    for (int i : {0, 2, 3}) {
        if (fields[i].size() != 1 || !std::isdigit(static_cast<unsigned char>(fields[i][0])))
            AddAt(Severity::Error, "entry-marker", path, section, key,
                  where + ": the " + kSettings[i] + " field is \"" + fields[i] +
                      "\"; it must be one digit, since the launcher marks and reads its last character only");
    }
    if (fields[2].size() == 1 && fields[2] != "0" && fields[2] != "1")
        AddAt(Severity::Error, "entry-mode", path, section, key,
              where + ": launch mode " + fields[2] +
                  " starts nothing; 0 waits for the setup's end message, 1 for its process to end");

    if (entry.program.empty()) {
        AddAt(Severity::Error, "entry-fields", path, section, key, where + " names no program");
        return false;
    }
    if (entry.discMarked && entry.disc == "1") {
        if (!Exists(std::string(theSetup.m_szProgramDir) + entry.program))
            AddAt(Severity::Error, "program-missing", path, section, key,
                  where + ": the program " + entry.program + " is not on the CD (disc 1)");
    }
    if (fields[1].find("%4") == std::string::npos && fields[1].find("%5") != std::string::npos &&
        reported_.insert("view:" + Shown(path) + where).second)
        AddAt(Severity::Note, "registry-view", path, section, key,
              where +
                  ": the CD's 32-bit Install.exe reads HKEY_LOCAL_MACHINE\\Software through the 32-bit view "
                  "(Wow6432Node on 64-bit Windows), where 32-bit setups write; a 64-bit setup writes the "
                  "64-bit view, which the launcher never sees, and its line stays not installed: name a key "
                  "that it writes under %4 (HKEY_CURRENT_USER\\Software, one key for both views) or in the "
                  "32-bit view");
    return entry.restartWhenInstalled;
}

void CdChecker::CheckLanguageTexts(const Model& model, const std::string& path) {
    CheckRepeats(path);
    CheckCodePages(path, TextCodePage::Texts(LanguageCodePage(theSetup.m_strLangCode)));
    const CIniStore& texts = theSetup.theLanguageIni;

    // Text styles named by a "$n," prefix must exist in Model.ini [COLOR].
    const CIniStore::Section* colors = theSetup.theModelIni.FindSection("COLOR");
    const int styles = colors == nullptr ? 0 : static_cast<int>(colors->size());
    for (const auto& section : texts.Sections())
        for (const auto& entry : section.second) {
            const int style = TextStyleNumber(entry.second);
            if (style > styles)
                AddAt(Severity::Error, "style-undefined", path, section.first, entry.first,
                      "[" + section.first + "] " + entry.first + " asks for text style " +
                          std::to_string(style) + ", but Model.ini [COLOR] defines styles 1 to " +
                          std::to_string(styles) + ": the text keeps whatever style its control had");
        }

    for (const std::string& section : SelectionSections()) {
        const std::string window = texts.Find(section, "DESCRIPTION WINDOW");
        if (!window.empty() && !HasNumbers(window, kDescriptionWindowNumbers))
            AddAt(Severity::Error, "description-window", path, section, "DESCRIPTION WINDOW",
                  std::string("[") + section +
                      "] DESCRIPTION WINDOW is not eleven numbers (text, fill and border colours as red, "
                      "green, "
                      "blue, then the corner width and height)");
    }

    bool runsSetups = !theSetup.theApIni.Find("DEVICE", "INSTALL").empty();
    for (const std::string& section : SelectionSections())
        runsSetups |= !texts.Find(section, "OPTION").empty();
    if (runsSetups && !DiscPromptUsable(texts.Find("SOFTWARE", "CHANGCD")))
        AddAt(
            Severity::Error, "changcd", path, "SOFTWARE", "CHANGCD",
            "[SOFTWARE] CHANGCD has no \"%1\" (the disc number): the launcher refuses to start any setup and "
            "shows \"[SOFTWARE] ChangCD error\"");

    const std::string acrobat = texts.Find("INSTALL", "ACROBAT EXE");
    if (!acrobat.empty())
        CheckInstallEntry(path, "INSTALL", "ACROBAT EXE", acrobat);

    CheckApplicationLists(model, path);
    CheckDocuments(path);
}

// Follows each list in the order the launcher does: a name needs its text in this language's
// section and its install entry in AP.INI. Kinds without a list are passed over.
void CdChecker::CheckApplicationLists(const Model& model, const std::string& path) {
    const CIniStore& texts = theSetup.theLanguageIni;
    for (const std::string& section : SelectionSections()) {
        const std::string list = texts.Find(section, "OPTION");
        if (list.empty())
            continue;
        const std::vector<std::string> names = SplitApplicationList(list);
        if (static_cast<int>(names.size()) > kDescribedLines)
            AddAt(Severity::Warning, "too-many-applications", path, section, "OPTION",
                  std::string("[") + section + "] OPTION lists " + std::to_string(names.size()) +
                      " applications; only the first " + std::to_string(kDescribedLines) +
                      " show a description when the pointer is on them");
        for (const std::string& name : names) {
            if (texts.Find(section, name).empty()) {
                AddAt(Severity::Error, "application-text-missing", path, section, "OPTION",
                      std::string("[") + section + "] OPTION names " + name + ", but [" + section + "] " +
                          name + " is missing: the list stops there with \"[" + section + "]" + name +
                          " not found in Language.ini\"");
                // The launcher's list ends at the first name it cannot resolve, so the names after
                // it are not looked at. They come up once this one is mended.
                break;
            }
            if (theSetup.theApIni.Find("APPLICATION", name).empty()) {
                // One missing entry in AP.INI is met again by each kind and language that lists
                // the name, so it is reported once per AP.INI. The break below stands outside this
                // test and stops the list each time.
                if (reported_.insert("app:" + model.apIni + name).second)
                    AddAt(Severity::Error, "application-entry-missing", model.apIni, "APPLICATION", "",
                          "[APPLICATION] " + name + " is missing, but Language.ini [" + section +
                              "] OPTION lists it: the list stops there with \"[APPLICATION]" + name +
                              " not found in ap.ini\"");
                break;
            }
        }
    }
}

void CdChecker::CheckDocuments(const std::string& path) {
    for (const char* list : {"MANUAL FILES", "FAQ FILES"}) {
        // The launcher's own function splits the list, so the items are the ones the documents
        // screen would offer.
        for (const DocumentItem& item : DocumentScreen::DocumentList(list)) {
            std::string document;
            if (item.file.empty()) {
                AddAt(Severity::Warning, "document-folder", path, "DOCUMENT", list,
                      std::string("[DOCUMENT] ") + list + " offers an item without a file (\"" + item.label +
                          "\"): it opens the language folder");
                continue;
            }
            // DocumentPath comes first, because it fills `document`. A name it refuses and a file
            // that is not there give the same report.
            if (!DocumentScreen::DocumentPath(item.file, document) || !Exists(document))
                AddAt(Severity::Error, "document-missing", path, "DOCUMENT", list,
                      std::string("[DOCUMENT] ") + list + ": the document " + item.file +
                          " is not in the language folder");
        }
    }
}

// Reads the library as plain bytes, so it needs no Windows and loads nothing. Each file is checked
// once, even when several models or languages lead to it, and the templates it must hold are those
// in kScreenTemplates.
void CdChecker::CheckLanguageDll(const std::string& path) {
    if (!reported_.insert("dll:" + Shown(path)).second)
        return;
    std::vector<uint8_t> file;
    platform_.ReadWholeFile(path.c_str(), file);
    std::vector<PeResource> resources;
    std::string error;
    if (!ReadPeResources(file, resources, error)) {
        Add(Severity::Error, "dll-unreadable", path, 0, "the language library cannot be read: " + error);
        return;
    }
    for (const ScreenTemplate& t : kScreenTemplates) {
        const PeResource* dialog = FindPeResource(resources, kResourceDialog, t.id);
        if (dialog == nullptr) {
            Add(Severity::Error, "dll-template", path, 0,
                "no dialog template " + std::to_string(t.id) + " (" + t.screen + ")");
            // The other templates are still checked, so one run lists all the gaps of the library.
            continue;
        }
        std::vector<uint32_t> ids;
        // Without a readable list of controls each of them would count as missing, so a malformed
        // template gets one report and no search.
        if (!DialogControlIds(file.data() + dialog->dataOffset, dialog->dataSize, ids)) {
            Add(Severity::Error, "dll-template", path, 0,
                "dialog template " + std::to_string(t.id) + " (" + t.screen + ") is malformed");
            continue;
        }
        for (size_t i = 0; i < t.count; ++i) {
            const TemplateControl& control = t.controls[i];
            bool found = false;
            // The comparison binds tighter than |=, so `found` becomes true at the first equal id
            // and stays so. Controls that the template has beyond the expected ones are not
            // reported.
            for (uint32_t id : ids)
                found |= id == control.id;
            if (!found)
                Add(Severity::Error, "dll-control", path, 0,
                    "dialog template " + std::to_string(t.id) + " (" + t.screen + ") has no control " +
                        std::to_string(control.id) + " (" + control.name + ")");
        }
    }
    if (FindPeResource(resources, kResourceMenu, IDR_DOCUMENT_MENU) == nullptr)
        Add(Severity::Error, "dll-menu", path, 0,
            "no menu " + std::to_string(IDR_DOCUMENT_MENU) + " (the documents screen's menu)");
    // Only a negative length is reported; a string that is there but empty passes.
    if (StringLength(file, resources, IDS_ABOUTBOX) < 0)
        Add(Severity::Error, "dll-string", path, 0,
            "no string " + std::to_string(IDS_ABOUTBOX) + " (the completion dialog's system menu item)");
}

void CdChecker::NoteDiscCost(const std::string& path, const HDib& dib) {
    const size_t size = dib.m_pFileData.size();
    if (size < kDiscNoteBytes || !dib.PixelsUncompressed() || !reported_.insert("disc:" + Shown(path)).second)
        return;
    const int bits = dib.BitsPerPixel();
    const auto ms = [](double bytes) {
        return std::to_string(static_cast<long>(bytes * 1000 / kDriveBytesPerSecond + 0.5));
    };
    const uint64_t width = static_cast<uint64_t>(dib.m_nWidth);
    const uint64_t height =
        static_cast<uint64_t>(dib.m_nHeight < 0 ? -static_cast<int64_t>(dib.m_nHeight) : dib.m_nHeight);
    const uint64_t eightBit = 14 + 40 + 1024 + (width + 3) / 4 * 4 * height;
    std::string text = "the main menu reads this picture before it shows: " + std::to_string(size) +
                       " bytes of " + std::to_string(bits) + "-bit pixels, about " +
                       ms(static_cast<double>(size)) +
                       " ms of a start from a cold disc in a 24x drive (1.5 MB/s)";
    if (bits > 8)
        text +=
            "; the same " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels in 8 bits take at most " + std::to_string(eightBit) + " bytes (" +
            ms(static_cast<double>(eightBit)) +
            " ms), and run-length encoded often far less, where the art has no more than 256 colours (with "
            "ImageMagick: convert in.bmp -dither None -colors 256 -type Palette -compress RLE BMP3:out.bmp)";
    else
        text += "; run-length encoded, the launcher reads it too, often in far fewer bytes";
    Add(Severity::Note, "picture-disc-cost", path, 0, text);
}

// Called after the launcher's loader has refused the file, and looks for the plainest reason to
// give. The text set first is the one left when neither the signature nor the size field explains
// the refusal, which includes a file too short to hold that field.
void CdChecker::ReportRejectedBitmap(const std::string& path) {
    if (!reported_.insert("bmp:" + Shown(path)).second)
        return;
    std::vector<uint8_t> bytes;
    platform_.ReadWholeFile(path.c_str(), bytes);
    std::string why = "its headers, colour table or pixels lie beyond the end of the file";
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        why = "it does not begin with \"BM\"";
    } else if (bytes.size() >= 6) {
        // The size field is bytes 2 to 5, lowest byte first: 36 10 0E 00 in hexadecimal is 921654.
        // The last byte is cast to unsigned before the shift, since a value of 128 or more would
        // otherwise be shifted into the sign bit of an int.
        const uint32_t stated =
            bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<uint32_t>(bytes[5]) << 24;
        if (stated != bytes.size())
            why = "its size field says " + std::to_string(stated) + " bytes, the file has " +
                  std::to_string(bytes.size());
    }
    Add(Severity::Error, "bitmap-rejected", path, 0, "the launcher rejects this bitmap: " + why);
}

// Builds the launcher's screens from their models alone, without a window, and asks each for the
// pictures it would show. It then looks for every name in the language's folder and after that in
// the default's. The language must be current in theSetup and its texts loaded, as the screens set
// themselves up from there.
void CdChecker::CheckPictures(const Model& model, const std::string& code) {
    // Picture name -> the screens that show it.
    std::map<std::string, std::set<std::string>> wanted;
    auto want = [&wanted](const std::string& name, const char* screen) { wanted[name].insert(screen); };
    auto wantButton = [&want](const ButtonModel& button, const char* screen) {
        // A button state without a picture has an empty name, which is nothing to look for.
        for (const std::string& name : button.m_strImageFile)
            if (!name.empty())
                want(name, screen);
    };
    auto wantAll = [&want](const std::vector<std::string>& names, const char* screen) {
        for (const std::string& name : names)
            want(name, screen);
    };

    // The pictures the main menu reads before it shows: what its first paint
    // needs. The buttons' pressed, hover and check pictures come after.
    std::set<std::string> firstPaint;
    // Every screen names its pictures itself.
    {
        ButtonModel software, acrobat, browseCd, documents, exit;
        LabelModel webLink, hoverText, installed, language, intro, icon;
        MainMenu menu({software, acrobat, browseCd, documents, exit, webLink, hoverText, installed, language,
                       intro, icon});
        // Fills in the buttons' picture names, so it must run before wantButton reads them.
        const MainMenuSetup setup = menu.Initialise(NoNotify);
        want(kBackgroundPicture, "main menu");
        firstPaint.insert(kBackgroundPicture);
        for (ButtonModel* button : {&software, &acrobat, &browseCd, &documents, &exit}) {
            // A hidden button is not drawn, so its pictures may be absent from the CD.
            if (button == &acrobat && setup.hideAcrobat)
                continue;
            wantButton(*button, "main menu");
            // Index 0 is the picture of the button at rest. An empty name does no harm in this
            // set, which is only asked about names found in `wanted`.
            firstPaint.insert(button->m_strImageFile[0]);
        }
        if (setup.showLanguageChoice) {
            want(kLanguagesPicture, "main menu");
            firstPaint.insert(kLanguagesPicture);
        }
    }
    {
        ButtonModel manual, faq, back, exit;
        LabelModel intro, hoverText;
        DocumentScreen screen({manual, faq, intro, hoverText, back, exit});
        screen.Initialise(NoNotify);
        want(kBackgroundPicture, "documents screen");
        for (const ButtonModel* button : {&manual, &faq, &back, &exit})
            wantButton(*button, "documents screen");
    }

    // The install screens: the install-type screen when the install button
    // opens it, the selection screen of every kind that can be reached.
    const std::vector<int> kinds = InstallTypeScreen::OfferedKinds();
    // With a single kind there is nothing to choose, so the pictures of the install-type screen
    // are not required.
    if (kinds.size() > 1) {
        ButtonModel exit, back, standard, custom, compact;
        LabelModel intro, hoverText;
        InstallTypeScreen screen({exit, back, standard, custom, compact, intro, hoverText});
        wantAll(screen.Pictures(screen.Initialise(NoNotify)), "install-type screen");
    }
    for (int kind : kinds) {
        ButtonModel exit, back, browse, install;
        LabelModel scanner, applications, intro;
        SelectionScreen screen(kind, {exit, back, browse, install, scanner, applications, intro});
        // Has to run before Pictures is asked, as it does on the screens above.
        screen.Initialise();
        wantAll(screen.Pictures(), "selection screen");
    }
    // The flag was gathered from the model's install entries before the languages were checked.
    if (model.needsFinish)
        want(kFinishPicture, "completion dialog");

    const std::string current = CurrentSkinFolder();
    const std::string fallback = DefaultSkinFolder();
    std::vector<std::string> fromDefault;
    for (const auto& picture : wanted) {
        const std::string& name = picture.first;
        HDib dib;
        const bool startup = firstPaint.count(name) != 0;
        // A file in the language's own folder settles the matter even when it is rejected: the
        // default's picture replaces a missing one, not a broken one.
        if (Exists(current + name)) {
            if (!dib.LoadFromFile(current + name))
                ReportRejectedBitmap(current + name);
            else if (startup)
                NoteDiscCost(current + name, dib);
            continue;
        }
        // For the default language both folders are the same, and a second look there would find
        // nothing new.
        if (current != fallback && Exists(fallback + name)) {
            if (dib.LoadFromFile(fallback + name)) {
                // Collected rather than reported one by one, as a language may borrow many
                // pictures; a single note lists them after the loop.
                fromDefault.push_back(name);
                if (startup)
                    NoteDiscCost(fallback + name, dib);
            } else {
                ReportRejectedBitmap(fallback + name);
            }
            continue;
        }
        // The screens come from a set, so each is named once and in sorted order.
        std::vector<std::string> screens(picture.second.begin(), picture.second.end());
        AddAt(Severity::Error, "picture-missing", model.apIni, "LANGUAGE", code,
              name + " (" + Joined(screens) + ") is neither in " + FolderOf(code) +
                  (current != fallback ? " nor in the default language's " +
                                             FolderOf(theSetup.theApIni.Find("LANGUAGE", kDefaultKey))
                                       : std::string()));
    }
    // Only a note, because borrowed pictures do show; it helps to spot a picture that was meant to
    // be translated.
    if (!fromDefault.empty())
        AddAt(Severity::Note, "picture-from-default", model.apIni, "LANGUAGE", code,
              FolderOf(code) + " takes " + std::to_string(fromDefault.size()) + " of its " +
                  std::to_string(wanted.size()) + " pictures from the default language's " +
                  FolderOf(theSetup.theApIni.Find("LANGUAGE", kDefaultKey)) + ": " + Joined(fromDefault));
}

// AP.INI [SILENT]: the parameters that unattended runs give a setup. Each
// key names an install entry, and a value replaces the text after the
// entry's last comma, so it can hold no comma of its own.
void CdChecker::CheckSilentParameters(const std::string& apIni, const CIniStore& ap) {
    const CIniStore::Section* silent = ap.FindSection("SILENT");
    if (silent == nullptr)
        return;
    for (const auto& [name, value] : *silent) {
        if (CheckSilentSetting(apIni, ap, name, value))
            continue;
        const bool known =
            name == "DEVICE" ? !ap.Find("DEVICE", "INSTALL").empty() : !ap.Find("APPLICATION", name).empty();
        if (!known)
            AddAt(Severity::Warning, "silent-unknown-entry", apIni, "SILENT", name,
                  "[SILENT] " + name + " names no install entry ([APPLICATION] " + name +
                      " or [DEVICE] INSTALL): unattended runs never use it");
        if (value.find(',') != std::string::npos)
            AddAt(Severity::Error, "silent-comma", apIni, "SILENT", name,
                  "[SILENT] " + name + " holds a comma: an unattended run passes only the text after it");
    }
}
