// The language folders of the current model's AP.INI: where a language's
// Language.ini, Language.Dll and skin pictures lie.
#pragma once

#include <string>

// The folder of a language code: its AP.INI [LANGUAGE] value up to the first
// comma. A value without a comma names no folder, and the language's files
// then lie in the data folder itself.
std::string LanguageFolderOf(const std::string& code);

// The path of a file of that language: the data folder, the language folder
// and a backslash when there is one, and the file name.
std::string LanguageFilePath(const std::string& code, const std::string& file);

// The first path of the CD that a reload of the language files could not
// use because it does not fit Windows' path limit (the AP.INI file, or a
// language folder with room for the longest name looked up in it: a
// picture's when the screens are to show, else Language.ini), then
// forgotten; empty when every path fitted.
std::string TakePathTooLong();
void NotePathTooLong(const std::string& path);
