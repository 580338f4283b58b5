// A text as a screen shows it: a text with a "$" loses everything up to its
// first comma, the style prefix ("$3,"), as the launcher's text styles take it.
#pragma once

#include <string>

template <typename Char> std::basic_string<Char> WithoutStylePrefix(const std::basic_string<Char>& value) {
    if (value.find(Char('$')) == std::basic_string<Char>::npos)
        return value;
    const size_t comma = value.find(Char(','));
    return comma == std::basic_string<Char>::npos ? value : value.substr(comma + 1);
}
