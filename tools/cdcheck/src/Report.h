// One finding of the CD check and the two ways of printing the findings:
// "file:line: error|warning|note: text [kind]" lines for editors and CI, and
// a JSON document for tools, both in UTF-8.
#pragma once

#include "TextEncoding.h"

#include <ostream>
#include <string>
#include <vector>

enum class Severity { Error, Warning, Note };

struct Report {
    Severity severity = Severity::Error;
    std::string kind;                     // a stable name of the kind of finding, e.g. "picture-missing"
    std::string file;                     // as the user named the CD folder, followed by the path on the CD
    int line = 0;                         // 1-based; 0 when the finding concerns the whole file
    std::string text;                     // ANSI bytes: CD texts appear in it as the CD has them
    unsigned codePage = kWesternCodePage; // the code page of the CD texts in text
};

const char* SeverityName(Severity severity);

void PrintText(std::ostream& out, const std::vector<Report>& reports);
void PrintJson(std::ostream& out, const std::vector<Report>& reports);

// The counts of each severity as "2 errors, 1 warning, 3 notes".
std::string Summary(const std::vector<Report>& reports);
int CountOf(const std::vector<Report>& reports, Severity severity);
