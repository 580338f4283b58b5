// Copying, editing and removing the per-case CD folder.
#include "CdFixture.h"

#include "Text.h"
#include "UniqueHandle.h"
#include "Wait.h"

#include <stdexcept>
#include <vector>

namespace e2e {

namespace {

// Makes a temporary copy of a folder tree, lets a case edit it, and deletes it again. The
// constructor creates a fresh folder with MakeTempDir and fills it with CopyTree; the edits then
// turn a relative name into a full path with Path; the destructor calls RemoveTree. Copying,
// deleting and upper-casing all recurse through ForEachEntry, whose result is false when a visit
// failed. CopyTree clears file attributes as it goes, so later edits can write to files that were
// read-only in the source.
constexpr Millis kRemoveRetry{5000};

bool IsDotEntry(const wchar_t* name) {
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

// Calls visit for every entry of a folder except "." and "..".
template <typename Visit> bool ForEachEntry(const std::wstring& dir, Visit visit) {
    WIN32_FIND_DATAW data;
    UniqueFindHandle find(FindFirstFileW((dir + L"\\*").c_str(), &data));
    // A folder that cannot be listed counts as a failure, not as an empty folder: an ordinary
    // empty folder still yields its dot entries.
    if (!find)
        return false;
    bool ok = true;
    do {
        // visit stands before ok, so the remaining entries are still visited after a failure; the
        // other way round, the first failure would skip the rest.
        if (!IsDotEntry(data.cFileName))
            ok = visit(data) && ok;
    } while (FindNextFileW(find.get(), &data));
    return ok;
}

bool RemoveTreeOnce(const std::wstring& dir) {
    // The result can be ignored: if an entry is left, RemoveDirectoryW below fails because the
    // folder is not empty.
    ForEachEntry(dir, [&](const WIN32_FIND_DATAW& data) {
        const std::wstring path = dir + L"\\" + data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return RemoveTreeOnce(path);
        // DeleteFileW refuses read-only files, so the attribute has to go first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        return DeleteFileW(path.c_str()) != FALSE;
    });
    SetFileAttributesW(dir.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A folder that can no longer be found counts as removed, even if this call did not remove it.
    return RemoveDirectoryW(dir.c_str()) != FALSE ||
           GetFileAttributesW(dir.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// Renames every entry below dir, deepest first, to its upper-case name. The case-only rename goes through
// a name of its own, since the file system takes the upper-case name for the file itself.
bool UpperCaseTree(const std::wstring& dir) {
    std::vector<std::wstring> names;
    // The names are collected first and renamed after the listing has ended, so a renamed entry
    // cannot turn up in it again. Subfolders are finished here, before their own names change.
    bool ok = ForEachEntry(dir, [&](const WIN32_FIND_DATAW& data) {
        names.emplace_back(data.cFileName);
        return !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
               UpperCaseTree(dir + L"\\" + data.cFileName);
    });
    for (const std::wstring& name : names) {
        std::wstring upper = name;
        CharUpperBuffW(&upper[0], static_cast<DWORD>(upper.size()));
        // Names without lower-case letters, such as "AP.INI", need no rename.
        if (upper == name)
            continue;
        const std::wstring aside = dir + L"\\" + name + L".upper-case";
        // "Setup.exe" becomes "Setup.exe.upper-case" and then "SETUP.EXE". After a failed step ok
        // stays false, and the remaining names of this folder are left as they are.
        ok = ok && MoveFileW((dir + L"\\" + name).c_str(), aside.c_str()) &&
             MoveFileW(aside.c_str(), (dir + L"\\" + upper).c_str());
    }
    return ok;
}

} // namespace

bool CopyTree(const std::wstring& from, const std::wstring& to) {
    // An existing target folder is accepted, so a copy can go into the folder that MakeTempDir has
    // just created.
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    return ForEachEntry(from, [&](const WIN32_FIND_DATAW& data) {
        const std::wstring source = from + L"\\" + data.cFileName;
        const std::wstring target = to + L"\\" + data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return CopyTree(source, target);
        // FALSE lets the copy overwrite a file of the same name.
        if (!CopyFileW(source.c_str(), target.c_str(), FALSE))
            return false;
        // Files from a CD (or a read-only source tree) stay read-only in a copy; cases edit and remove them.
        return SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL) != FALSE;
    });
}

bool RemoveTree(const std::wstring& dir) {
    // Through the "\\?\" form of a full path: a copy of a CD may lie deeper than MAX_PATH.
    const bool full = dir.size() > 3 && dir[1] == L':' && dir[2] == L'\\';
    const std::wstring path = full ? L"\\\\?\\" + dir : dir;
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    // A program that has just ended may still hold a file for a moment.
    return PumpUntil(
        kRemoveRetry, [&] { return RemoveTreeOnce(path); }, Millis(100));
}

std::wstring MakeTempDir(const std::wstring& prefix) {
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW returns 0 on failure and the size it needs when the buffer is too small; in
    // both cases temp holds no usable path.
    if (length == 0 || length > MAX_PATH)
        return {};
    std::wstring base(temp, length);
    // The path normally comes with a trailing backslash; it is dropped because the name below adds
    // its own.
    if (!base.empty() && base.back() == L'\\')
        base.pop_back();
    // CreateDirectoryW fails on an existing name, so a returned folder is always a new one.
    // Process 1234 at tick 5678 tries "prefix-1234-5678-0", then "prefix-1234-5678-1"; an error
    // other than a taken name ends the search at once.
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring dir = base + L"\\" + prefix + L"-" + std::to_wstring(GetCurrentProcessId()) +
                                 L"-" + std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(attempt);
        if (CreateDirectoryW(dir.c_str(), nullptr))
            return dir;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

CdFixture::CdFixture(const std::wstring& sourceDir) : m_dir(MakeTempDir(L"launcher-cd")), m_outer(m_dir) {
    if (m_dir.empty())
        throw std::runtime_error("cannot create a temporary folder: " + ErrorText(GetLastError()));
    if (GetFileAttributesW(sourceDir.c_str()) == INVALID_FILE_ATTRIBUTES || !CopyTree(sourceDir, m_dir)) {
        const DWORD error = GetLastError();
        RemoveTree(m_dir);
        throw std::runtime_error("cannot copy the CD folder " + ToUtf8(sourceDir) + ": " + ErrorText(error));
    }
}

CdFixture::CdFixture(const std::wstring& sourceDir, const std::wstring& folders, size_t length)
    : m_dir(MakeTempDir(L"launcher-cd")), m_outer(m_dir) {
    if (m_dir.empty())
        throw std::runtime_error("cannot create a temporary folder: " + ErrorText(GetLastError()));
    // Every folder but the last one, which the copy makes.
    size_t start = 0;
    for (size_t end = folders.find(L'\\'); end != std::wstring::npos; end = folders.find(L'\\', start)) {
        m_dir += L"\\" + folders.substr(start, end - start);
        CreateDirectoryW(m_dir.c_str(), nullptr);
        start = end + 1;
    }
    m_dir += L"\\" + folders.substr(start);
    while (m_dir.size() < length)
        m_dir += static_cast<wchar_t>(L'0' + m_dir.size() % 10);
    if (!CopyTree(sourceDir, m_dir)) {
        const DWORD error = GetLastError();
        RemoveTree(m_outer);
        throw std::runtime_error("cannot copy the CD folder " + ToUtf8(sourceDir) + " to " + ToUtf8(m_dir) +
                                 ": " + ErrorText(error));
    }
}

CdFixture::~CdFixture() {
    RemoveTree(m_outer);
}

bool CdFixture::UpperCaseNames() {
    return UpperCaseTree(m_dir);
}

std::wstring CdFixture::Path(const std::wstring& relative) const {
    return relative.empty() ? m_dir : m_dir + L"\\" + relative;
}

// An empty value is written as "key=" and does not delete the key; deletion takes a null pointer,
// as in DeleteIniKey. Path supplies a full path, since the profile functions look for a bare file
// name in the Windows folder.
bool CdFixture::SetIniValue(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                            const std::wstring& value) {
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), Path(file).c_str());
}

bool CdFixture::DeleteIniKey(const std::wstring& file, const std::wstring& section, const std::wstring& key) {
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, Path(file).c_str());
}

// A null key makes the call remove the section with all its keys.
bool CdFixture::DeleteIniSection(const std::wstring& file, const std::wstring& section) {
    return WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, Path(file).c_str());
}

bool CdFixture::SetIniSection(const std::wstring& file, const std::wstring& section,
                              const std::vector<std::pair<std::wstring, std::wstring>>& entries) {
    // The profile functions take a section as "key=value" strings, each ending with a zero, and one more
    // zero.
    std::wstring block;
    // The zero is appended as a character, because a string literal holding only a zero would
    // append nothing. Entries A=1 and B=2 give "A=1", zero, "B=2", zero, and the line after the
    // loop adds the closing zero.
    for (const auto& [key, value] : entries)
        block += key + L"=" + value + L'\0';
    block += L'\0';
    return WritePrivateProfileSectionW(section.c_str(), block.c_str(), Path(file).c_str());
}

// A missing file, section or key reads as an empty string, just like a key with an empty value.
// Values longer than 4095 characters are cut.
std::wstring CdFixture::ReadIniValue(const std::wstring& file, const std::wstring& section,
                                     const std::wstring& key) const {
    std::vector<wchar_t> buffer(4096);
    const DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), Path(file).c_str());
    return std::wstring(buffer.data(), length);
}

std::wstring CdFixture::ReadIniText(const std::wstring& file, const std::wstring& section,
                                    const std::wstring& key, unsigned codePage) const {
    // The profile functions read the file in the system's code page; on a single-byte system that gives
    // back the file's own bytes, which are then read in the code page the file was written in.
    const std::wstring read = ReadIniValue(file, section, key);
    const int bytes = WideCharToMultiByte(CP_ACP, 0, read.data(), static_cast<int>(read.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string raw(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, read.data(), static_cast<int>(read.size()), &raw[0], bytes, nullptr,
                            nullptr);
    const int units = MultiByteToWideChar(codePage, 0, raw.data(), static_cast<int>(raw.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0)
        MultiByteToWideChar(codePage, 0, raw.data(), static_cast<int>(raw.size()), &text[0], units);
    return text;
}

std::vector<std::wstring> CdFixture::IniKeys(const std::wstring& file, const std::wstring& section) const {
    std::vector<wchar_t> buffer(32768);
    // With a null key the call returns all key names of the section, each ending with a zero.
    const DWORD length = GetPrivateProfileStringW(section.c_str(), nullptr, L"", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), Path(file).c_str());
    std::vector<std::wstring> keys;
    // For keys A and BC the length is 5: "A" is read at 0, "BC" at 2, and at 5 the loop ends. The
    // +1 steps over each name's zero.
    for (DWORD at = 0; at < length;) {
        std::wstring key(buffer.data() + at);
        at += static_cast<DWORD>(key.size()) + 1;
        if (!key.empty())
            keys.push_back(key);
    }
    return keys;
}

bool CdFixture::WriteFile(const std::wstring& file, const std::string& bytes) {
    const std::wstring path = Path(file);
    // The profile functions cache files; forget them so that the next read sees the new contents.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
    UniqueHandle handle(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle)
        return false;
    DWORD written = 0;
    // The leading :: picks the Windows function, not this method. A short write counts as a
    // failure.
    return ::WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// A file that is already missing counts as removed, but a missing parent folder gives a different
// error and returns false.
bool CdFixture::RemoveFile(const std::wstring& file) {
    const std::wstring path = Path(file);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(path.c_str()) != FALSE || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool CdFixture::Exists(const std::wstring& relative) const {
    return GetFileAttributesW(Path(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace e2e
