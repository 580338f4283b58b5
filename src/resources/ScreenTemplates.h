// The dialog templates the screens load and the controls each one binds by
// ID. The CD check checks a language library against this table; the
// program takes its IDs and run-log names from it (kScreenBindings), without
// the controls' names, which it never shows: win::Dialog hands each listed
// control to the screen's OnBindItem, and the run log names the screens.
#pragma once

#include "resource.h"

#include <cstddef>

// Builds two parallel compile-time tables from one set of control lists. Each list pairs an ID
// with its spelling; MakeScreenTemplate turns a list into a row of kScreenTemplates, and IdsOf
// copies the bare IDs into arrays to which the rows of kScreenBindings point. A static_assert then
// compares the two tables, so a change made to one alone stops the build. Lookups go by dialog ID
// and give null for an unknown one.
struct TemplateControl {
    unsigned id;
    const char* name;
};

// A row points to its control list and does not copy it, so the list needs static storage, as the
// inline constexpr arrays below have.
struct ScreenTemplate {
    unsigned id;
    // Tells the two model dialogs apart, which share the log name "model choice".
    const char* screen;  // in the CD check's messages
    const char* logName; // in the run log
    const TemplateControl* controls;
    size_t count;
};

// The # operator takes the argument before it is expanded, so LAUNCHER_CONTROL(IDC_MENU_EXIT)
// gives { 1005, "IDC_MENU_EXIT" } and the value and its spelling cannot drift apart.
#define LAUNCHER_CONTROL(id)                                                                                 \
    { id, #id }

// Control IDs are unique only within one dialog: 1001 is IDC_MENU_SOFTWARE here,
// IDC_DOCUMENT_MANUAL on the documents screen and IDC_MODEL_LIST in the model list dialog. An ID
// therefore has to be read together with its template.
inline constexpr TemplateControl kMainMenuControls[] = {LAUNCHER_CONTROL(IDC_MENU_HOVER_TEXT),
                                                        LAUNCHER_CONTROL(IDC_MENU_SOFTWARE),
                                                        LAUNCHER_CONTROL(IDC_MENU_ACROBAT),
                                                        LAUNCHER_CONTROL(IDC_MENU_BROWSE_CD),
                                                        LAUNCHER_CONTROL(IDC_MENU_DOCUMENTS),
                                                        LAUNCHER_CONTROL(IDC_MENU_EXIT),
                                                        LAUNCHER_CONTROL(IDC_MENU_WEB_LINK),
                                                        LAUNCHER_CONTROL(IDC_MENU_LANGUAGE_LIST),
                                                        LAUNCHER_CONTROL(IDC_MENU_ACROBAT_INSTALLED),
                                                        LAUNCHER_CONTROL(IDC_MENU_LANGUAGE_LABEL),
                                                        LAUNCHER_CONTROL(IDC_MENU_INTRO),
                                                        LAUNCHER_CONTROL(IDC_MENU_LANGUAGE_ICON)};
inline constexpr TemplateControl kSoftwareControls[] = {
    LAUNCHER_CONTROL(IDC_SOFTWARE_STANDARD), LAUNCHER_CONTROL(IDC_SOFTWARE_CUSTOM),
    LAUNCHER_CONTROL(IDC_SOFTWARE_BACK),     LAUNCHER_CONTROL(IDC_SOFTWARE_EXIT),
    LAUNCHER_CONTROL(IDC_SOFTWARE_INTRO),    LAUNCHER_CONTROL(IDC_SOFTWARE_HOVER_TEXT),
    LAUNCHER_CONTROL(IDC_SOFTWARE_COMPACT)};
// The lines numbered from IDC_STANDARD_DEVICE_LINE (8192) up are left out because the screen
// creates them itself and no template holds them.
inline constexpr TemplateControl kStandardControls[] = {LAUNCHER_CONTROL(IDC_STANDARD_DEVICE_PLACE),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_LIST_ORIGIN),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_INSTALL),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_BACK),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_EXIT),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_INTRO),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_DESCRIPTION),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_NEEDED),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_DISK_SPACE),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_BROWSE),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_FOLDER),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_SCANNER_HEADING),
                                                        LAUNCHER_CONTROL(IDC_STANDARD_APPLICATION_HEADING)};
inline constexpr TemplateControl kDocumentControls[] = {
    LAUNCHER_CONTROL(IDC_DOCUMENT_MANUAL), LAUNCHER_CONTROL(IDC_DOCUMENT_FAQ),
    LAUNCHER_CONTROL(IDC_DOCUMENT_BACK),   LAUNCHER_CONTROL(IDC_DOCUMENT_EXIT),
    LAUNCHER_CONTROL(IDC_DOCUMENT_INTRO),  LAUNCHER_CONTROL(IDC_DOCUMENT_HOVER_TEXT)};
inline constexpr TemplateControl kCompleteControls[] = {
    LAUNCHER_CONTROL(IDC_COMPLETE_RESTART_NOW), LAUNCHER_CONTROL(IDC_COMPLETE_RESTART_LATER),
    LAUNCHER_CONTROL(IDC_COMPLETE_PICTURE),     LAUNCHER_CONTROL(IDC_COMPLETE_TOP_TEXT),
    LAUNCHER_CONTROL(IDC_COMPLETE_BOTTOM_TEXT), LAUNCHER_CONTROL(IDC_COMPLETE_CONFIRM)};
inline constexpr TemplateControl kModelListControls[] = {
    LAUNCHER_CONTROL(IDC_MODEL_PROMPT), LAUNCHER_CONTROL(IDC_MODEL_LIST), LAUNCHER_CONTROL(IDC_MODEL_CONFIRM),
    LAUNCHER_CONTROL(IDC_MODEL_LEAVE)};
// Shares the prompt, confirm and leave IDs with the list dialog; two fixed choices take the place
// of IDC_MODEL_LIST.
inline constexpr TemplateControl kModelRadioControls[] = {
    LAUNCHER_CONTROL(IDC_MODEL_PROMPT), LAUNCHER_CONTROL(IDC_MODEL_FIRST), LAUNCHER_CONTROL(IDC_MODEL_SECOND),
    LAUNCHER_CONTROL(IDC_MODEL_CONFIRM), LAUNCHER_CONTROL(IDC_MODEL_LEAVE)};

#undef LAUNCHER_CONTROL

// Taking the list as a reference to an array lets the compiler deduce N, so the count cannot be
// mistyped: kModelListControls gives 4. A plain pointer would lose the length.
template <size_t N>
constexpr ScreenTemplate MakeScreenTemplate(unsigned id, const char* screen, const char* logName,
                                            const TemplateControl (&controls)[N]) {
    return {id, screen, logName, controls, N};
}

// The position of a row matters, since kScreenBindings picks its rows from here by index. A new
// screen needs a row in both tables, at the same place.
inline constexpr ScreenTemplate kScreenTemplates[] = {
    MakeScreenTemplate(IDD_MAIN_MENU, "main menu", "main menu", kMainMenuControls),
    MakeScreenTemplate(IDD_SOFTWARE, "install-type screen", "install-type screen", kSoftwareControls),
    MakeScreenTemplate(IDD_STANDARD, "selection screen", "application selection screen", kStandardControls),
    MakeScreenTemplate(IDD_DOCUMENT, "documents screen", "documents screen", kDocumentControls),
    MakeScreenTemplate(IDD_COMPLETE, "completion dialog", "completion dialog", kCompleteControls),
    MakeScreenTemplate(IDD_MODEL_LIST, "model list dialog", "model choice", kModelListControls),
    MakeScreenTemplate(IDD_MODEL_RADIO, "two-model dialog", "model choice", kModelRadioControls),
};

// The template of a screen, or null.
inline const ScreenTemplate* FindScreenTemplate(unsigned id) {
    // The first match wins, so each dialog ID should have one row. The pointer returned refers to
    // the static table and is not to be freed.
    for (const ScreenTemplate& screen : kScreenTemplates)
        if (screen.id == id)
            return &screen;
    return nullptr;
}

// --- The program's part of the table ------------------------------------------

template <size_t N>
struct ControlIds {
    // The array sits in a struct because a function cannot return a bare array.
    unsigned ids[N];
};

template <size_t N>
constexpr ControlIds<N> IdsOf(const TemplateControl (&controls)[N]) {
    // The braces set the IDs to zero before the loop fills them; before C++20 a constexpr function
    // may not hold an uninitialised variable.
    ControlIds<N> out{};
    for (size_t i = 0; i < N; ++i)
        out.ids[i] = controls[i].id;
    return out;
}

// These arrays are named constants because the rows of kScreenBindings keep pointers into them.
inline constexpr auto kMainMenuIds = IdsOf(kMainMenuControls);
inline constexpr auto kSoftwareIds = IdsOf(kSoftwareControls);
inline constexpr auto kStandardIds = IdsOf(kStandardControls);
inline constexpr auto kDocumentIds = IdsOf(kDocumentControls);
inline constexpr auto kCompleteIds = IdsOf(kCompleteControls);
inline constexpr auto kModelListIds = IdsOf(kModelListControls);
inline constexpr auto kModelRadioIds = IdsOf(kModelRadioControls);

// Carries no spellings, so code that reads only this table does not refer to those strings.
struct ScreenBinding {
    unsigned id;
    const char* logName;
    const unsigned* controls;
    size_t count;
};

// Stores the address of the array inside `ids`, so the argument must be one of the static
// constants above; the result of IdsOf passed directly would be gone after the expression.
template <size_t N>
constexpr ScreenBinding MakeScreenBinding(const ScreenTemplate& screen, const ControlIds<N>& ids) {
    return {screen.id, screen.logName, ids.ids, N};
}

// In the order of kScreenTemplates, row for row.
inline constexpr ScreenBinding kScreenBindings[] = {
    MakeScreenBinding(kScreenTemplates[0], kMainMenuIds),  MakeScreenBinding(kScreenTemplates[1], kSoftwareIds),
    MakeScreenBinding(kScreenTemplates[2], kStandardIds),  MakeScreenBinding(kScreenTemplates[3], kDocumentIds),
    MakeScreenBinding(kScreenTemplates[4], kCompleteIds),  MakeScreenBinding(kScreenTemplates[5], kModelListIds),
    MakeScreenBinding(kScreenTemplates[6], kModelRadioIds),
};

// Compares row count, control count and each ID in order, so the same controls in another order
// fail too. The dialog ID and log name are not compared, being copied from a template row.
constexpr bool BindingsFollowTheTemplates() {
    constexpr size_t rows = sizeof kScreenTemplates / sizeof kScreenTemplates[0];
    if (sizeof kScreenBindings / sizeof kScreenBindings[0] != rows)
        return false;
    for (size_t row = 0; row < rows; ++row) {
        const ScreenTemplate& screen = kScreenTemplates[row];
        const ScreenBinding& binding = kScreenBindings[row];
        // Must come before the inner loop, which uses the template's count to index the binding's
        // array.
        if (binding.count != screen.count)
            return false;
        for (size_t i = 0; i < screen.count; ++i)
            if (binding.controls[i] != screen.controls[i].id)
                return false;
    }
    return true;
}
// Swapping the first two template rows, for example, would pair the 7 controls of the install-type
// screen with the 12 IDs of kMainMenuIds and stop the build.
static_assert(BindingsFollowTheTemplates(), "kScreenBindings takes the controls of kScreenTemplates, row for row");

// The program's row of a screen, or null.
inline const ScreenBinding* FindScreenBinding(unsigned id) {
    for (const ScreenBinding& screen : kScreenBindings)
        if (screen.id == id)
            return &screen;
    return nullptr;
}
