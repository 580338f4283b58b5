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
    // Starts the program with these parameters through the shell, as the
    // screens' run starts it (the one followed before is no longer
    // followed), and puts its process into a job of its own. False when the
    // shell refused.
    bool Start(const std::string& program, const std::string& parameters);

    // The first process, null when none was started or the shell gave none.
    HANDLE Process() const { return process_.get(); }
    // Whether every process of the job (or the first one) has ended.
    bool AllEnded() const;
    // The exit code of the first process, once it has ended.
    std::optional<unsigned long> ExitCode() const;

private:
    UniqueHandle<HANDLE, CloseKernelHandle> job_;
    UniqueHandle<HANDLE, CloseKernelHandle> process_;
    bool inJob_ = false;
};

} // namespace win
