// The documents screen's decisions.
#include "menu/DocumentScreen.h"

#include "config/InstallApp.h"
#include "config/Language.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "skin/SkinFolders.h"

namespace {

std::string& DocumentText(const std::string& key) {
    return theSetup.theLanguageIni.Get("DOCUMENT", key);
}

} // namespace

DocumentSetup DocumentScreen::Initialise(void (*notify)(int)) {
    DocumentSetup setup;

    // Back and Exit show pictures only; their texts become tooltips, the
    // whole text for Back, the part before the first comma for Exit.
    setup.backTip.text =
        theApp.ApplyTextStyle(c_.back.m_styles, theSetup.theLanguageIni.Get("SYSTEM", "BACK"));
    setup.backTip.font = theApp.m_lfBase;
    c_.back.m_strCaption.clear();
    const std::string exitCaption =
        theApp.ApplyTextStyle(c_.exit.m_styles, theSetup.theLanguageIni.Get("SYSTEM", "EXIT"));
    setup.exitTip.text = SplitAtFirstComma(exitCaption).before;
    setup.exitTip.font = theApp.m_lfBase;
    c_.exit.m_strCaption.clear();

    c_.intro.m_strText = theApp.ApplyTextStyle(c_.intro.m_styles, DocumentText("STATICTEXT"));
    c_.hoverText.m_strText.clear();

    c_.manual.m_strCaption = theApp.ApplyTextStyle(c_.manual.m_styles, DocumentText("MANUAL"));
    c_.manual.m_nHoverCode = kDocumentHoverManual;
    c_.manual.m_pfnOnHover = notify;
    c_.faq.m_strCaption = theApp.ApplyTextStyle(c_.faq.m_styles, DocumentText("FAQ"));
    c_.faq.m_nHoverCode = kDocumentHoverFaq;
    c_.faq.m_pfnOnHover = notify;

    c_.exit.SetStatePictures("ExitLogo");
    c_.back.SetStatePictures("BackLogo");
    c_.manual.SetStatePictures("Manual");
    c_.faq.SetStatePictures("FAQ");
    const std::string folder = CurrentSkinFolder();
    for (ButtonModel* button : {&c_.exit, &c_.back, &c_.manual, &c_.faq}) {
        button->m_strFolder = folder;
        button->LoadImages();
    }
    return setup;
}

bool DocumentScreen::ShowHoverText(int code, std::string& text) {
    if (code != kDocumentHoverManual && code != kDocumentHoverFaq)
        return false;
    text = theApp.ApplyTextStyle(c_.hoverText.m_styles,
                                 DocumentText(code == kDocumentHoverManual ? "MANUAL TEXT" : "FAQ TEXT"));
    c_.hoverText.m_strText = text;
    return true;
}

std::vector<DocumentItem> DocumentScreen::DocumentList(const std::string& listKey) {
    const std::string list = DocumentText(listKey);
    std::vector<DocumentItem> items;
    size_t position = 0;
    do {
        const size_t comma = list.find(',', position);
        const std::string key =
            list.substr(position, comma == std::string::npos ? std::string::npos : comma - position);
        position = comma == std::string::npos ? list.size() : comma + 1;

        // The key is used as it stands, spaces included; only the value is
        // trimmed, so a file name may begin with the blank after its comma.
        std::string value = DocumentText(key);
        CInstallApp::TrimBlanks(value);
        const CommaSplit split = SplitAtFirstComma(value);
        items.push_back({split.before, split.after});
    } while (position < list.size());
    return items;
}

bool DocumentScreen::DocumentPath(const std::string& file, std::string& path) {
    // An empty language folder leaves two backslashes, which Windows reads
    // as one.
    path = std::string(theSetup.m_szDataDir) + LanguageFolderOf(theSetup.m_strLangCode) + "\\" + file;
    return FitsShortPath(path);
}
