// Copies of the sample CD for the CD check's tests, and the edits that put
// one fault into a copy: files read and written whole (a written file
// replaces the old one, so that a hard-linked copy never changes the
// sample), texts replaced, appended or taken out; and the reports listed
// for failure messages.
#pragma once

#include "CdChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a new file in place of the old one, so that a hard-linked copy of
// the sample CD never changes the sample itself.
inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path temp = path.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::rename(temp, path);
}

inline std::string ReadText(const fs::path& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline void WriteText(const fs::path& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    text.replace(at, from.size(), to);
    WriteText(path, text);
}

inline void Append(const fs::path& path, const std::string& text) {
    WriteText(path, ReadText(path) + text);
}

// The line that begins with `prefix`, with its line end, taken out.
inline void RemoveLine(const fs::path& path, const std::string& prefix) {
    std::string text = ReadText(path);
    const size_t at = text.find("\n" + prefix);
    ASSERT_NE(at, std::string::npos) << prefix << " in " << path;
    text.erase(at + 1, text.find('\n', at + 1) - at);
    WriteText(path, text);
}

inline const fs::path kSample = CDCHECK_SAMPLE_CD;
inline const fs::path kWork = CDCHECK_WORK_DIR;

// A copy of the sample CD whose files are hard links where the file system
// allows (the helpers above replace files instead of writing into them). Each
// test has copies of its own: ctest runs the tests of this program in parallel
// processes, and two tests making one copy would remove each other's files.
inline fs::path FreshCopy(const std::string& name) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = name;
    if (test != nullptr)
        folder += std::string("-") + test->test_suite_name() + "." + test->name();
    std::replace(folder.begin(), folder.end(), '/', '_');
    const fs::path copy = kWork / folder;
    fs::remove_all(copy);
    fs::create_directories(copy.parent_path());
    try {
        fs::copy(kSample, copy, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    } catch (const fs::filesystem_error&) {
        fs::remove_all(copy);
        fs::copy(kSample, copy, fs::copy_options::recursive);
    }
    return copy;
}

inline std::map<std::string, int> CountByKind(const std::vector<Report>& reports, bool withNotes) {
    std::map<std::string, int> counts;
    for (const Report& report : reports)
        if (withNotes || report.severity != Severity::Note)
            ++counts[report.kind];
    return counts;
}

inline std::string Listed(const std::vector<Report>& reports) {
    std::string text;
    for (const Report& r : reports)
        text += r.file + ":" + std::to_string(r.line) + ": " + SeverityName(r.severity) + ": " + r.text +
                " [" + r.kind + "]\n";
    return text;
}
