// Resetting the shared state between host tests.
#include "SharedState.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "screens/OpenScreens.h"

namespace {

void ResetSharedState(platform::Handle ownModule) {
    theSetup = CSetupState();
    theScreens = OpenScreens();
    theApp = CInstallApp();
    theApp.m_hDefaultResource = ownModule;
}

} // namespace

AppStateTest::AppStateTest() {
    ResetSharedState(host.OwnModule());
}

AppStateTest::~AppStateTest() {
    ResetSharedState(nullptr);
}
