// Language selection: the user's language settled against the model table,
// and the reload of AP.INI, Language.Dll and Language.ini for a language.
#include "startup/InstallApp.h"
#include "startup/SetupState.h"

#include <cstdio>

using platform::Sys;

namespace {

std::string FourDigits(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4u", value);
    return text;
}

std::string LanguageFolder(const std::string& code) {
    const std::string value = theSetup.theApIni.Get("LANGUAGE", code);
    return value.substr(0, value.find(','));
}

} // namespace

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
        Sys().ProfileString("Scanner Not Found", FourDigits(candidate).c_str(), "", text, sizeof text,
                            modelIni.c_str());
        if (text[0] != '\0') {
            m_wLangId = static_cast<uint16_t>(candidate);
            break;
        }
    }
    WriteLanguageCode();
}

void CInstallApp::WriteLanguageCode() { theSetup.m_strLangCode = FourDigits(m_wLangId); }

void CInstallApp::LoadLanguage(bool bLoadDll) {
    if (m_hLangDll != nullptr) {
        Sys().ReleaseModule(m_hLangDll);
        m_hLangDll = nullptr;
        Sys().SetResourceModule(m_hDefaultResource);
    }

    const std::string dataDir = theSetup.m_szDataDir;
    theSetup.theApIni.Clear();
    if (!theSetup.theApIni.Load((dataDir + "AP.INI").c_str()))
        return;

    if (theSetup.theApIni.HasKey("LANGUAGE", theSetup.m_strLangCode) == 0)
        theSetup.m_strLangCode = theSetup.theApIni.Get("LANGUAGE", "DEFAULT");

    if (bLoadDll) {
        m_hLangDll = Sys().LoadModule((dataDir + LanguageFolder(theSetup.m_strLangCode) + "\\Language.Dll").c_str());
        if (m_hLangDll == nullptr) {
            // One more try with the default language, then the program's own.
            theSetup.m_strLangCode = theSetup.theApIni.Get("LANGUAGE", "DEFAULT");
            m_hLangDll =
                Sys().LoadModule((dataDir + LanguageFolder(theSetup.m_strLangCode) + "\\Language.Dll").c_str());
        }
        if (m_hLangDll != nullptr)
            Sys().SetResourceModule(m_hLangDll);
    }

    theSetup.theLanguageIni.Clear();
    theSetup.theLanguageIni.Load((dataDir + LanguageFolder(theSetup.m_strLangCode) + "\\Language.ini").c_str());
}
