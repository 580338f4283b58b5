// cdgen <source-dir> <out-dir>: builds the CD folder from its committed files and its assets.txt.
#include "cd_builder.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cdgen <source-dir> <out-dir>\n"
                     "Copies every file of source-dir (except assets.txt) into out-dir and generates the\n"
                     "files that source-dir/assets.txt lists. Unchanged files are not rewritten.\n";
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
