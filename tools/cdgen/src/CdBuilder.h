// Building the CD folder: the committed files of the source folder copied as they are, then every file of
// its assets.txt generated. Files whose content is already right are left alone, so a rebuild keeps their
// timestamps.
#pragma once

#include "ByteWriter.h"

#include <filesystem>
#include <stdexcept>

namespace cdgen {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BuildSummary {
    int copied = 0;    // source files
    int generated = 0; // asset lines
    int written = 0;   // files whose content changed
};

// Throws BuildError with a message that names the file (and line of assets.txt) at fault; nothing is
// written when assets.txt has a fault.
BuildSummary buildCdFolder(const std::filesystem::path& source, const std::filesystem::path& out);

// Writes the bytes unless the file already holds exactly them; creates missing folders. Returns whether it
// wrote. Throws BuildError when the file cannot be written.
bool writeIfChanged(const std::filesystem::path& path, const Bytes& bytes);

} // namespace cdgen
