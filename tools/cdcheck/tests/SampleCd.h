// Copies of the sample CD with a fault, for the CD check's tests: files read
// and changed in place without touching the sample, and the rule that a fault
// adds exactly its own report.
#pragma once

#include "CdChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace cdcheck_test {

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

// An uncompressed 8-bit bitmap of width x height with a grey colour table,
// every pixel of the grey `shade` (0 black, 255 white).
inline std::vector<uint8_t> EightBitBitmap(uint32_t width, uint32_t height, uint8_t shade = 0) {
    const uint32_t row = (width + 3) / 4 * 4;
    const uint32_t offset = 14 + 40 + 1024;
    const uint32_t size = offset + row * height;
    std::vector<uint8_t> bytes(size, 0);
    std::fill(bytes.begin() + offset, bytes.end(), shade);
    const auto put32 = [&bytes](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, offset);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;  // planes
    bytes[28] = 8;  // bits per pixel
    put32(46, 256); // colours used
    for (uint32_t i = 0; i < 256; ++i)
        bytes[54 + 4 * i] = bytes[55 + 4 * i] = bytes[56 + 4 * i] = static_cast<uint8_t>(i);
    return bytes;
}

struct FaultRow {
    const char* name;
    const char* kind; // the one report the fault adds
    Severity severity;
    std::function<void(const fs::path& cd)> breakIt;
};

inline void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.name;
}

// The fault of the row adds one report of its kind, and no report of any
// other kind that the sample does not give already (notes aside).
inline void ExpectExactlyItsOwnReport(const FaultRow& row) {
    static const std::map<std::string, int> before = CountByKind(CdChecker(kSample.string()).Run(), false);
    const fs::path cd = FreshCopy(std::string("fault-") + row.name);
    row.breakIt(cd);
    const std::vector<Report> reports = CdChecker(cd.string()).Run();
    const std::map<std::string, int> after = CountByKind(reports, false);

    int found = 0;
    for (const Report& report : reports)
        if (report.kind == row.kind) {
            ++found;
            EXPECT_EQ(report.severity, row.severity) << report.text;
            EXPECT_EQ(report.file.rfind(cd.string(), 0), 0u)
                << "reports name files under the CD: " << report.file;
        }
    EXPECT_EQ(found, 1) << Listed(reports);
    for (const auto& kind : after) {
        const auto known = before.find(kind.first);
        const int was = known == before.end() ? 0 : known->second;
        if (kind.first != row.kind)
            EXPECT_LE(kind.second, was) << "another report came with it:\n" << Listed(reports);
    }
    fs::remove_all(cd);
}

} // namespace cdcheck_test
