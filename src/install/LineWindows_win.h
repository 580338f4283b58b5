// The application list's lines as child windows of the selection screen:
// IButton windows made one under the other from the place of the hidden
// template control 1015 on, each with the lines' hover and click callbacks.
// ApplicationList decides what they show; the kept lines go into the
// screen's m_items.
#pragma once

#include "install/ApplicationList.h"
#include "skin/IButton_win.h"

#include <map>
#include <memory>

// Plain child windows painted by IButton. The lines have always carried the
// class style bits 3, which mean nothing to their window class; they stay,
// for whoever reads a line's style from outside. Each line is a tab stop.
constexpr DWORD kLineClassStyle = 3;
constexpr DWORD kLineStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | kLineClassStyle;

// Puts a line into the screen's tab order right after `after` (the hidden
// template control that marks its place, or the line before it); the first
// line of a list starts a group, so that the arrow keys go from line to line.
void PutInTabOrder(HWND line, HWND after, bool startsGroup);

class ScreenLineWindows : public LineWindows {
public:
    // `place`: the hidden template control where the first line goes.
    ScreenLineWindows(HWND screen, HWND place, RECT firstPlace,
                      std::map<int, std::unique_ptr<IButton>>& lines)
        : screen_(screen), place_(firstPlace), tabAfter_(place), lines_(lines) {}

    ButtonModel* CreateLine(int id) override;
    void DestroyLine(ButtonModel* line) override;
    void KeepLine(int index, ButtonModel* line) override;
    platform::Handle Owner() override { return screen_; }

private:
    HWND screen_;
    RECT place_;
    HWND tabAfter_;
    bool firstLine_ = true;
    std::map<int, std::unique_ptr<IButton>>& lines_;
    std::unique_ptr<IButton> pending_;
};

// The lines' callbacks; they talk to the selection screen of the install
// kind chosen last.
void ItemHoverCallback(int code);
void ItemClickCallback();
void DeviceClickCallback();
