// A small CD for tests of the start-up sequence on the host: a launcher
// folder T:\CD\ with Model.ini and model folders F1, F2, ... whose AP.INI
// names the device key HKLM\Software\Vantrel\<folder>, and screens whose
// answers a test scripts.
#pragma once

#include "SharedState.h"
#include "startup/StartupSequence.h"

#include <functional>
#include <string>
#include <vector>

// The model dialog answers what the test sets; the main menu records the
// data folder it was shown for and is left at once.
class ScriptedStartupViews : public IStartupViews {
public:
    int modelDialogAnswer = 1;
    int modelDialogSelection = 0;
    std::vector<int> modelDialogs;           // template numbers shown
    std::vector<std::string> dialogDataDirs; // m_szDataDir while the dialog ran
    std::vector<std::string> menuDataDirs;   // m_szDataDir of each main menu run

    int RunModelDialog(int templateId) override;
    void RunMainMenu() override;
};

class StartupCd {
public:
    StartupCd();
    ~StartupCd();
    StartupCd(const StartupCd&) = delete;
    StartupCd& operator=(const StartupCd&) = delete;

    // Model.ini: [MODEL] from "KEY=FOLDER" lines, names per model key
    // "<key> first,<key> second" in 1033 and 1031, and further sections.
    void WriteModelIni(const std::vector<std::string>& modelLines, const std::string& moreSections = "");
    // A model folder with AP.INI (ENGLISH 1033 and GERMAN 1031), both
    // languages' Language.ini and Language.Dll. `device` replaces the
    // [DEVICE] INSTALL entry when given.
    void WriteModelFolder(const std::string& folder, const std::string& device = "");

    static std::string DeviceKey(const std::string& folder) { return "Software\\Vantrel\\" + folder; }
    void SetDeviceKey(const std::string& folder);
    bool HasDeviceKey(const std::string& folder) const;
    // Which of the folders have their device key.
    std::vector<std::string> DeviceKeys(const std::vector<std::string>& folders) const;

    // InitInstance, with the platform and the screens of this CD.
    void Run();

    AppStateTest test; // fresh theSetup and theApp
    platform::HostPlatform& host;
    ScriptedStartupViews views;
};
