// A menu resource (the MENU form and the MENUEX form) read into its items in
// the order they are stored, and written back: only the items' texts change.
#pragma once

#include "Bytes.h"

#include <string>
#include <vector>

namespace cdres {

struct MenuItem {
    bool popup = false;
    uint32_t id = 0; // 0 for a popup of the MENU form
    std::u16string text;
    // MENU: the option flags. MENUEX: type, state, ID, flags and, for a
    // popup, its help ID; kept as they were.
    uint32_t flags = 0;
    Bytes exFields;
    Bytes exHelp;
};

struct MenuTemplate {
    bool extended = false;
    Bytes header; // with whatever the header's offset skips
    std::vector<MenuItem> items;
};

bool ParseMenu(const Bytes& data, MenuTemplate& menu);
Bytes WriteMenu(const MenuTemplate& menu);

// The strings of a string table block (resource number N holds the strings
// 16 (N - 1) to 16 N - 1).
bool ParseStringBlock(const Bytes& data, std::vector<std::u16string>& strings);
Bytes WriteStringBlock(const std::vector<std::u16string>& strings);

} // namespace cdres
