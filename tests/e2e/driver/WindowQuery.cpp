// Window enumeration and reading of the e2e driver.
#include "WindowQuery.h"

#include "SharedMemory.h"
#include "Text.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>

namespace e2e {

namespace {

constexpr UINT kSendTimeoutMs = 2000;

// SendMessageTimeout for reading another process's windows; false when it does not answer in time.
bool Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, kSendTimeoutMs,
                             &answer))
        return false;
    result = static_cast<LRESULT>(answer);
    return true;
}

// WM_GETTEXT reaches the control itself (an edit control keeps its text there, not in the window name).
std::wstring ControlText(HWND control) {
    LRESULT length = 0;
    if (!Ask(control, WM_GETTEXTLENGTH, 0, 0, length) || length < 0)
        return WindowTitle(control);
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    if (!Ask(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), copied))
        return WindowTitle(control);
    return std::wstring(buffer.data(), std::clamp<size_t>(static_cast<size_t>(copied), 0, buffer.size() - 1));
}

bool IsButtonWithCheck(HWND control, const std::wstring& className) {
    if (_wcsicmp(className.c_str(), L"Button") != 0)
        return false;
    switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

struct WindowSearch {
    const std::vector<DWORD>* processIds;
    bool includeHidden;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (std::find(search.processIds->begin(), search.processIds->end(), processId) !=
            search.processIds->end() &&
        (search.includeHidden || IsWindowVisible(window)))
        search.found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

} // namespace

std::wstring WindowTitle(HWND window) {
    // GetWindowText of another process's window reads the stored title without sending a message.
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    const int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), static_cast<size_t>(std::max(copied, 0)));
}

std::wstring WindowClass(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<size_t>(std::max(length, 0)));
}

std::vector<HWND> TopLevelWindows(const std::vector<DWORD>& processIds, bool includeHidden) {
    WindowSearch search{&processIds, includeHidden, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> TopLevelWindows(const JobProcess& job, bool includeHidden) {
    return TopLevelWindows(job.ProcessIds(), includeHidden);
}

bool Matches(HWND window, const WindowMatch& match) {
    return (!match.className || WindowClass(window) == *match.className) &&
           (!match.title || WindowTitle(window) == *match.title);
}

HWND WaitForWindow(const JobProcess& job, const WindowMatch& match, Millis limit) {
    HWND found = nullptr;
    PumpUntil(limit, [&] {
        for (HWND window : TopLevelWindows(job))
            if (Matches(window, match)) {
                found = window;
                return true;
            }
        return false;
    });
    return found;
}

ControlInfo ReadControl(HWND control) {
    ControlInfo info;
    info.hwnd = control;
    info.className = WindowClass(control);
    info.id = GetDlgCtrlID(control);
    info.text = ControlText(control);
    info.visible = IsWindowVisible(control) != FALSE;
    info.enabled = IsWindowEnabled(control) != FALSE;
    LRESULT check = 0;
    if (IsButtonWithCheck(control, info.className) && Ask(control, BM_GETCHECK, 0, 0, check))
        info.check = static_cast<int>(check);
    return info;
}

std::vector<ControlInfo> Controls(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    std::vector<ControlInfo> controls;
    for (HWND child : children)
        controls.push_back(ReadControl(child));
    return controls;
}

std::optional<ControlInfo> FindControl(HWND parent, int id) {
    for (const ControlInfo& control : Controls(parent))
        if (control.id == id)
            return control;
    return std::nullopt;
}

std::vector<std::wstring> ListBoxLines(HWND listBox) {
    // Across processes Wine hands list-box text back as UTF-16 only when asked with the W message.
    std::vector<std::wstring> lines;
    LRESULT count = 0;
    if (!Ask(listBox, LB_GETCOUNT, 0, 0, count) || count < 0)
        return lines;
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = 0;
        if (!Ask(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, length) || length < 0) {
            lines.emplace_back();
            continue;
        }
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
        LRESULT copied = 0;
        Ask(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()), copied);
        lines.emplace_back(buffer.data());
    }
    return lines;
}

int ListBoxSelection(HWND listBox) {
    LRESULT selection = LB_ERR;
    if (!Ask(listBox, LB_GETCURSEL, 0, 0, selection))
        return -1;
    return selection == LB_ERR ? -1 : static_cast<int>(selection);
}

std::optional<std::wstring> TreeItemText(HWND tree, LPARAM item) {
    constexpr size_t kChars = 260;
    DWORD processId = 0;
    GetWindowThreadProcessId(tree, &processId);
    SharedMemory shared(processId, sizeof(TVITEMW) + (kChars + 1) * sizeof(wchar_t));
    if (!shared.Valid())
        return std::nullopt;
    // The item's description and the text buffer, both in the shared section; the tree sees them at the
    // section's address in its own process.
    auto* query = new (shared.Local()) TVITEMW{};
    auto* text = reinterpret_cast<wchar_t*>(shared.Local() + sizeof(TVITEMW));
    query->mask = TVIF_TEXT;
    query->hItem = reinterpret_cast<HTREEITEM>(item);
    query->pszText = reinterpret_cast<wchar_t*>(shared.Remote(sizeof(TVITEMW)));
    query->cchTextMax = kChars;
    LRESULT found = 0;
    if (!Ask(tree, TVM_GETITEMW, 0, static_cast<LPARAM>(shared.Remote()), found) || !found)
        return std::nullopt;
    // The tree may answer with a text of its own rather than filling the buffer; it is read only when it
    // points into the buffer.
    const auto answer = reinterpret_cast<std::uintptr_t>(query->pszText);
    if (answer < shared.Remote(sizeof(TVITEMW)) || answer >= shared.Remote(shared.Size()))
        return std::nullopt;
    text[kChars] = L'\0';
    return std::wstring(text + (answer - shared.Remote(sizeof(TVITEMW))) / sizeof(wchar_t));
}

// A named stdcall function: a lambda converts only to the compiler's default calling convention, which on
// i686 is not the one Windows calls an enumeration procedure with.
BOOL CALLBACK ClearWhenUnpainted(HWND child, LPARAM param) {
    if (!GetUpdateRect(child, nullptr, FALSE))
        return TRUE;
    *reinterpret_cast<bool*>(param) = false;
    return FALSE;
}

bool WaitUntilSettled(HWND window, Millis limit) {
    const auto answers = [window] {
        LRESULT ignored = 0;
        return Ask(window, WM_NULL, 0, 0, ignored);
    };
    // Nothing of the window waits to be painted any more, and a round trip after that has passed the paint
    // that took the last update region.
    const auto painted = [window] {
        if (GetUpdateRect(window, nullptr, FALSE))
            return false;
        bool clean = true;
        EnumChildWindows(window, ClearWhenUnpainted, reinterpret_cast<LPARAM>(&clean));
        return clean;
    };
    return PumpUntil(
        limit, [&] { return answers() && painted() && answers(); }, Millis(20));
}

std::string Describe(HWND window) {
    std::string text =
        "window \"" + ToUtf8(WindowTitle(window)) + "\" of class " + ToUtf8(WindowClass(window));
    for (const ControlInfo& control : Controls(window)) {
        char line[96];
        std::snprintf(line, sizeof line, "\n  id %d %s%s check %d: ", control.id,
                      control.visible ? "visible" : "hidden", control.enabled ? "" : " disabled",
                      control.check);
        text += line + ToUtf8(control.className) + " \"" + ToUtf8(control.text) + "\"";
    }
    return text;
}

FocusInfo FocusOf(HWND window) {
    FocusInfo info;
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) {
        info.focus = thread.hwndFocus;
        info.active = thread.hwndActive;
    }
    info.foreground = GetForegroundWindow();
    return info;
}

} // namespace e2e
