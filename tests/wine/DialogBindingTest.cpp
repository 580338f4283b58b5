// The dialog's binding check: a screen binds its controls in one list, and
// the dialog compares that list with its template's row of the screen table
// both ways. Here a dialog of the test template binds what each row says,
// against a table of the test's own.
#include "SkinTestResource.h"
#include "WineSupport.h"
#include "platform/win32/Control.h"
#include "platform/win32/Dialog.h"
#include "screens/ScreenTable_win.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A control object cannot be given its window without its subclass: a
// Window has no Attach of its own and cannot be assigned.
template <class T, class = void> struct CanAttach : std::false_type {};
template <class T>
struct CanAttach<T, std::void_t<decltype(std::declval<T&>().Attach(HWND{}))>> : std::true_type {};
static_assert(!CanAttach<win::Window>::value, "a Window takes its window only when it is made");
static_assert(CanAttach<win::Control>::value, "a control attaches by subclassing");
static_assert(!std::is_copy_assignable_v<win::Window>, "an assignment would go round a control's subclass");

// A control that counts the texts it is given, so that a test sees that its
// window is subclassed for it.
class CountingControl : public win::Control {
public:
    int texts = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
        if (message == WM_SETTEXT)
            ++texts;
        return Default(message, w, l);
    }
};

// A control the test template lacks; the row lists it all the same.
constexpr int kMissingControl = 299;

constexpr unsigned kRowControls[] = {IDC_TEST_NORMAL, IDC_TEST_PRESSED, IDC_TEST_TEXT, kMissingControl};
constexpr win::TemplateRow kTestRow[] = {
    {IDD_SKIN_TEST, "test screen", kRowControls, std::size(kRowControls)}};
constexpr win::TemplateRow kOtherRow[] = {{IDD_SKIN_TEST + 1, "other screen", kRowControls, 1}};

struct Binding {
    int id;
    bool byObject; // Bind with an object, else BindItem
};

struct BindingRow {
    const char* name;
    const win::TemplateRow* table; // the table's one row
    std::vector<Binding> bindings;
    std::vector<std::string> faults;
};

void PrintTo(const BindingRow& row, std::ostream* out) {
    *out << row.name;
}

class BindingDialog : public win::Dialog {
public:
    explicit BindingDialog(const std::vector<Binding>& bindings)
        : win::Dialog(IDD_SKIN_TEST), bindings_(bindings), objects_(bindings.size()) {}

    CountingControl& Object(size_t index) { return objects_[index]; }

protected:
    void OnBind() override {
        for (size_t i = 0; i < bindings_.size(); ++i) {
            if (bindings_[i].byObject)
                Bind(bindings_[i].id, objects_[i]);
            else
                BindItem(bindings_[i].id);
        }
    }

private:
    std::vector<Binding> bindings_;
    std::vector<CountingControl> objects_;
};

std::vector<std::string>& Faults() {
    static std::vector<std::string> faults;
    return faults;
}

const BindingRow kBindingRows[] = {
    {"EveryControlOnce",
     kTestRow,
     {{IDC_TEST_NORMAL, true}, {IDC_TEST_PRESSED, true}, {IDC_TEST_TEXT, false}, {kMissingControl, true}},
     {}},
    {"OneLeftOut",
     kTestRow,
     {{IDC_TEST_NORMAL, true}, {IDC_TEST_TEXT, false}, {kMissingControl, true}},
     {"control 102 of the test screen (template 9100) is bound to nothing"}},
    {"OneOutsideTheRow",
     kTestRow,
     {{IDC_TEST_NORMAL, true},
      {IDC_TEST_PRESSED, true},
      {IDC_TEST_TEXT, false},
      {kMissingControl, true},
      {IDC_TEST_HOVER, true}},
     {"control 103 is bound on the test screen (template 9100) but not in its row"}},
    {"OneTwice",
     kTestRow,
     {{IDC_TEST_NORMAL, true},
      {IDC_TEST_PRESSED, true},
      {IDC_TEST_TEXT, false},
      {kMissingControl, true},
      {IDC_TEST_TEXT, false}},
     {"control 201 is bound twice on the test screen (template 9100)"}},
    {"TemplateWithoutARow",
     kOtherRow,
     {{IDC_TEST_NORMAL, true}},
     {"control 101 is bound on the dialog (template 9100) but not in its row"}},
};

// Each test hands the dialogs a table of its own and records the faults.
class DialogBindingCheck : public testing::Test {
protected:
    void SetUp() override {
        Faults().clear();
        UseTable(kTestRow);
        win::Dialog::SetBindingFaultHandler([](const char* fault) { Faults().push_back(fault); });
    }
    void TearDown() override {
        screens::UseScreenTable();
        win::Dialog::SetBindingFaultHandler(
            [](const char* fault) { ADD_FAILURE() << "binding fault: " << fault; });
    }
    static void UseTable(const win::TemplateRow* oneRow) { win::Dialog::SetTemplateTable(oneRow, 1); }

    FreshAppState state_;
};

class DialogBinding : public DialogBindingCheck, public testing::WithParamInterface<BindingRow> {
protected:
    void SetUp() override {
        DialogBindingCheck::SetUp();
        UseTable(GetParam().table);
    }
};

TEST_P(DialogBinding, ChecksTheListAgainstTheRow) {
    const BindingRow& row = GetParam();
    BindingDialog dialog(row.bindings);
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_EQ(Faults(), row.faults);

    // Each object bound to a control of the template has its window,
    // subclassed; the one the template lacks has none.
    for (size_t i = 0; i < row.bindings.size(); ++i) {
        if (!row.bindings[i].byObject)
            continue;
        SCOPED_TRACE("control " + std::to_string(row.bindings[i].id));
        CountingControl& object = dialog.Object(i);
        if (row.bindings[i].id == kMissingControl) {
            EXPECT_EQ(object.hwnd(), nullptr);
            continue;
        }
        ASSERT_EQ(object.hwnd(), dialog.Item(row.bindings[i].id));
        SetWindowTextA(object.hwnd(), "text");
        EXPECT_EQ(object.texts, 1);
    }
    dialog.Destroy();
}

// A dialog that only shows a template (no list of its own) is not a screen
// that binds, and is not checked; an empty list is checked like any other.
TEST_F(DialogBindingCheck, OnlyADialogWithAListIsChecked) {
    class Probe : public win::Dialog {
    public:
        Probe() : win::Dialog(IDD_SKIN_TEST) {}
    } probe;
    ASSERT_TRUE(probe.Create(nullptr));
    probe.Destroy();
    EXPECT_EQ(Faults(), std::vector<std::string>{});

    BindingDialog empty({});
    ASSERT_TRUE(empty.Create(nullptr));
    empty.Destroy();
    EXPECT_EQ(Faults().size(), std::size(kRowControls));
}

INSTANTIATE_TEST_SUITE_P(Rows, DialogBinding, testing::ValuesIn(kBindingRows),
                         [](const testing::TestParamInfo<BindingRow>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
