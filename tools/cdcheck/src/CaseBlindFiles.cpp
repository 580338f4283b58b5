// Case-blind file lookup.
#include "CaseBlindFiles.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

// True for files and folders alike; on a case-sensitive file system the case must match.
bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
    // An empty folder stands for the current one: a relative path starts with nothing in front of
    // its first part.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return std::string();
    std::string found;
    // When several entries differ only in case, the first one readdir returns wins. The name is
    // copied into `found` because the entry belongs to the directory stream, which closedir ends.
    while (const dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

std::string FindCaseBlind(const std::string& hostPath) {
    if (hostPath.empty())
        return std::string();
    if (Exists(hostPath))
        return hostPath;
#ifdef _WIN32
    // Windows itself finds names whatever their case: what it does not find
    // is not there.
    return std::string();
#endif
    // Rebuilds the path part by part, with a slash after each. If the disk holds cd/Data/BACK.BMP,
    // "cd/data/back.bmp" grows as "cd/", "cd/Data/", "cd/Data/BACK.BMP/", and the last slash is
    // dropped at the end.
    std::string result = hostPath[0] == '/' ? "/" : "";
    size_t start = hostPath[0] == '/' ? 1 : 0;
    while (start <= hostPath.size()) {
        size_t end = hostPath.find('/', start);
        if (end == std::string::npos)
            end = hostPath.size();
        const std::string part = hostPath.substr(start, end - start);
        // After the last part this is one past the size, which ends the loop.
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        std::string next = result + part;
        // ".." is kept as written, as it names no entry to match.
        if (part != ".." && !Exists(next)) {
            const std::string match = MatchInFolder(result, part);
            if (match.empty())
                return std::string();
            next = result + match;
        }
        result = next + "/";
    }
    // The size test keeps the root "/" whole.
    if (result.size() > 1)
        result.pop_back();
    return result;
}

// Falls back to the plain host path, so a missing file still reaches the base class under a usable
// name and fails there as missing.
std::string CheckerPlatform::RealPath(const std::string& windowsPath) const {
    const std::string host = HostPath(windowsPath);
    const std::string real = FindCaseBlind(host);
    return real.empty() ? host : real;
}

// Here and in the overrides below, the call names HostPlatform explicitly; without it the method
// would call itself without end.
uint32_t CheckerPlatform::ProfileSectionNames(char* buffer, uint32_t size, const char* path) {
    return HostPlatform::ProfileSectionNames(buffer, size, RealPath(path).c_str());
}

uint32_t CheckerPlatform::ProfileSection(const char* section, char* buffer, uint32_t size, const char* path) {
    return HostPlatform::ProfileSection(section, buffer, size, RealPath(path).c_str());
}

uint32_t CheckerPlatform::ProfileString(const char* section, const char* key, const char* fallback,
                                        char* buffer, uint32_t size, const char* path) {
    return HostPlatform::ProfileString(section, key, fallback, buffer, size, RealPath(path).c_str());
}

bool CheckerPlatform::FindFile(const char* path, uint64_t* size) {
    return HostPlatform::FindFile(RealPath(path).c_str(), size);
}

bool CheckerPlatform::ReadWholeFile(const char* path, std::vector<uint8_t>& data) {
    return HostPlatform::ReadWholeFile(RealPath(path).c_str(), data);
}

bool CheckerPlatform::FileExists(const char* path) {
    return HostPlatform::FileExists(RealPath(path).c_str());
}
