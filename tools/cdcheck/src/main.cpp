// cdcheck CD-FOLDER [--json]: checks a CD folder the way the launcher reads
// it and prints what would go wrong. Exit status 0 without errors, 1 with
// errors, 2 for a wrong command line.
#include "CdChecker.h"

#include <cstring>
#include <iostream>

namespace {

constexpr int kExitClean = 0;
constexpr int kExitErrors = 1;
constexpr int kExitUsage = 2;

void Usage(std::ostream& out) {
    out << "usage: cdcheck [--json] CD-FOLDER\n"
           "Checks the CD folder (Model.ini, the model folders, AP.INI, Language.ini, Language.Dll,\n"
           "pictures, sounds, documents and setups) as the launcher reads it, for every model and\n"
           "every language. Prints file:line: error|warning|note: text [kind], or with --json one\n"
           "JSON document. Exits with 1 when there is an error.\n";
}

} // namespace

int main(int argc, char** argv) {
    bool json = false;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            Usage(std::cout);
            return kExitClean;
        } else if (argv[i][0] == '-' || folder != nullptr) {
            Usage(std::cerr);
            return kExitUsage;
        } else {
            folder = argv[i];
        }
    }
    if (folder == nullptr) {
        Usage(std::cerr);
        return kExitUsage;
    }
    CdChecker checker(folder);
    const std::vector<Report> reports = checker.Run();
    if (json) {
        PrintJson(std::cout, reports);
    } else {
        PrintText(std::cout, reports);
        std::cerr << "cdcheck: " << Summary(reports) << "\n";
    }
    return CountOf(reports, Severity::Error) > 0 ? kExitErrors : kExitClean;
}
