// Copying and generating the CD folder.
#include "CdBuilder.h"

#include "AssetList.h"
#include "Generators.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace cdgen {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAssetListName = "assets.txt";

std::optional<Bytes> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isInside(const fs::path& inner, const fs::path& outer) {
    fs::path a = fs::weakly_canonical(inner), b = fs::weakly_canonical(outer);
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

} // namespace

bool writeIfChanged(const fs::path& path, const Bytes& bytes) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        std::optional<Bytes> current = readFile(path);
        if (current && *current == bytes)
            return false;
    }
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            throw BuildError("cannot create folder " + path.parent_path().string() + ": " + ec.message());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw BuildError("cannot write " + path.string());
    return true;
}

BuildSummary buildCdFolder(const fs::path& source, const fs::path& out) {
    std::error_code ec;
    if (!fs::is_directory(source, ec))
        throw BuildError("source folder " + source.string() + " does not exist");
    if (isInside(out, source))
        throw BuildError("output folder " + out.string() + " lies inside the source folder " +
                         source.string());

    fs::path listPath = source / kAssetListName;
    std::optional<Bytes> listBytes = readFile(listPath);
    if (!listBytes)
        throw BuildError("cannot read " + listPath.string());

    // Everything is generated before anything is written, so that a bad line leaves the output untouched.
    std::vector<AssetEntry> entries;
    std::vector<Bytes> contents;
    try {
        entries = parseAssetList(std::string(listBytes->begin(), listBytes->end()));
        BackdropCache backdrops;
        for (const AssetEntry& entry : entries)
            contents.push_back(generateAsset(entry, backdrops));
    } catch (const AssetListError& e) {
        throw BuildError(listPath.string() + ":" + std::to_string(e.line()) + ": " + e.what());
    }

    std::map<std::string, fs::path> sourceFiles; // by lower-case relative path
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        fs::path relative = it->path().lexically_relative(source);
        if (relative == kAssetListName)
            continue;
        sourceFiles.emplace(lowerCase(relative.generic_string()), relative);
    }
    if (ec)
        throw BuildError("cannot list " + source.string() + ": " + ec.message());
    for (const AssetEntry& entry : entries)
        if (sourceFiles.count(lowerCase(entry.path)))
            throw BuildError(listPath.string() + ":" + std::to_string(entry.line) + ": " + entry.path +
                             " is generated but also exists in the source folder");

    BuildSummary summary;
    for (const auto& [key, relative] : sourceFiles) {
        std::optional<Bytes> bytes = readFile(source / relative);
        if (!bytes)
            throw BuildError("cannot read " + (source / relative).string());
        summary.written += writeIfChanged(out / relative, *bytes);
        ++summary.copied;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        summary.written += writeIfChanged(out / fs::path(entries[i].path), contents[i]);
        ++summary.generated;
    }
    return summary;
}

} // namespace cdgen
