// Message-box handling of the e2e driver.
#include "MessageBoxes.h"

#include "WindowQuery.h"

#include <algorithm>

namespace e2e {

namespace {

// The control ID of a message box's text, on Windows and in Wine alike.
constexpr int kMessageTextId = 0xFFFF;

bool IsDialog(HWND window) {
    return WindowClass(window) == L"#32770";
}

} // namespace

bool IsMessageBox(HWND window) {
    return IsDialog(window) && GetDlgItem(window, kMessageTextId) != nullptr;
}

std::vector<HWND> MessageBoxesOf(const JobProcess& job) {
    std::vector<HWND> boxes;
    for (HWND window : TopLevelWindows(job))
        if (IsMessageBox(window))
            boxes.push_back(window);
    return boxes;
}

std::optional<MessageBoxInfo> WaitForMessageBox(const JobProcess& job, Millis limit) {
    HWND found = nullptr;
    PumpUntil(limit, [&] {
        const auto boxes = MessageBoxesOf(job);
        found = boxes.empty() ? nullptr : boxes.front();
        return found != nullptr;
    });
    if (!found)
        return std::nullopt;
    return ReadMessageBox(found);
}

MessageBoxInfo ReadMessageBox(HWND box) {
    MessageBoxInfo info;
    info.hwnd = box;
    info.caption = WindowTitle(box);
    for (const ControlInfo& control : Controls(box)) {
        if (control.id == kMessageTextId)
            info.text = control.text;
        else if (_wcsicmp(control.className.c_str(), L"Button") == 0 && control.visible)
            info.buttons.push_back(control.id);
    }
    std::sort(info.buttons.begin(), info.buttons.end());
    return info;
}

bool PressMessageBoxButton(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    if (!button)
        return false;
    return PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button)) !=
           FALSE;
}

} // namespace e2e
