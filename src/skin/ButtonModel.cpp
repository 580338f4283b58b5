// The image button's rules: pictures, sounds, states, toggling, painting.
#include "skin/ButtonModel.h"

#include "config/Numbers.h"
#include "config/SetupState.h"
#include "skin/SkinFolders.h"

#include <algorithm>

using platform::Sys;

ButtonModel::ButtonModel() {
    LoadSounds();
}

void ButtonModel::LoadWithFallback(HDib& picture, const std::string& folder, const std::string& fileName) {
    // The fallback folder is worked out afresh each time it is needed.
    if (!picture.LoadFromFile(folder + fileName))
        picture.LoadFromFile(DefaultSkinFolder() + fileName);
}

namespace {

constexpr int kImageSteps = 7;

} // namespace

void ButtonModel::LoadImageStep(int step) {
    switch (step) {
    case 0:
    case 1:
    case 2:
        LoadWithFallback(m_stateImages[step], m_strFolder, m_strImageFile[step]);
        break;
    default: {
        // The check pictures, the required one first, as it always was.
        static constexpr int kCheckOrder[] = {3, 0, 2, 1};
        const int check = kCheckOrder[step - 3];
        LoadWithFallback(m_checkImages[check], m_strFolder, CheckPictureName(m_nKind, check));
        break;
    }
    }
}

bool ButtonModel::LoadImages() {
    m_nImagesWaiting = 0;
    for (int step = 0; step < kImageSteps; ++step)
        LoadImageStep(step);
    return true;
}

void ButtonModel::LoadNormalImageFirst() {
    LoadImageStep(0);
    m_nImagesWaiting = (1u << kImageSteps) - 2;
}

bool ButtonModel::LoadNextImage() {
    for (int step = 0; step < kImageSteps; ++step) {
        if ((m_nImagesWaiting & (1u << step)) != 0) {
            m_nImagesWaiting &= ~(1u << step);
            LoadImageStep(step);
            return true;
        }
    }
    return false;
}

void ButtonModel::LoadStateImageNow(int state) {
    if ((m_nImagesWaiting & (1u << state)) == 0)
        return;
    m_nImagesWaiting &= ~(1u << state);
    LoadImageStep(state);
}

std::string StatePictureName(const std::string& stem, int state) {
    return stem + "_" + std::to_string(state) + ".bmp";
}

void ButtonModel::SetStatePictures(const std::string& stem) {
    for (int state = 0; state < 3; ++state)
        m_strImageFile[state] = StatePictureName(stem, state);
}

void ButtonModel::AddStatePictures(std::vector<std::string>& names) const {
    for (const std::string& name : m_strImageFile)
        if (!name.empty())
            names.push_back(name);
}

const char* ButtonModel::CheckPictureName(int kind, int check) {
    const bool toggle = kind == IBUTTON_TOGGLE_ITEM;
    switch (check) {
    case 0:
        return toggle ? "CustomGarayedout.bmp" : "StandardInstall.bmp";
    case 1:
        return "CustomFALSE.bmp";
    case 2:
        return toggle ? "CustomTRUE.bmp" : "MustInstall.bmp";
    default:
        return "MustInstall.bmp";
    }
}

std::vector<std::string> ButtonModel::CheckPictures(int kind) {
    std::vector<std::string> names;
    for (int check = 0; check < 4; ++check) {
        if (check == 1 && kind != IBUTTON_TOGGLE_ITEM)
            continue;
        const std::string name = CheckPictureName(kind, check);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

void ButtonModel::LoadSounds() {
    const std::string dataDir = theSetup.m_szDataDir;
    m_strClickSound = dataDir + theSetup.theApIni.Get("SYSTEM", "MOUSECLICK");
    m_strHoverSound = dataDir + theSetup.theApIni.Get("SYSTEM", "MOUSEOVER");
}

void ButtonModel::PlayButtonSound(const std::string& path) {
    // Read afresh every time, so that the switch applies at once.
    if (ReadLeadingInt(theSetup.theApIni.Get("SYSTEM", "SOUND")) != 1)
        return;
    Sys().PlaySoundAsync(path.c_str());
}

ButtonEffects ButtonModel::OnMouseMove(bool inside, bool leftDown) {
    ButtonEffects effects;
    if (!inside) {
        // Only a button holding the capture hears of moves outside itself.
        effects.sendLeave = true;
        return effects;
    }
    // Whatever this move shows must be there to show.
    LoadStateImageNow(IBUTTON_HOVER);
    if (leftDown)
        LoadStateImageNow(IBUTTON_PRESSED);
    if (m_nState != IBUTTON_HOVER && (m_nKind != IBUTTON_PUSH || !leftDown)) {
        // Hover entry. A pressed push button dragged out and back in is not
        // one: it shows its pressed picture again, silently.
        m_nState = IBUTTON_HOVER;
        effects.setCursor = true;
        effects.cursor = m_hCursor;
        effects.repaintBehind = true;
        effects.trackLeave = true;
        effects.callHover = true;
        effects.sound = ButtonEffects::Sound::Hover;
        effects.stateAfter = leftDown ? IBUTTON_PRESSED : IBUTTON_HOVER;
        return effects;
    }
    m_nState = leftDown ? IBUTTON_PRESSED : IBUTTON_HOVER;
    return effects;
}

ButtonEffects ButtonModel::OnMouseLeave(bool leftDown) {
    ButtonEffects effects;
    m_nState = IBUTTON_NORMAL;
    // A pressed push button keeps its look and cursor until it is released.
    if (m_nKind == IBUTTON_PUSH && leftDown)
        return effects;
    m_styles.entries[0].font.lfUnderline = 0;
    effects.repaintBehind = true;
    effects.setCursor = true;
    effects.cursor = m_hArrowCursor;
    m_hCursor = m_hHandCursor;
    return effects;
}

ButtonEffects ButtonModel::OnLButtonDown() {
    ButtonEffects effects;
    effects.sound = ButtonEffects::Sound::Click;
    if (m_nKind != IBUTTON_FIXED_ITEM) {
        LoadStateImageNow(IBUTTON_PRESSED);
        m_nState = IBUTTON_PRESSED;
    }
    return effects;
}

ButtonEffects ButtonModel::OnLButtonUp() {
    ButtonEffects effects;
    // A toggle line flips between not selected and selected, unless it is
    // greyed: its current entry has the disabled colour of entry 3.
    if (m_nKind == IBUTTON_TOGGLE_ITEM && StyleEntry(m_nState).color != m_styles.entries[3].color) {
        if (m_nCheck == 1)
            m_nCheck = 2;
        else if (m_nCheck == 2)
            m_nCheck = 1;
    }
    m_nState = IBUTTON_NORMAL;
    effects.repaintBehind = true;
    effects.callClick = true;
    return effects;
}

ButtonEffects ButtonModel::OnSetCursor() const {
    ButtonEffects effects;
    if (m_nState == IBUTTON_HOVER) {
        effects.setCursor = true;
        effects.cursor = m_hCursor;
    }
    return effects;
}

ButtonEffects ButtonModel::OnFocus(bool cuesShown) {
    ButtonEffects effects;
    if (!cuesShown)
        return effects;
    LoadStateImageNow(IBUTTON_HOVER);
    effects.repaintBehind = true;
    effects.callHover = true;
    return effects;
}

ButtonEffects ButtonModel::OnFocusLost() const {
    ButtonEffects effects;
    effects.repaintBehind = true;
    return effects;
}

ButtonEffects ButtonModel::OnSpaceDown() {
    ButtonEffects effects = OnLButtonDown();
    effects.repaintBehind = true;
    return effects;
}

ButtonEffects ButtonModel::OnSpaceUp() {
    return OnLButtonUp();
}

bool ButtonModel::Greyed() const {
    return m_styles.entries[0].color == m_styles.entries[3].color;
}

int ButtonModel::AccessibleRole() const {
    return m_nKind == IBUTTON_PUSH ? kAccessibleRolePushButton : kAccessibleRoleCheckButton;
}

unsigned ButtonModel::AccessibleState() const {
    unsigned state = m_nState == IBUTTON_PRESSED ? kAccessiblePressed : 0;
    if (m_nKind == IBUTTON_PUSH)
        return state;
    const bool greyed = Greyed();
    if (m_nCheck > 1 && !greyed)
        state |= kAccessibleChecked;
    if (greyed)
        state |= kAccessibleUnavailable;
    if (m_nKind != IBUTTON_TOGGLE_ITEM || (m_nCheck != 1 && m_nCheck != 2))
        state |= kAccessibleReadOnly;
    return state;
}

const TextStyleEntry& ButtonModel::StyleEntry(int state) const {
    return state >= 0 && state < 4 ? m_styles.entries[state] : m_styles.entries[0];
}

ButtonPaint ButtonModel::PaintPlan(const SkinRect& rect, bool focusShown) const {
    ButtonPaint plan;
    // The focus, where it is seen, shows a button at rest as the pointer does.
    const int state = focusShown && m_nState == IBUTTON_NORMAL ? IBUTTON_HOVER : m_nState;
    plan.style = &StyleEntry(state);
    plan.focusRect = focusShown;
    if (m_nKind == IBUTTON_FIXED_ITEM || m_nKind == IBUTTON_TOGGLE_ITEM) {
        // Check picture at the left at natural size; the caption's rectangle
        // moves (it is not narrowed) right by the width of check picture 0
        // and down by 3 pixels.
        plan.picture = m_nCheck >= 0 && m_nCheck < 4 ? &m_checkImages[m_nCheck] : nullptr;
        plan.stretch = false;
        const int dx = m_checkImages[0].m_nWidth;
        plan.textRect = SkinRect{rect.left + dx, rect.top + 3, rect.right + dx, rect.bottom + 3};
        plan.text = ButtonPaint::Text::TopLeft;
        // Around the caption, as a check box shows its focus: from just left
        // of where the caption begins.
        plan.focus =
            SkinRect{rect.left + std::max(kFocusInsetLine, dx - kFocusGapLine), rect.top + kFocusInsetLine,
                     rect.right - kFocusInsetLine, rect.bottom - kFocusInsetLine};
    } else {
        plan.picture = state >= 0 && state < 3 ? &m_stateImages[state] : nullptr;
        plan.stretch = true;
        plan.textRect = rect;
        plan.text = ButtonPaint::Text::CentredLine;
        plan.focus = SkinRect{rect.left + kFocusInsetPush, rect.top + kFocusInsetPush,
                              rect.right - kFocusInsetPush, rect.bottom - kFocusInsetPush};
    }
    return plan;
}
