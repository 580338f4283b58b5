// Comma splits, four-digit codes and data-folder paths.
#include "config/TextParts.h"

#include "config/SetupState.h"

// Without a comma the whole value lands in `after`: "x" gives "" and "x", "a,b" gives "a" and "b".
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
    // Without a comma find returns npos, so the whole value comes back, where SplitAtFirstComma
    // leaves `before` empty.
    return value.substr(0, value.find(','));
}

std::string AfterFirstComma(const std::string& value) {
    const size_t comma = value.find(',');
    return comma == std::string::npos ? value : value.substr(comma + 1);
}

namespace {

// The digits of a number, at least four of them; written out by hand, which
// keeps the C library's whole formatting machinery out of the program.
std::string FourOrMoreDigits(unsigned long long value, unsigned base) {
    std::string digits;
    // The body runs once even for zero, which yields "0" and is then padded to "0000".
    do {
        digits.insert(digits.begin(), "0123456789abcdef"[value % base]);
        value /= base;
    } while (value != 0);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

} // namespace

std::string FourDigitCode(int code) {
    // Widening before the negation keeps the magnitude of the smallest int representable; -5 gives
    // "-0005".
    if (code < 0)
        return "-" +
               FourOrMoreDigits(0ull - static_cast<unsigned long long>(static_cast<long long>(code)), 10);
    return FourOrMoreDigits(static_cast<unsigned>(code), 10);
}

std::string FourHexDigits(int code) {
    // A negative code wraps to its unsigned value first; 1033 gives "0409".
    return FourOrMoreDigits(static_cast<unsigned>(code), 16);
}

std::string DataDirPath(const std::string& name) {
    return std::string(theSetup.m_szDataDir) + name;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes past the inserted text, so a `with` containing `what` is not expanded
    // again; `what` must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
