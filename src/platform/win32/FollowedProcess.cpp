// Following a program and everything it starts.
#include "platform/win32/FollowedProcess.h"

#include "platform/Platform.h"

namespace win {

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
    platform::Handle process = nullptr;
    if (!platform::Sys().ShellOpen(program.c_str(), parameters.c_str(), &process))
        return false;
    process_.reset(static_cast<HANDLE>(process));
    // At once: a new process spends its first moments being loaded, long
    // before it can start one of its own.
    inJob_ = process_ && job_ && AssignProcessToJobObject(job_.get(), process_.get());
    return true;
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
