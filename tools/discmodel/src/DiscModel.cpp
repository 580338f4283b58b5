/*
 * Turns a system call trace into an ordered list of CD reads and adds up the seek and transfer
 * time they would cost. ReadsFromTrace builds the list, and SectorsFromListing can supply the
 * place of each file on a disc image. Price then walks the list once, carrying the head position
 * and the sectors already read from one read to the next, so the order of the list changes the
 * result. CutAtFirstRead shortens the list in place and therefore has to run before Price. Nothing
 * is kept between calls.
 */
#include "DiscModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace discmodel {

namespace {

// Used for offsets within a file as well as for places on the image: sector n of a file is taken
// to lie n sectors after its first.
constexpr std::uint64_t kSector = 2048;

// Listing keys and the lookups in Price both pass through here, so differences in case do not
// matter there. The cast is needed because toupper is undefined for negative char values.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Text without a number gives 0, and a number too large gives the largest 64-bit value.
std::uint64_t Number(const std::string& text) {
    return std::strtoull(text.c_str(), nullptr, 0); // decimal, or hex with 0x
}

// What the trace says of one call: its name, its first argument's descriptor
// number and path (strace -y), its further arguments and its result.
struct Call {
    std::string name;
    std::string fd;
    std::string path;
    std::vector<std::string> args; // after the descriptor (mmap: all of them)
    long long result = -1;
};

// Splits at commas outside quotes, because the buffer text that strace prints can contain commas
// itself. The quotes stay in the result: 5</f>, "a, b"..., 4 gives three arguments.
std::vector<std::string> SplitArgs(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            current += c;
            // Takes the escaped character along with its backslash, so that \" does not end the
            // quoted text.
            if (c == '\\' && i + 1 < text.size())
                current += text[++i];
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
            current += c;
        } else if (c == ',') {
            args.push_back(current);
            current.clear();
            if (i + 1 < text.size() && text[i + 1] == ' ')
                ++i;
        } else {
            current += c;
        }
    }
    // The last argument has no comma after it. Empty text therefore still gives one empty
    // argument.
    args.push_back(current);
    return args;
}

// "<fd></path>" into its two parts.
bool SplitDescriptor(const std::string& arg, std::string& fd, std::string& path) {
    // The slash belongs to the path, so only absolute paths match, and descriptors shown as
    // sockets or pipes are refused. 7</cd/a> gives 7 and /cd/a.
    const std::size_t open = arg.find("</");
    if (open == std::string::npos || arg.back() != '>')
        return false;
    fd = arg.substr(0, open);
    path = arg.substr(open + 1, arg.size() - open - 2);
    return true;
}

} // namespace

std::vector<Read> ReadsFromTrace(const std::string& trace, const std::string& cdFolder, double from,
                                 double to) {
    std::vector<Read> reads;
    // The slash keeps /cd from matching /cdrom/x, and cutting off the prefix leaves a relative
    // path.
    const std::string prefix = cdFolder + "/";
    // Where the next read without a position starts, by process and descriptor.
    std::map<std::string, std::uint64_t> positions;
    // A call that another thread interrupted comes in two lines, "read(5</f>, <unfinished ...>" and
    // "<... read resumed>""..., 10) = 10": the first part waits here by thread, with its time.
    std::map<std::string, std::pair<double, std::string>> unfinished;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string pid, stamp;
        fields >> pid >> stamp;
        double time = std::atof(stamp.c_str());
        std::string rest;
        std::getline(fields, rest);
        const std::size_t pause = rest.rfind(" <unfinished ...>");
        if (pause != std::string::npos) {
            unfinished[pid] = {time, rest.substr(0, pause)};
            continue;
        }
        const std::size_t resumed = rest.find(" resumed>");
        if (rest.find("<... ") != std::string::npos && resumed != std::string::npos) {
            const auto first = unfinished.find(pid);
            if (first == unfinished.end())
                continue;
            // The joined call counts from the time it began, but its read enters the list where
            // the call finished. A second half whose first half was not seen is dropped above.
            time = first->second.first;
            rest = first->second.second + rest.substr(resumed + 9);
            unfinished.erase(first);
        }
        if (time < from || time > to)
            continue;
        const std::size_t start = rest.find_first_not_of(' ');
        const std::size_t paren = rest.find('(');
        // Searches from the right, because file contents shown in the buffer argument can contain
        // ") = " too.
        const std::size_t equals = rest.rfind(") = ");
        if (start == std::string::npos || paren == std::string::npos || equals == std::string::npos ||
            equals < paren)
            continue;
        Call call;
        call.name = rest.substr(start, paren - start);
        // The descriptor stays in the list, so in pread64(6</f>, "", 512, 0x400) the offset is
        // args[3].
        call.args = SplitArgs(rest.substr(paren + 1, equals - paren - 1));
        const std::string result = rest.substr(equals + 4);
        // An address returned by mmap only shows success and is stored as 0; the length of a
        // mapping comes from its arguments.
        call.result = result.compare(0, 2, "0x") == 0 ? 0 : std::atoll(result.c_str());
        if (result.compare(0, 1, "-") == 0)
            continue;
        // mmap takes its descriptor as the fifth argument, the other calls used here as the first.
        // An anonymous mapping has no path there and is skipped.
        const std::size_t fdArg = call.name == "mmap" ? 4 : 0;
        if (call.args.size() <= fdArg || !SplitDescriptor(call.args[fdArg], call.fd, call.path))
            continue;
        const std::string key = pid + ":" + call.fd + ":" + call.path;
        if (call.name == "close" || call.name == "lseek") {
            // lseek returns the new position from the start of the file, whichever way the move
            // was given. After close the entry goes, so the same number opened again starts at 0.
            if (call.name == "lseek")
                positions[key] = static_cast<std::uint64_t>(call.result);
            else
                positions.erase(key);
            continue;
        }
        if (call.path.compare(0, prefix.size(), prefix) != 0)
            continue;
        Read read;
        read.file = call.path.substr(prefix.size());
        if (call.name == "read") {
            read.offset = positions[key];
            // Counts the bytes delivered, not those asked for: a read of 4096 that returns 1000
            // moves the position by 1000.
            read.length = static_cast<std::uint64_t>(call.result);
            positions[key] += read.length;
        } else if (call.name == "pread64" && call.args.size() >= 4) {
            // The position is left alone, since pread64 does not move the descriptor's own.
            read.offset = Number(call.args[3]);
            read.length = static_cast<std::uint64_t>(call.result);
        } else if (call.name == "mmap" && call.args.size() >= 6) {
            read.offset = Number(call.args[5]);
            read.length = Number(call.args[1]);
        } else {
            continue;
        }
        // A read at the end of a file returns 0 and touches no disc.
        if (read.length > 0)
            reads.push_back(read);
    }
    return reads;
}

std::map<std::string, std::uint64_t> SectorsFromListing(const std::string& listing) {
    std::map<std::string, std::uint64_t> sectors;
    std::string folder;
    std::istringstream lines(listing);
    std::string line;
    // Includes the leading slash, so the root gives an empty folder and /MODELA/ gives MODELA/,
    // ready to put before a name.
    const std::string heading = "Directory listing of /";
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, heading.size(), heading) == 0) {
            folder = Upper(line.substr(heading.size()));
            continue;
        }
        const std::size_t open = line.find('[');
        const std::size_t close = line.find(']', open == std::string::npos ? 0 : open);
        if (open == std::string::npos || close == std::string::npos || close + 2 > line.size())
            continue;
        // Only the first number in the brackets is the sector: [     22 02] gives 22.
        std::istringstream bracket(line.substr(open + 1, close - open - 1));
        std::uint64_t sector = 0;
        if (!(bracket >> sector))
            continue;
        std::string name = line.substr(close + 1);
        // A name of nothing but blanks is erased whole here and skipped below.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (name.empty() || name == "." || name == "..")
            continue;
        if (const std::size_t version = name.rfind(";1");
            version != std::string::npos && version + 2 == name.size())
            name.erase(version);
        // The slash at the end matches the folder names that Price cuts from a file's path.
        const bool isFolder = !line.empty() && line[0] == 'd';
        sectors[folder + Upper(name) + (isFolder ? "/" : "")] = sector;
    }
    return sectors;
}

Estimate Price(const std::vector<Read>& reads, const DriveModel& drive,
               const std::optional<std::map<std::string, std::uint64_t>>& sectors) {
    Estimate estimate;
    std::map<std::string, std::size_t> index;               // file -> its entry in estimate.files
    std::set<std::pair<std::string, std::uint64_t>> cached; // (file, sector of the file) read once
    std::set<std::string> foldersRead;
    // The head: the sector after the last one read, on the image or in a file.
    std::string headFile;
    std::uint64_t head = 0;
    bool headKnown = false;
    // Needs a rate above zero.
    const double msPerByte = 1000.0 / drive.bytesPerSecond;

    // A file that the listing lacks has no place either, and is then priced as if it lay in a
    // plain folder.
    const auto place = [&](const std::string& file) -> std::optional<std::uint64_t> {
        if (!sectors)
            return std::nullopt;
        const auto found = sectors->find(Upper(file));
        if (found == sectors->end())
            return std::nullopt;
        return found->second;
    };
    // Moves the head to `target` (an image sector, or a sector of `file` when
    // there are no places) and prices the move.
    const auto move = [&](FileCost* cost, const std::string& file, std::uint64_t target, bool onImage) {
        double ms = 0;
        int seeks = 0;
        // A seek is certain at the very first read, on a change of file without places, and on any
        // move backwards.
        if (!headKnown || (!onImage && headFile != file) || target < head) {
            ms = drive.seekMs;
            seeks = 1;
            if (onImage && headKnown) {
                const double distance = static_cast<double>(head - target);
                // The cost grows with the square root of the distance, from a third of a full seek
                // up to all of it. With 90 ms and a full seek at 10000 sectors, a hop of 2500
                // gives a share of 0.5 and costs 60 ms.
                const double share = std::min(1.0, std::sqrt(distance / drive.fullSeekSectors));
                ms = drive.seekMs * (1.0 + 2.0 * share) / 3.0;
            }
        } else if (target > head) {
            const std::uint64_t gap = target - head;
            if (gap <= drive.readOnSectors) {
                // Sectors passed over cost reading time, but they are not added to the bytes and
                // do not enter the cache.
                estimate.readMs += static_cast<double>(gap * kSector) * msPerByte;
                if (cost != nullptr)
                    cost->ms += static_cast<double>(gap * kSector) * msPerByte;
            } else {
                const double share =
                    std::min(1.0, std::sqrt(static_cast<double>(gap) / drive.fullSeekSectors));
                ms = drive.seekMs * (onImage ? (1.0 + 2.0 * share) / 3.0 : 1.0);
                seeks = 1;
            }
        }
        estimate.seekMs += ms;
        estimate.seeks += seeks;
        if (cost != nullptr) {
            cost->ms += ms;
            cost->seeks += seeks;
        }
        // An empty name makes a later read of a file without a place count as a change of file.
        headFile = onImage ? std::string() : file;
        headKnown = true;
        head = target;
    };
    const auto readSectors = [&](FileCost* cost, std::uint64_t count) {
        const double ms = static_cast<double>(count * kSector) * msPerByte;
        estimate.readMs += ms;
        estimate.bytes += count * kSector;
        // Leaves the head on the next sector, so reading straight on needs no move.
        head += count;
        if (cost != nullptr) {
            cost->ms += ms;
            cost->size += count * kSector;
        }
    };

    for (const Read& read : reads) {
        if (read.length == 0)
            continue;
        // The map holds positions in the vector rather than pointers, because push_back can move
        // the entries. The reference below is taken only after the entry exists.
        if (index.find(read.file) == index.end()) {
            index[read.file] = estimate.files.size();
            estimate.files.push_back({read.file, 0, 0, 0});
        }
        FileCost& cost = estimate.files[index[read.file]];
        const std::optional<std::uint64_t> start = place(read.file);
        // The folders on the way, each directory's first sector read once.
        if (start) {
            std::string folder;
            // For EN/Sub/a.bmp this visits EN/ and then EN/Sub/. The cost of a directory falls on
            // the file that first needs it.
            for (std::size_t slash = read.file.find('/'); slash != std::string::npos;
                 slash = read.file.find('/', slash + 1)) {
                folder = read.file.substr(0, slash + 1);
                const auto where = place(folder);
                if (where && foldersRead.insert(folder).second) {
                    move(&cost, read.file, *where, true);
                    readSectors(&cost, 1);
                }
            }
        }
        const std::uint64_t first = read.offset / kSector;
        // Rounds up to the sector after the last one touched: offset 50 with length 100 gives
        // sectors 0 to 1, end excluded, so one sector.
        const std::uint64_t last = (read.offset + read.length + kSector - 1) / kSector;
        for (std::uint64_t sector = first; sector < last; ++sector) {
            // A sector read before costs nothing and leaves the head where it is.
            if (!cached.insert({read.file, sector}).second)
                continue;
            const std::uint64_t target = start ? *start + sector : sector;
            // Without places, sector numbers count within each file, so an equal number in another
            // file is not the same spot.
            if (!headKnown || head != target || (!start && headFile != read.file))
                move(&cost, read.file, target, start.has_value());
            readSectors(&cost, 1);
        }
    }
    return estimate;
}

void CutAtFirstRead(std::vector<Read>& reads, const std::string& file) {
    for (std::size_t i = 0; i < reads.size(); ++i) {
        if (reads[i].file == file) {
            // Keeps the i reads before the match; a match on the first read empties the list.
            reads.resize(i);
            return;
        }
    }
}

} // namespace discmodel
