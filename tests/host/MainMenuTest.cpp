// The main menu's decisions: the language list and a change of language, the
// Acrobat Reader offer and its note, captions, tooltips and hover texts, the
// exit question, the Acrobat setup's command line, and which install screen
// the install-software button opens.
#include "menu/MainMenu.h"
#include "install/InstallKinds.h"

#include "RowName.h"
#include "SkinSupport.h"
#include "config/InstallApp.h"

#include <gtest/gtest.h>

namespace {

// Initialise needs a callback. It does nothing, as the tests look at whether it was attached and
// not at what it is told.
void Notify(int) {}

// The main menu's controls, portable halves only.
struct MenuControls {
    // Must be declared before the menu that uses it and so outlive it: the tests read these
    // members to see what the menu wrote through Refs.
    ButtonModel software, acrobat, browseCd, documents, exit;
    LabelModel webLink, hoverText, acrobatInstalled, language, intro, languageIcon;

    // The braces fill MainMenuControls by position. Two controls of the same type could be swapped
    // without a compile error, so the order has to follow that struct.
    MainMenuControls Refs() {
        return {software,  acrobat,          browseCd, documents, exit,        webLink,
                hoverText, acrobatInstalled, language, intro,     languageIcon};
    }
};

// Created as a local object inside the tests and not named as their fixture, so the parameterised
// suites can use it too.
class MainMenuTest : public SkinTest {
public:
    MainMenuTest() {
        // Styles are built here from the settings present at this moment; a test that changes the
        // COLOR section later has to build them again.
        theApp.BuildTextStyles();
        AssignPath(theSetup.m_szProgramDir, "T:\\");
    }
    // Returns a reference into the loaded texts, so tests use it both to set a text and to see
    // what the menu left there.
    std::string& Text(const char* section, const char* key) {
        return theSetup.theLanguageIni.Get(section, key);
    }
};

// ---- Language list ----------------------------------------------------------------------------------------

struct LanguageCase {
    const char* name;
    std::vector<const char*> keys; // AP.INI [LANGUAGE] keys besides DEFAULT
    const char* current;
    // Expected in the order of the list, which is the text order of the keys and not the order in
    // the keys member.
    std::vector<int> codes;
    // An index into the codes, or -1 when no entry matches the current language.
    int selected;
};

void PrintTo(const LanguageCase& row, std::ostream* out) {
    *out << row.name;
}

class LanguageListTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageListTest, KeyOrderCodesAndSelection) {
    MainMenuTest test;
    // Drops the languages that SkinTest put in, so the list holds just the keys of the row.
    // DEFAULT is added back to show that it does not appear as a language.
    theSetup.theApIni.Clear();
    theSetup.theApIni.Get("LANGUAGE", "DEFAULT") = "1033";
    for (const char* key : GetParam().keys) {
        theSetup.theApIni.Get("LANGUAGE", key) = "F,1";
        test.Text("LANGUAGE", key) = std::string("name of ") + key;
    }
    theSetup.m_strLangCode = GetParam().current;
    // A value that no row expects, so LanguageList must write the selection even when it is -1.
    int selected = -2;
    const std::vector<LanguageItem> items = MainMenu::LanguageList(selected);
    std::vector<int> codes;
    for (const LanguageItem& item : items) {
        codes.push_back(item.code);
        // rfind with position 0 tests for a prefix: every item's text has to come from the
        // language texts under its own key.
        EXPECT_EQ(item.text.rfind("name of ", 0), 0u);
    }
    EXPECT_EQ(codes, GetParam().codes);
    EXPECT_EQ(selected, GetParam().selected);
}

// Keys sort as text, so "9" comes after "1033". A key is read as a number and written with four
// digits before it is compared with the current code: 9 becomes "0009", which matches "0009" but
// not "9". "01033" and "1033" both give 1033, and the later index, 1, is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageListTest,
    testing::Values(
        LanguageCase{
            "ThreeInKeyOrderSecondSelected", {"2052", "1033", "1031"}, "1033", {1031, 1033, 2052}, 1},
        LanguageCase{"ShortKeyIsNeverPreselected", {"9", "1033"}, "0009", {1033, 9}, 1},
        LanguageCase{"ShortKeyFormatsWithFourDigits", {"9", "1033"}, "9", {1033, 9}, -1},
        LanguageCase{"LastMatchWins", {"01033", "1033"}, "1033", {1033, 1033}, 1},
        LanguageCase{"NoMatchSelectsNothing", {"1031"}, "1036", {1031}, -1},
        LanguageCase{"KeyWithoutDigitsIsZero", {"X"}, "0000", {0}, 0}),
    RowName());

TEST(MainMenuLanguage, ChoosingTheCurrentLanguageChangesNothing) {
    MainMenuTest test;
    theSetup.m_strLangCode = "1033";
    // Choosing the current language returns false and leaves the exit code at running, so the menu
    // stays open.
    EXPECT_FALSE(MainMenu::ChooseLanguage(1033));
    EXPECT_EQ(theSetup.m_nMenuExitCode, kMenuExitRunning);
    // The number is stored as a four-digit code, 9 as "0009", and the exit code tells the caller
    // to start again in the new language.
    EXPECT_TRUE(MainMenu::ChooseLanguage(9));
    EXPECT_EQ(theSetup.m_strLangCode, "0009");
    EXPECT_EQ(theSetup.m_nMenuExitCode, kMenuExitNewLanguage);
}

TEST(MainMenuLanguage, ASingleLanguageHidesTheChoice) {
    MainMenuTest test;
    MenuControls controls;
    MainMenu menu(controls.Refs());
    // SkinTest's AP.INI holds DEFAULT, 1033 and 1031.
    EXPECT_TRUE(menu.Initialise(Notify).showLanguageChoice);
    // DEFAULT and 1033 remain. DEFAULT is not a language, so only one is left and the choice is
    // hidden; the same menu object sees this because Initialise reads AP.INI again.
    theSetup.theApIni["LANGUAGE"].erase("1031");
    EXPECT_FALSE(menu.Initialise(Notify).showLanguageChoice);
}

// ---- Acrobat Reader
// -----------------------------------------------------------------------------------------

struct AcrobatCase {
    const char* name;
    // An empty entry means that there is no installer to offer. Otherwise the second field names
    // the registry key that tells whether the reader is installed.
    const char* entry;       // [INSTALL] ACROBAT EXE
    bool keyExists;          // HKCU\Software\Pdf exists
    bool greyedPicture;      // InstallAcrobat_3.bmp in the default language's folder
    bool hidden, disabled;   // the button
    int hoverCode;           // 0: none
    // Set to the file with suffix _3 when the button is disabled, so the greyed look comes from
    // swapping the normal picture.
    const char* normalImage; // the button's normal picture
    const char* note;        // the installed note's text
};

void PrintTo(const AcrobatCase& row, std::ostream* out) {
    *out << row.name;
}

class AcrobatOffer : public testing::TestWithParam<AcrobatCase> {};

// The registry key, the picture and the texts must exist before Initialise, which decides
// everything checked below in a single call.
TEST_P(AcrobatOffer, ButtonPictureHoverAndNote) {
    const AcrobatCase& row = GetParam();
    MainMenuTest test;
    // The same key as in the entries, where %4 takes the place of the current user's root.
    if (row.keyExists)
        test.host.SetRegistryKey(platform::RegRoot::CurrentUser, "Software\\Pdf");
    if (row.greyedPicture)
        test.Picture("GER/InstallAcrobat_3.bmp", 4);
    test.Text("INSTALL", "ACROBAT EXE") = row.entry;
    test.Text("INSTALL", "ACROBAT") = "$2,Reader";
    test.Text("INSTALL", "ACROBAT INSTALLED TEXT") = "$3,Installed";
    MenuControls controls;
    MainMenu menu(controls.Refs());
    const MainMenuSetup setup = menu.Initialise(Notify);

    EXPECT_EQ(setup.hideAcrobat, row.hidden);
    EXPECT_EQ(setup.disableAcrobat, row.disabled);
    EXPECT_EQ(controls.acrobat.m_nHoverCode, row.hoverCode);
    // The callback is attached exactly when there is a hover code, so a button without an
    // installer reports no hovering.
    EXPECT_EQ(controls.acrobat.m_pfnOnHover != nullptr, row.hoverCode != 0);
    EXPECT_EQ(controls.acrobat.m_strImageFile[0], row.normalImage);
    EXPECT_EQ(controls.acrobat.m_strCaption, "Reader");
    EXPECT_EQ(controls.acrobatInstalled.m_strText, row.note);
}

// The third row has the key but no installer: the note stays empty, so it needs both. The last two
// rows differ in the greyed picture, which decides between a disabled and a hidden button.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcrobatOffer,
    testing::Values(AcrobatCase{"InstalledShowsTheNote", "1,%4\\Software\\Pdf,1,0,A\\Setup.exe,/q", true,
                                false, false, false, kMenuHoverAcrobat, "InstallAcrobat_0.bmp", "Installed"},
                    AcrobatCase{"NotInstalledHasNoNote", "1,%4\\Software\\Pdf,1,0,A\\Setup.exe,/q", false,
                                false, false, false, kMenuHoverAcrobat, "InstallAcrobat_0.bmp", ""},
                    AcrobatCase{"NoInstallerWithGreyedPictureIsDisabled", "", true, true, false, true, 0,
                                "InstallAcrobat_3.bmp", ""},
                    AcrobatCase{"NoInstallerWithoutGreyedPictureIsHidden", "", false, false, true, false, 0,
                                "InstallAcrobat_0.bmp", ""}),
    RowName());

TEST(MainMenuAcrobat, WithoutInstallerTheCaptionTakesStyleEight) {
    MainMenuTest test;
    theSetup.theModelIni.Clear();
    // Style i gets red value i and no green or blue. As red is the lowest byte of a Windows
    // colour, the colour number equals the style number, and 8 below means style eight.
    for (int i = 1; i <= 8; ++i)
        theSetup.theModelIni.Get("COLOR", std::to_string(i)) = "0," + std::to_string(i) + ",0,0";
    // The constructor has already built the styles from the earlier colours, so they are built
    // again after the change.
    theApp.BuildTextStyles();
    test.Text("INSTALL", "ACROBAT") = "$2,Reader";
    MenuControls controls;
    MainMenu menu(controls.Refs());
    menu.Initialise(Notify);
    // The caption asks for style 2 with its $2 prefix, yet style 8 is used; the prefix is still
    // removed from the text.
    EXPECT_EQ(controls.acrobat.m_styles.entries[0].color, 8u);
    EXPECT_EQ(controls.acrobat.m_strCaption, "Reader");
}

TEST(MainMenuAcrobat, SetupCommandLineFromTheEntry) {
    MainMenuTest test;
    // The fifth field is the program and the sixth its parameters. Both carry blanks or a tab at
    // the ends: " Reader\Setup.exe " is trimmed and joined to T:\, and "/a /b" keeps its inner
    // blank.
    test.Text("INSTALL", "ACROBAT EXE") = "1,%4\\Software\\Pdf,1,0, Reader\\Setup.exe ,/a /b\t";
    MainMenu::Launch launch;
    ASSERT_TRUE(MainMenu::AcrobatSetup(launch));
    EXPECT_EQ(launch.file, "T:\\Reader\\Setup.exe");
    EXPECT_EQ(launch.parameters, "/a /b");
    // A copy is expanded; the stored entry stays as it is.
    EXPECT_EQ(test.Text("INSTALL", "ACROBAT EXE").substr(0, 3), "1,%");

    // A path beyond the path limit starts nothing.
    test.Text("INSTALL", "ACROBAT EXE") = "1,%4\\Software\\Pdf,1,0," + std::string(300, 'a') + ",/q";
    EXPECT_FALSE(MainMenu::AcrobatSetup(launch));
}

// ---- Captions, tooltips, hover texts, exit
// ------------------------------------------------------------------

struct ExitCase {
    const char* name;
    const char* value; // [SYSTEM] EXIT
    const char* tip;
    const char* question;
};

void PrintTo(const ExitCase& row, std::ostream* out) {
    *out << row.name;
}

class ExitTexts : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitTexts, TooltipBeforeTheCommaQuestionAfterIt) {
    MainMenuTest test;
    test.Text("SYSTEM", "EXIT") = GetParam().value;
    MenuControls controls;
    MainMenu menu(controls.Refs());
    const MainMenuSetup setup = menu.Initialise(Notify);
    EXPECT_EQ(setup.exitTip.text, GetParam().tip);
    // The EXIT text serves the tooltip and the question; the button itself shows no caption.
    EXPECT_EQ(controls.exit.m_strCaption, "");
    // Static and read from the stored text, so the question does not depend on the menu object or
    // on its tooltip.
    EXPECT_EQ(MainMenu::ExitQuestion(), GetParam().question);
}

// The tooltip is found after the style prefix is taken off, the question without doing so.
// "$2,Exit,Leave now?" therefore gives "Exit" as the tooltip but "Exit,Leave now?" as the
// question.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitTexts,
    testing::Values(ExitCase{"TipCommaQuestion", "Exit,Leave now?", "Exit", "Leave now?"},
                    ExitCase{"NoCommaIsAllQuestionNoTip", "Leave now?", "", "Leave now?"},
                    // The question is cut at the prefix's comma, so it keeps the tooltip part.
                    ExitCase{"StylePrefixStaysInTheQuestion", "$2,Exit,Leave now?", "Exit",
                             "Exit,Leave now?"}),
    RowName());

TEST(MainMenuTexts, CaptionsHoverCodesModelNamesAndLink) {
    MainMenuTest test;
    theSetup.m_bSingleModel = 1;
    theSetup.m_strModelKey = "M";
    // The part before the comma replaces %1 and the part after it replaces %2, so the title
    // becomes "ScanPro Setup" and the manual text "SP manual".
    theSetup.theModelIni.Get("M", "1033") = "SP,ScanPro";
    test.Text("SYSTEM", "TITLE") = "%2 Setup";
    test.Text("INSTALL", "STATICTEXT") = "$3,Welcome to %1";
    test.Text("DOCUMENT", "MANUAL TEXT") = "%1 manual";
    test.Text("INSTALL", "SOFTWARE") = "$1,Install";
    test.Text("INSTALL", "WWW") = "$4,https://example.test";
    test.Text("INSTALL", "LANGUAGE ICON") = "$2,Choose";
    MenuControls controls;
    MainMenu menu(controls.Refs());
    const MainMenuSetup setup = menu.Initialise(Notify);

    EXPECT_EQ(setup.title, "ScanPro Setup");
    EXPECT_EQ(test.Text("DOCUMENT", "MANUAL TEXT"), "SP manual"); // expanded in the store
    EXPECT_EQ(controls.intro.m_strText, "Welcome to SP");
    EXPECT_EQ(controls.software.m_strCaption, "Install");
    EXPECT_EQ(controls.software.m_nHoverCode, kMenuHoverSoftware);
    EXPECT_EQ(controls.browseCd.m_nHoverCode, kMenuHoverBrowseCd);
    EXPECT_EQ(controls.documents.m_nHoverCode, kMenuHoverDocuments);
    EXPECT_EQ(controls.webLink.m_strText, "https://example.test");
    // The link mode and the click argument belong together: the label reacts to a click and
    // reports this number.
    EXPECT_EQ(controls.webLink.m_nMode, ISTATIC_LINK);
    EXPECT_EQ(controls.webLink.m_nClickArg, kMenuClickWebLink);
    EXPECT_EQ(setup.languageIconTip.text, "Choose");
    // The icon's text goes to its tooltip, with the $2 prefix removed, because the label shows a
    // picture.
    EXPECT_EQ(controls.languageIcon.m_strText, "");
    EXPECT_EQ(controls.languageIcon.m_nMode, ISTATIC_PICTURE);

    // A second initialisation of the same loaded texts finds nothing left to expand.
    theSetup.theModelIni.Get("M", "1033") = "XX,YY";
    // The first pass replaced %2 in the stored text itself, so the new names have no effect until
    // the texts are loaded again.
    EXPECT_EQ(menu.Initialise(Notify).title, "ScanPro Setup");
}

// Initialise is not called here: hover texts come straight from the stored texts and need only the
// controls.
TEST(MainMenuTexts, HoverTextsAndTheInstalledNote) {
    MainMenuTest test;
    test.Text("INSTALL", "SOFTWARE TEXT") = "$3,About the software";
    test.Text("INSTALL", "ACROBAT TEXT") = "About the reader";
    MenuControls controls;
    MainMenu menu(controls.Refs());
    std::string text;
    // Starts as true so that the software button's call has to clear it.
    bool note = true;
    ASSERT_TRUE(menu.ShowHoverText(kMenuHoverSoftware, text, note));
    EXPECT_EQ(text, "About the software");
    EXPECT_EQ(controls.hoverText.m_strText, text);
    EXPECT_FALSE(note);
    // Read from the store at every hover.
    test.Text("INSTALL", "SOFTWARE TEXT") = "Changed";
    ASSERT_TRUE(menu.ShowHoverText(kMenuHoverSoftware, text, note));
    EXPECT_EQ(text, "Changed");
    ASSERT_TRUE(menu.ShowHoverText(kMenuHoverAcrobat, text, note));
    EXPECT_EQ(text, "About the reader");
    // The flag is set for the Acrobat button, so the caller knows when to show the note beside the
    // hover text.
    EXPECT_TRUE(note);
    // One past the documents code belongs to no button, and the call reports false.
    EXPECT_FALSE(menu.ShowHoverText(kMenuHoverDocuments + 1, text, note));
}

// Each picture has its own width, which tells the folder it came from: ENG is the current
// language's folder and GER the one used when a file is missing there.
TEST(MainMenuPictures, ButtonsLoadFromTheCurrentFolderWithFallback) {
    MainMenuTest test;
    test.Picture("ENG/installSW_0.bmp", 7);
    test.Picture("GER/installSW_2.bmp", 9);
    test.Picture("GER/Languages.bmp", 5);
    MenuControls controls;
    MainMenu menu(controls.Refs());
    menu.Initialise(Notify);
    EXPECT_EQ(controls.software.m_strFolder, "T:\\DATA\\ENG\\");
    EXPECT_EQ(controls.software.m_stateImages[0].m_nWidth, 7);
    EXPECT_EQ(controls.languageIcon.m_image.m_nWidth, 5);
    // Runs until false is returned. The software button's state 1 picture exists in neither
    // folder, and the loop has to get past it.
    while (menu.LoadNextPicture()) {
    }
    EXPECT_EQ(controls.software.m_stateImages[2].m_nWidth, 9);
    EXPECT_FALSE(controls.software.m_stateImages[1].m_bValid);
}

// Deliberate: the initialisation reads what the menu's first paint shows
// (each button's normal picture, the language picture); the pressed, hover
// and check pictures come one per LoadNextPicture call afterwards, button by
// button in the loading order (exit, software, Acrobat, browse, documents).
TEST(MainMenuPictures, OnlyTheFirstPaintsPicturesBeforeTheRestOnePerCall) {
    MainMenuTest test;
    // Listed in the loading order, so the running widths can be worked out: the button at index k
    // has 1 + 3k as its normal picture, which is 13 for ViewDoc at index 4.
    const char* const stems[] = {"ExitLogo", "installSW", "InstallAcrobat", "BrowseCD", "ViewDoc"};
    int width = 1;
    for (const char* stem : stems)
        for (int state = 0; state < 3; ++state)
            test.Picture(std::string("ENG/") + stem + "_" + std::to_string(state) + ".bmp", width++);
    test.Picture("ENG/MustInstall.bmp", 40);
    test.Text("INSTALL", "ACROBAT EXE") = "1,%4\\Reader,1,0,Reader.exe,";
    MenuControls controls;
    MainMenu menu(controls.Refs());
    menu.Initialise(Notify);
    ButtonModel* const buttons[] = {&controls.exit, &controls.software, &controls.acrobat, &controls.browseCd,
                                    &controls.documents};
    // Gives each button four marks: one for each of its three state pictures and a last one, c or
    // a dot, for check picture 3. "++.." means normal and pressed are loaded, hover and check are
    // not.
    const auto loaded = [&buttons] {
        std::string text;
        for (const ButtonModel* button : buttons) {
            for (const HDib& picture : button->m_stateImages)
                text += picture.m_bValid != 0 ? '+' : '.';
            text += button->m_checkImages[3].m_bValid != 0 ? "c " : ". ";
        }
        return text;
    };
    EXPECT_EQ(loaded(), "+... +... +... +... +... ");
    EXPECT_EQ(controls.exit.m_stateImages[0].m_nWidth, 1);
    EXPECT_EQ(controls.documents.m_stateImages[0].m_nWidth, 13);
    // The steps of the exit button: pressed, hover, then check picture 3. The other buttons must
    // stay at their normal picture meanwhile, which shows that one button is finished before the
    // next begins.
    const char* const afterCalls[] = {"++.. +... +... +... +... ", "+++. +... +... +... +... ",
                                      "+++c +... +... +... +... "};
    for (const char* expected : afterCalls) {
        EXPECT_TRUE(menu.LoadNextPicture());
        EXPECT_EQ(loaded(), expected);
    }
    // The loop above has already made three calls.
    int calls = 3;
    while (menu.LoadNextPicture())
        ++calls;
    EXPECT_EQ(calls, 5 * 6); // pressed, hover and four check pictures of each button
    EXPECT_EQ(loaded(), "+++c +++c +++c +++c +++c ");
    EXPECT_EQ(controls.documents.m_stateImages[2].m_nWidth, 15);
}

// ---- Install screens
// ----------------------------------------------------------------------------------------

struct InstallScreenCase {
    const char* name;
    const char* standard; // [STANDARD] OPTION
    const char* custom;   // [CUSTOM] OPTION
    // Whether an install type window already exists; only this decides between showing it again
    // and making a new one.
    bool softwareExists;
    InstallScreen screen;
    int kind; // theSetup.m_nInstallKind afterwards (it starts at 0)
};

void PrintTo(const InstallScreenCase& row, std::ostream* out) {
    *out << row.name;
}

class InstallScreenChoice : public testing::TestWithParam<InstallScreenCase> {};

TEST_P(InstallScreenChoice, OptionsDecide) {
    MainMenuTest test;
    test.Text("STANDARD", "OPTION") = GetParam().standard;
    test.Text("CUSTOM", "OPTION") = GetParam().custom;
    int window = 0;
    if (GetParam().softwareExists)
        theScreens.Register(ScreenSlot::Software, &window);
    EXPECT_EQ(ChooseInstallScreen(), GetParam().screen);
    EXPECT_EQ(theSetup.m_nInstallKind, GetParam().kind);
}

// With both options the user still has to pick, so the kind stays 0. With custom alone it is 2;
// standard alone and neither option both give 1, so an empty configuration ends up at the standard
// selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallScreenChoice,
    testing::Values(
        InstallScreenCase{"BothOpenTheInstallType", "A", "B", false, InstallScreen::NewSoftware, 0},
        InstallScreenCase{"ExistingInstallTypeIsShownAgain", "A", "B", true, InstallScreen::ShowSoftware, 0},
        InstallScreenCase{"OnlyCustomIsKindTwo", "", "B", false, InstallScreen::NewSelection, 2},
        InstallScreenCase{"OnlyStandardIsKindOne", "A", "", false, InstallScreen::NewSelection, 1},
        InstallScreenCase{"NeitherIsKindOne", "", "", false, InstallScreen::NewSelection, 1}),
    RowName());

} // namespace
