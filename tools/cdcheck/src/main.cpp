// cdcheck [--json] CD-FOLDER: checks a CD folder the way the launcher reads
// it and prints what would go wrong. Exit status 0 without errors, 1 with
// errors, 2 for a wrong command line.
//
// cdcheck --plan CD-FOLDER --model M --language L [options]: the dry run,
// what the launcher would do on such a machine; with --quiet or --passive,
// its unattended run and exit code. Both print in UTF-8. Exit status 0, or 2
// for a wrong command line or registry file.
#include "CdChecker.h"
#include "PictureSizes.h"
#include "Plan.h"
#include "TextEncoding.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// Turns the command line into one of two runs and the run's result into an exit status. main looks
// at the first argument to pick the dry run: RunPlan fills a PlanOptions, passes it to MakePlan
// and prints the text. Otherwise main collects the folder and the output form itself and lets a
// CdChecker produce the reports. RunPlan prints no usage but returns a status, from which main
// decides whether the usage text belongs to it.
constexpr int kExitClean = 0;
constexpr int kExitErrors = 1;
constexpr int kExitUsage = 2;
// A plan that cannot be made (an unknown model, a wrong registry file) ends
// with the usage's status, without the usage text.
constexpr int kExitPlanFailed = -kExitUsage;

void Usage(std::ostream& out) {
    out << "usage: cdcheck [--json] CD-FOLDER\n"
           "       cdcheck --picture-sizes LANGUAGE-LIBRARY\n"
           "       cdcheck --plan CD-FOLDER --model M|none --language L [--registry FILE] [--os CODE]\n"
           "               [--kind standard|custom|compact] [--free-mb N]\n"
           "               [--quiet | --passive] [--switches \"/select A,B ...\"]\n"
           "Checks the CD folder (Model.ini, the model folders, AP.INI, Language.ini, Language.Dll,\n"
           "pictures, sounds, documents and setups) as the launcher reads it, for every model and\n"
           "every language. Prints file:line: error|warning|note: text [kind], or with --json one\n"
           "JSON document. Exits with 1 when there is an error.\n"
           "With --plan, prints what the launcher would do on a machine where the scanner M is\n"
           "connected (none: no scanner), the user's language is L (e.g. 1033), the registry holds the\n"
           "keys of FILE, and Windows has the version code CODE (default 20006): the start-up, the main\n"
           "menu, the install screens and an installation of the kind the screens lead to first.\n"
           "With --quiet or --passive (and the launcher's further switches in --switches), prints the\n"
           "unattended run instead: its setups with their silent parameters, its log and its exit code.\n"
           "With --picture-sizes, prints the size in pixels of every skin picture, from the templates of\n"
           "a Language.Dll, as a Markdown table.\n";
}

// Accepts a whole decimal text of zero or more: strtoll stops at the x of "1033x", so *end is not
// the terminator and the text is refused. Overflow shows only in errno, which has to be cleared
// first because strtoll never resets it. The value is written on failure too, so use it only after
// true.
bool ReadNumber(const char* text, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= 0;
}

// The names are matched with their exact case. 0 stands for an unknown name, which RunPlan treats
// like a wrong option.
int Kind(const char* name) {
    if (std::strcmp(name, "standard") == 0)
        return 1;
    if (std::strcmp(name, "custom") == 0)
        return 2;
    if (std::strcmp(name, "compact") == 0)
        return 3;
    return 0;
}

int RunPlan(int argc, char** argv) {
    PlanOptions options;
    bool model = false;
    bool language = false;
    for (int i = 2; i < argc; ++i) {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long number = 0;
        if (option[0] != '-') {
            if (!options.cdFolder.empty())
                return kExitUsage;
            options.cdFolder = option;
            continue;
        }
        if (std::strcmp(option, "--quiet") == 0 || std::strcmp(option, "--passive") == 0) {
            options.commandLine =
                std::string(option + 1) + (options.commandLine.empty() ? "" : " ") + options.commandLine;
            options.commandLine[0] = '/';
            continue;
        }
        if (value == nullptr)
            return kExitUsage;
        ++i;
        if (std::strcmp(option, "--model") == 0) {
            options.model = value;
            model = true;
        } else if (std::strcmp(option, "--language") == 0 && ReadNumber(value, number) && number <= 0xFFFF) {
            options.language = static_cast<int>(number);
            language = true;
        } else if (std::strcmp(option, "--registry") == 0) {
            options.registryFile = value;
        } else if (std::strcmp(option, "--os") == 0 && ReadNumber(value, number) && number <= 99999) {
            options.osCode = static_cast<int>(number);
        } else if (std::strcmp(option, "--kind") == 0 && Kind(value) != 0) {
            options.kind = Kind(value);
        } else if (std::strcmp(option, "--free-mb") == 0 && ReadNumber(value, number)) {
            options.freeMb = number;
        } else if (std::strcmp(option, "--switches") == 0) {
            options.commandLine += (options.commandLine.empty() ? "" : " ") + std::string(value);
        } else {
            return kExitUsage;
        }
    }
    if (options.cdFolder.empty() || !model || !language)
        return kExitUsage;
    const PlanResult result = MakePlan(options);
    if (!result.error.empty()) {
        std::cerr << "cdcheck: " << result.error << "\n";
        return kExitPlanFailed;
    }
    std::cout << ShownText(result.text, result.codePage);
    return kExitClean;
}

} // namespace

// The table of skin pictures and the sizes of their controls in a library.
int PrintPictureTable(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScreenLibrary library;
    if (!in || !library.LoadBytes(bytes, path)) {
        std::cerr << "cdcheck: " << path << " is no language library\n";
        return kExitUsage;
    }
    PrintPictureSizes(std::cout, library);
    return kExitClean;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--picture-sizes") == 0)
        return PrintPictureTable(argv[2]);
    if (argc > 1 && std::strcmp(argv[1], "--plan") == 0) {
        const int status = RunPlan(argc, argv);
        if (status == kExitUsage)
            Usage(std::cerr);
        return status == kExitPlanFailed ? kExitUsage : status;
    }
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
