// The image label's rules.
#include "skin/LabelModel.h"

#include "config/InstallApp.h"

LabelModel::LabelModel() {
    for (TextStyleEntry& entry : m_styles.entries) {
        entry.font = theApp.m_lfBase;
        entry.color = 0;
    }
}

// The m_nState check makes the repaint and tracking request happen once per entry; later moves
// only set the cursor. A link entered with the button held stays at 0, so the first move inside
// after release turns it on.
LabelEffects LabelModel::OnMouseMove(bool inside, bool leftDown) {
    LabelEffects effects;
    if (!inside) {
        effects.sendLeave = true;
    } else if (m_nMode == ISTATIC_LINK && m_nState == 0 && !leftDown) {
        // Entering with the left button held keeps the normal look.
        effects.repaintBehind = true;
        effects.trackLeave = true;
        m_nState = 1;
    }
    if (m_nMode == ISTATIC_LINK) {
        effects.setCursor = true;
        effects.cursor = m_hHandCursor;
    }
    return effects;
}

LabelEffects LabelModel::OnMouseLeave() {
    LabelEffects effects;
    // No mode check here: a text or picture label is also reset and repainted.
    m_nState = 0;
    effects.repaintBehind = true;
    effects.setCursor = true;
    effects.cursor = m_hArrowCursor;
    return effects;
}

LabelEffects LabelModel::OnLButtonDown() const {
    LabelEffects effects;
    effects.callClick = m_nMode == ISTATIC_LINK && m_pfnOnClick != nullptr;
    return effects;
}

LabelPaint LabelModel::PaintPlan(bool focusShown) const {
    LabelPaint plan;
    const bool link = m_nMode == ISTATIC_LINK;
    plan.style = &m_styles.entries[m_nState == 1 || (link && focusShown) ? 1 : 0];
    plan.focusRect = link && focusShown;
    if (m_nMode == ISTATIC_PICTURE)
        plan.picture = &m_image;
    else
        plan.text = &m_strText;
    return plan;
}
