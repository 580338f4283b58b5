// The text style table built from Model.ini [COLOR].
#include "startup/InstallApp.h"
#include "startup/SetupState.h"

void CInstallApp::BuildTextStyles() { FreeTextStyles(); }

void CInstallApp::FreeTextStyles() { theSetup.m_textStyles.clear(); }
