// Setting and text lookup: install entries and their placeholders, the
// install path, model names in texts, and the registry probe.
#include "config/InstallApp.h"
#include "config/Numbers.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "platform/RunLog.h"

#include <algorithm>
#include <cstring>

using platform::Sys;

namespace {

constexpr size_t npos = std::string::npos;
constexpr const char* kCurrentUser = "HKEY_CURRENT_USER";
constexpr const char* kLocalMachine = "HKEY_LOCAL_MACHINE";

// Marks the one-character setting at the end of the field [start, comma):
// the marker goes before the field's last character, or makes up the whole
// field when it is empty, so that it never lands in the field before.
void MarkSetting(std::string& text, size_t start, size_t comma, char marker) {
    text.insert(comma > start ? comma - 1 : start, 1, marker);
}

// The path placeholders of an entry whose parameters start at `from`; only
// the first rule that applies runs.
void ExpandPathPlaceholders(CInstallApp& app, std::string& e, size_t from) {
    const std::string drive = Sys().WindowsDirectory().substr(0, 2);
    if (e.find("%1", from) != npos)
        ReplaceAll(e, "%6", drive);
    else if (e.find("%2", from) != npos)
        ReplaceAll(e, "%2", app.ProgramFilesFolder(drive));
    else if (e.find("%3", from) != npos)
        ReplaceAll(e, "%3", theSetup.m_strInstallPath);
}

// The language placeholders, likewise.
void ExpandLanguagePlaceholders(std::string& e, size_t from) {
    const std::string& code = theSetup.m_strLangCode;
    if (e.find("%DT", from) != npos) {
        ReplaceAll(e, "%DT", FourDigitCode(ReadLeadingInt(code)));
    } else if (e.find("%HT", from) != npos) {
        ReplaceAll(e, "%HT", FourHexDigits(ReadLeadingInt(code)));
    } else if (e.find("%Dt", from) != npos) {
        ReplaceAll(e, "%Dt", AfterFirstComma(theSetup.theApIni.Get("LANGUAGE", code)));
    } else if (e.find("%Ht", from) != npos) {
        const std::string number = AfterFirstComma(theSetup.theApIni.Get("LANGUAGE", code));
        ReplaceAll(e, "%Ht", FourHexDigits(ReadLeadingInt(number)));
    }
}

} // namespace

// Fields: disc, registry key, launch mode, restart flag, program, parameters.
// The three settings get their markers, the key its root name, the
// parameters their placeholders; the program is the result.
//
// A malformed entry is expanded up to its first missing field and no
// further: without a second field it stays as it is, without a sixth no
// placeholder is replaced, and the result is empty unless the fifth field
// exists. A "%" outside the key field is never taken for the root.
std::string CInstallApp::ExpandInstallEntry(std::string& entry) {
    std::string& e = entry;
    if (e.empty())
        return std::string();

    size_t c = e.find(',');
    if (c == npos)
        return std::string();
    MarkSetting(e, 0, c, '&');
    size_t p = c + 2;

    // The root placeholder: the first "%" of the key field gives way to the
    // root name, "%4" winning over "%5" anywhere in the field.
    c = e.find(',', p);
    const size_t keyEnd = c == npos ? e.size() : c;
    const size_t q = e.find('%', p);
    if (q < keyEnd) {
        const std::string field = e.substr(p, keyEnd - p);
        e.erase(q, std::min<size_t>(2, keyEnd - q));
        if (field.find("%4") != npos)
            e.insert(q, kCurrentUser);
        else if (field.find("%5") != npos)
            e.insert(q, kLocalMachine);
    }
    c = e.find(',', p);
    if (c == npos)
        return std::string();
    p = c + 1;

    c = e.find(',', p);
    if (c == npos)
        return std::string();
    MarkSetting(e, p, c, '@');
    p = c + 2;

    c = e.find(',', p);
    if (c == npos)
        return std::string();
    MarkSetting(e, p, c, '#');
    p = c + 2;

    c = e.find(',', p);
    if (c == npos)
        return e.substr(p);
    std::string result = e.substr(p, c - p);
    p = c + 1;

    ExpandPathPlaceholders(*this, e, p);
    ExpandLanguagePlaceholders(e, p);
    return result;
}

InstallEntry CInstallApp::ReadInstallEntry(const std::string& value) {
    InstallEntry entry;
    for (size_t start = 0;;) {
        const size_t comma = value.find(',', start);
        entry.fields.push_back(value.substr(start, comma == npos ? npos : comma - start));
        if (comma == npos)
            break;
        start = comma + 1;
    }
    entry.expanded = value;
    entry.program = ExpandInstallEntry(entry.expanded);
    TrimBlanks(entry.program);
    const std::string& e = entry.expanded;
    const size_t lastComma = e.rfind(',');
    entry.parameters = lastComma == npos ? e : e.substr(lastComma + 1);
    TrimBlanks(entry.parameters);

    const size_t amp = e.find('&');
    entry.discMarked = amp != npos;
    const size_t disc = amp == npos ? 0 : amp + 1;
    entry.disc = e.substr(std::min(disc, e.size()), 1);
    const size_t at = e.find('@');
    entry.hasLaunchMode = at != npos;
    if (entry.hasLaunchMode)
        entry.launchMode = ReadLeadingInt(e.substr(at + 1, 3));
    entry.restartWhenInstalled = e.find("#1") != npos;
    return entry;
}

void CInstallApp::TrimBlanks(std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == npos) {
        text.clear();
        return;
    }
    text.erase(0, first);
    text.erase(text.find_last_not_of(" \t") + 1);
}

void CInstallApp::ExpandModelNames(std::string& text) {
    std::string key;
    if (theSetup.m_bSingleModel) {
        key = theSetup.m_strModelKey;
    } else {
        auto it = theSetup.m_detectedModels.find(theSetup.m_nSelectedModel);
        if (it != theSetup.m_detectedModels.end())
            key = it->second;
    }
    const std::string value = theSetup.theModelIni.Get(key, theSetup.m_strLangCode);
    const size_t comma = value.find(',');
    const std::string firstName = comma == npos ? std::string() : value.substr(0, comma);
    const std::string secondName = comma == npos ? value : value.substr(comma + 1);
    ReplaceAll(text, "%1", firstName);
    ReplaceAll(text, "%2", secondName);
}

bool FindInstallKey(const std::string& entry, platform::RegRoot& root, std::string& subkey) {
    size_t start = entry.find(kCurrentUser);
    if (start != npos) {
        root = platform::RegRoot::CurrentUser;
    } else {
        start = entry.find(kLocalMachine);
        if (start == npos)
            return false;
        root = platform::RegRoot::LocalMachine;
    }
    const size_t comma = entry.find(',', start);
    const std::string key = entry.substr(start, comma == npos ? npos : comma - start);
    const size_t slash = key.find('\\');
    subkey = slash == npos ? std::string() : key.substr(slash + 1);
    // A bare root would open (or "create") the root itself and count as
    // present; it names no key of an installation.
    return subkey.find_first_not_of('\\') != npos;
}

// 0 when the entry's key exists (and, where asked, its INSTALLED value is a
// nonzero number); otherwise the registry's error code, or -1 when the entry
// names no key under a root. kProbeCreate creates a missing key.
long CInstallApp::ProbeInstallKey(std::string entry, InstalledTest test, ProbeMode mode) {
    platform::RegRoot root;
    std::string subkey;
    if (!FindInstallKey(entry, root, subkey))
        return -1;

    platform::Handle handle = nullptr;
    long r = Sys().RegOpen(root, subkey.c_str(), &handle);
    const bool opened = r == platform::kErrorSuccess;
    if (opened) {
        if (mode == kProbeInstalled || test == kAskInstalled) {
            uint32_t installed = 0;
            uint32_t size = sizeof installed;
            uint32_t type = 0;
            if (Sys().RegQuery(handle, "INSTALLED", &type, &installed, &size) != platform::kErrorSuccess ||
                installed == 0)
                r = platform::kErrorBadEnvironment;
        }
        Sys().RegClose(handle);
    }
    if (r != platform::kErrorSuccess && mode == kProbeCreate) {
        r = Sys().RegCreate(root, subkey.c_str(), &handle);
        if (r == platform::kErrorSuccess)
            Sys().RegClose(handle);
        // The launcher's own lasting change to the computer.
        const char* const rootName = root == platform::RegRoot::CurrentUser ? kCurrentUser : kLocalMachine;
        if (!opened && r == platform::kErrorSuccess)
            runlog::Line("Device key created: %s\\%s", rootName, subkey.c_str());
        else if (!opened)
            runlog::Line("Device key %s\\%s could not be created (Windows error %ld)", rootName,
                         subkey.c_str(), r);
    }
    return r;
}

std::string CInstallApp::ProgramFilesFolder(const std::string& drive) {
    platform::Handle key = nullptr;
    if (Sys().RegOpen(platform::RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                      &key) != platform::kErrorSuccess)
        return drive + "\\Program Files";
    // The folder comes as UTF-8: room for MAX_PATH characters of it.
    char value[3 * kMaxPath + 1] = {};
    uint32_t size = 3 * kMaxPath;
    uint32_t type = 0;
    const long r = Sys().RegQuery(key, "ProgramFilesDir", &type, value, &size);
    Sys().RegClose(key);
    if (r != platform::kErrorSuccess)
        return drive + "\\Program Files";
    // The stored text need not end with a NUL inside the buffer.
    return std::string(value, strnlen(value, std::min<size_t>(size, 3 * kMaxPath)));
}

void CInstallApp::ExpandInstallPath() {
    std::string& path = theSetup.m_strInstallPath;
    path = theSetup.theModelIni.Get("INSTALL", "PATH");
    const std::string drive = Sys().SystemDirectory().substr(0, 2);
    if (path.find("%1") != npos)
        ReplaceAll(path, "%1", drive);
    else if (path.find("%2") != npos)
        ReplaceAll(path, "%2", ProgramFilesFolder(drive));
}
