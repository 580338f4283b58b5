// The test screen of the skinned controls (template IDD_SKIN_TEST): a
// skinned dialog with image buttons and labels bound to its controls, lines
// created as child windows on request, and a trace of what reached the
// screen and the controls' callbacks.
#pragma once

#include "SkinWineSupport.h"
#include "skin/IButton_win.h"
#include "skin/IStatic_win.h"
#include "skin/SkinnedDialog_win.h"

#include <memory>
#include <string>
#include <vector>

// What happened, in order: "hover(16384)", "click()", "link(24576)",
// "BN_CLICKED(101)", "STN_CLICKED(202)", "drag(x,y)".
std::string& Trace();

// Colours of the test skin.
constexpr testbmp::Rgb kBackground{236, 240, 250};
constexpr testbmp::Rgb kNormal{200, 40, 40};
constexpr testbmp::Rgb kPressed{40, 160, 60};
constexpr testbmp::Rgb kHover{40, 80, 200};
constexpr testbmp::Rgb kCheckColours[4] = {{150, 150, 150}, {250, 250, 250}, {30, 140, 30}, {200, 120, 0}};

// Writes the test skin into the data folder: background and button
// pictures in the current language's folder, check pictures in the default
// language's folder.
void WriteTestSkin(const SkinData& data);

// The test screen of the process, over a data folder of its own with the
// test skin: made on first use and destroyed when all tests have run, since
// Wine takes seconds to destroy a shown top-level window when no window
// manager runs.
class SkinTestScreen;
SkinTestScreen& SharedScreen();
const SkinData& SharedSkin();
// Puts the shared screen back as it was made, its data folder back into
// theSetup, the real pointer away from it, and empties the trace.
void ResetSharedScreen();

class SkinTestScreen : public SkinnedDialog {
public:
    SkinTestScreen();
    ~SkinTestScreen() override;

    // Creates the window at (0, 0), shows it and paints it.
    bool Open();
    // Loads the background and the button pictures of the test skin again.
    void ReloadSkin();
    // The screen's own background loading, with its message.
    bool ReloadBackground() { return LoadBackground("Error", MB_ICONERROR); }
    // A line of the application list as a created child window at (x, y).
    IButton& AddLine(int kind, int check, const std::string& caption, int x, int y);
    // Removes the lines, their windows with them.
    void ClearLines();

    // The press on the caption that a press on the background turns into is
    // recorded as "drag(x,y)" instead of starting the system's move loop,
    // unless a test lets it through.
    bool recordCaptionPress = true;

    IButton m_btnNormal, m_btnPressed, m_btnHover, m_btnNone;
    IStatic m_lblText, m_lblLink, m_lblPicture, m_lblRight;
    std::vector<std::unique_ptr<IButton>> m_lines;

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) override;
};
