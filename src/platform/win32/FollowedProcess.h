// A program started so that every process it starts can be followed: the
// unattended run's way of knowing that a setup is over when the setup never
// sends its end message. The processes are gathered in a job object; where
// the system refuses one (Windows 7 with the launcher itself in a job that
// allows no nesting), only the first process is followed.
#pragma once

#include "platform/win32/Handles.h"

#include <windows.h>

#include <optional>
#include <string>

namespace win {

class FollowedProcess {
public:
    // Starts the program with these parameters (the one followed before is
    // no longer followed), as the shell's "open" would
    // start it. A program file is created suspended and put into the job
    // before it runs, so that nothing it starts escapes; anything else (a
    // package, a program that needs elevation this process lacks) is handed
    // to the shell and put into the job once started. False when nothing
    // could be started.
    bool Start(const std::string& program, const std::string& parameters);

    // The first process, null when none was started or the shell gave none.
    HANDLE Process() const { return process_.get(); }
    // Whether every process of the job (or the first one) has ended.
    bool AllEnded() const;
    // The exit code of the first process, once it has ended.
    std::optional<unsigned long> ExitCode() const;

private:
    void Follow();

    UniqueHandle<HANDLE, CloseKernelHandle> job_;
    UniqueHandle<HANDLE, CloseKernelHandle> process_;
    bool inJob_ = false;
};

} // namespace win
