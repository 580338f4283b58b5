// Entry point of the e2e test programs: GoogleTest's own options, then --cd= and --shots=.
#include "E2eSession.h"
#include "Text.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>

int main() {
    // The wide command line: paths may hold characters that the ANSI code page cannot show.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    ::testing::InitGoogleTest(&argc, argv);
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
    const e2e::E2eSession& session = e2e::Session();
    std::printf("e2e: CD folder \"%s\", screenshots in \"%s\"\n", e2e::ToUtf8(session.cdDir).c_str(),
                e2e::ToUtf8(session.shotsDir).c_str());
    return RUN_ALL_TESTS();
}
