// The documents screen without its window: its texts, pictures and hover
// texts, and the documents a Manual or FAQ press offers, with the path each
// one opens. CDocumentDlg (DocumentDlg_win.h) puts the results on its window.
#pragma once

#include "skin/ButtonModel.h"
#include "skin/LabelModel.h"
#include "skin/ToolTipText.h"

#include <string>
#include <vector>

// Hover codes of the Manual and FAQ buttons.
constexpr int kDocumentHoverManual = 16384;
constexpr int kDocumentHoverFaq = 16385;

// The first command of the document menu; item n has this plus n.
constexpr int kDocumentFirstCommand = 32776;

struct DocumentControls {
    ButtonModel& manual;
    ButtonModel& faq;
    LabelModel& intro;
    LabelModel& hoverText;
    ButtonModel& back;
    ButtonModel& exit;
};

struct DocumentSetup {
    ToolTipText backTip;
    ToolTipText exitTip;
};

// One document of a list: its menu label and its file name relative to the
// language folder (empty: the folder itself).
struct DocumentItem {
    std::string label;
    std::string file;
};

class DocumentScreen {
public:
    explicit DocumentScreen(const DocumentControls& controls) : c_(controls) {}

    // Every caption, text, tooltip, hover code and callback, and the pictures.
    DocumentSetup Initialise(void (*notify)(int));

    // The hover text of a hover code, in its own style, applied to the hover
    // label; false for any other code.
    bool ShowHoverText(int code, std::string& text);

    // The documents of Language.ini [DOCUMENT] <listKey> ("MANUAL FILES",
    // "FAQ FILES"): the list split at its commas from the left, each item a
    // key of [DOCUMENT] whose value is a label, a comma and a file name. An
    // empty list still gives one item.
    static std::vector<DocumentItem> DocumentList(const std::string& listKey);

    // Where a document lies: the data folder, the current language's folder,
    // a backslash and the file. False when the path is too long to open.
    static bool DocumentPath(const std::string& file, std::string& path);

private:
    DocumentControls c_;
};
