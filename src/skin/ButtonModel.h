// The image button without its window: the fields the screens set, the
// picture and sound loading, and the state machine that turns pointer events
// into a new visual state plus a list of things for the window to do. The
// window half (IButton, IButton_win.h) reads the left mouse button, performs
// those things and paints what PaintPlan says.
#pragma once

#include "config/TextStyle.h"
#include "platform/Platform.h"
#include "skin/AccessibleRoles.h"
#include "skin/Dib.h"
#include "skin/SkinRect.h"

#include <string>
#include <vector>

// The name of a button's state picture: <stem>_<state>.bmp, state 0
// normal, 1 pressed, 2 hover.
std::string StatePictureName(const std::string& stem, int state);

// Kinds of button: a plain push button, and the two kinds of line of the
// application list (a fixed line and one that flips when clicked).
constexpr int IBUTTON_PUSH = 0;
constexpr int IBUTTON_FIXED_ITEM = 2;
constexpr int IBUTTON_TOGGLE_ITEM = 3;

// Visual states.
constexpr int IBUTTON_NORMAL = 0;
constexpr int IBUTTON_PRESSED = 1;
constexpr int IBUTTON_HOVER = 2;

// The keyboard focus rectangle lies this far inside a push button's edges,
// and this far inside a line's, beginning this far left of the caption.
constexpr int kFocusInsetPush = 3;
constexpr int kFocusInsetLine = 1;
constexpr int kFocusGapLine = 2;

// What the window must do after an event, in this order.
struct ButtonEffects {
    enum class Sound { None, Hover, Click };

    bool sendLeave = false; // the pointer is outside: send the button WM_MOUSELEAVE
    bool setCursor = false; // SetCursor(cursor)
    platform::Handle cursor = nullptr;
    bool repaintBehind = false; // repaint the parent under the button, at once
    bool trackLeave = false;    // ask for WM_MOUSELEAVE
    bool callHover = false;     // m_pfnOnHover(m_nHoverCode)
    bool callClick = false;     // m_pfnOnClick()
    Sound sound = Sound::None;
    // The state the button takes once all the above is done (-1: it stays).
    // A hover entry paints the hover state even when it settles on pressed.
    int stateAfter = -1;
};

// How the button looks now: a picture, where the caption goes, in which
// style entry.
struct ButtonPaint {
    enum class Text { TopLeft, CentredLine };

    const HDib* picture = nullptr; // null: no picture for this state or check index
    bool stretch = false;          // stretched over the rectangle, else natural size at (0, 0)
    SkinRect textRect;
    Text text = Text::CentredLine;
    const TextStyleEntry* style = nullptr;
    bool focusRect = false; // a focus rectangle over `focus`, drawn last
    SkinRect focus;
};

class ButtonModel {
public:
    ButtonModel();
    virtual ~ButtonModel() = default;
    ButtonModel(const ButtonModel&) = delete;
    ButtonModel& operator=(const ButtonModel&) = delete;

    // Loads the three state pictures from m_strFolder and the four check
    // pictures, each from the default language's folder when missing there.
    bool LoadImages();
    // The same pictures in two steps, for a screen that shows itself before
    // it has read them all: the normal picture now (all a push button at
    // rest shows), the others later, one per LoadNextImage call, in
    // LoadImages' order. A pointer or press event loads at once the state
    // picture it is about to show, should it still be waiting.
    void LoadNormalImageFirst();
    // Loads the next picture still waiting; false when none was left.
    bool LoadNextImage();
    // Names the three state pictures after `stem` (StatePictureName).
    void SetStatePictures(const std::string& stem);
    // Appends the state pictures that are named.
    void AddStatePictures(std::vector<std::string>& names) const;
    // The check picture of a check index for a line of `kind`, and the ones a
    // line of that kind can show, each once, by check index (a fixed line is
    // never unselected).
    static const char* CheckPictureName(int kind, int check);
    static std::vector<std::string> CheckPictures(int kind);
    // The sound paths from AP.INI [SYSTEM] MOUSECLICK and MOUSEOVER.
    void LoadSounds();
    // Plays a sound on a worker thread when AP.INI [SYSTEM] SOUND is 1.
    void PlayButtonSound(const std::string& path);

    // Events. `inside`: the pointer lies on the button; `leftDown`: the left
    // mouse button is held.
    ButtonEffects OnMouseMove(bool inside, bool leftDown);
    ButtonEffects OnMouseLeave(bool leftDown);
    ButtonEffects OnLButtonDown();
    ButtonEffects OnLButtonUp();
    ButtonEffects OnSetCursor() const;

    // The keyboard. The button got the focus (`cuesShown`: the keyboard has
    // been used, so the focus is to be seen): it shows the focus and, once
    // the focus is seen, its description through the hover callback, as the
    // pointer's hover does, without the hover sound. It lost the focus.
    // Space went down and up on it: exactly a press and a release of the
    // left mouse button, with a repaint for the press.
    ButtonEffects OnFocus(bool cuesShown);
    ButtonEffects OnFocusLost() const;
    ButtonEffects OnSpaceDown();
    ButtonEffects OnSpaceUp();

    // For the item rectangle of an owner-draw request or the client area.
    // With `focusShown` (the button has the focus and keyboard cues are on)
    // a button at rest is drawn as under the pointer, its hover picture or
    // hover style, with a focus rectangle inside its edges; without it the
    // look depends on m_nState and m_nCheck alone.
    ButtonPaint PaintPlan(const SkinRect& rect, bool focusShown = false) const;

    // What a screen reader is told: a push button, or a check box for a line
    // of the application list, and its state bits: pressed; for a line,
    // checked when it is installed by the run, unavailable when greyed (it is
    // installed already), read-only when a click cannot change it. The
    // window adds what it knows itself (focus, disabled, hidden).
    int AccessibleRole() const;
    unsigned AccessibleState() const;
    // A line is greyed while its normal text colour is its disabled colour.
    bool Greyed() const;

    // The style entry of a drawing state (entry 0 for a state out of range).
    const TextStyleEntry& StyleEntry(int state) const;

    HDib m_stateImages[3]; // normal, pressed, hover
    HDib m_checkImages[4]; // by check index
    TextStyle m_styles{};
    int m_nKind = IBUTTON_PUSH;
    int m_nState = IBUTTON_NORMAL;
    platform::Handle m_hCursor = nullptr; // shown while hovering; the hand unless replaced
    platform::Handle m_hHandCursor = nullptr;
    platform::Handle m_hArrowCursor = nullptr;
    int m_nHoverCode = 0;
    int m_nCheck = 0;
    int m_nUserValue = 0;          // kept for the owning screen
    std::string m_strInstallEntry; // kept for the owning screen
    std::string m_strCaption;
    std::string m_strFolder; // folder of the state pictures, ending with a backslash
    std::string m_strImageFile[3];
    std::string m_strClickSound;
    std::string m_strHoverSound;
    void (*m_pfnOnClick)() = nullptr;
    void (*m_pfnOnHover)(int) = nullptr;

private:
    void LoadWithFallback(HDib& picture, const std::string& folder, const std::string& fileName);
    // Picture `step` of LoadImages' order: state pictures 0, 1, 2, then
    // check pictures 3, 0, 2, 1.
    void LoadImageStep(int step);
    void LoadStateImageNow(int state);

    unsigned m_nImagesWaiting = 0; // a bit per step of LoadImages' order
};
