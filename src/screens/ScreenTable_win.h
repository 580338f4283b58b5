// The screen table as the dialogs take it: each template's control IDs and
// run-log name from kScreenTemplates, without the controls' names, which the
// program never shows (they stay with the CD check and the tests). The
// program hands it to win::Dialog before its first screen (UseScreenTable).
#pragma once

#include "platform/win32/Dialog.h"
#include "resources/ScreenTemplates.h"

#include <iterator>

namespace screens {

template <size_t N> struct ControlIds { unsigned ids[N]; };

template <size_t N> constexpr ControlIds<N> IdsOf(const TemplateControl (&controls)[N]) {
    ControlIds<N> out{};
    for (size_t i = 0; i < N; ++i)
        out.ids[i] = controls[i].id;
    return out;
}

inline constexpr auto kMainMenuIds = IdsOf(kMainMenuControls);
inline constexpr auto kSoftwareIds = IdsOf(kSoftwareControls);
inline constexpr auto kStandardIds = IdsOf(kStandardControls);
inline constexpr auto kDocumentIds = IdsOf(kDocumentControls);
inline constexpr auto kCompleteIds = IdsOf(kCompleteControls);
inline constexpr auto kModelListIds = IdsOf(kModelListControls);
inline constexpr auto kModelRadioIds = IdsOf(kModelRadioControls);

template <size_t N> constexpr win::TemplateRow RowOf(const ScreenTemplate& screen, const ControlIds<N>& ids) {
    return {screen.id, screen.logName, ids.ids, N};
}

// In the order of kScreenTemplates, row for row.
inline constexpr win::TemplateRow kTemplateRows[] = {
    RowOf(kScreenTemplates[0], kMainMenuIds),   RowOf(kScreenTemplates[1], kSoftwareIds),
    RowOf(kScreenTemplates[2], kStandardIds),   RowOf(kScreenTemplates[3], kDocumentIds),
    RowOf(kScreenTemplates[4], kCompleteIds),   RowOf(kScreenTemplates[5], kModelListIds),
    RowOf(kScreenTemplates[6], kModelRadioIds),
};

constexpr bool RowsFollowTheTemplates() {
    if (std::size(kTemplateRows) != std::size(kScreenTemplates))
        return false;
    for (size_t row = 0; row < std::size(kScreenTemplates); ++row) {
        const ScreenTemplate& screen = kScreenTemplates[row];
        const win::TemplateRow& taken = kTemplateRows[row];
        if (taken.id != screen.id || taken.count != screen.count)
            return false;
        for (size_t i = 0; i < screen.count; ++i)
            if (taken.controls[i] != screen.controls[i].id)
                return false;
    }
    return true;
}
static_assert(RowsFollowTheTemplates(), "kTemplateRows takes the controls of kScreenTemplates, row for row");

// Hands the table to the dialogs.
inline void UseScreenTable() {
    win::Dialog::SetTemplateTable(kTemplateRows, std::size(kTemplateRows));
}

} // namespace screens
