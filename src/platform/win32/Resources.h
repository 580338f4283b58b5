// Strings and menus of the current resource module: the language library
// while one is loaded, the program's own resources otherwise. Nothing is
// taken from the other module when the current one lacks a resource.
#pragma once

#include "platform/win32/Handles.h"

#include <string>

namespace win {

// The string resource `id` in the active ANSI code page; "" when the module
// has none.
std::string LoadResourceString(UINT id);

// A copy of menu resource `id`, owned by the caller; empty when the module
// has none.
UniqueMenu LoadResourceMenu(UINT id);

} // namespace win
