// User actions of the e2e driver.
#include "WindowActions.h"

#include "Wait.h"

#include <vector>

namespace e2e {

namespace {

constexpr DWORD kArrivalLimitMs = 5000;
constexpr Millis kArrivalLimit{kArrivalLimitMs};

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchControlId(HWND child, LPARAM param) {
    auto& search = *reinterpret_cast<ControlSearch*>(param);
    if (GetDlgCtrlID(child) != search.id)
        return TRUE;
    search.found = child;
    return FALSE;
}

HWND ControlById(HWND parent, int id) {
    ControlSearch search{id, nullptr};
    EnumChildWindows(parent, MatchControlId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// One absolute mouse event at a screen point.
INPUT MouseInputAt(int x, int y, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 across the primary screen.
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

bool MouseClickAt(HWND control) {
    HWND top = GetAncestor(control, GA_ROOT);
    SetForegroundWindow(top);
    BringWindowToTop(top);
    RECT rect;
    if (!GetWindowRect(control, &rect))
        return false;
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width <= 1 || height <= 1)
        return false;
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        // Absolute coordinates run from 0 to 65535 across the primary screen.
        input.mi.dx = MulDiv(x, 65535, width - 1);
        input.mi.dy = MulDiv(y, 65535, height - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    // The move goes first on its own, so that the control sees the pointer arrive before the button: the
    // pointer is there, and two round trips to the control's thread let it take the move from its queue.
    if (SendInput(1, &inputs[0], sizeof(INPUT)) != 1)
        return false;
    PumpUntil(kArrivalLimit, [x, y] {
        POINT at{};
        return GetCursorPos(&at) && at.x == x && at.y == y;
    });
    for (int trip = 0; trip < 2; ++trip) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(control, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kArrivalLimitMs, &ignored);
    }
    return SendInput(2, &inputs[1], sizeof(INPUT)) == 2;
}

} // namespace

bool MovePointerTo(HWND window, int x, int y) {
    POINT point{x, y};
    if (!IsWindow(window) || !ClientToScreen(window, &point))
        return false;
    INPUT input = MouseInputAt(point.x, point.y, MOUSEEVENTF_MOVE);
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

bool HoverControl(HWND parent, int id) {
    HWND control = ControlById(parent, id);
    RECT rect;
    if (control == nullptr || !GetClientRect(control, &rect))
        return false;
    HWND top = GetAncestor(control, GA_ROOT);
    SetForegroundWindow(top);
    BringWindowToTop(top);
    return MovePointerTo(control, rect.right / 2, rect.bottom / 2);
}

bool Click(HWND control, ClickHow how) {
    if (!IsWindow(control))
        return false;
    if (how == ClickHow::Mouse)
        return MouseClickAt(control);
    return PostMessageW(control, BM_CLICK, 0, 0) != FALSE;
}

bool ClickControl(HWND parent, int id, ClickHow how) {
    HWND control = ControlById(parent, id);
    return control && Click(control, how);
}

bool SelectRadio(HWND parent, int id) {
    return ClickControl(parent, id);
}

bool SelectListLine(HWND parent, int listId, int index) {
    HWND list = ControlById(parent, listId);
    if (!list)
        return false;
    // Both are posted to the same thread, so the selection is in place when the notification arrives.
    HWND listParent = GetParent(list);
    return PostMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0) &&
           PostMessageW(listParent, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list));
}

bool PressKey(HWND window, WORD virtualKey) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND target = window;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus)
        target = info.hwndFocus;
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    const LPARAM up = down | (LPARAM(1) << 30) | (LPARAM(1) << 31);
    // Posted key messages pass through the program's own loop, and so through IsDialogMessage (Enter, Esc,
    // Tab).
    return PostMessageW(target, WM_KEYDOWN, virtualKey, down) &&
           PostMessageW(target, WM_KEYUP, virtualKey, up);
}

bool TypeKey(HWND window, WORD virtualKey) {
    HWND top = GetAncestor(window, GA_ROOT);
    if (top == nullptr)
        return false;
    SetForegroundWindow(top);
    BringWindowToTop(top);
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

bool TypeKeyToFocus(WORD virtualKey, unsigned modifiers) {
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    const WORD held[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    for (int i = 0; i < 3; ++i)
        if (modifiers & (1u << i))
            add(held[i], false);
    add(virtualKey, false);
    add(virtualKey, true);
    for (int i = 2; i >= 0; --i)
        if (modifiers & (1u << i))
            add(held[i], true);
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool PressCloseBox(HWND window) {
    return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}

void ParkPointer() {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = 65535;
    input.mi.dy = 65535;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

} // namespace e2e
