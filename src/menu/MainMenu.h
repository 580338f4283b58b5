// The main menu without its window: what every control shows and whether it
// is there, the language list and what choosing a language does, the hover
// texts, the Acrobat Reader offer and its installed note, the exit question.
// Everything is decided from theSetup's stores and from files on the CD;
// CInstallDlg (InstallDlg_win.h) puts the results on its window.
#pragma once

#include "skin/ButtonModel.h"
#include "skin/LabelModel.h"
#include "skin/ToolTipText.h"

#include <string>
#include <vector>

// The picture beside the language list.
constexpr const char* kLanguagesPicture = "Languages.bmp";

// Hover and click codes that the main menu's controls send it.
constexpr int kMenuHoverSoftware = 16384;
constexpr int kMenuHoverAcrobat = 16385;
constexpr int kMenuHoverBrowseCd = 16386;
constexpr int kMenuHoverDocuments = 16387;
constexpr int kMenuClickWebLink = 24576;

// The main menu's skinned controls, as the model sees them.
struct MainMenuControls {
    ButtonModel& software;
    ButtonModel& acrobat;
    ButtonModel& browseCd;
    ButtonModel& documents;
    ButtonModel& exit;
    LabelModel& webLink;
    LabelModel& hoverText;
    LabelModel& acrobatInstalled;
    LabelModel& language;
    LabelModel& intro;
    LabelModel& languageIcon;
};

// One line of the language list: its text and its item data.
struct LanguageItem {
    std::string text;
    int code = 0;
};

// What the window must do with the results of the initialisation.
struct MainMenuSetup {
    std::string title;
    ToolTipText exitTip;
    ToolTipText languageIconTip;
    bool showLanguageChoice = true; // the list, its caption and its picture
    bool acrobatOffered = false;    // [INSTALL] ACROBAT EXE is not empty
    bool hideAcrobat = false;       // no installer and no InstallAcrobat_3.bmp
    bool disableAcrobat = false;    // no installer, but InstallAcrobat_3.bmp
    std::vector<LanguageItem> languages;
    int selectedLanguage = -1; // index into `languages`, -1 for none
};

class MainMenu {
public:
    explicit MainMenu(const MainMenuControls& controls) : c_(controls) {}

    // The initialisation after the base font and the style table are in
    // place: model names expanded in the stored texts, every caption, text,
    // hover code and callback, the language list and the pictures that the
    // menu's first paint shows. The buttons' other pictures (pressed, hover,
    // check) wait for LoadNextPicture.
    MainMenuSetup Initialise(void (*notify)(int));

    // Loads one of the buttons' pictures still waiting, in the buttons'
    // loading order; false when none was left. For the screen's idle time
    // once it is painted: a CD drive reads the first paint's files sooner
    // without them, and a hover or press finds its picture ready (or loads
    // it at once).
    bool LoadNextPicture();

    // The languages of AP.INI [LANGUAGE] in key order (DEFAULT left out),
    // named by Language.ini [LANGUAGE]; `selected` is the last line whose
    // code written with four digits is the current language code, or -1.
    static std::vector<LanguageItem> LanguageList(int& selected);

    // A line of the language list was chosen. True when it names another
    // language than the current one: the code is then the current one, the
    // exit code asks for a new main menu, and every further screen must go.
    static bool ChooseLanguage(int code);

    // The text for a hover code (the key's text in its own style, applied to
    // the hover label), and whether the installed note is to be shown.
    // False for a code that is not a hover code.
    bool ShowHoverText(int code, std::string& text, bool& showInstalledNote);

    // The installed note: the styled [INSTALL] ACROBAT INSTALLED TEXT when
    // the key named by [INSTALL] ACROBAT EXE exists, else empty.
    std::string AcrobatInstalledNote();

    // The Acrobat Reader setup to start: the program folder and the entry's
    // program, and the entry's parameters. False when the path does not fit
    // the path limit, so that nothing is started.
    struct Launch {
        std::string file;
        std::string parameters;
    };
    static bool AcrobatSetup(Launch& launch);

    // The exit question: [SYSTEM] EXIT after its first comma (all of it
    // without one); its caption is [SYSTEM] TITLE.
    static std::string ExitQuestion();

private:
    void LoadSkin(MainMenuSetup& setup);

    MainMenuControls c_;
};
