// Scanner model detection: which of the models in Model.ini [MODEL] are
// present on this computer, by the device key that each model's AP.INI
// names, or which one the command line named.
#include "startup/StartupSequence.h"

#include "config/Language.h"
#include "config/Numbers.h"
#include "config/SetupState.h"
#include "platform/RunLog.h"

#include <utility>
#include <vector>

namespace {

// [INSTALL] "INSTALL MODE" 1: every listed model counts as present.
bool EveryModelCounts() {
    return ReadLeadingInt(theSetup.theModelIni.Get("INSTALL", "INSTALL MODE")) == 1;
}

// The keys and folders of [MODEL] in ascending key order. A copy: the probes
// below look things up in the stores and must not walk a changing section.
std::vector<std::pair<std::string, std::string>> ModelTable() {
    const CIniStore::Section& models = theSetup.theModelIni["MODEL"];
    return {models.begin(), models.end()};
}

} // namespace

// Sets the language code again and, for a model with a folder, loads that
// folder's AP.INI and Language.ini; returns the expanded device entry (the
// empty text for a model without a folder).
std::string StartupSequence::LoadModelForProbe(const std::string& folder) {
    // Each model is read with the user's own language, not with a default
    // that the previous model's AP.INI put in its place.
    theApp.WriteLanguageCode();
    if (folder.empty())
        return std::string();
    // A folder whose path does not fit leaves no data folder; the reload
    // then only empties AP.INI, so that nothing of the model probed before
    // is taken for this one's.
    const std::string dataDir = std::string(theSetup.m_szProgramDir) + folder + "\\";
    if (!AssignPath(theSetup.m_szDataDir, dataDir))
        NotePathTooLong(dataDir);
    theApp.LoadLanguage(false);
    std::string entry = theSetup.theApIni.Get("DEVICE", "INSTALL");
    theApp.ExpandInstallEntry(entry);
    return entry;
}

void StartupSequence::DetectModels(const std::string& commandLine) {
    const auto models = ModelTable();

    if (!theSetup.m_detectedModels.empty()) {
        // The command line named a model: only its device key is created when
        // missing; the others are merely opened.
        const std::string named = theSetup.m_detectedModels[0];
        runlog::Line("Model %s named on the command line", theSetup.theModelIni.TextOfKey(named).c_str());
        for (const auto& [key, folder] : models) {
            const std::string entry = LoadModelForProbe(folder);
            if (folder.empty())
                continue;
            theApp.ProbeInstallKey(entry, kKeyOnly, key == named ? kProbeCreate : kProbeLeaveAlone);
        }
        return;
    }

    // The count includes the empty entry that the lookup of an empty or
    // unknown command line left in [MODEL].
    theSetup.m_bSingleModel = models.size() <= 2 ? 1 : 0;
    for (const auto& [key, folder] : models) {
        const std::string entry = LoadModelForProbe(folder);
        if (folder.empty())
            continue;
        theSetup.m_strModelKey = key;
        const int position = static_cast<int>(theSetup.m_detectedModels.size());
        if (EveryModelCounts()) {
            runlog::Line("Model %s found: Model.ini [INSTALL] INSTALL MODE 1 counts every model",
                         theSetup.theModelIni.TextOfKey(key).c_str());
            theSetup.m_detectedModels[position] = key;
            continue;
        }
        if (theApp.ProbeInstallKey(entry, kKeyOnly, kProbeExists) == platform::kErrorSuccess) {
            runlog::Line("Model %s found: its device key exists",
                         theSetup.theModelIni.TextOfKey(key).c_str());
            theSetup.m_detectedModels[position] = key;
        } else {
            runlog::Line("Model %s not found: no device key", theSetup.theModelIni.TextOfKey(key).c_str());
        }
        if (!commandLine.empty())
            theApp.ProbeInstallKey(entry, kKeyOnly, kProbeCreate);
    }
}
