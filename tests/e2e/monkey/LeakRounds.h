// The leak figures: each repeated action (language changes, document menus, hovers, installation runs,
// trips to each screen and back) done in rounds on one launcher, with what the launcher holds printed
// after every round.
#pragma once

#include "Monkey.h"

#include <string>

namespace monkey {

// Prints the figures per round; true when nothing grew after the first round. With only, just the
// repeated actions whose name holds it.
bool RunLeakRounds(const Options& options, int rounds, const std::string& only = {});

} // namespace monkey
