// Message-box handling of the e2e driver.
#include "MessageBoxes.h"

#include "WindowQuery.h"

#include <algorithm>
#include <utility>

namespace e2e {

namespace {

// The control ID of a message box's text, on Windows and in Wine alike.
constexpr int kMessageTextId = 0xFFFF;
constexpr Millis kBoxGoneLimit{5000};
// IDOK (1) to IDCONTINUE (11), IDHELP (9) among them.
constexpr int kLastStandardButtonId = 11;

bool IsDialog(HWND window) {
    return WindowClass(window) == L"#32770";
}

} // namespace

bool IsMessageBox(HWND window) {
    if (!IsDialog(window) || GetDlgItem(window, kMessageTextId) == nullptr)
        return false;
    // A program's own dialog may have a label with the ID -1 (0xFFFF) too; a message box holds nothing but
    // labels and push buttons with the standard command IDs.
    bool hasButton = false;
    for (const ControlInfo& control : Controls(window)) {
        if (_wcsicmp(control.className.c_str(), L"Button") == 0) {
            if (control.id < IDOK || control.id > kLastStandardButtonId)
                return false;
            hasButton = true;
        } else if (_wcsicmp(control.className.c_str(), L"Static") != 0) {
            return false;
        }
    }
    return hasButton;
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
    return PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button)) != FALSE;
}

JobRunResult RunAnsweringMessageBoxes(const JobProcess& job, Millis limit,
                                      const std::function<void(const MessageBoxInfo&)>& seen) {
    JobRunResult result;
    // Boxes answered and not yet gone: a box that takes its time to close is counted once, however long it
    // stays. A handle leaves the list when its window has gone, so a later box that gets the same handle
    // counts. A box still there after its answer gets the answer again, uncounted.
    std::vector<std::pair<HWND, int>> answered;
    const auto answer = [](HWND box, int button) {
        if (button != 0)
            PressMessageBoxButton(box, button);
        else
            PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    };
    result.ended = PumpUntil(limit, [&] {
        answered.erase(std::remove_if(answered.begin(), answered.end(),
                                      [](const std::pair<HWND, int>& box) { return !IsWindow(box.first); }),
                       answered.end());
        for (HWND box : MessageBoxesOf(job)) {
            const auto earlier =
                std::find_if(answered.begin(), answered.end(),
                             [box](const std::pair<HWND, int>& entry) { return entry.first == box; });
            if (earlier != answered.end()) {
                answer(box, earlier->second);
                continue;
            }
            MessageBoxInfo info = ReadMessageBox(box);
            if (seen)
                seen(info);
            const auto has = [&info](int id) {
                return std::find(info.buttons.begin(), info.buttons.end(), id) != info.buttons.end();
            };
            info.answer = has(IDOK) ? IDOK : has(IDCANCEL) ? IDCANCEL : 0;
            answer(box, info.answer);
            answered.emplace_back(box, info.answer);
            result.boxes.push_back(info);
            PumpUntil(kBoxGoneLimit, [box] { return !IsWindow(box) || !IsWindowVisible(box); });
        }
        return job.ActiveProcesses() == 0;
    });
    return result;
}

} // namespace e2e
