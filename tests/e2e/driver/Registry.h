// Registry helpers of the e2e driver: prepare the keys and values a case needs, read back what the program
// under test wrote, and set the Windows version that Wine reports to one program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Which registry view a key is opened in: the caller's own, or the 32- or 64-bit one explicitly
// (HKLM\Software differs between them; a 32-bit launcher sees the 32-bit view).
enum class RegView { Default, Bits32, Bits64 };

struct RegKeyPath {
    HKEY root;
    std::wstring subkey;
    RegView view = RegView::Default;
};

bool CreateKey(const RegKeyPath& key);
// Deletes the key with everything below it; true also when it did not exist.
bool DeleteKeyTree(const RegKeyPath& key);
bool KeyExists(const RegKeyPath& key);

// Setters create the key when it is missing.
bool SetStringValue(const RegKeyPath& key, const std::wstring& name, const std::wstring& value);
bool SetDwordValue(const RegKeyPath& key, const std::wstring& name, DWORD value);
bool DeleteValue(const RegKeyPath& key, const std::wstring& name);
std::optional<std::wstring> ReadStringValue(const RegKeyPath& key, const std::wstring& name);
std::optional<DWORD> ReadDwordValue(const RegKeyPath& key, const std::wstring& name);
// A list of texts (REG_MULTI_SZ), in order.
std::optional<std::vector<std::wstring>> ReadMultiStringValue(const RegKeyPath& key,
                                                              const std::wstring& name);

// Removes a key when the case starts and again when it ends, so that neither an earlier case nor this one
// leaves it behind.
class ScopedKeyRemoval {
public:
    explicit ScopedKeyRemoval(RegKeyPath key);
    ~ScopedKeyRemoval();
    ScopedKeyRemoval(const ScopedKeyRemoval&) = delete;
    ScopedKeyRemoval& operator=(const ScopedKeyRemoval&) = delete;

private:
    RegKeyPath m_key;
};

// A default value of a key of HKCR for the length of a case, the earlier value put back at the end: the
// class of a file extension, or the command of a class (<class>\shell\open\command).
class ScopedClassesValue {
public:
    ScopedClassesValue(const std::wstring& key, const std::wstring& value) : m_key{HKEY_CLASSES_ROOT, key} {
        m_previous = ReadStringValue(m_key, L"");
        m_applied = SetStringValue(m_key, L"", value);
    }
    ~ScopedClassesValue() {
        if (m_previous)
            SetStringValue(m_key, L"", *m_previous);
        else
            DeleteValue(m_key, L"");
    }
    bool Applied() const { return m_applied; }

private:
    RegKeyPath m_key;
    std::optional<std::wstring> m_previous;
    bool m_applied = false;
};

// Puts the Windows version that Wine reports to one program back to Wine's default (no "Version" value under
// HKCU\Software\Wine\AppDefaults\<exe>). Cases call it at their start, so that a run killed in the middle of
// a case does not leave its version behind for the next one. False when a value is left.
bool ResetWindowsVersion(const std::wstring& exeName);

// Sets the Windows version that Wine reports to one program (HKCU\Software\Wine\AppDefaults\<exe> value
// "Version": "win7", "winxp64", "win10", ...) and puts the previous setting back at the end.
class WindowsVersionOverride {
public:
    WindowsVersionOverride(const std::wstring& exeName, const std::wstring& version);
    ~WindowsVersionOverride();
    WindowsVersionOverride(const WindowsVersionOverride&) = delete;
    WindowsVersionOverride& operator=(const WindowsVersionOverride&) = delete;

    bool Applied() const { return m_applied; }

private:
    RegKeyPath m_key;
    std::optional<std::wstring> m_previous;
    bool m_applied;
};

} // namespace e2e
