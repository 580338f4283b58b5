// Helpers for the wine-tier tests: the shared state fresh for each test, a
// scratch folder, and the build's own outputs (Install.exe, the language
// libraries) found relative to the test program.
#pragma once

#include <windows.h>

#include <string>

// Resets theSetup and theApp at construction and at destruction, with the
// test program's own module as the program's resources.
class FreshAppState {
public:
    FreshAppState();
    ~FreshAppState();
    FreshAppState(const FreshAppState&) = delete;
    FreshAppState& operator=(const FreshAppState&) = delete;
};

// A new empty folder under the temporary folder, removed with its content at
// the end. Path() ends with a backslash.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Writes a file below the folder, creating its folders.
    void Write(const std::string& relative, const std::string& content) const;
    // Copies a file to a place below the folder, creating its folders.
    bool Copy(const std::string& from, const std::string& relative) const;

private:
    std::string path_;
};

// The build folder of this architecture (ending with a backslash), where
// src\Install.exe and langdll\<FOLDER>\Language.Dll lie.
std::string BuildFolder();
std::string LanguageLibraryPath(const std::string& folder);

// The text of a control's tool in a tooltip window, "(no tool)" when it has
// none, in UTF-8. Read in UTF-16: the ANSI calls hand back at most 80
// characters.
std::string ToolText(HWND tooltip, HWND control);

// Ends, after `milliseconds`, every dialog box and message box this thread
// still shows, with kEndedByWatchdog, so that a modal loop the test failed to
// end makes the test fail instead of hanging it. Created just before the
// modal call on the same thread; its timer runs inside the modal loop.
class ModalWatchdog {
public:
    static constexpr int kEndedByWatchdog = -2;

    explicit ModalWatchdog(UINT milliseconds = 10000);
    ~ModalWatchdog();
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    // True when the time ran out and a dialog had to be ended.
    bool Fired() const;

private:
    UINT_PTR timer_;
};
