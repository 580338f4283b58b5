// Following a program and everything it starts.
#include "platform/win32/FollowedProcess.h"

#include "platform/Platform.h"

#include <shlwapi.h>

namespace win {

namespace {

// Whether the shell would run the file itself as a program.
bool IsProgramFile(const std::string& program) {
    const char* extension = PathFindExtensionA(program.c_str());
    return lstrcmpiA(extension, ".exe") == 0 || lstrcmpiA(extension, ".com") == 0;
}

} // namespace

bool FollowedProcess::Start(const std::string& program, const std::string& parameters) {
    process_.reset();
    inJob_ = false;
    job_.reset(CreateJobObjectA(nullptr, nullptr));
    if (job_) {
        // A setup that asks to leave the job (some hand their work to a
        // process of their own that way) may; it is then no longer followed.
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
        SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    if (IsProgramFile(program)) {
        std::string line = "\"" + program + "\" " + parameters;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOW;
        PROCESS_INFORMATION started{};
        if (CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                           nullptr, &startup, &started)) {
            process_.reset(started.hProcess);
            Follow();
            ResumeThread(started.hThread);
            ::CloseHandle(started.hThread);
            return true;
        }
    }
    platform::Handle process = nullptr;
    if (!platform::Sys().ShellOpen(program.c_str(), parameters.c_str(), &process))
        return false;
    process_.reset(static_cast<HANDLE>(process));
    if (process_)
        Follow();
    return true;
}

void FollowedProcess::Follow() {
    inJob_ = job_ && AssignProcessToJobObject(job_.get(), process_.get());
}

bool FollowedProcess::AllEnded() const {
    if (inJob_) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        if (QueryInformationJobObject(job_.get(), JobObjectBasicAccountingInformation, &accounting,
                                      sizeof accounting, nullptr))
            return accounting.ActiveProcesses == 0;
    }
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

std::optional<unsigned long> FollowedProcess::ExitCode() const {
    DWORD code = 0;
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process_.get(), &code))
        return code;
    return std::nullopt;
}

} // namespace win
