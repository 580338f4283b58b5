// Setting and text lookup: install entries, placeholders, model names and the
// registry probe.
#include "startup/InstallApp.h"
#include "startup/SetupState.h"

using platform::Sys;

std::string CInstallApp::ExpandInstallEntry(std::string& entry) { return entry.empty() ? std::string() : std::string(); }

void CInstallApp::TrimBlanks(std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(0, first);
    text.erase(text.find_last_not_of(" \t") + 1);
}

void CInstallApp::ExpandModelNames(std::string&) {}

long CInstallApp::ProbeInstallKey(std::string, int, int) { return -1; }

std::string CInstallApp::ProgramFilesFolder(const std::string& drive) { return drive + "\\Program Files"; }

void CInstallApp::ExpandInstallPath() { theSetup.m_strInstallPath = theSetup.theModelIni.Get("INSTALL", "PATH"); }
