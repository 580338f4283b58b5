// Finding the windows of a job's processes and reading what they show: titles, classes, and the controls
// with their IDs, texts and states. Messages to other processes go with a time limit, so that a hung
// program fails a case instead of hanging the driver.
#pragma once

#include "JobProcess.h"
#include "Wait.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ControlInfo {
    HWND hwnd = nullptr;
    std::wstring className;
    int id = 0;
    std::wstring text;
    bool visible = false;
    bool enabled = false;
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE for buttons, -1 for other controls.
    int check = -1;
};

// What a wanted window looks like; an unset field matches anything.
struct WindowMatch {
    std::optional<std::wstring> className;
    std::optional<std::wstring> title;
};

std::wstring WindowTitle(HWND window);
std::wstring WindowClass(HWND window);

// Top-level windows of these processes, front to back; hidden ones only when asked.
std::vector<HWND> TopLevelWindows(const std::vector<DWORD>& processIds, bool includeHidden = false);
std::vector<HWND> TopLevelWindows(const JobProcess& job, bool includeHidden = false);
bool Matches(HWND window, const WindowMatch& match);
// The first visible top-level window of the job that matches, or null when none appeared in time.
HWND WaitForWindow(const JobProcess& job, const WindowMatch& match, Millis limit);

// Every control below a window (nested ones too), in Z order.
std::vector<ControlInfo> Controls(HWND parent);
std::optional<ControlInfo> FindControl(HWND parent, int id);
ControlInfo ReadControl(HWND control);

// The lines and the selected line (-1 for none) of a list box of any process.
std::vector<std::wstring> ListBoxLines(HWND listBox);
int ListBoxSelection(HWND listBox);

// The text of an item of a tree view of any process (an item handle is a plain value there); nothing when it
// cannot be read. No message carries a tree item across processes: the tree writes it into memory that the
// driver shares with the tree's process.
std::optional<std::wstring> TreeItemText(HWND tree, LPARAM item);

// Where a program's keyboard input goes: the window with the keyboard focus and the active window of the
// thread that owns `window` (null for none), and the foreground window of the desktop.
struct FocusInfo {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND foreground = nullptr;
};
FocusInfo FocusOf(HWND window);

// Waits until the window's thread answers (a WM_NULL round trip) and nothing of the window or its controls
// waits to be painted; for screenshots. False when that did not happen in time.
bool WaitUntilSettled(HWND window, Millis limit);

// A window and its controls as text, for failure messages.
std::string Describe(HWND window);

} // namespace e2e
