// Helpers for host tests: a temporary folder that a drive letter maps to, and
// a fresh host platform installed for the length of a test.
#pragma once

#include "platform/host/HostPlatform.h"

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file (creating folders); `relative` uses "/" or "\".
    void Write(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

// Installs a new HostPlatform as the platform in use, with drive T: mapped to
// a fresh temporary folder; restores the previous one at the end.
class HostTest {
public:
    HostTest();
    ~HostTest();
    HostTest(const HostTest&) = delete;
    HostTest& operator=(const HostTest&) = delete;

    platform::HostPlatform host;
    TempFolder folder;

    // "T:\" followed by the relative path with backslashes.
    static std::string OnT(const std::string& relative);
};

// A message box text made of a first line and a path broken into lines: the
// path as one text again, and whether every line has at most `width`
// characters.
std::string PathInMessage(const std::string& text);
bool LinesWithin(const std::string& text, size_t width);
