// The log of a run: one time-stamped line per event, in plain text, for the
// support desk. In a run with the screens, lines are kept in memory and
// written out in one go when the run flushes (before each setup starts and
// at the end), so that start-up touches no file. An unattended run writes
// each line as it comes, so that a run ended from outside still leaves its
// log. A log that cannot be written where it was asked for goes to the
// default file, whose first line says so; one that cannot be written at all
// is dropped and changes nothing else.
#pragma once

#include <string>

namespace runlog {

// Where the log goes: the file given, or (empty) a file of its own in the
// user's temporary folder named after the launcher and the time of the
// first flush.
void SetPath(const std::string& path);
// Every line from now on is written at once (the lines so far with the next).
void WriteEachLine();
// One event, formatted as printf formats (texts are passed as "%s", never
// as the format); a line longer than kMaxLine bytes is cut there, and line
// breaks and tabs in it become blanks.
constexpr int kMaxLine = 2048;
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void Line(const char* format, ...);
// Writes what is pending; the file is created on the first flush.
void Flush();
// The file written to, once known (empty before the first flush).
const std::string& Path();
// Forgets every line and the path (for tests and tools that run the
// launcher's code more than once in one process).
void Reset();

} // namespace runlog
