// Parsing of the asset list.
#include "AssetList.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace cdgen {

namespace {

std::vector<std::string> splitWords(std::string_view line, int lineNumber) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                word += c;
            continue;
        }
        if (c == '#')
            break;
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '"')
            quoted = true;
        else
            word += c;
    }
    if (quoted)
        throw AssetListError(lineNumber, "unterminated quoted value");
    if (inWord)
        words.push_back(word);
    return words;
}

bool validKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

ParamMap parseParams(const std::vector<std::string>& words, size_t first, int lineNumber) {
    ParamMap params;
    for (size_t i = first; i < words.size(); ++i) {
        size_t eq = words[i].find('=');
        if (eq == std::string::npos)
            throw AssetListError(lineNumber, "expected key=value, found '" + words[i] + "'");
        std::string key = words[i].substr(0, eq);
        if (!validKey(key))
            throw AssetListError(lineNumber, "bad parameter name '" + key + "'");
        if (!params.emplace(key, words[i].substr(eq + 1)).second)
            throw AssetListError(lineNumber, "parameter '" + key + "' given twice");
    }
    return params;
}

// A relative path of plain names: no root, no drive, no "." or "..", no backslash.
void checkPath(const std::string& path, int lineNumber) {
    auto fail = [&](const std::string& why) {
        throw AssetListError(lineNumber, "bad path '" + path + "': " + why);
    };
    if (path.find('\\') != std::string::npos)
        fail("use '/' between folders");
    if (path.front() == '/' || path.find(':') != std::string::npos)
        fail("it must be relative to the CD folder");
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            fail("empty, '.' or '..' folder names are not allowed");
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
}

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

std::vector<AssetEntry> parseAssetList(std::string_view text) {
    std::vector<AssetEntry> entries;
    std::set<std::string> seen;
    ParamMap defaults;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;

        std::vector<std::string> words = splitWords(line, lineNumber);
        if (words.empty())
            continue;
        if (words[0][0] == '@') {
            if (words[0] != "@defaults")
                throw AssetListError(lineNumber, "unknown directive '" + words[0] + "' (known: @defaults)");
            defaults = parseParams(words, 1, lineNumber);
            continue;
        }
        if (words.size() < 2)
            throw AssetListError(lineNumber, "expected a path and a generator name");
        AssetEntry entry;
        entry.line = lineNumber;
        entry.path = words[0];
        checkPath(entry.path, lineNumber);
        entry.generator = words[1];
        entry.params = parseParams(words, 2, lineNumber);
        entry.defaults = defaults;
        if (!seen.insert(lowerCase(entry.path)).second)
            throw AssetListError(lineNumber, "'" + entry.path + "' is listed twice");
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace cdgen
