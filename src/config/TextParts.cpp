// Comma splits, four-digit codes and data-folder paths.
#include "config/TextParts.h"

#include "config/SetupState.h"

#include <cstdio>

CommaSplit SplitAtFirstComma(const std::string& value) {
    CommaSplit split;
    const size_t comma = value.find(',');
    if (comma == std::string::npos) {
        split.after = value;
        return split;
    }
    split.before = value.substr(0, comma);
    split.after = value.substr(comma + 1);
    split.hasComma = true;
    return split;
}

std::string BeforeFirstComma(const std::string& value) {
    return value.substr(0, value.find(','));
}

std::string AfterFirstComma(const std::string& value) {
    const size_t comma = value.find(',');
    return comma == std::string::npos ? value : value.substr(comma + 1);
}

std::string FourDigitCode(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4d", code);
    return text;
}

std::string DataDirPath(const std::string& name) {
    return std::string(theSetup.m_szDataDir) + name;
}
