// Numbers inside setting values, read the way the CD's authors expect: like
// the C library's atoi, but without its undefined behaviour on overflow.
#pragma once

#include <string>

// Skips leading white space, takes an optional sign and the decimal digits
// that follow; anything else ends the number, and no digits read as 0. A
// value beyond the range of int is clamped to that range.
int ReadLeadingInt(const std::string& text);
