// What the start-up sequence shows when no scanner model is found, and the
// Windows version code that decides whether the driver is pre-installed.
#pragma once

#include <string>

// Model.ini [SCANNER NOT FOUND] for a language: the caption of the message
// box before the first comma, its text after it.
struct NotFoundMessage {
    std::string caption;
    std::string text;

    static NotFoundMessage FromValue(const std::string& value);
};

// The Windows version code of the running system (0 for systems the table
// does not know).
int GetOsCode();
