// The CD check: reads a CD folder as the launcher would, for every model and
// every language, and collects what would go wrong on Windows. It runs the
// launcher's own code (the INI store and reader, the entry expansion, the
// language and picture folder rules, the bitmap loader, the screens'
// models), on the host platform, whose file lookups are case-blind as
// Windows' are: a CD made from an ISO 9660 image often has BACKGROUND.BMP
// where the INI files say BackGround.bmp.
#pragma once

#include "CheckSink.h"
#include "IniLines.h"
#include "Report.h"

#include "platform/host/HostPlatform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class HDib;

class CIniStore;
struct TextCodePage;

class CdChecker : private CheckSink {
public:
    // `cdFolder` as the user named it; reports name files under it.
    explicit CdChecker(const std::string& cdFolder);

    std::vector<Report> Run();

private:
    struct Model {
        std::string key;
        std::string apIni;        // AP.INI's path
        bool needsFinish = false; // an install entry asks for a restart
    };

    void CheckModelIni(const std::string& path);
    void CheckModel(const std::string& key, const std::string& folder, const std::string& modelIni);
    void CheckLanguageKeys(const std::string& path, const std::string& section, const CIniStore& store);
    void CheckColors(const std::string& path);
    void CheckSounds(const Model& model);
    bool CheckInstallEntry(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& value);
    void CheckLanguageTexts(const Model& model, const std::string& path);
    // The model's files, language by language.
    ModelFiles FilesOf(const Model& model, const std::vector<std::string>& codes,
                       const std::string& defaultCode);
    void CheckApplicationLists(const Model& model, const std::string& path);
    void CheckDocuments(const std::string& path);
    void CheckLanguageDll(const std::string& path);
    void CheckPictures(const Model& model, const std::string& code);
    void ReportRejectedBitmap(const std::string& path);
    // A note on a large uncompressed picture that the main menu reads before
    // it shows, with what it costs on a disc.
    void NoteDiscCost(const std::string& path, const HDib& dib);
    void CheckRepeats(const std::string& path);
    // The file's texts in the code pages the launcher reads them in (CodePageChecks.cpp).
    void CheckCodePages(const std::string& path, const TextCodePage& codePages);

    void CheckSilentParameters(const std::string& apIni, const CIniStore& ap);
    // A time limit or success codes beside the parameters (SilentSettingsCheck.cpp); false for other keys.
    bool CheckSilentSetting(const std::string& apIni, const CIniStore& ap, const std::string& key,
                            const std::string& value);
    void Add(Severity severity, const char* kind, const std::string& path, int line, const std::string& text,
             const std::string& language = std::string()) override;
    void AddAt(Severity severity, const char* kind, const std::string& iniPath, const std::string& section,
               const std::string& key, const std::string& text) override;
    bool Exists(const std::string& path) override;
    bool Read(const std::string& path, std::vector<uint8_t>& bytes) override;
    std::string Shown(const std::string& path) const override;
    const IniLines& Lines(const std::string& path) override;
    bool PictureSize(const std::string& path, int& width, int& height) override;
    bool FirstTime(const std::string& key) override { return reported_.insert(key).second; }

    std::string root_; // the CD folder, ending with "/"
    platform::HostPlatform platform_;
    std::vector<Report> reports_;
    std::map<std::string, IniLines> lines_;
    std::set<std::string> reported_; // files whose own faults were reported once already
    // What the run found of each path: every check asks again, and a case-blind
    // lookup reads the folders on the way.
    std::map<std::string, bool> exists_;
    struct Picture {
        bool loaded = false;
        int width = 0;
        int height = 0;
    };
    std::map<std::string, Picture> pictures_;
};
