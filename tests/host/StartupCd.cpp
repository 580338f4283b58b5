// The start-up test CD.
#include "StartupCd.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "skin/InstallIcon.h"
#include "startup/StartupSequence.h"

// Builds a launcher CD in a test's folder and runs theApp's start-up on it with scripted screens.
// A test first writes Model.ini and the model folders, sets device keys and answers, and then
// calls Run. The views note m_szDataDir at each screen and reply through theSetup, the state they
// share with the start-up code.
int ScriptedStartupViews::RunModelDialog(int templateId) {
    modelDialogs.push_back(templateId);
    dialogDataDirs.emplace_back(theSetup.m_szDataDir);
    theSetup.m_nSelectedModel = modelDialogSelection;
    return modelDialogAnswer;
}

void ScriptedStartupViews::RunMainMenu() {
    menuDataDirs.emplace_back(theSetup.m_szDataDir);
    theSetup.m_nMenuExitCode = 1;
}

StartupCd::StartupCd() : host(test.host) {
    g_hInstallIcon = nullptr;
    host.moduleFileName = "T:\\CD\\Install.exe";
}

StartupCd::~StartupCd() = default;

// The name sections are gathered apart because they must follow the whole [MODEL] list. "SP1=F1"
// adds [SP1] with "1033=SP1 first,SP1 second"; a line without "=" is taken whole as the key.
void StartupCd::WriteModelIni(const std::vector<std::string>& modelLines, const std::string& moreSections) {
    std::string text = "[MODEL]\r\n";
    std::string names;
    for (const std::string& line : modelLines) {
        text += line + "\r\n";
        const std::string key = line.substr(0, line.find('='));
        names += "[" + key + "]\r\n1033=" + key + " first," + key + " second\r\n1031=" + key + " erster," +
                 key + " zweiter\r\n";
    }
    test.folder.Write("CD/Model.ini", text + names + moreSections);
}

void StartupCd::WriteModelFolder(const std::string& folder, const std::string& device) {
    // A given device replaces the whole entry, key path included; HasDeviceKey(folder) still looks
    // under DeviceKey(folder).
    const std::string entry =
        device.empty() ? "1,%5\\" + DeviceKey(folder) + ",0,1,Driver\\Setup.exe,/lang=%DT" : device;
    test.folder.Write("CD/" + folder + "/AP.INI", "[LANGUAGE]\r\nDEFAULT=1033\r\n1033=ENGLISH,1033\r\n"
                                                  "1031=GERMAN,1031\r\n[DEVICE]\r\nINSTALL=" +
                                                      entry + "\r\n");
    test.folder.Write("CD/" + folder + "/ENGLISH/Language.ini", "[SYSTEM]\r\nTITLE=%2 Setup\r\n");
    test.folder.Write("CD/" + folder + "/ENGLISH/Language.Dll", "library");
    test.folder.Write("CD/" + folder + "/GERMAN/Language.ini", "[SYSTEM]\r\nTITLE=%2 Installation\r\n");
    test.folder.Write("CD/" + folder + "/GERMAN/Language.Dll", "library");
}

void StartupCd::SetDeviceKey(const std::string& folder) {
    host.SetRegistryKey(platform::RegRoot::LocalMachine, DeviceKey(folder));
}

bool StartupCd::HasDeviceKey(const std::string& folder) const {
    return host.RegistryKeyExists(platform::RegRoot::LocalMachine, DeviceKey(folder));
}

std::vector<std::string> StartupCd::DeviceKeys(const std::vector<std::string>& folders) const {
    std::vector<std::string> present;
    for (const std::string& folder : folders)
        if (HasDeviceKey(folder))
            present.push_back(folder);
    return present;
}

void StartupCd::Run() {
    StartupSequence startup(&views);
    theApp.InitInstance(startup);
}
