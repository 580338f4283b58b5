// Message boxes of a job's processes: finding them, reading caption and text, and pressing their buttons.
#pragma once

#include "JobProcess.h"
#include "Wait.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::wstring caption;
    std::wstring text;
    // IDs of the visible push buttons (IDOK, IDCANCEL, IDYES, ...), in ascending order.
    std::vector<int> buttons;
    // The button the driver pressed, when it answered the box.
    int answer = 0;
};

// A dialog of class #32770 with a message box's text control (ID 0xFFFF), and with nothing but labels and
// push buttons of the standard command IDs (IDOK to IDCONTINUE). A program's own dialog built the same way
// would pass for a message box.
bool IsMessageBox(HWND window);
std::vector<HWND> MessageBoxesOf(const JobProcess& job);
// The first message box of the job that is shown (now or within the limit), or nothing.
std::optional<MessageBoxInfo> WaitForMessageBox(const JobProcess& job, Millis limit);
MessageBoxInfo ReadMessageBox(HWND box);
// Presses a button as a click on it would (posted WM_COMMAND); false when the box has no such button.
bool PressMessageBoxButton(HWND box, int buttonId);

struct JobRunResult {
    // True when no process of the job was left before the limit.
    bool ended = false;
    // Every message box that showed meanwhile, in order.
    std::vector<MessageBoxInfo> boxes;
};

// Lets the job run until none of its processes is left or the limit passes. Each message box that shows
// meanwhile is read, handed to seen (for a screenshot, say) while it is still open, and answered: OK when
// it has that button, else Cancel, else its close box.
JobRunResult RunAnsweringMessageBoxes(const JobProcess& job, Millis limit,
                                      const std::function<void(const MessageBoxInfo&)>& seen = {});

} // namespace e2e
