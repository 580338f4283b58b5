// Another program's processor time, from GetProcessTimes or, under Wine, from
// the Linux process's /proc entry.
#include "ProcessorClock.h"

#include "Text.h"

#include <cwctype>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// Linux counts processor time in clock ticks of 1/USER_HZ seconds; USER_HZ is
// 100 on every architecture Wine runs on.
constexpr double kLinuxTicksPerSecond = 100;
// Fields of /proc/<pid>/stat after the command name in parentheses, counted
// from 0 for the state (field 3 of the whole line).
constexpr size_t kUserTimeField = 11;   // field 14, utime
constexpr size_t kSystemTimeField = 12; // field 15, stime
constexpr size_t kStartTimeField = 19;  // field 22, starttime

bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// A whole file of /proc, whose size the file system does not tell.
std::string ReadProcFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    CloseHandle(file);
    return text;
}

// The fields of a stat line after the command name, which may itself hold
// blanks and parentheses.
std::vector<std::string> StatFields(const std::string& stat) {
    std::vector<std::string> fields;
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return fields;
    std::istringstream rest(stat.substr(close + 1));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

bool SamePath(std::wstring a, std::wstring b) {
    for (std::wstring* text : {&a, &b})
        for (wchar_t& c : *text)
            c = static_cast<wchar_t>(std::towlower(c));
    return a == b;
}

// Z:\proc\<pid>\stat of the newest Linux process whose first argument is the
// program's path.
std::wstring FindLinuxStat(const std::wstring& program) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (find == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot list Z:\\proc");
    std::wstring found;
    unsigned long long newest = 0;
    do {
        const std::wstring name = entry.cFileName;
        if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos)
            continue;
        const std::wstring folder = L"Z:\\proc\\" + name + L"\\";
        const std::string commandLine = ReadProcFile(folder + L"cmdline");
        if (!SamePath(e2e::FromUtf8(commandLine.substr(0, commandLine.find('\0'))), program))
            continue;
        const std::vector<std::string> fields = StatFields(ReadProcFile(folder + L"stat"));
        if (fields.size() <= kStartTimeField)
            continue;
        const unsigned long long started = std::stoull(fields[kStartTimeField]);
        if (found.empty() || started > newest) {
            found = folder + L"stat";
            newest = started;
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    if (found.empty())
        throw std::runtime_error("no Linux process runs " + e2e::ToUtf8(program));
    return found;
}

double FileTimeSeconds(const FILETIME& time) {
    return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) /
           1e7;
}

} // namespace

ProcessorClock::ProcessorClock(HANDLE process, const std::wstring& program) : process_(process) {
    if (UnderWine())
        linuxStat_ = FindLinuxStat(program);
}

double ProcessorClock::Seconds() const {
    if (linuxStat_.empty()) {
        FILETIME created{};
        FILETIME ended{};
        FILETIME kernel{};
        FILETIME user{};
        if (!GetProcessTimes(process_, &created, &ended, &kernel, &user))
            throw std::runtime_error("GetProcessTimes failed: " + e2e::ErrorText(GetLastError()));
        return FileTimeSeconds(kernel) + FileTimeSeconds(user);
    }
    const std::vector<std::string> fields = StatFields(ReadProcFile(linuxStat_));
    if (fields.size() <= kSystemTimeField)
        throw std::runtime_error("cannot read " + e2e::ToUtf8(linuxStat_));
    return (std::stod(fields[kUserTimeField]) + std::stod(fields[kSystemTimeField])) / kLinuxTicksPerSecond;
}

} // namespace bench
