// The leak figures: each repeated action (language changes, document menus, hovers, installation runs,
// trips to each screen and back) done in rounds on one launcher, with what the launcher holds printed
// after every round.
#pragma once

#include "Monkey.h"

namespace monkey {

// Prints the figures per round; true when nothing grew after the first round.
bool RunLeakRounds(const Options& options, int rounds);

} // namespace monkey
