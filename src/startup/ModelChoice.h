// What the model dialog shows and what its controls change, decided from
// theSetup: the texts of Model.ini [MULTIPLE-MODEL] in the current language
// and the second names of the detected models. ModelDlg puts this on the
// window; the selection ends up in theSetup.m_nSelectedModel.
#pragma once

#include <string>
#include <vector>

struct ModelChoice {
    std::string caption;
    std::string prompt;
    std::string confirmText; // the first button, which takes the selected model
    std::string leaveText;   // the second button, which ends the program
    // One label per line: with more than two models every detected model in
    // detection order, for the list; otherwise the first two, for the radio
    // buttons (empty where no model is detected).
    std::vector<std::string> labels;
    bool listed = false; // more than two models: a list instead of radio buttons

    // The content of a freshly opened dialog; selects the first model.
    static ModelChoice Build();

    // A radio button was clicked: 0 for the first, 1 for the second.
    static void SelectRadio(int position);
    // The list's selection changed to `current` (negative when nothing is
    // selected, which keeps the previous model); returns the line to show
    // selected.
    static int SelectListItem(int current);
};

// The label of the detected model at a position: the second name of its
// Model.ini entry for the current language (all of the value without a comma).
std::string ModelLabel(int position);
