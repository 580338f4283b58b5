// discmodel: prices what one start of the launcher read from the CD on a
// model of an optical drive (scripts/bench.sh disc runs it).
//
//   discmodel --trace=<strace output> --folder=<traced CD folder> --from=<s> --to=<s>
//             [--cd=<CD folder for the file sizes>] [--listing=<isoinfo -l output of the image>]
//             [--rate=<MB/s>] [--seek-ms=<ms>] [--program-ms=<ms>] [--order=<file to write>]
//             [--painted-before=<file>]
//
// --painted-before names a file (relative to the CD folder) that the program
// reads only once its window is painted: its first read and everything after
// it are left out, however late the trace's end time came.
// --order writes the files in the order of their first read, one a line, for
// make-cd-image.sh to place together.
#include "DiscModel.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "discmodel: %s\nusage: discmodel --trace=FILE --folder=DIR --from=S --to=S [--cd=DIR] "
                 "[--listing=FILE] [--rate=MB/s] [--seek-ms=MS] [--program-ms=MS] [--order=FILE] "
                 "[--painted-before=FILE]\n",
                 problem);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (argument.compare(0, 2, "--") != 0 || equals == std::string::npos)
            return Usage(("unknown argument " + argument).c_str());
        options[argument.substr(2, equals - 2)] = argument.substr(equals + 1);
    }
    for (const char* needed : {"trace", "folder", "from", "to"}) {
        if (options.count(needed) == 0)
            return Usage((std::string("--") + needed + " is missing").c_str());
    }
    std::string trace;
    if (!ReadWhole(options["trace"], trace))
        return Usage("cannot read the trace");
    discmodel::DriveModel drive;
    if (options.count("rate"))
        drive.bytesPerSecond = std::atof(options["rate"].c_str()) * 1e6;
    if (options.count("seek-ms"))
        drive.seekMs = std::atof(options["seek-ms"].c_str());
    if (drive.bytesPerSecond <= 0 || drive.seekMs < 0)
        return Usage("--rate must be above 0 and --seek-ms at least 0");
    std::optional<std::map<std::string, std::uint64_t>> sectors;
    if (options.count("listing")) {
        std::string listing;
        if (!ReadWhole(options["listing"], listing))
            return Usage("cannot read the listing");
        sectors = discmodel::SectorsFromListing(listing);
    }

    std::vector<discmodel::Read> reads = discmodel::ReadsFromTrace(
        trace, options["folder"], std::atof(options["from"].c_str()), std::atof(options["to"].c_str()));
    if (options.count("painted-before")) {
        const std::size_t all = reads.size();
        discmodel::CutAtFirstRead(reads, options["painted-before"]);
        std::printf("disc model: %zu of %zu reads left out, from the first read of %s (read once painted)\n",
                    all - reads.size(), all, options["painted-before"].c_str());
    }
    // A mapping can reach past the file's end: only the file's bytes are on the disc.
    std::map<std::string, std::uint64_t> sizes;
    for (discmodel::Read& read : reads) {
        if (options.count("cd") == 0)
            break;
        if (sizes.count(read.file) == 0) {
            struct stat info {};
            const std::string path = options["cd"] + "/" + read.file;
            sizes[read.file] = stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
        }
        const std::uint64_t size = sizes[read.file];
        read.length = read.offset >= size ? 0 : std::min(read.length, size - read.offset);
    }
    const discmodel::Estimate estimate = discmodel::Price(reads, drive, sectors);

    std::printf("disc model: %s, %.2f MB/s, seek %.0f ms\n",
                sectors ? ("image " + options["listing"]).c_str() : "a folder (each file apart)",
                drive.bytesPerSecond / 1e6, drive.seekMs);
    std::printf("  %3s  %-44s %10s %10s %6s %8s\n", "#", "file", "size", "read", "seeks", "ms");
    int number = 0;
    for (const discmodel::FileCost& file : estimate.files) {
        const std::uint64_t size = sizes.count(file.file) ? sizes[file.file] : 0;
        std::printf("  %3d  %-44s %10llu %10llu %6d %8.1f\n", ++number, file.file.c_str(),
                    static_cast<unsigned long long>(size), static_cast<unsigned long long>(file.size),
                    file.seeks, file.ms);
    }
    std::printf(
        "disc model: %zu files, %llu bytes from the disc, %d seeks: seeking %.0f ms + reading %.0f ms = "
        "%.0f ms\n",
        estimate.files.size(), static_cast<unsigned long long>(estimate.bytes), estimate.seeks,
        estimate.seekMs, estimate.readMs, estimate.TotalMs());
    if (options.count("program-ms")) {
        const double program = std::atof(options["program-ms"].c_str());
        std::printf(
            "disc model: estimated cold start to the main menu: program %.0f ms + disc %.0f ms = %.0f ms "
            "(target: at most 1500 ms on the image)\n",
            program, estimate.TotalMs(), program + estimate.TotalMs());
    }
    if (options.count("order")) {
        std::ofstream order(options["order"]);
        for (const discmodel::FileCost& file : estimate.files)
            order << file.file << '\n';
        if (!order)
            return Usage("cannot write the order file");
    }
    return 0;
}
