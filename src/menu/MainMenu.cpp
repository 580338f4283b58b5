// The main menu's decisions.
#include "menu/MainMenu.h"

#include "config/InstallApp.h"
#include "config/Numbers.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "skin/SkinFolders.h"

#include <strings.h>

using platform::Sys;

namespace {

// The text style the Acrobat button takes when the CD has no installer.
constexpr const char* kUnofferedAcrobatStyle = "$8,";

// Returns a reference to the stored entry, not a copy. Initialise relies on this to expand model
// names in place; a caller that wants to alter a text privately has to copy it first, as
// AcrobatInstalledNote does.
std::string& LanguageText(const char* section, const char* key) {
    return theSetup.theLanguageIni.Get(section, key);
}

// The style goes into the button's m_styles and the text to show is returned, so a call can matter
// for its style alone, even when the result is dropped.
std::string StyledCaption(ButtonModel& button, const std::string& text) {
    return theApp.ApplyTextStyle(button.m_styles, text);
}

std::string StyledText(LabelModel& label, const std::string& text) {
    return theApp.ApplyTextStyle(label.m_styles, text);
}

} // namespace

// Fills the controls through c_ and returns what the window itself has to do: title, tooltips,
// language list, and what to hide or disable. The caller must have set theApp.m_lfBase and built
// the text styles before, as CInstallDlg::OnInit does, because the tooltips copy that font and the
// captions use the styles.
MainMenuSetup MainMenu::Initialise(void (*notify)(int)) {
    MainMenuSetup setup;

    int selected = -1;
    setup.languages = LanguageList(selected);
    setup.selectedLanguage = selected;

    // The stored texts get the model names once per loaded Language.ini;
    // every later reader sees the expanded text.
    static const char* const kExpanded[][2] = {
        {"SYSTEM", "TITLE"},    {"INSTALL", "STATICTEXT"}, {"DOCUMENT", "MANUAL TEXT"}, {"REBOOT", "CAPTION"},
        {"STANDARD", "DEVICE"}, {"CUSTOM", "DEVICE"},      {"COMPACT", "DEVICE"},
    };
    // Has to run before the title and the intro text are read below, or they would show the
    // unexpanded names.
    for (const auto& entry : kExpanded)
        theApp.ExpandModelNames(LanguageText(entry[0], entry[1]));

    setup.title = LanguageText("SYSTEM", "TITLE");

    c_.software.m_strCaption = StyledCaption(c_.software, LanguageText("INSTALL", "SOFTWARE"));
    c_.software.m_nHoverCode = kMenuHoverSoftware;
    c_.software.m_pfnOnHover = notify;

    const std::string acrobatCaption = LanguageText("INSTALL", "ACROBAT");
    c_.acrobat.m_strCaption = StyledCaption(c_.acrobat, acrobatCaption);
    // An empty entry means there is no installer to offer. The result is kept in the setup because
    // LoadSkin picks the button's picture by it.
    setup.acrobatOffered = !LanguageText("INSTALL", "ACROBAT EXE").empty();
    if (!setup.acrobatOffered) {
        // Style 8 replaces whatever style the caption's prefix names.
        StyledCaption(c_.acrobat, kUnofferedAcrobatStyle);
        // Without a code and a callback the button reports no hover, so neither its hover text nor
        // the installed note appears.
        c_.acrobat.m_nHoverCode = 0;
        c_.acrobat.m_pfnOnHover = nullptr;
    } else {
        c_.acrobat.m_nHoverCode = kMenuHoverAcrobat;
        c_.acrobat.m_pfnOnHover = notify;
    }
    // The text is prepared now, but the window keeps the label hidden until the pointer is over
    // the Acrobat button.
    c_.acrobatInstalled.m_strText = AcrobatInstalledNote();

    c_.browseCd.m_strCaption = StyledCaption(c_.browseCd, LanguageText("INSTALL", "BROWSECD"));
    c_.browseCd.m_nHoverCode = kMenuHoverBrowseCd;
    c_.browseCd.m_pfnOnHover = notify;

    c_.documents.m_strCaption = StyledCaption(c_.documents, LanguageText("INSTALL", "DOCUMENTS"));
    c_.documents.m_nHoverCode = kMenuHoverDocuments;
    c_.documents.m_pfnOnHover = notify;

    c_.webLink.m_strText = StyledText(c_.webLink, LanguageText("INSTALL", "WWW"));
    c_.webLink.m_nMode = ISTATIC_LINK;
    // A click on the link sends this code through the same callback as the hovers, and
    // CInstallDlg::OnButtonClicked then opens the address.
    c_.webLink.m_nClickArg = kMenuClickWebLink;
    c_.webLink.m_pfnOnClick = notify;

    // The exit button shows pictures only; its text is a tooltip, and the
    // exit question after the comma.
    c_.exit.m_strCaption = StyledCaption(c_.exit, LanguageText("SYSTEM", "EXIT"));
    // An entry such as "Exit,Leave now?" gives the tooltip "Exit"; ExitQuestion later reads the
    // part after the comma from the stored entry, which clearing the caption does not touch.
    setup.exitTip.text = SplitAtFirstComma(c_.exit.m_strCaption).before;
    setup.exitTip.font = theApp.m_lfBase;
    c_.exit.m_strCaption.clear();

    setup.languageIconTip.text = StyledText(c_.languageIcon, LanguageText("INSTALL", "LANGUAGE ICON"));
    setup.languageIconTip.font = theApp.m_lfBase;
    c_.languageIcon.m_strText.clear();

    c_.hoverText.m_strText.clear();
    c_.intro.m_strText = StyledText(c_.intro, LanguageText("INSTALL", "STATICTEXT"));
    c_.language.m_strText = StyledText(c_.language, LanguageText("INSTALL", "LANGUAGE"));

    // DEFAULT and a single language: nothing to choose.
    setup.showLanguageChoice = theSetup.theApIni.KeyCount("LANGUAGE") > 2;

    // Comes last because it needs acrobatOffered, and it may add hideAcrobat or disableAcrobat to
    // the setup.
    LoadSkin(setup);
    return setup;
}

void MainMenu::LoadSkin(MainMenuSetup& setup) {
    c_.software.SetStatePictures("installSW");
    c_.acrobat.SetStatePictures("InstallAcrobat");
    c_.browseCd.SetStatePictures("BrowseCD");
    c_.documents.SetStatePictures("ViewDoc");
    c_.exit.SetStatePictures("ExitLogo");

    if (!setup.acrobatOffered) {
        // The greyed picture is looked for in the default language's folder;
        // the button then loads it like any other, with its fallback.
        if (Sys().FileExists((DefaultSkinFolder() + "InstallAcrobat_3.bmp").c_str())) {
            // Replaces the first picture name, so it must come after SetStatePictures and before
            // the loading loop below.
            c_.acrobat.m_strImageFile[0] = "InstallAcrobat_3.bmp";
            setup.disableAcrobat = true;
        } else {
            // With no greyed picture to show, the button disappears altogether.
            setup.hideAcrobat = true;
        }
    }

    const std::string folder = CurrentSkinFolder();
    for (ButtonModel* button : {&c_.exit, &c_.software, &c_.acrobat, &c_.browseCd, &c_.documents}) {
        button->m_strFolder = folder;
        // Only the normal pictures are read here, so that the menu can paint early;
        // LoadNextPicture fetches the rest from the window's timer.
        button->LoadNormalImageFirst();
    }

    LoadSkinPicture(c_.languageIcon.m_image, kLanguagesPicture);
    c_.languageIcon.m_nMode = ISTATIC_PICTURE;
}

// Reads at most one picture per call and starts again at the first button each time, so the
// buttons are completed in this order. False means nothing is left, and the window then stops its
// timer.
bool MainMenu::LoadNextPicture() {
    for (ButtonModel* button : {&c_.exit, &c_.software, &c_.acrobat, &c_.browseCd, &c_.documents})
        if (button->LoadNextImage())
            return true;
    return false;
}

// The keys of [LANGUAGE] in theApIni decide which languages are offered; the names shown come from
// the same keys in Language.ini.
std::vector<LanguageItem> MainMenu::LanguageList(int& selected) {
    std::vector<LanguageItem> items;
    for (const auto& entry : theSetup.theApIni["LANGUAGE"]) {
        if (strcasecmp(entry.first.c_str(), "DEFAULT") == 0)
            continue;
        // The code is kept as a number because the window stores it as the list entry's item data;
        // FourDigitCode turns it back into text for comparisons.
        items.push_back({theSetup.theLanguageIni.Get("LANGUAGE", entry.first), ReadLeadingInt(entry.first)});
    }
    selected = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        // There is no early exit, so the last match wins; without a match selected stays -1 and
        // the window selects nothing.
        if (FourDigitCode(items[i].code) == theSetup.m_strLangCode)
            selected = static_cast<int>(i);
    }
    return items;
}

bool MainMenu::ChooseLanguage(int code) {
    const std::string chosen = FourDigitCode(code);
    // Picking the current language again changes nothing, and the menu stays open.
    if (chosen == theSetup.m_strLangCode)
        return false;
    theSetup.m_strLangCode = chosen;
    // The caller then destroys the further screens and hides the menu; the start-up loop reads
    // this exit code at its next message.
    theSetup.m_nMenuExitCode = kMenuExitNewLanguage;
    return true;
}

bool MainMenu::ShowHoverText(int code, std::string& text, bool& showInstalledNote) {
    static const char* const kKeys[] = {"SOFTWARE TEXT", "ACROBAT TEXT", "BROWSECD TEXT", "DOCUMENTS TEXT"};
    // The check also guards the index into kKeys, so the four hover codes must stay consecutive
    // and in the order of the keys: the first code plus 1 reads "ACROBAT TEXT". For other codes
    // the outputs are left untouched.
    if (code < kMenuHoverSoftware || code > kMenuHoverDocuments)
        return false;
    // Read at every hover, in the text's own style.
    text = StyledText(c_.hoverText, LanguageText("INSTALL", kKeys[code - kMenuHoverSoftware]));
    c_.hoverText.m_strText = text;
    showInstalledNote = code == kMenuHoverAcrobat;
    return true;
}

std::string MainMenu::AcrobatInstalledNote() {
    // A copy: the stored entry stays as it is.
    std::string entry = LanguageText("INSTALL", "ACROBAT EXE");
    if (entry.empty())
        return std::string();
    theApp.ExpandInstallEntry(entry);
    if (theApp.ProbeInstallKey(entry, kKeyOnly, kProbeExists) != platform::kErrorSuccess)
        return std::string();
    return StyledText(c_.acrobatInstalled, LanguageText("INSTALL", "ACROBAT INSTALLED TEXT"));
}

bool MainMenu::AcrobatSetup(Launch& launch) {
    const InstallEntry entry = theApp.ReadInstallEntry(LanguageText("INSTALL", "ACROBAT EXE"));
    launch.file = std::string(theSetup.m_szProgramDir) + entry.program;
    launch.parameters = entry.parameters;
    return FitsShortPath(launch.file);
}

// Reads the stored entry at each call, independently of the exit button's cleared caption.
std::string MainMenu::ExitQuestion() {
    return AfterFirstComma(LanguageText("SYSTEM", "EXIT"));
}
