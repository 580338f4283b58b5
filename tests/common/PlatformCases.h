// Cases on which the host platform must answer as Windows does, shared by
// the host tier (against the host platform) and the wine tier (against the
// real calls), so that both are held to the same answers.
//
// Paths are relative to a root folder of the test ("\" between names); "~"
// in a registry path stands for a scratch key of the test under
// HKEY_CURRENT_USER. Window titles get a suffix of the test's own in the
// wine tier, where other windows exist.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace platformcases {

// --- files and folders --------------------------------------------------------

// The files laid out under the root, named as a CD made from an ISO 9660
// image often names them. A null content makes a folder.
struct FixtureFile {
    const char* relative;
    const char* content;
};

inline const std::vector<FixtureFile>& Layout() {
    static const std::vector<FixtureFile> layout = {
        {"BACKGROUND.BMP", "BM picture"},
        {"ENGLISH", nullptr},
        {"ENGLISH\\LANGUAGE.INI", "[SYSTEM]\r\nTITLE=Vantrel Setup\r\n"},
        {"Data\\Readme.txt", "readme"},
        {"EMPTY", nullptr},
        // Names in letters of no single code page, as a CD of many
        // languages has them (UTF-8 here, as the launcher's paths are).
        {"Драйверы сканера", nullptr},
        {"Драйверы сканера\\Руководство.txt", "guide"},
        {"Manuals\\Εγχειρίδιο ユーザーガイド.txt", "manual"},
    };
    return layout;
}

struct FileCase {
    const char* name;
    const char* query;
    bool exists;         // FileExists (PathFileExistsA)
    bool found;          // FindFile (FindFirstFileA)
    int64_t size;        // the size FindFile gives, when found
    const char* content; // what ReadWholeFile reads; null when it fails
};

inline const std::vector<FileCase>& FileCases() {
    static const std::vector<FileCase> cases = {
        {"ExactName", "BACKGROUND.BMP", true, true, 10, "BM picture"},
        {"LowerCaseName", "background.bmp", true, true, 10, "BM picture"},
        {"MixedCaseName", "BackGround.bmp", true, true, 10, "BM picture"},
        {"FolderAndFileInAnotherCase", "english\\language.ini", true, true, 31,
         "[SYSTEM]\r\nTITLE=Vantrel Setup\r\n"},
        {"UpperCaseQueryOfMixedCaseNames", "DATA\\README.TXT", true, true, 6, "readme"},
        {"FolderInAnotherCase", "English", true, true, 0, nullptr},
        {"EmptyFolder", "empty", true, true, 0, nullptr},
        {"MissingFile", "missing.bmp", false, false, 0, nullptr},
        {"MissingFileInAFolderOfAnotherCase", "english\\missing.ini", false, false, 0, nullptr},
        {"MissingFolder", "missing\\language.ini", false, false, 0, nullptr},
        {"CyrillicNames", "Драйверы сканера\\Руководство.txt", true, true, 5, "guide"},
        {"CyrillicNamesInAnotherCase", "ДРАЙВЕРЫ СКАНЕРА\\руководство.TXT", true, true, 5, "guide"},
        {"GreekAndJapaneseName", "manuals\\Εγχειρίδιο ユーザーガイド.txt", true, true, 6, "manual"},
        {"CyrillicFolder", "драйверы сканера", true, true, 0, nullptr},
    };
    return cases;
}

// A profile read through a path whose case differs from the file's.
struct ProfileCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

inline const std::vector<ProfileCase>& ProfileCases() {
    static const std::vector<ProfileCase> cases = {
        {"ExactPath", "ENGLISH\\LANGUAGE.INI", "SYSTEM", "TITLE", "Vantrel Setup"},
        {"PathInAnotherCase", "English\\Language.ini", "system", "title", "Vantrel Setup"},
        {"MissingFileGivesTheDefault", "English\\Missing.ini", "SYSTEM", "TITLE", "default"},
    };
    return cases;
}

// --- top-level windows by title ---------------------------------------------

struct WindowCase {
    const char* name;
    std::vector<std::string> titles; // windows that exist; "" is a window without a title
    const char* query;
    const char* found; // the title of the window found; null when none is
};

inline const std::vector<WindowCase>& WindowCases() {
    static const std::vector<WindowCase> cases = {
        {"ExactTitle", {"Vantrel Setup"}, "Vantrel Setup", "Vantrel Setup"},
        {"TitleInAnotherCase", {"Vantrel Setup"}, "VANTREL setup", "Vantrel Setup"},
        // Letters beyond ASCII fold too: titles are UTF-8 (É, é; Д, д).
        {"AccentedTitleInAnotherCase", {"\xc3\x89tat Setup"}, "\xc3\xa9TAT SETUP", "\xc3\x89tat Setup"},
        {"CyrillicTitleInAnotherCase", {"\xd0\x94 Setup"}, "\xd0\xb4 SETUP", "\xd0\x94 Setup"},
        {"StartOfATitleIsNotIt", {"Vantrel Setup"}, "Vantrel", nullptr},
        {"LongerThanTheTitleIsNotIt", {"Vantrel Setup"}, "Vantrel Setup 2", nullptr},
        {"TitleWithBlanksIsNotTrimmed", {"Vantrel Setup"}, " Vantrel Setup", nullptr},
        // An empty title finds a window that has none, such as a tooltip.
        {"EmptyTitleFindsAnUntitledWindow", {"Vantrel Setup", ""}, "", ""},
    };
    return cases;
}

// --- registry paths ----------------------------------------------------------

enum class RegCall { Open, Create };

struct RegistryCase {
    const char* name;
    std::vector<const char*> existing; // keys made before the call
    RegCall call;
    const char* subkey;
    long result;                          // the Win32 error code
    std::vector<const char*> existsAfter; // keys that exist afterwards
};

inline const std::vector<RegistryCase>& RegistryCases() {
    static const std::vector<RegistryCase> cases = {
        {"OpenExisting", {"~\\A\\B"}, RegCall::Open, "~\\A\\B", 0, {}},
        {"OpenTheRootItself", {}, RegCall::Open, "", 0, {}},
        {"OpenInAnotherCase", {"~\\A\\B"}, RegCall::Open, "~\\a\\b", 0, {}},
        {"OpenMissing", {"~\\A"}, RegCall::Open, "~\\A\\B", 2, {}},
        {"OpenWithTrailingBackslash", {"~\\A\\B"}, RegCall::Open, "~\\A\\B\\", 0, {}},
        {"OpenWithDoubledBackslash", {"~\\A\\B"}, RegCall::Open, "~\\A\\\\B", 0, {}},
        // ERROR_BAD_PATHNAME
        {"OpenWithLeadingBackslash", {"~\\A\\B"}, RegCall::Open, "\\~\\A\\B", 161, {}},
        {"CreateWithLeadingBackslash", {}, RegCall::Create, "\\~\\A\\H", 161, {}},
        {"CreateWithTrailingBackslash", {}, RegCall::Create, "~\\A\\C\\", 0, {"~\\A\\C"}},
        {"CreateWithDoubledBackslash", {}, RegCall::Create, "~\\A\\\\D", 0, {"~\\A\\D"}},
        {"CreateMakesTheParents", {}, RegCall::Create, "~\\E\\F\\G", 0, {"~\\E", "~\\E\\F", "~\\E\\F\\G"}},
    };
    return cases;
}

// --- shell -------------------------------------------------------------------

// A folder opened through the shell is shown by the shell that is already
// running: the open succeeds, and on Windows no process comes back.
struct ShellCase {
    const char* name;
    const char* target;
    bool accepted;
};

inline const std::vector<ShellCase>& ShellCases() {
    static const std::vector<ShellCase> cases = {
        {"FolderIsShown", "ENGLISH", true},
        {"FolderInAnotherCaseIsShown", "english\\", true},
    };
    return cases;
}

// Rows print as their names.
inline void PrintTo(const FileCase& row, std::ostream* out) {
    *out << row.name;
}
inline void PrintTo(const ProfileCase& row, std::ostream* out) {
    *out << row.name;
}
inline void PrintTo(const WindowCase& row, std::ostream* out) {
    *out << row.name;
}
inline void PrintTo(const RegistryCase& row, std::ostream* out) {
    *out << row.name;
}
inline void PrintTo(const ShellCase& row, std::ostream* out) {
    *out << row.name;
}

} // namespace platformcases
