// Files of the built sample CD that the cdres tests work on, and small helpers.
#pragma once

#include "Bytes.h"
#include "LibraryFile.h"
#include "PeFile.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace cdres_test {

// A language library and the CD's program, as the build made them.
inline std::string SampleLibrary(const std::string& folder) {
    return std::string(CDRES_SAMPLE_CD) + "/SP2400/" + folder + "/Language.Dll";
}
inline std::string BaseLibrary() {
    return CDRES_BASE_LIBRARY;
}
inline std::string CdProgram() {
    return std::string(CDRES_SAMPLE_CD_I686) + "/Install.exe";
}
inline std::string TextsOf(const std::string& name) {
    return std::string(CDRES_SOURCE_DIR) + "/src/resources/lang/" + name + ".txt";
}
inline std::string WorkFile(const std::string& name) {
    return std::string(CDRES_WORK_DIR) + "/" + name;
}

inline cdres::Bytes ReadAll(const std::string& path) {
    cdres::Bytes bytes;
    EXPECT_TRUE(cdres::ReadFileBytes(path, bytes)) << path;
    return bytes;
}

inline std::string ReadText(const std::string& path) {
    const cdres::Bytes bytes = ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

inline cdres::ResourceList ResourcesOf(const cdres::Bytes& bytes) {
    cdres::PeFile file;
    cdres::ResourceList resources;
    std::string error;
    EXPECT_TRUE(file.Parse(bytes, error)) << error;
    EXPECT_TRUE(cdres::ReadResources(file, resources, error)) << error;
    return resources;
}

} // namespace cdres_test
