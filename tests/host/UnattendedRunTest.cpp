// Unattended runs of the sample CD from the command line to the exit code.
#include "UnattendedRunSupport.h"

#include "config/SetupState.h"
#include "platform/RunLog.h"

#include <gtest/gtest.h>

namespace {

TEST(UnattendedRunProbe, PrintsTheLog) {
    SampleCdRun cd;
    cd.ConnectScanner();
    const int code = cd.Run("/quiet /log C:\\Logs\\scanner.log");
    std::cout << code << "\n" << cd.Log();
}

} // namespace
