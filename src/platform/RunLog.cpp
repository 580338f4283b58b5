// The run's log, buffered and written lazily.
#include "platform/RunLog.h"

#include "platform/Platform.h"

#include <cstdarg>
#include <cstdio>

namespace runlog {
namespace {

std::string g_path;
std::string g_pending;
bool g_chosen = false;
bool g_given = false; // the path is the caller's; the default file is the fallback
bool g_eachLine = false;

// "Install_2026-01-02_030405.log" for a launcher named Install.exe.
std::string DefaultPath() {
    std::string module = platform::Sys().ModuleFileName();
    const size_t slash = module.find_last_of("\\/");
    if (slash != std::string::npos)
        module.erase(0, slash + 1);
    const size_t dot = module.rfind('.');
    if (dot != std::string::npos)
        module.resize(dot);
    std::string stamp = platform::Sys().LocalTimeText().substr(0, 19);
    stamp[10] = '_';
    std::string name;
    for (char c : stamp)
        if (c != ':')
            name += c;
    return platform::Sys().TempDirectory() + module + "_" + name + ".log";
}

} // namespace

void SetPath(const std::string& path) {
    g_path = path;
    g_chosen = !path.empty();
    g_given = g_chosen;
}

void WriteEachLine() {
    g_eachLine = true;
}

void Line(const char* format, ...) {
    char text[kMaxLine];
    va_list arguments;
    va_start(arguments, format);
#if defined(_WIN32)
    // The system library's formatter: the C library's own would bring its
    // floating-point formatting into the program.
    const int length = _vsnprintf(text, sizeof text - 1, format, arguments);
#else
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
#endif
    va_end(arguments);
    text[sizeof text - 1] = '\0';
    const size_t size = length < 0 || length >= kMaxLine ? kMaxLine - 1 : static_cast<size_t>(length);
    // One event, one line: a message text's own line breaks become blanks.
    for (size_t i = 0; i < size; ++i)
        if (text[i] == '\r' || text[i] == '\n' || text[i] == '\t')
            text[i] = ' ';
    g_pending += platform::Sys().LocalTimeText();
    g_pending += "  ";
    g_pending.append(text, size);
    g_pending += "\r\n";
    if (g_eachLine)
        Flush();
}

void Flush() {
    if (g_pending.empty())
        return;
    for (;;) {
        if (!g_chosen) {
            g_path = DefaultPath();
            g_chosen = true;
        }
        if (platform::Sys().AppendToFile(g_path.c_str(), g_pending) || !g_given)
            break;
        // Once: the default file, whose first line says where the log was
        // asked to go.
        g_given = false;
        g_chosen = false;
        std::string lines;
        lines.swap(g_pending);
        const bool eachLine = g_eachLine;
        g_eachLine = false;
        Line("The log cannot be written to %s; it is written here instead", g_path.c_str());
        g_eachLine = eachLine;
        g_pending += lines;
    }
    // What cannot be written is dropped, so that the buffer does not grow.
    g_pending.clear();
}

const std::string& Path() {
    return g_path;
}

void Reset() {
    g_path.clear();
    g_pending.clear();
    g_chosen = false;
    g_given = false;
    g_eachLine = false;
}

} // namespace runlog
