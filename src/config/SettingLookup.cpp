// Setting and text lookup: install entries and their placeholders, the
// install path, model names in texts, and the registry probe.
#include "startup/InstallApp.h"
#include "startup/SetupState.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using platform::Sys;

namespace {

constexpr size_t npos = std::string::npos;

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Inserts a marker before the last character of the field that ends at the
// comma `comma` (at the text's start when the comma is the first character).
void InsertBeforeComma(std::string& text, size_t comma, char marker) {
    text.insert(comma > 0 ? comma - 1 : 0, 1, marker);
}

std::string Format4(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string AfterFirstComma(const std::string& value) {
    const size_t comma = value.find(',');
    return comma == npos ? value : value.substr(comma + 1);
}

} // namespace

// Fields: disc, registry key, launch mode, restart flag, program, parameters.
// Malformed entries (missing fields, no "%" in the key) are expanded as far
// as their fields go; every position stays inside the text.
std::string CInstallApp::ExpandInstallEntry(std::string& entry) {
    std::string& e = entry;
    if (e.empty())
        return std::string();

    size_t c = e.find(',');
    if (c == npos)
        return std::string();
    InsertBeforeComma(e, c, '&');
    size_t p = c + 2;

    // The root placeholder of field 2.
    c = e.find(',', p);
    const size_t q = e.find('%', p);
    if (q != npos && q < c) {
        const std::string field = e.substr(p, c - p);
        e.erase(q, 2);
        if (field.find("%4") != npos)
            e.insert(q, "HKEY_CURRENT_USER");
        else if (field.find("%5") != npos)
            e.insert(q, "HKEY_LOCAL_MACHINE");
    }
    c = e.find(',', p);
    if (c == npos)
        return std::string();
    p = c + 1;

    c = e.find(',', p);
    if (c == npos)
        return std::string();
    InsertBeforeComma(e, c, '@');
    p = c + 2;

    c = e.find(',', p);
    if (c == npos)
        return std::string();
    InsertBeforeComma(e, c, '#');
    p = c + 2;

    c = e.find(',', p);
    const std::string result = e.substr(p, c == npos ? npos : c - p);
    if (c == npos)
        return result;
    p = c + 1;

    // Path placeholders: only the first rule that applies runs.
    const std::string drive = Sys().WindowsDirectory().substr(0, 2);
    if (e.find("%1", p) != npos)
        ReplaceAll(e, "%6", drive);
    else if (e.find("%2", p) != npos)
        ReplaceAll(e, "%2", ProgramFilesFolder(drive));
    else if (e.find("%3", p) != npos)
        ReplaceAll(e, "%3", theSetup.m_strInstallPath);

    // Language placeholders, likewise.
    const std::string& code = theSetup.m_strLangCode;
    if (e.find("%DT", p) != npos) {
        ReplaceAll(e, "%DT", Format4("%.4d", std::atoi(code.c_str())));
    } else if (e.find("%HT", p) != npos) {
        ReplaceAll(e, "%HT", Format4("%.4x", std::atoi(code.c_str())));
    } else if (e.find("%Dt", p) != npos) {
        ReplaceAll(e, "%Dt", AfterFirstComma(theSetup.theApIni.Get("LANGUAGE", code)));
    } else if (e.find("%Ht", p) != npos) {
        const std::string number = AfterFirstComma(theSetup.theApIni.Get("LANGUAGE", code));
        ReplaceAll(e, "%Ht", Format4("%.4x", std::atoi(number.c_str())));
    }
    return result;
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

// 0 when the entry's key exists (and, where asked, its INSTALLED value is a
// nonzero number); otherwise the registry's error code, or -1 when the entry
// names no root. Mode 1 creates a missing key.
long CInstallApp::ProbeInstallKey(std::string entry, int requireInstalled, int mode) {
    platform::RegRoot root;
    size_t start = entry.find("HKEY_CURRENT_USER");
    if (start != npos) {
        root = platform::RegRoot::CurrentUser;
    } else {
        start = entry.find("HKEY_LOCAL_MACHINE");
        if (start == npos)
            return -1;
        root = platform::RegRoot::LocalMachine;
    }
    const size_t comma = entry.find(',', start);
    const std::string key = entry.substr(start, comma == npos ? npos : comma - start);
    const size_t slash = key.find('\\');
    const std::string subkey = slash == npos ? std::string() : key.substr(slash + 1);

    platform::Handle handle = nullptr;
    long r = Sys().RegOpen(root, subkey.c_str(), &handle);
    if (r == platform::kErrorSuccess) {
        if (mode == 2 || requireInstalled != 0) {
            uint32_t installed = 0;
            uint32_t size = sizeof installed;
            uint32_t type = 0;
            if (Sys().RegQuery(handle, "INSTALLED", &type, &installed, &size) != platform::kErrorSuccess ||
                installed == 0)
                r = platform::kErrorBadEnvironment;
        }
        Sys().RegClose(handle);
    }
    if (r != platform::kErrorSuccess && mode == 1) {
        r = Sys().RegCreate(root, subkey.c_str(), &handle);
        if (r == platform::kErrorSuccess)
            Sys().RegClose(handle);
    }
    return r;
}

std::string CInstallApp::ProgramFilesFolder(const std::string& drive) {
    platform::Handle key = nullptr;
    if (Sys().RegOpen(platform::RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", &key) !=
        platform::kErrorSuccess)
        return drive + "\\Program Files";
    char value[kMaxPath + 1] = {};
    uint32_t size = kMaxPath;
    uint32_t type = 0;
    const long r = Sys().RegQuery(key, "ProgramFilesDir", &type, value, &size);
    Sys().RegClose(key);
    if (r != platform::kErrorSuccess)
        return drive + "\\Program Files";
    // The stored text need not end with a NUL inside the buffer.
    return std::string(value, strnlen(value, size));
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
