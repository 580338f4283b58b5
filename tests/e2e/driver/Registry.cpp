// Registry helpers and the per-program Windows version of the e2e driver.
#include "Registry.h"

#include "UniqueHandle.h"

#include <utility>
#include <vector>

namespace e2e {

namespace {

// Creates, reads, writes and deletes registry keys and values. Open and Create turn a RegKeyPath
// into an owned handle that closes at the end of the scope, and both add the flag chosen here, so
// a path leads to the same view in each operation. Failures come back as false or as an empty
// optional. ScopedKeyRemoval and WindowsVersionOverride build on these functions: they change the
// registry in the constructor and again in the destructor, so their lifetime must enclose the run
// they prepare.
REGSAM ViewFlag(RegView view) {
    switch (view) {
    case RegView::Bits32:
        return KEY_WOW64_32KEY;
    case RegView::Bits64:
        return KEY_WOW64_64KEY;
    case RegView::Default:
        break;
    }
    return 0;
}

UniqueRegKey Open(const RegKeyPath& key, REGSAM access) {
    HKEY handle = nullptr;
    // Any failure yields an empty owner, so a caller can't tell a missing key from a refused one
    // by this result alone.
    if (RegOpenKeyExW(key.root, key.subkey.c_str(), 0, access | ViewFlag(key.view), &handle) != ERROR_SUCCESS)
        return UniqueRegKey();
    return UniqueRegKey(handle);
}

UniqueRegKey Create(const RegKeyPath& key) {
    HKEY handle = nullptr;
    // An existing key is opened with its values intact; a missing one is created along with its
    // missing parents.
    if (RegCreateKeyExW(key.root, key.subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | ViewFlag(key.view),
                        nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return UniqueRegKey();
    return UniqueRegKey(handle);
}

bool SetValue(const RegKeyPath& key, const std::wstring& name, DWORD type, const void* data, DWORD size) {
    UniqueRegKey handle = Create(key);
    return handle && RegSetValueExW(handle.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data),
                                    size) == ERROR_SUCCESS;
}

// A value's characters, with `spare` zero characters after them (a stored string need not end with its
// terminators); none when the value is missing or of a type that `accepts` refuses.
template <typename Accepts>
std::optional<std::vector<wchar_t>> ReadCharacters(const RegKeyPath& key, const std::wstring& name,
                                                   Accepts accepts, size_t spare) {
    UniqueRegKey handle = Open(key, KEY_QUERY_VALUE);
    if (!handle)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(handle.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        !accepts(type))
        return std::nullopt;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + spare, L'\0');
    if (RegQueryValueExW(handle.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    return buffer;
}

} // namespace

bool CreateKey(const RegKeyPath& key) {
    return static_cast<bool>(Create(key));
}

bool DeleteKeyTree(const RegKeyPath& key) {
    {
        UniqueRegKey handle = Open(key, KEY_ALL_ACCESS);
        // Opening with full access fails for a missing key and for a refused one. The second look,
        // with read access only, tells them apart: only a missing key counts as deleted.
        if (!handle)
            return !KeyExists(key);
        // With a null subkey this empties the key but leaves the key itself. The block then closes
        // the handle before the key is removed.
        if (RegDeleteTreeW(handle.get(), nullptr) != ERROR_SUCCESS)
            return false;
    }
    // This call refuses a key that still has subkeys, so the tree has to be emptied first. It
    // finds the key from the root again and needs the view flag once more.
    return RegDeleteKeyExW(key.root, key.subkey.c_str(), ViewFlag(key.view), 0) == ERROR_SUCCESS;
}

bool KeyExists(const RegKeyPath& key) {
    return static_cast<bool>(Open(key, KEY_READ));
}

bool SetStringValue(const RegKeyPath& key, const std::wstring& name, const std::wstring& value) {
    // The size is in bytes and includes the terminator: "abc" is stored as 8 bytes.
    return SetValue(key, name, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

bool SetDwordValue(const RegKeyPath& key, const std::wstring& name, DWORD value) {
    return SetValue(key, name, REG_DWORD, &value, sizeof value);
}

bool DeleteValue(const RegKeyPath& key, const std::wstring& name) {
    UniqueRegKey handle = Open(key, KEY_SET_VALUE);
    return handle && RegDeleteValueW(handle.get(), name.c_str()) == ERROR_SUCCESS;
}

std::optional<std::wstring> ReadStringValue(const RegKeyPath& key, const std::wstring& name) {
    const auto buffer = ReadCharacters(
        key, name, [](DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }, 1);
    if (!buffer)
        return std::nullopt;
    return std::wstring(buffer->data());
}

std::optional<std::vector<std::wstring>> ReadMultiStringValue(const RegKeyPath& key,
                                                              const std::wstring& name) {
    const auto buffer = ReadCharacters(key, name, [](DWORD type) { return type == REG_MULTI_SZ; }, 2);
    if (!buffer)
        return std::nullopt;
    std::vector<std::wstring> texts;
    for (const wchar_t* text = buffer->data(); *text != L'\0'; text += wcslen(text) + 1)
        texts.emplace_back(text);
    return texts;
}

std::optional<DWORD> ReadDwordValue(const RegKeyPath& key, const std::wstring& name) {
    UniqueRegKey handle = Open(key, KEY_QUERY_VALUE);
    if (!handle)
        return std::nullopt;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // A value longer than four bytes makes the query fail, and a shorter one of another type is
    // turned down by the type check.
    if (RegQueryValueExW(handle.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

ScopedKeyRemoval::ScopedKeyRemoval(RegKeyPath key) : m_key(std::move(key)) {
    DeleteKeyTree(m_key);
}

ScopedKeyRemoval::~ScopedKeyRemoval() {
    DeleteKeyTree(m_key);
}

bool ResetWindowsVersion(const std::wstring& exeName) {
    const RegKeyPath key{HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\" + exeName};
    // The result is ignored because it is false also when there was no value to delete; reading
    // back decides.
    DeleteValue(key, L"Version");
    return !ReadStringValue(key, L"Version").has_value();
}

// The members are initialised in the order of their declaration, which matters here: the old value
// must be read before the new one overwrites it.
WindowsVersionOverride::WindowsVersionOverride(const std::wstring& exeName, const std::wstring& version)
    : m_key{HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\" + exeName},
      m_previous(ReadStringValue(m_key, L"Version")), m_applied(SetStringValue(m_key, L"Version", version)) {}

WindowsVersionOverride::~WindowsVersionOverride() {
    // No previous value means deleting ours, not writing an empty one. A key that the constructor
    // created stays.
    if (m_previous)
        SetStringValue(m_key, L"Version", *m_previous);
    else
        DeleteValue(m_key, L"Version");
}

} // namespace e2e
