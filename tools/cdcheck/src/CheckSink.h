// What a check of the CD needs of the checker: a place for its findings,
// the line scan of an INI file, and the CD's files found as the launcher
// finds them (regardless of case). The checks in files of their own take it;
// CdChecker provides it.
#pragma once

#include "IniLines.h"
#include "Report.h"

#include <cstdint>
#include <string>
#include <vector>

class CheckSink {
public:
    virtual ~CheckSink() = default;
    // A finding about a file, at a line (0: the whole file). `language` is the
    // code of the language whose code page the quoted texts are in.
    virtual void Add(Severity severity, const char* kind, const std::string& path, int line,
                     const std::string& text, const std::string& language = std::string()) = 0;
    // A finding about a setting, at its key's line (else its section's).
    virtual void AddAt(Severity severity, const char* kind, const std::string& iniPath,
                       const std::string& section, const std::string& key, const std::string& text) = 0;
    virtual const IniLines& Lines(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Read(const std::string& path, std::vector<uint8_t>& bytes) = 0;
    // The size in pixels of a picture the launcher's loader takes; false when
    // it is missing or rejected.
    virtual bool PictureSize(const std::string& path, int& width, int& height) = 0;
    // The path as the report shows it: under the CD folder as the user named it.
    virtual std::string Shown(const std::string& path) const = 0;
    // True the first time a check asks with this key in a run: for findings
    // about a file that several languages or models share.
    virtual bool FirstTime(const std::string& key) = 0;
};

// A model's files, as the checker found them: its AP.INI and, per language
// that AP.INI offers, the language's folder files.
struct LanguageFiles {
    std::string code;   // "1033"
    std::string folder; // "ENGLISH", empty for the data folder itself
    std::string ini;    // the Language.ini path (it may be missing)
    std::string library;
    bool isDefault = false;
};

struct ModelFiles {
    std::string key;
    std::string dataDir; // ending with the separator
    std::string apIni;
    std::string modelIni;
    std::vector<LanguageFiles> languages;
    const LanguageFiles* Default() const {
        for (const LanguageFiles& language : languages)
            if (language.isDefault)
                return &language;
        return nullptr;
    }
};
