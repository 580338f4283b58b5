// The main function of our GoogleTest programs, in place of GoogleTest's own: the same, but a run whose
// filter matches no test fails (FilterGuard.h).
#include "FilterGuard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!testguard::FilterSelectsTests())
        return testguard::kFilterRefused;
    return RUN_ALL_TESTS();
}
