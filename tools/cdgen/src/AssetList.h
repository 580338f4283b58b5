// The asset list (assets.txt): one generated file per line, as its path relative to the CD folder, the name
// of its generator and the generator's parameters as key=value words.
//
//     # a comment, from '#' to the end of the line
//     @defaults theme=blue            parameters for the lines below it (each generator takes those it knows)
//     SP2400/ENGLISH/BackGround.bmp  background  model="SCANPRO 2400" tagline="INSTALLATION CD"
//
// Values holding blanks or '#' are written in double quotes. Paths use '/' and stay inside the CD folder.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cdgen {

using ParamMap = std::map<std::string, std::string>;

struct AssetEntry {
    int line = 0;
    std::string path;
    std::string generator;
    ParamMap params;   // given on the line
    ParamMap defaults; // in force from the last @defaults line
};

// A fault in the list, with its 1-based line number.
class AssetListError : public std::runtime_error {
public:
    AssetListError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Throws AssetListError for a malformed line, an unsafe path or a path listed twice (compared without regard
// to case, as the CD is read on Windows).
std::vector<AssetEntry> parseAssetList(std::string_view text);

} // namespace cdgen
