// What the screen previews need to know of a CD, read from its INI files with the profile functions: the
// models with their data folders and names, each model's languages, the registry keys that the launcher
// and the setups look at, and the text styles of Model.ini [COLOR].
#pragma once

#include "CdFixture.h"
#include "Registry.h"

#include <windows.h>

#include <string>
#include <vector>

namespace preview {

struct CdLanguage {
    int code = 0;
    // The language folder (AP.INI [LANGUAGE] before the first comma), e.g. ENGLISH.
    std::wstring folder;
    // The name the previews use for it: the folder, or folder-code where two codes share one folder.
    std::wstring name;
};

struct CdModel {
    // The key of Model.ini [MODEL] and the model's data folder.
    std::wstring key;
    std::wstring folder;
    std::vector<CdLanguage> languages;
};

class CdLayout {
public:
    explicit CdLayout(const e2e::CdFixture& cd);

    const std::vector<CdModel>& Models() const { return models_; }
    // The models in the order the launcher lists them in its model dialog: ascending by key.
    std::vector<std::wstring> ModelsInDialogOrder() const;

    // A model's device key: field 2 of its AP.INI [DEVICE] INSTALL ("%4\" HKCU, "%5\" HKLM).
    bool DeviceKey(const CdModel& model, e2e::RegKeyPath& key) const;
    // The keys that mark the model's applications installed.
    std::vector<e2e::RegKeyPath> ApplicationKeys(const CdModel& model) const;

    std::wstring LanguageIni(const CdModel& model, const CdLanguage& language) const;
    // The language library in use for a model and language: the folder's Language.Dll, or else the
    // launcher's own resources.
    std::wstring ResourceModule(const CdModel& model, const CdLanguage& language) const;
    std::wstring Program() const;
    // The model's first and second name in a language (Model.ini [<model>] <code>).
    std::vector<std::wstring> ModelNames(const CdModel& model, int code) const;
    // A skin file as the launcher finds it: the language folder, then the default language's folder.
    std::wstring SkinFile(const CdModel& model, const CdLanguage& language, const std::wstring& name) const;

    // The flags (1 bold, 2 italic, 4 underline) of the normal state of text style n (1-based, Model.ini
    // [COLOR] keys in ascending order); -1 for a style the CD does not define.
    int StyleFlags(int style) const;

    const e2e::CdFixture& Cd() const { return cd_; }

private:
    const e2e::CdFixture& cd_;
    std::vector<CdModel> models_;
    std::vector<int> styleFlags_;
};

// Parses "%.4d"-style language codes and the like: the number, or 0.
int ParseCode(const std::wstring& text);

} // namespace preview
