// Printing the findings.
#include "Report.h"

#include <cstdio>

const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        return "note";
    }
    // Reached only by a value outside the enumeration, which is then reported as the gravest
    // severity.
    return "error";
}

void PrintText(std::ostream& out, const std::vector<Report>& reports) {
    for (const Report& report : reports) {
        out << FileNameToUtf8(report.file) << ':';
        if (report.line > 0)
            out << report.line << ':';
        out << ' ' << SeverityName(report.severity) << ": " << ShownText(report.text, report.codePage) << " ["
            << report.kind << "]\n";
    }
}

namespace {

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped, every other character as it is.
std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    // The bytes must be unsigned: where char is signed, the bytes of a multi-byte UTF-8 character
    // would be negative, pass the test for less than 0x20 and be escaped.
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

void PrintJson(std::ostream& out, const std::vector<Report>& reports) {
    out << "{\n  \"reports\": [";
    for (size_t i = 0; i < reports.size(); ++i) {
        const Report& r = reports[i];
        out << (i == 0 ? "\n" : ",\n") << "    {\"file\": " << JsonString(FileNameToUtf8(r.file))
            << ", \"line\": " << r.line << ", \"severity\": \"" << SeverityName(r.severity)
            << "\", \"kind\": " << JsonString(r.kind)
            << ", \"text\": " << JsonString(ShownText(r.text, r.codePage)) << "}";
    }
    out << (reports.empty() ? "],\n" : "\n  ],\n");
    out << "  \"errors\": " << CountOf(reports, Severity::Error) << ",\n";
    out << "  \"warnings\": " << CountOf(reports, Severity::Warning) << ",\n";
    out << "  \"notes\": " << CountOf(reports, Severity::Note) << "\n}\n";
}

int CountOf(const std::vector<Report>& reports, Severity severity) {
    int count = 0;
    for (const Report& report : reports)
        count += report.severity == severity ? 1 : 0;
    return count;
}

std::string Summary(const std::vector<Report>& reports) {
    // Only a count of exactly 1 takes the singular, so zero gives "0 errors".
    auto counted = [](int n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    return counted(CountOf(reports, Severity::Error), "error") + ", " +
           counted(CountOf(reports, Severity::Warning), "warning") + ", " +
           counted(CountOf(reports, Severity::Note), "note");
}
