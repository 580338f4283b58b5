// The Windows version code.
#include "startup/InstallApp.h"

int GetOsCode() { return 0; }
