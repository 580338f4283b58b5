// Where skin pictures are looked up: the current language's folder under the
// data folder first, then the default language's folder. The screens'
// backgrounds are found the same way, with a message when neither has one.
#pragma once

#include "platform/Platform.h"

#include <string>

class HDib;

// Data folder + language folder + "\" for the current and for the default
// language (the data folder alone for a language without a folder).
std::string CurrentSkinFolder();
std::string DefaultSkinFolder();

// Loads a picture from the current language's folder, else from the default
// language's folder. False when neither holds a picture that loads.
bool LoadSkinPicture(HDib& picture, const std::string& fileName);

// Every screen's background picture.
constexpr const char* kBackgroundPicture = "BackGround.bmp";

// Loads a screen's background (kBackgroundPicture) the same way; when neither
// folder has one, shows "Background.bmp not found" with the screen's caption
// and icon (message box flags) and returns false.
bool LoadScreenBackground(HDib& background, platform::Handle owner, const char* caption, unsigned icon);
