// Host test helpers.
#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "launcher-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place with a unique ending, so it needs the string's own
    // writable buffer.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload does not throw on file system errors; an exception leaving a
    // destructor would end the test program.
    fs::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& relative, const std::string& content) const {
    std::string normal = relative;
    // On a POSIX host a backslash is an ordinary file name character, so "a\b.txt" would become
    // one file.
    std::replace(normal.begin(), normal.end(), '\\', '/');
    const fs::path file = fs::path(path_) / normal;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

HostTest::HostTest() {
    host.MapDrive('T', folder.path());
    platform::SetPlatform(&host);
}

HostTest::~HostTest() {
    // This runs before the members are destroyed, so host is uninstalled while it still exists.
    platform::SetPlatform(nullptr);
}

std::string HostTest::OnT(const std::string& relative) {
    std::string path = "T:\\" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string PathInMessage(const std::string& text) {
    const size_t first = text.find('\n');
    std::string path = first == std::string::npos ? std::string() : text.substr(first + 1);
    path.erase(std::remove(path.begin(), path.end(), '\n'), path.end());
    return path;
}

bool LinesWithin(const std::string& text, size_t width) {
    size_t line = 0;
    for (char c : text) {
        line = c == '\n' ? 0 : line + 1;
        if (line > width)
            return false;
    }
    return true;
}
