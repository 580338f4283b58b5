// The selection screen's description window: a static control of the
// template (1027) that shows the description of the line under the pointer
// in a rounded box of its own colours. Once given its look it is owner-drawn,
// and paints itself when the dialog reflects the request to it.
#pragma once

#include "install/ScreenTexts.h"
#include "platform/win32/Control.h"

#include <cstdint>
#include <string>

class DescriptionWindow : public win::Control {
public:
    uint32_t m_crDescText = 0;
    uint32_t m_crDescFill = 0;
    uint32_t m_crDescBorder = 0;
    int m_nDescCornerWidth = 0;
    int m_nDescCornerHeight = 0;

    // Takes the colours and corners, rounds the window to them and makes it
    // owner-drawn. The colours are kept even when the template lacks the
    // window.
    void SetLook(const DescriptionLook& look);
    // Shows the window with a text and paints the screen under it again.
    void ShowText(const std::string& text);
    // Hides the window; a text it held goes, and the screen is painted again
    // under it.
    void Clear();
    // Paints the screen under the window again.
    void RepaintBehind() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;

private:
    void Paint(HDC dc) const;
};
