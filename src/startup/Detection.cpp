// Scanner model detection.
#include "startup/InstallApp.h"
#include "startup/SetupState.h"

void CInstallApp::DetectModels(const std::string&) {}
