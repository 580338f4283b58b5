// Fuzz target: install entries of any shape through the expansion, the
// registry probe, blank trimming and model-name expansion.
//
// The input is text, up to five lines: the entry, the language code, the
// install path, the AP.INI [LANGUAGE] value of the code, and the Program
// Files folder the registry holds (no line: no registry value). Besides
// staying inside the text, the operations must keep the entry's fields
// apart: the markers and the root name never add or remove a comma, and the
// program field comes back as written. The host tier checks the same on the
// malformed entries it names.
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "platform/host/HostPlatform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

std::vector<std::string> Lines(const std::string& input, size_t count) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() + 1 < count) {
        const size_t end = input.find('\n', start);
        if (end == std::string::npos)
            break;
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(input.substr(start));
    return lines;
}

size_t Commas(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), ','));
}

platform::HostPlatform& Host() {
    static platform::HostPlatform* host = [] {
        auto* created = new platform::HostPlatform;
        platform::SetPlatform(created);
        return created;
    }();
    return *host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::HostPlatform& host = Host();
    host.ClearRegistry();
    const std::vector<std::string> lines = Lines(std::string(reinterpret_cast<const char*>(data), size), 5);
    auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };

    theSetup.theApIni.Clear();
    theSetup.theModelIni.Clear();
    theSetup.m_strLangCode = line(1);
    theSetup.m_strInstallPath = line(2);
    theSetup.theApIni.Get("LANGUAGE", theSetup.m_strLangCode) = line(3);
    if (lines.size() > 4)
        host.SetRegistryString(platform::RegRoot::LocalMachine,
                               "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", line(4));

    const std::string original = line(0);
    std::string entry = original;
    const std::string result = theApp.ExpandInstallEntry(entry);

    if (original.find(',') == std::string::npos)
        Check(entry == original && result.empty());
    // Replacement texts without commas leave the fields as they were.
    const bool replacementsHaveCommas =
        Commas(line(2)) + Commas(line(3)) + Commas(line(4)) + Commas(host.windowsDirectory) > 0;
    if (!replacementsHaveCommas)
        Check(Commas(entry) == Commas(original));
    Check(result.find(',') == std::string::npos);
    // The result is the program field as written: no marker or replacement reaches it.
    Check(original.find(result) != std::string::npos);

    for (int mode = 0; mode <= 3; ++mode) {
        for (int requireInstalled = 0; requireInstalled <= 1; ++requireInstalled) {
            const long r = theApp.ProbeInstallKey(entry, static_cast<InstalledTest>(requireInstalled != 0),
                                                  static_cast<ProbeMode>(mode));
            // ERROR_BAD_PATHNAME (161): a key that starts with a backslash.
            Check(r == -1 || r == platform::kErrorSuccess || r == platform::kErrorFileNotFound ||
                  r == platform::kErrorBadEnvironment || r == 161);
            Check(host.openHandles == 0);
        }
    }

    std::string trimmed = original;
    CInstallApp::TrimBlanks(trimmed);
    Check(trimmed.empty() || (trimmed.front() != ' ' && trimmed.front() != '\t' && trimmed.back() != ' ' &&
                              trimmed.back() != '\t'));

    theSetup.m_bSingleModel = 1;
    theSetup.m_strModelKey = line(1);
    theSetup.theModelIni.Get(line(1), line(1)) = line(3);
    std::string named = original;
    theApp.ExpandModelNames(named);
    return 0;
}
