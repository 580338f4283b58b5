// The way from the main menu's install-software button to the install
// screens.
#pragma once

// Shows the install-type screen again when it exists; otherwise opens a new
// install-type screen when both a standard and a custom list exist, or a new
// selection screen of the one kind offered (standard when none is). The
// caller, the main menu, then hides itself.
void OpenInstallScreens();
