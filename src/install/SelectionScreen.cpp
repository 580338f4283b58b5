// The selection screen's decisions.
#include "install/SelectionScreen.h"

#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/InstallKinds.h"
#include "skin/SkinFolders.h"

// Decides what the selection screen of one install kind shows and what it hands to the
// installation run, without touching a window. The controls arrive as a struct of references, so
// the models behind them must outlive this object. Initialise writes texts and picture names into
// those models, and Pictures reads them back.
SelectionScreen::SelectionScreen(int kind, const SelectionControls& controls)
    : kind_(kind), section_(SectionOfKind(kind)), c_(controls) {}

SelectionSetup SelectionScreen::Initialise() {
    const SelectionSetup setup = SetUpSelectionControls(section_, c_);
    c_.exit.SetStatePictures("ExitLogo");
    c_.back.SetStatePictures("BackLogo");
    c_.install.SetStatePictures("Install");
    c_.browse.SetStatePictures("BrowseIcon");
    return setup;
}

std::string SelectionScreen::OptionList() const {
    return theSetup.theLanguageIni.Get(section_, "OPTION");
}

DescriptionLook SelectionScreen::DescriptionWindowLook() const {
    return ParseDescriptionWindow(theSetup.theLanguageIni.Get(section_, "DESCRIPTION WINDOW"));
}

std::string SelectionScreen::BrowseTitle() const {
    return theSetup.theLanguageIni.Get(section_, "BROWSEFORFOLDER");
}

bool SelectionScreen::RepaintsDeviceLineOnClick() const {
    return section_ != "STANDARD";
}

std::vector<std::string> SelectionScreen::Pictures() const {
    std::vector<std::string> pictures{kBackgroundPicture};
    for (const ButtonModel* button : {&c_.exit, &c_.back, &c_.install, &c_.browse})
        button->AddStatePictures(pictures);
    for (const std::string& name : ButtonModel::CheckPictures(LineKindOfMode(kind_)))
        pictures.push_back(name);
    return pictures;
}

std::vector<RunLine> SelectionScreen::RunLines(const std::string& section,
                                               const std::map<int, const ButtonModel*>& lines) {
    const std::vector<std::string> names =
        SplitApplicationList(theSetup.theLanguageIni.Get(section, "OPTION"));
    std::vector<RunLine> run;
    for (const auto& [index, line] : lines) {
        if (line == nullptr)
            continue;
        run.push_back(RunLineOf(*line));
        if (index >= 0 && static_cast<size_t>(index) < names.size())
            run.back().name = names[static_cast<size_t>(index)];
    }
    return run;
}

RunLine SelectionScreen::DeviceRunLine(const ButtonModel* device) {
    RunLine run;
    if (device != nullptr)
        run = RunLineOf(*device);
    run.name = "DEVICE";
    return run;
}
