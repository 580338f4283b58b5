// The completion dialog without its window: the texts it shows, its
// finishing picture, the two choices and what confirming means.
#pragma once

#include <string>

class HDib;

// Results of the completion dialog's modal run.
constexpr int kCompleteRestartRequested = 240; // confirmed with "restart now"
constexpr int kCompleteLater = 0;              // confirmed with "restart later"
constexpr int kCompleteCancelled = 2;          // Esc or the close box (IDCANCEL): no restart

// The system menu item added with string 101; the dialog does nothing with it.
constexpr unsigned kCompleteAboutCommand = 16;

// Language.ini [REBOOT], used as stored.
struct CompleteTexts {
    std::string caption;
    std::string top;
    std::string bottom;
    std::string restartNow;
    std::string restartLater;
    std::string confirm;
};

CompleteTexts ReadCompleteTexts();

// The completion dialog's picture.
constexpr const char* kFinishPicture = "FinishIcon.bmp";

// kFinishPicture from the current language's folder, else from the default
// language's; false (the picture empty) when neither loads.
bool LoadFinishPicture(HDib& picture);

// What confirming means: with "restart now" checked, the result 240 and a
// request to restart Windows; otherwise the result 0 and nothing more.
struct CompleteDecision {
    int result;
    bool requestRestart;
};

inline CompleteDecision ConfirmComplete(bool restartNowChecked) {
    return restartNowChecked ? CompleteDecision{kCompleteRestartRequested, true}
                             : CompleteDecision{kCompleteLater, false};
}
