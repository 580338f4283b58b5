// Language selection: the user's language settled against the model table,
// and the reload of AP.INI, Language.Dll and Language.ini for a language.
#include "config/Language.h"

#include "config/CodePages.h"
#include "config/IniStore.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "config/TextParts.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

using platform::Sys;

namespace {

// The section of Model.ini whose keys tell which languages the CD knows.
constexpr const char* kNotFoundSection = "Scanner Not Found";
// The profile function's answer buffer for one text.
constexpr uint32_t kTextBufferSize = 500;
// A section whose list does not fit into about this many bytes is asked key
// by key instead.
constexpr uint32_t kLargestSectionList = 1u << 21;
// The longest file name that the screens look up in a language folder
// ("CustomGarayedout.bmp"), and the longest one that a run without them
// reads there ("Language.ini").
constexpr size_t kLongestNameForScreens = 20;
constexpr size_t kLongestNameWithoutScreens = 12;

std::string g_pathTooLong;

// Whether a path, with `more` characters of a file name still to come, fits;
// one that does not is kept (the first one) for the start-up to report.
bool Fits(const std::string& path, size_t more) {
    const bool fits = platform::PathFits(path, more);
    if (!fits)
        NotePathTooLong(path);
    return fits;
}

// Which language codes have a text in one section, answered as
// GetPrivateProfileStringA answers them key by key, from one reading of the
// section. The section listing gives the lines of the first section of that
// name, with names and values trimmed and comment lines left out. A key
// counts with the first line of its name, a line without "=" has no text, and
// matching quotes around a value are removed before it is looked at. Codes
// are digits, so the case of keys plays no part.
class SectionTexts {
public:
    SectionTexts(const char* section, std::string path) : section_(section), path_(std::move(path)) {
        std::vector<char> lines;
        for (uint32_t size = CIniStore::kListBufferSize;; size *= 2) {
            // Two NULs past the part handed over end the walk below whatever
            // the platform wrote.
            lines.assign(size + 2, '\0');
            const uint32_t written = Sys().ProfileSection(section, lines.data(), size, path_.c_str());
            // A list that did not fit comes back cut, with size - 2 bytes.
            if (written + 2 < size)
                break;
            if (size > kLargestSectionList / 2) {
                complete_ = false;
                return;
            }
        }
        for (const char* line = lines.data(); *line != '\0'; line += std::strlen(line) + 1) {
            const char* equals = std::strchr(line, '=');
            std::string key = equals != nullptr ? std::string(line, equals) : std::string(line);
            std::string value = equals != nullptr ? std::string(equals + 1) : std::string();
            if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
                value = value.substr(1, value.size() - 2);
            // emplace keeps the first line of a repeated name.
            texts_.emplace(std::move(key), std::move(value));
        }
    }

    bool HasText(const std::string& key) const {
        if (!complete_) {
            char text[kTextBufferSize] = {};
            Sys().ProfileString(section_, key.c_str(), "", text, sizeof text, path_.c_str());
            return text[0] != '\0';
        }
        const auto found = texts_.find(key);
        return found != texts_.end() && !found->second.empty();
    }

private:
    const char* section_;
    std::string path_;
    bool complete_ = true;
    std::map<std::string, std::string> texts_;
};

} // namespace

std::string LanguageFolderOf(const std::string& code) {
    return SplitAtFirstComma(theSetup.theApIni.Get("LANGUAGE", code)).before;
}

void NotePathTooLong(const std::string& path) {
    if (g_pathTooLong.empty())
        g_pathTooLong = path;
}

std::string TakePathTooLong() {
    std::string path;
    path.swap(g_pathTooLong);
    return path;
}

std::string LanguageFilePath(const std::string& code, const std::string& file) {
    const std::string folder = LanguageFolderOf(code);
    return std::string(theSetup.m_szDataDir) + (folder.empty() ? std::string() : folder + "\\") + file;
}

void CInstallApp::DeriveInitialLanguage() {
    m_wLangId = Sys().UserDefaultLangId();
    WriteLanguageCode();

    const SectionTexts notFound(kNotFoundSection, std::string(theSetup.m_szProgramDir) + "Model.ini");
    if (notFound.HasText(theSetup.m_strLangCode))
        return;
    // The model table may know the language only with another sub-language
    // (for example English (US) where Windows says English (UK)).
    for (unsigned i = 0; i <= 254; ++i) {
        const unsigned candidate = (m_wLangId & 0xFFu) | (i << 8);
        if (notFound.HasText(FourDigitCode(candidate))) {
            m_wLangId = static_cast<uint16_t>(candidate);
            break;
        }
    }
    WriteLanguageCode();
}

void CInstallApp::WriteLanguageCode() {
    theSetup.m_strLangCode = FourDigitCode(m_wLangId);
}

void CInstallApp::LoadLanguage(bool bLoadDll) {
    if (m_hLangDll != nullptr) {
        Sys().ReleaseModule(m_hLangDll);
        m_hLangDll = nullptr;
        Sys().SetResourceModule(m_hDefaultResource);
    }

    theSetup.theApIni.Clear();
    // Without a data folder (its path did not fit) there is nothing to load:
    // the names below would otherwise be looked up relative to wherever the
    // process happens to be.
    if (theSetup.m_szDataDir[0] == '\0')
        return;
    const std::string apIni = DataDirPath("AP.INI");
    if (!Fits(apIni, 0) || !theSetup.theApIni.Load(apIni.c_str()))
        return;

    std::string& code = theSetup.m_strLangCode;
    if (theSetup.theApIni.HasKey("LANGUAGE", code) == 0)
        code = theSetup.theApIni.Get("LANGUAGE", "DEFAULT");
    const std::string folder = LanguageFilePath(code, std::string());
    // Reported as the folder, which is what a CD's user can shorten.
    if (!Fits(folder, bLoadDll ? kLongestNameForScreens : kLongestNameWithoutScreens)) {
        theSetup.theLanguageIni.Clear();
        return;
    }

    if (bLoadDll) {
        const std::string own = LanguageFilePath(code, "Language.Dll");
        m_hLangDll = Sys().LoadModule(own.c_str());
        if (m_hLangDll == nullptr) {
            // A language without a library of its own borrows the default
            // language's templates; its texts stay its own. Without that
            // library too, the program's own resources stay in use.
            const std::string fallback =
                LanguageFilePath(theSetup.theApIni.Get("LANGUAGE", "DEFAULT"), "Language.Dll");
            if (fallback != own)
                m_hLangDll = Sys().LoadModule(fallback.c_str());
        }
        if (m_hLangDll != nullptr)
            Sys().SetResourceModule(m_hLangDll);
    }

    theSetup.theLanguageIni.Clear();
    theSetup.theLanguageIni.Load(LanguageFilePath(code, "Language.ini").c_str(),
                                 TextCodePage::Texts(LanguageCodePage(code)));
}
