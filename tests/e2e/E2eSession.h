// What a run of an e2e test program is given (the sample CD, the screenshot folder) and the helpers that
// name screenshots after the running test case.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

struct E2eSession {
    // The folder of the sample CD: Install.exe, Model.ini and the model folders.
    std::wstring cdDir;
    // Where screenshots go; none are saved when empty.
    std::wstring shotsDir;
    // The record file of the session watcher, for cases whose end outlives their process (the confirmed
    // restart ends the session, and the driver's process with it); a later run reads it.
    std::wstring sessionRecord;
};

E2eSession& Session();

// Takes --cd=<folder>, --shots=<folder> and --session-record=<file> from the arguments that GoogleTest left,
// or else the environment variables LAUNCHER_E2E_CD and LAUNCHER_E2E_SHOTS. Unix paths (from the harness)
// become Z: paths. Returns an error text for an argument it does not know, empty when all is well.
std::string ParseSessionArguments(int argc, wchar_t** argv);

// A Unix absolute path as Wine's Z: drive shows it; other paths unchanged.
std::wstring ToWindowsPath(const std::wstring& path);

// The folder of this test program, where the stand-in programs lie beside it.
std::wstring ProgramFolder();

// Saves a screenshot of the window as <shots>\<suite>.<case>-<step>.png and reports it in the test
// output. Returns the file, or empty when there is no shots folder or the capture failed.
std::wstring SaveStepShot(HWND window, const std::string& step);

// The key under which Model.ini holds the texts of the user's language:
// "%.4d" of its language identifier.
std::wstring UserLanguageKey();

} // namespace e2e
