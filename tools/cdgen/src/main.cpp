// cdgen <source-dir> <out-dir>: builds the CD folder from its committed files and its assets.txt.
#include "CdBuilder.h"
#include "Generators.h"

#include <exception>
#include <iostream>

namespace {

// Takes exactly two arguments, a source and an output folder, hands them to the builder and prints
// the counts that come back. The usage text reads its generator list from generatorTable(), so an
// entry added to that table shows up without an edit here. The exit status is 0 on success, 2 for
// wrong usage and 1 when the build throws a std::exception.
void printUsage() {
    std::cerr << "usage: cdgen <source-dir> <out-dir>\n"
                 "Copies every file of source-dir (except assets.txt) into out-dir and generates the files\n"
                 "that source-dir/assets.txt lists. Files whose content is unchanged are not rewritten.\n"
                 "\nGenerators (parameters in brackets are optional):\n";
    for (const cdgen::Generator& generator : cdgen::generatorTable()) {
        std::cerr << "  " << generator.name << ":";
        for (const cdgen::ParamRule& rule : generator.params)
            std::cerr << (rule.required ? " " : " [") << rule.name << (rule.required ? "" : "]");
        std::cerr << "\n      " << generator.summary << "\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    // argc counts the program name too, so two arguments make 3.
    if (argc != 3) {
        printUsage();
        return 2;
    }
    try {
        cdgen::BuildSummary s = cdgen::buildCdFolder(argv[1], argv[2]);
        std::cout << "cdgen: " << s.copied << " copied, " << s.generated << " generated, " << s.written
                  << " written\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "cdgen: " << e.what() << "\n";
        return 1;
    }
}
