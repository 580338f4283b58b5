// Language selection: the user's language settled against the model table,
// and the reload of AP.INI, Language.Dll and Language.ini for a language.
#include "config/Language.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "config/TextParts.h"

using platform::Sys;

std::string LanguageFolderOf(const std::string& code) {
    return SplitAtFirstComma(theSetup.theApIni.Get("LANGUAGE", code)).before;
}

std::string LanguageFilePath(const std::string& code, const std::string& file) {
    const std::string folder = LanguageFolderOf(code);
    return std::string(theSetup.m_szDataDir) + (folder.empty() ? std::string() : folder + "\\") + file;
}

void CInstallApp::DeriveInitialLanguage() {
    m_wLangId = Sys().UserDefaultLangId();
    WriteLanguageCode();

    const std::string modelIni = std::string(theSetup.m_szProgramDir) + "Model.ini";
    char text[500] = {};
    Sys().ProfileString("Scanner Not Found", theSetup.m_strLangCode.c_str(), "", text, sizeof text,
                        modelIni.c_str());
    if (text[0] != '\0')
        return;
    // The model table may know the language only with another sub-language
    // (for example English (US) where Windows says English (UK)).
    for (unsigned i = 0; i <= 254; ++i) {
        const unsigned candidate = (m_wLangId & 0xFFu) | (i << 8);
        Sys().ProfileString("Scanner Not Found", FourDigitCode(candidate).c_str(), "", text, sizeof text,
                            modelIni.c_str());
        if (text[0] != '\0') {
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
    if (!theSetup.theApIni.Load(DataDirPath("AP.INI").c_str()))
        return;

    std::string& code = theSetup.m_strLangCode;
    if (theSetup.theApIni.HasKey("LANGUAGE", code) == 0)
        code = theSetup.theApIni.Get("LANGUAGE", "DEFAULT");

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
    theSetup.theLanguageIni.Load(LanguageFilePath(code, "Language.ini").c_str());
}
