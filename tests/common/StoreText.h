// An INI store written out as text, a "[SECTION]" line and its "KEY=value"
// lines per section in the store's order, so that two stores compare as one
// string and a difference shows where it is.
#pragma once

#include "config/IniStore.h"

#include <string>

inline std::string StoreText(const CIniStore& store) {
    std::string out;
    for (const auto& [section, keys] : store.Sections()) {
        out += "[" + section + "]\n";
        for (const auto& [key, value] : keys)
            out += key + "=" + value + "\n";
    }
    return out;
}
