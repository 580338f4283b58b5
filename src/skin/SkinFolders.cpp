// Skin picture lookup in the current and the default language folders.
#include "skin/SkinFolders.h"

#include "skin/Dib.h"
#include "startup/SetupState.h"

std::string LanguageFolderOf(const std::string& code) {
    const std::string& value = theSetup.theApIni.Get("LANGUAGE", code);
    const size_t comma = value.find(',');
    return comma == std::string::npos ? std::string() : value.substr(0, comma);
}

std::string CurrentSkinFolder() {
    return std::string(theSetup.m_szDataDir) + LanguageFolderOf(theSetup.m_strLangCode) + "\\";
}

std::string DefaultSkinFolder() {
    const std::string code = theSetup.theApIni.Get("LANGUAGE", "DEFAULT");
    return std::string(theSetup.m_szDataDir) + LanguageFolderOf(code) + "\\";
}

bool LoadSkinPicture(HDib& picture, const std::string& fileName) {
    return picture.LoadFromFile(CurrentSkinFolder() + fileName) ||
           picture.LoadFromFile(DefaultSkinFolder() + fileName);
}

bool LoadScreenBackground(HDib& background, platform::Handle owner, const char* caption, unsigned icon) {
    if (LoadSkinPicture(background, "BackGround.bmp"))
        return true;
    platform::Sys().ShowMessage(owner, "Background.bmp not found", caption, icon);
    return false;
}
