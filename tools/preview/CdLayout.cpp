// Reading the CD's models, languages, keys and text styles for the screen previews.
#include "CdLayout.h"

#include "Text.h"

#include <algorithm>
#include <cwchar>
#include <set>

namespace preview {

namespace {

// Reads the CD's INI files into memory once, in the constructor: the models with their languages,
// and the flags of the text styles. Lookups for names, registry keys and skin files go back to the
// INI files at each call, so they see values changed since. The object keeps only a reference to
// the CD fixture, which must outlive it. The helpers parse language codes and registry fields; a
// field that does not parse is skipped or reported as false.
std::wstring Upper(std::wstring text) {
    if (!text.empty())
        CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// Takes "%4\Software\X" apart into HKEY_CURRENT_USER and "Software\X". The minimum of four
// characters refuses a bare "%4\", so a caller that deletes the key's tree does not get an empty
// subkey. The key is written only on success.
bool ParseKey(const std::wstring& field, e2e::RegKeyPath& key) {
    if (field.size() < 4 || field[0] != L'%' || field[2] != L'\\')
        return false;
    if (field[1] == L'4')
        key.root = HKEY_CURRENT_USER;
    else if (field[1] == L'5')
        key.root = HKEY_LOCAL_MACHINE;
    else
        return false;
    key.subkey = field.substr(3);
    return true;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

// Text that does not start with a digit gives 0, so the DEFAULT entry of [LANGUAGE] is passed over
// by the constructor. "0009" gives 9.
int ParseCode(const std::wstring& text) {
    if (text.empty() || !iswdigit(text[0]))
        return 0;
    return _wtoi(text.c_str());
}

CdLayout::CdLayout(const e2e::CdFixture& cd) : cd_(cd) {
    for (const std::wstring& key : cd_.IniKeys(L"Model.ini", L"MODEL")) {
        CdModel model;
        model.key = key;
        model.folder = cd_.ReadIniValue(L"Model.ini", L"MODEL", key);
        const std::wstring apIni = model.folder + L"\\AP.INI";
        std::set<std::wstring> folders;
        for (const std::wstring& codeText : cd_.IniKeys(apIni, L"LANGUAGE")) {
            const int code = ParseCode(codeText);
            if (code == 0)
                continue;
            CdLanguage language;
            language.code = code;
            language.folder = e2e::SplitAtCommas(cd_.ReadIniValue(apIni, L"LANGUAGE", codeText))[0];
            if (language.folder.empty())
                continue;
            language.name = Upper(language.folder);
            // The name must be unique within a model, as the tour finds its rows and names its
            // folders by it. If codes 9 and 1033 both have the folder English, the first becomes
            // ENGLISH and the second ENGLISH-1033.
            if (!folders.insert(language.name).second)
                language.name += L"-" + std::to_wstring(code);
            model.languages.push_back(language);
        }
        models_.push_back(model);
    }
    std::vector<std::wstring> colourKeys;
    for (const std::wstring& key : cd_.IniKeys(L"Model.ini", L"COLOR"))
        colourKeys.push_back(Upper(key));
    // The launcher numbers the styles in the byte order of the upper-case keys.
    std::sort(colourKeys.begin(), colourKeys.end());
    // A style's number is its position here plus one. The upper-case key still finds its entry,
    // because the profile functions ignore case.
    for (const std::wstring& key : colourKeys)
        styleFlags_.push_back(_wtoi(cd_.ReadIniValue(L"Model.ini", L"COLOR", key).c_str()));
}

// Returns upper-case keys, so a caller must raise its own key before searching. The order is by
// character, not by number: M10 comes before M2.
std::vector<std::wstring> CdLayout::ModelsInDialogOrder() const {
    std::vector<std::wstring> keys;
    for (const CdModel& model : models_)
        keys.push_back(Upper(model.key));
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool CdLayout::DeviceKey(const CdModel& model, e2e::RegKeyPath& key) const {
    const std::vector<std::wstring> fields =
        e2e::SplitAtCommas(cd_.ReadIniValue(model.folder + L"\\AP.INI", L"DEVICE", L"INSTALL"));
    return fields.size() > 1 && ParseKey(fields[1], key);
}

std::vector<e2e::RegKeyPath> CdLayout::ApplicationKeys(const CdModel& model) const {
    std::vector<e2e::RegKeyPath> keys;
    const std::wstring apIni = model.folder + L"\\AP.INI";
    for (const std::wstring& name : cd_.IniKeys(apIni, L"APPLICATION")) {
        const std::vector<std::wstring> fields =
            e2e::SplitAtCommas(cd_.ReadIniValue(apIni, L"APPLICATION", name));
        e2e::RegKeyPath key{};
        if (fields.size() > 1 && ParseKey(fields[1], key))
            keys.push_back(key);
    }
    return keys;
}

// Relative to the CD, as ReadIniValue expects, unlike the paths that go through cd_.Path.
std::wstring CdLayout::LanguageIni(const CdModel& model, const CdLanguage& language) const {
    return model.folder + L"\\" + language.folder + L"\\Language.ini";
}

std::wstring CdLayout::ResourceModule(const CdModel& model, const CdLanguage& language) const {
    const std::wstring library = cd_.Path(model.folder + L"\\" + language.folder + L"\\Language.Dll");
    return FileExists(library) ? library : Program();
}

std::wstring CdLayout::Program() const {
    return cd_.Path(L"Install.exe");
}

std::vector<std::wstring> CdLayout::ModelNames(const CdModel& model, int code) const {
    wchar_t key[16];
    // Restores the leading zeros that ParseCode dropped: 9 becomes "0009".
    std::swprintf(key, 16, L"%.4d", code);
    return e2e::SplitAtCommas(cd_.ReadIniValue(L"Model.ini", model.key, key));
}

std::wstring CdLayout::SkinFile(const CdModel& model, const CdLanguage& language,
                                const std::wstring& name) const {
    const std::wstring own = cd_.Path(model.folder + L"\\" + language.folder + L"\\" + name);
    if (FileExists(own))
        return own;
    const std::wstring apIni = model.folder + L"\\AP.INI";
    const std::wstring defaultCode = cd_.ReadIniValue(apIni, L"LANGUAGE", L"DEFAULT");
    const std::wstring defaultFolder =
        e2e::SplitAtCommas(cd_.ReadIniValue(apIni, L"LANGUAGE", defaultCode))[0];
    return cd_.Path(model.folder + L"\\" + defaultFolder + L"\\" + name);
}

int CdLayout::StyleFlags(int style) const {
    if (style < 1 || style > static_cast<int>(styleFlags_.size()))
        return -1;
    return styleFlags_[static_cast<size_t>(style - 1)];
}

} // namespace preview
