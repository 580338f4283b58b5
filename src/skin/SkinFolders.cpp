// Skin picture lookup in the current and the default language folders.
#include "skin/SkinFolders.h"

#include "config/Language.h"
#include "config/SetupState.h"
#include "skin/Dib.h"

namespace {

// The data folder already ends with a backslash, so a language without a folder adds nothing. With
// a folder "EN", "C:\CD\M1\" becomes "C:\CD\M1\EN\".
std::string SkinFolderOf(const std::string& code) {
    const std::string folder = LanguageFolderOf(code);
    return std::string(theSetup.m_szDataDir) + (folder.empty() ? std::string() : folder + "\\");
}

} // namespace

std::string CurrentSkinFolder() {
    return SkinFolderOf(theSetup.m_strLangCode);
}

std::string DefaultSkinFolder() {
    // Read from the loaded AP.INI at each call, so loading another model's AP.INI can change the
    // answer.
    return SkinFolderOf(theSetup.theApIni.Get("LANGUAGE", "DEFAULT"));
}

bool LoadSkinPicture(HDib& picture, const std::string& fileName) {
    // The default folder is tried only when the first load fails, which includes a file that
    // exists but cannot be read as a picture.
    return picture.LoadFromFile(CurrentSkinFolder() + fileName) ||
           picture.LoadFromFile(DefaultSkinFolder() + fileName);
}

bool LoadScreenBackground(HDib& background, platform::Handle owner, const char* caption, unsigned icon) {
    if (LoadSkinPicture(background, kBackgroundPicture))
        return true;
    platform::Sys().ShowMessage(owner, "Background.bmp not found", caption, icon);
    return false;
}
