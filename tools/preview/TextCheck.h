// Finds the texts of a screen that do not fit their controls: each visible text control's text measured
// in the font the control draws it with, against the rectangle it is drawn in.
//
// Standard controls draw in their dialog's font, which the previews get as the dialog manager makes it
// from the same template. The skinned buttons and labels draw in a text style: the base font (the main
// menu template's font) with the bold, italic and underline flags of the style that the text's
// Language.ini value names with its "$n," prefix; a text without a prefix has the plain base font.
#pragma once

#include "CdLayout.h"
#include "TextFit.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace preview {

struct CutText {
    std::wstring screen;
    int id = 0;
    // The Language.ini key whose text it is ("[INSTALL] DOCUMENTS"); empty for a text of the template.
    std::wstring key;
    // What had to be done for the text to show, e.g. "pointer on 1005"; empty for the screen as it opens.
    std::wstring context;
    std::wstring text;
    TextFit fit;
};

// The font that a dialog made from this template gets; nothing when the module has no such template.
std::optional<LOGFONTW> TemplateFont(const std::wstring& module, int templateId);

// A Language.ini value's style number by the text it shows; 0 when no styled value shows that text.
class StyledTexts {
public:
    // modelNames replace %1 and %2 as the screens do; other placeholders match any text.
    StyledTexts(const e2e::CdFixture& cd, const std::wstring& languageIni,
                const std::vector<std::wstring>& modelNames);
    int StyleOf(const std::wstring& shown) const;
    // "[SECTION] KEY" of the value that shows that text, styled or not; empty when none does.
    std::wstring KeyOf(const std::wstring& shown) const;

private:
    struct Entry {
        int style;
        std::wstring pattern;
        std::wstring key;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> all_;
};

class TextCheck {
public:
    TextCheck(const CdLayout& layout, const CdModel& model, const CdLanguage& language);

    // Every text of the window's visible controls that does not fit. templateId is the window's dialog
    // template in the resource module (the model dialog's in the launcher itself).
    std::vector<CutText> Check(HWND window, const std::wstring& screen, int templateId,
                               const std::wstring& context = {}) const;
    // One control; nothing when it fits or is not a text control.
    std::optional<CutText> CheckControl(HWND control, const std::wstring& screen, int templateId,
                                        const std::wstring& context = {}) const;

private:
    LOGFONTW DialogFont(int templateId) const;
    LOGFONTW StyledFont(const std::wstring& text) const;

    const CdLayout& layout_;
    const CdModel& model_;
    const CdLanguage& language_;
    StyledTexts styled_;
    LOGFONTW base_{};
};

} // namespace preview
