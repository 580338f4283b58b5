// The disc model: what a start of the launcher reads from the CD, priced on a
// model of an optical drive. The reads come from a system call trace of the
// Wine processes (strace -f -y -ttt), which sees every byte that the
// launcher, Windows' loader (the program itself, Language.Dll) and the
// picture and cursor loaders take from the CD folder.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace discmodel {

// One read of a CD file: `length` bytes from `offset`, in trace order.
struct Read {
    std::string file; // relative to the CD folder, with '/'
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// The reads of files below `cdFolder` (a Unix path without a trailing slash)
// between the times `from` and `to` (seconds since 1970), from strace output
// with -f -y -ttt: read, pread64 and mmap of a file descriptor whose path
// lies below the folder. A read without a position reads on from where the
// last read of that descriptor in that process ended. Lines of other calls,
// of other files, unfinished calls and failures are left out.
std::vector<Read> ReadsFromTrace(const std::string& trace, const std::string& cdFolder, double from,
                                 double to);

// Where each file and folder of a disc image lies: isoinfo -l output (the
// listing of every directory with each entry's first sector in brackets).
// Keys are relative paths with '/', upper case; folders end with '/'.
std::map<std::string, std::uint64_t> SectorsFromListing(const std::string& listing);

struct DriveModel {
    double bytesPerSecond = 1.5e6; // a 24x drive near the centre of the disc
    double seekMs = 100;           // a seek to a new place
    // On a disc image: a hop to a place this many sectors away or more costs
    // the full seek; nearer ones cost less, down to a third of it; a gap up
    // to `readOnSectors` ahead is read through instead.
    std::uint64_t fullSeekSectors = 100000;
    std::uint64_t readOnSectors = 32;
};

struct FileCost {
    std::string file;
    std::uint64_t size = 0; // bytes read from the disc (each sector once)
    int seeks = 0;
    double ms = 0;
};

struct Estimate {
    std::vector<FileCost> files; // in the order of their first read
    std::uint64_t bytes = 0;
    int seeks = 0;
    double seekMs = 0;
    double readMs = 0;
    double TotalMs() const { return seekMs + readMs; }
};

// Leaves out the first read of `file` and every read after it: the start of
// what the program reads only once its window is painted, wherever the
// trace's end time falls. Nothing changes when the file is not read.
void CutAtFirstRead(std::vector<Read>& reads, const std::string& file);

// Prices the reads on the drive. Every 2048-byte sector is read from the disc
// once and then comes from Windows' cache. Without sector places (a folder)
// each file lies apart from every other: its first read and every jump
// within it cost a full seek, reading on costs nothing. With places (an
// image) the head moves by sector: a jump costs by distance (DriveModel),
// and each folder's directory sector is read once, before the first file in
// it. `sectors` keys are upper case (SectorsFromListing).
Estimate Price(const std::vector<Read>& reads, const DriveModel& drive,
               const std::optional<std::map<std::string, std::uint64_t>>& sectors);

} // namespace discmodel
