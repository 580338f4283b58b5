// Entry point of the e2e test programs: GoogleTest's own options, then --cd= and --shots=.
#include "E2eSession.h"
#include "FilterGuard.h"
#include "Registry.h"
#include "Text.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>

namespace {

// Every case starts with the Windows version Wine reports to the launcher at Wine's default, whatever an
// earlier case set: a case that sets one puts it back when it ends, but a run killed in the middle of a case
// would leave it behind for the next run.
class WindowsVersionReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        if (!e2e::ResetWindowsVersion(L"Install.exe"))
            std::fprintf(stderr, "e2e: %s.%s: the Windows version of Install.exe could not be reset\n",
                         test.test_suite_name(), test.name());
    }
};

} // namespace

int main() {
    // The wide command line: paths may hold characters that the ANSI code page cannot show.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    ::testing::InitGoogleTest(&argc, argv);
    if (!testguard::FilterSelectsTests()) {
        LocalFree(argv);
        return testguard::kFilterRefused;
    }
    const std::string error = e2e::ParseSessionArguments(argc, argv);
    LocalFree(argv);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // No error dialogs of our own or of the programs we start (they inherit this): a crash fails the case.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // Wine starts its desktop process for the first program that asks for the desktop; let that be us, so
    // that it is never counted among the processes of a case's job.
    GetDesktopWindow();
    // A program that Wine starts while the prefix's server is ending (a few seconds after the prefix's last
    // program ended) finds the desktop gone and can make no window at all. Such a run would fail every case
    // for nothing; exit code 75 asks the harness to run the program again once that server has ended.
    if (HWND probe =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)) {
        DestroyWindow(probe);
    } else {
        std::fprintf(stderr, "e2e: no window can be made: the Wine desktop is ending\n");
        return 75;
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowsVersionReset);
    const e2e::E2eSession& session = e2e::Session();
    std::printf("e2e: CD folder \"%s\", screenshots in \"%s\"\n", e2e::ToUtf8(session.cdDir).c_str(),
                e2e::ToUtf8(session.shotsDir).c_str());
    return RUN_ALL_TESTS();
}
