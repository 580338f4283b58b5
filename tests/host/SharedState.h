// A host test with the program's shared state (theSetup, theScreens, theApp) fresh at
// its start and cleared again at its end, on top of the host platform of
// HostTest.
#pragma once

#include "TestSupport.h"

class AppStateTest : public HostTest {
public:
    AppStateTest();
    ~AppStateTest();
};
