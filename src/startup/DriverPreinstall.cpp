// What happens when no scanner model is found.
#include "startup/InstallApp.h"
#include "startup/SetupState.h"

void CInstallApp::HandleScannerNotFound() {}
