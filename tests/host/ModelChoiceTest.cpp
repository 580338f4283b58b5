// What the model dialog shows and how its selection moves.
#include "startup/ModelChoice.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// One row of the content table: the texts value and detected models that go in, and the fields
// ModelChoice::Build must return for them. The test body copies the inputs into theSetup, since
// Build takes no arguments.
struct ContentCase {
    const char* name;
    // One comma-separated value holding four texts in the order caption, prompt, confirm, leave.
    // "T,P" fills the first two and leaves the confirm and leave texts empty.
    const char* texts; // [MULTIPLE-MODEL] 1033; nullptr for none
    // The position in this vector becomes the index in m_detectedModels, so the order here is the
    // order the labels must come out in.
    Strings models;    // detected model keys
    const char* caption;
    const char* prompt;
    const char* confirm;
    const char* leave;
    // False in the rows with two models, which are shown as radio buttons, and true in the row
    // with three, which needs the list.
    bool listed;
    Strings labels;
};

// GoogleTest finds this operator through the type's namespace and prints the row's name in
// messages; without it the parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const ContentCase& c) {
    return out << c.name;
}

// Serves both the TEST_P table and the TEST_F below. A TEST_F has no parameter, so GetParam may be
// called only from the TEST_P body and SetUp has to do without it.
class ModelChoiceContent : public testing::TestWithParam<ContentCase> {
protected:
    // theSetup is global and outlives each test, so it is replaced before the model table is
    // filled; otherwise detected models and texts of an earlier row would leak into the next.
    void SetUp() override {
        theSetup = CSetupState();
        theSetup.m_strLangCode = "1033";
        CIniStore& ini = theSetup.theModelIni;
        // The label is the part after the comma: "A100,Vantrel A100" gives "Vantrel A100".
        ini.Get("A", "1033") = "A100,Vantrel A100";
        ini.Get("B", "1033") = "B200,Vantrel B200";
        // Without a comma there is no second name to take, and the whole value serves as the
        // label.
        ini.Get("C", "1033") = "Only one name";
        // D is named only under 1031, so with language 1033 its label must be empty instead of
        // borrowing the German name.
        ini.Get("D", "1031") = "D400,Vantrel D400 (de)";
        // Present in every row, so that the row without 1033 texts also proves that Build does not
        // fall back to another language.
        ini.Get("MULTIPLE-MODEL", "1031") = "Modell,Welches?,Weiter,Beenden";
    }
};

TEST_P(ModelChoiceContent, TextsAndLabels) {
    const ContentCase& c = GetParam();
    // A null pointer must not be assigned to a std::string, and skipping the assignment leaves the
    // 1033 entry unset for that row.
    if (c.texts != nullptr)
        theSetup.theModelIni.Get("MULTIPLE-MODEL", "1033") = c.texts;
    // The size is read before the new element is inserted, which numbers the models from 0 without
    // gaps: {"B", "C", "A"} becomes 0=B, 1=C, 2=A.
    for (const std::string& key : c.models)
        theSetup.m_detectedModels[static_cast<int>(theSetup.m_detectedModels.size())] = key;
    // A value other than 0 beforehand makes the last check meaningful: Build itself has to move
    // the selection back to the first model.
    theSetup.m_nSelectedModel = 5;

    const ModelChoice choice = ModelChoice::Build();

    EXPECT_EQ(choice.caption, c.caption);
    EXPECT_EQ(choice.prompt, c.prompt);
    EXPECT_EQ(choice.confirmText, c.confirm);
    EXPECT_EQ(choice.leaveText, c.leave);
    EXPECT_EQ(choice.listed, c.listed);
    EXPECT_EQ(choice.labels, c.labels);
    EXPECT_EQ(theSetup.m_nSelectedModel, 0);
}

// The texts rows probe the splitting. "T,P,OK,Exit,more" must give "Exit" as the leave text, so a
// fourth comma ends that text and the rest is dropped.
INSTANTIATE_TEST_SUITE_P(Dialog, ModelChoiceContent,
                         testing::Values(ContentCase{"TwoModelsGiveRadioLabelsFromTheSecondNames",
                                                     "Select the model,Which scanner?,OK,Exit",
                                                     {"A", "B"},
                                                     "Select the model",
                                                     "Which scanner?",
                                                     "OK",
                                                     "Exit",
                                                     false,
                                                     {"Vantrel A100", "Vantrel B200"}},
                                         ContentCase{"ThreeModelsGiveListLinesInDetectionOrder",
                                                     "T,P,OK,Exit",
                                                     {"B", "C", "A"},
                                                     "T",
                                                     "P",
                                                     "OK",
                                                     "Exit",
                                                     true,
                                                     {"Vantrel B200", "Only one name", "Vantrel A100"}},
                                         ContentCase{"NameWithoutCommaIsAllLabel",
                                                     "T,P,OK,Exit",
                                                     {"C", "A"},
                                                     "T",
                                                     "P",
                                                     "OK",
                                                     "Exit",
                                                     false,
                                                     {"Only one name", "Vantrel A100"}},
                                         ContentCase{"ModelWithoutNameInTheLanguageHasAnEmptyLabel",
                                                     "T,P,OK,Exit",
                                                     {"D", "A"},
                                                     "T",
                                                     "P",
                                                     "OK",
                                                     "Exit",
                                                     false,
                                                     {"", "Vantrel A100"}},
                                         ContentCase{"AFourthCommaEndsTheLastText",
                                                     "T,P,OK,Exit,more",
                                                     {"A", "B"},
                                                     "T",
                                                     "P",
                                                     "OK",
                                                     "Exit",
                                                     false,
                                                     {"Vantrel A100", "Vantrel B200"}},
                                         ContentCase{"MissingTextsStayEmpty",
                                                     "T,P",
                                                     {"A", "B"},
                                                     "T",
                                                     "P",
                                                     "",
                                                     "",
                                                     false,
                                                     {"Vantrel A100", "Vantrel B200"}},
                                         ContentCase{"NoTextsForTheLanguage",
                                                     nullptr,
                                                     {"A", "B"},
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     false,
                                                     {"Vantrel A100", "Vantrel B200"}}),
                         [](const testing::TestParamInfo<ContentCase>& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so a new row's name has to keep to
                             // that.
                             return std::string(row.param.name);
                         });

// Switches the language after SetUp. D then has a name and A, named only under 1033, gets the
// empty label: the reverse of the 1033 row with the same two models.
TEST_F(ModelChoiceContent, TextsOfTheCurrentLanguage) {
    theSetup.theModelIni.Get("MULTIPLE-MODEL", "1033") = "T,P,OK,Exit";
    theSetup.m_strLangCode = "1031";
    theSetup.m_detectedModels = {{0, "D"}, {1, "A"}};
    const ModelChoice choice = ModelChoice::Build();
    EXPECT_EQ(choice.caption, "Modell");
    EXPECT_EQ(choice.leaveText, "Beenden");
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(choice.labels, (Strings{"Vantrel D400 (de)", ""}));
}

// Uses no fixture, so it resets theSetup itself. Choosing 1 before 0 shows that button 0 is really
// stored and is not just the starting value.
TEST(ModelChoiceSelection, RadioButtonsAndListLines) {
    theSetup = CSetupState();
    ModelChoice::SelectRadio(1);
    EXPECT_EQ(theSetup.m_nSelectedModel, 1);
    ModelChoice::SelectRadio(0);
    EXPECT_EQ(theSetup.m_nSelectedModel, 0);

    // The return value is the line the list should show as selected; for a valid line it equals
    // the argument.
    EXPECT_EQ(ModelChoice::SelectListItem(2), 2);
    EXPECT_EQ(theSetup.m_nSelectedModel, 2);
    // A list without selection keeps the model chosen before and shows it again.
    EXPECT_EQ(ModelChoice::SelectListItem(-1), 2);
    EXPECT_EQ(theSetup.m_nSelectedModel, 2);
}

} // namespace
