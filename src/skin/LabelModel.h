// The image label without its window: text, link and picture modes, the
// hover state of a link, and how it paints. The window half (IStatic,
// IStatic_win.h) reads the left mouse button, performs what an event asks
// for and paints what PaintPlan says.
#pragma once

#include "config/TextStyle.h"
#include "platform/Platform.h"
#include "skin/Dib.h"
#include "skin/SkinRect.h"

#include <string>

constexpr int ISTATIC_TEXT = 0;
constexpr int ISTATIC_LINK = 1;
constexpr int ISTATIC_PICTURE = 2;

// What the window must do after an event, in this order.
struct LabelEffects {
    bool sendLeave = false;     // the pointer is outside: send the label WM_MOUSELEAVE
    bool repaintBehind = false; // repaint the parent under the label, at once
    bool trackLeave = false;    // ask for WM_MOUSELEAVE
    bool setCursor = false;     // SetCursor(cursor)
    platform::Handle cursor = nullptr;
    bool callClick = false; // m_pfnOnClick(m_nClickArg)
};

struct LabelPaint {
    const HDib* picture = nullptr;     // picture labels: stretched over the rectangle
    const std::string* text = nullptr; // other labels: word-wrapped from the top left
    const TextStyleEntry* style = nullptr;
    bool focusRect = false; // a focus rectangle just inside the label, drawn last
};

class LabelModel {
public:
    // All four style entries get the base font as it is now, in black.
    LabelModel();
    virtual ~LabelModel() = default;
    LabelModel(const LabelModel&) = delete;
    LabelModel& operator=(const LabelModel&) = delete;

    LabelEffects OnMouseMove(bool inside, bool leftDown);
    LabelEffects OnMouseLeave();
    LabelEffects OnLButtonDown() const;

    // A link label with the focus, where the focus is seen, is drawn as under
    // the pointer, with a focus rectangle.
    LabelPaint PaintPlan(bool focusShown = false) const;
    // Space on a link label with the focus: what a click does.
    LabelEffects OnSpaceUp() const { return OnLButtonDown(); }

    int m_nMode = ISTATIC_TEXT;
    int m_nState = 0; // 1 while the pointer is on a link label
    std::string m_strText;
    HDib m_image;
    TextStyle m_styles{};
    platform::Handle m_hHandCursor = nullptr;
    platform::Handle m_hArrowCursor = nullptr;
    void (*m_pfnOnClick)(int) = nullptr;
    int m_nClickArg = 0;
};
