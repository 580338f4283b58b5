// A private copy of a CD folder for one case: copied to a fresh temporary folder, edited (INI keys and
// sections, whole files), and removed again at the end of the case.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace e2e {

class CdFixture {
public:
    // Copies sourceDir with everything below it. Throws std::runtime_error when that fails.
    explicit CdFixture(const std::wstring& sourceDir);
    // The copy in `folders` (one or more names, "\\" between them) below a folder of its own; with a length,
    // the last name is lengthened with digits until the copy's path has that many characters.
    CdFixture(const std::wstring& sourceDir, const std::wstring& folders, size_t length = 0);
    ~CdFixture();
    CdFixture(const CdFixture&) = delete;
    CdFixture& operator=(const CdFixture&) = delete;

    // The copy's folder, without a trailing backslash.
    const std::wstring& Dir() const { return m_dir; }
    // A path inside the copy; relative uses backslashes, e.g. L"MODELA\\AP.INI".
    std::wstring Path(const std::wstring& relative) const;

    // INI edits through the profile functions, which write the file at once. They return false on failure.
    bool SetIniValue(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                     const std::wstring& value);
    bool DeleteIniKey(const std::wstring& file, const std::wstring& section, const std::wstring& key);
    bool DeleteIniSection(const std::wstring& file, const std::wstring& section);
    // Replaces a whole section by these keys and values, in this order; with none the section stays, empty.
    bool SetIniSection(const std::wstring& file, const std::wstring& section,
                       const std::vector<std::pair<std::wstring, std::wstring>>& entries);
    std::wstring ReadIniValue(const std::wstring& file, const std::wstring& section,
                              const std::wstring& key) const;
    // A value as the text it is in the code page the file was written in (the profile functions read it in
    // the system's); 0 is the system's.
    std::wstring ReadIniText(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                             unsigned codePage) const;
    std::vector<std::wstring> IniKeys(const std::wstring& file, const std::wstring& section) const;

    // Writes a whole file with these bytes (INI files on a CD are ANSI text).
    bool WriteFile(const std::wstring& file, const std::string& bytes);
    bool RemoveFile(const std::wstring& file);
    bool Exists(const std::wstring& relative) const;
    // Gives every file and folder of the copy its upper-case name, as a CD made from an ISO 9660 image often
    // names them. Paths into the copy keep working: Windows finds names whatever their case.
    bool UpperCaseNames();

private:
    std::wstring m_dir;
    std::wstring m_outer; // the folder made for the copy, which goes with it
};

// Copies a folder tree; false when anything could not be copied.
bool CopyTree(const std::wstring& from, const std::wstring& to);
// Removes a folder tree, read-only files included; false when something is left.
bool RemoveTree(const std::wstring& dir);
// A new, empty folder under the user's temporary folder; empty on failure.
std::wstring MakeTempDir(const std::wstring& prefix);

} // namespace e2e
