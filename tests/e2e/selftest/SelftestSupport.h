// What the self-tests share: where the stand-in program lies, how to pass it texts, how rows are named.
#pragma once

#include "E2eSession.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {

// Generous: a limit only stops a hung case, it measures nothing.
constexpr Millis kSelftestLimit{20000};

inline std::wstring StandinPath() {
    return ProgramFolder() + L"\\e2e_standin.exe";
}

// One command-line argument; the stand-in splits its command line with CommandLineToArgvW.
inline std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

// Parameterised cases are named after their row's name field.
template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row>& param) {
    return param.param.name;
}

} // namespace e2e
