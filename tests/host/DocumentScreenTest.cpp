// The documents screen's decisions: which documents a press offers, with
// which labels and files, where a document lies, and the screen's texts.
#include "menu/DocumentScreen.h"

#include "RowName.h"
#include "SkinSupport.h"
#include "config/InstallApp.h"
#include "screens/OpenScreens.h"

#include <gtest/gtest.h>

namespace {

// One row of the list test: the comma-separated keys to look up and the pairs they must give, in
// that order.
struct ListCase {
    const char* name;
    const char* list;                                       // [DOCUMENT] MANUAL FILES
    std::vector<std::pair<const char*, const char*>> items; // label, file
};

// GoogleTest finds this by argument-dependent lookup, so a failure prints the row's name and not
// the bytes of the struct.
void PrintTo(const ListCase& row, std::ostream* out) {
    *out << row.name;
}

class DocumentListTest : public testing::TestWithParam<ListCase> {};

TEST_P(DocumentListTest, SplitFromTheLeftKeysAsTheyStand) {
    SkinTest test;
    // A reference into the global setup, so the values assigned below are the ones DocumentList
    // reads.
    auto& ini = theSetup.theLanguageIni;
    ini.Get("DOCUMENT", "A") = "Guide, guide.pdf";
    // The tab and the closing blanks are at the ends of the value and go; the result is "FAQ" and
    // "faq.pdf".
    ini.Get("DOCUMENT", "B") = "\tFAQ,faq.pdf  ";
    ini.Get("DOCUMENT", "C") = "nocomma.pdf";
    ini.Get("DOCUMENT", "MANUAL FILES") = GetParam().list;
    std::vector<std::pair<std::string, std::string>> items;
    for (const DocumentItem& item : DocumentScreen::DocumentList("MANUAL FILES"))
        items.emplace_back(item.label, item.file);
    // Copied into std::string so that the comparison is by text; const char* pairs would compare
    // pointers.
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& [label, file] : GetParam().items)
        expected.emplace_back(label, file);
    EXPECT_EQ(items, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentListTest,
    testing::Values(
        // Only the whole value is trimmed: the file keeps the blank after the comma.
        ListCase{"TwoItemsFileKeepsItsBlank", "A,B", {{"Guide", " guide.pdf"}, {"FAQ", "faq.pdf"}}},
        ListCase{"OneItem", "B", {{"FAQ", "faq.pdf"}}},
        ListCase{"ValueWithoutCommaIsAllFile", "C", {{"", "nocomma.pdf"}}},
        ListCase{"EmptyListIsOneEmptyItem", "", {{"", ""}}},
        ListCase{"TrailingCommaAddsNothing", "A,", {{"Guide", " guide.pdf"}}},
        ListCase{"LeadingCommaAddsAnEmptyFirstItem", ",B", {{"", ""}, {"FAQ", "faq.pdf"}}},
        ListCase{"BlankAfterCommaIsPartOfTheKey", "A, B", {{"Guide", " guide.pdf"}, {"", ""}}}),
    RowName());

TEST(DocumentPathTest, LanguageFolderOrTwoBackslashesAndTheLimit) {
    SkinTest test;
    std::string path;
    ASSERT_TRUE(DocumentScreen::DocumentPath("Manuals\\guide.pdf", path));
    EXPECT_EQ(path, "T:\\DATA\\ENG\\Manuals\\guide.pdf");
    // No language folder, no fallback to the default language's.
    theSetup.theApIni.Get("LANGUAGE", "1033") = "ENG";
    // With an empty folder name the backslash before it and the one after it meet, hence the
    // doubled one in the expected path.
    ASSERT_TRUE(DocumentScreen::DocumentPath("guide.pdf", path));
    EXPECT_EQ(path, "T:\\DATA\\\\guide.pdf");
    // The name alone, at 300 characters, is already over the limit, and the call reports this by
    // returning false.
    EXPECT_FALSE(DocumentScreen::DocumentPath(std::string(300, 'x'), path));
}

TEST(DocumentScreenTexts, TooltipsCaptionsAndHoverTexts) {
    SkinTest test;
    auto& ini = theSetup.theLanguageIni;
    ini.Get("SYSTEM", "TITLE") = "Setup";
    ini.Get("SYSTEM", "BACK") = "$2,Back, to the menu";
    ini.Get("SYSTEM", "EXIT") = "$2,Exit,Leave?";
    ini.Get("DOCUMENT", "MANUAL") = "$1,Manuals";
    ini.Get("DOCUMENT", "MANUAL TEXT") = "$3,About manuals";
    ini.Get("DOCUMENT", "FAQ TEXT") = "About FAQ";
    ButtonModel manual, faq, back, exit;
    LabelModel intro, hover;
    DocumentScreen screen({manual, faq, intro, hover, back, exit});
    const DocumentSetup setup = screen.Initialise([](int) {});
    EXPECT_EQ(ScreenTitle(), "Setup");
    EXPECT_EQ(setup.backTip.text, "Back, to the menu"); // not cut at a comma
    EXPECT_EQ(setup.exitTip.text, "Exit");
    EXPECT_EQ(back.m_strCaption, "");
    EXPECT_EQ(manual.m_strCaption, "Manuals");
    EXPECT_EQ(manual.m_nHoverCode, kDocumentHoverManual);
    EXPECT_EQ(faq.m_nHoverCode, kDocumentHoverFaq);
    EXPECT_EQ(manual.m_strImageFile[2], "Manual_2.bmp");

    std::string text;
    ASSERT_TRUE(screen.ShowHoverText(kDocumentHoverManual, text));
    EXPECT_EQ(text, "About manuals");
    ASSERT_TRUE(screen.ShowHoverText(kDocumentHoverFaq, text));
    EXPECT_EQ(hover.m_strText, "About FAQ");
    EXPECT_FALSE(screen.ShowHoverText(kDocumentHoverFaq + 1, text));
}

} // namespace
