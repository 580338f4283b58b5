// Small shapes that recur in the CD's settings: a value split at its first
// comma, a language code written with four digits, and a file in the chosen
// model's data folder.
#pragma once

#include <string>

// A value split at its first comma. Without a comma, `before` is empty
// unless `wholeIsBefore` was asked for, and `after` is the whole value.
struct CommaSplit {
    std::string before;
    std::string after;
    bool hasComma = false;
};

// "a,b,c" gives "a" and "b,c". A value without a comma gives an empty
// `before` and the whole value as `after` (the tooltip, comma, question form).
CommaSplit SplitAtFirstComma(const std::string& value);

// The text before the first comma, or the whole value when it has none.
std::string BeforeFirstComma(const std::string& value);
// The text after the first comma, or the whole value when it has none.
std::string AfterFirstComma(const std::string& value);

// Replaces every occurrence, going on after each inserted text, so that a
// replacement containing the placeholder is not expanded again.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with);

// A language code as the CD writes it: "%.4d" (9 gives "0009", 1033 "1033").
std::string FourDigitCode(int code);
// The same in lower-case hexadecimal, "%.4x" of the code as unsigned (1031
// gives "0407").
std::string FourHexDigits(int code);

// theSetup.m_szDataDir (which ends with a backslash) followed by `name`.
std::string DataDirPath(const std::string& name);
