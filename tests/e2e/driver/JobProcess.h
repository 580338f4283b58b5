// A program started inside a Job object of its own, so that every process it starts in turn is tracked,
// counted and killed at the end: whatever a case does, it leaves no process behind.
#pragma once

#include "UniqueHandle.h"
#include "Wait.h"

#include <optional>
#include <string>
#include <vector>

namespace e2e {

class JobProcess {
public:
    // Starts program with the command line `"program" arguments` in workingDir (the program's own folder
    // when empty). Throws std::runtime_error when it cannot be started.
    JobProcess(const std::wstring& program, const std::wstring& arguments,
               const std::wstring& workingDir = {});
    // Kills every process of the job that still runs.
    ~JobProcess();
    JobProcess(const JobProcess&) = delete;
    JobProcess& operator=(const JobProcess&) = delete;

    DWORD ProcessId() const { return m_processId; }
    HANDLE Process() const { return m_process.get(); }

    // Waits, pumping this thread's messages, for the first process to end.
    bool WaitForExit(Millis limit);
    bool HasExited() const;
    // The first process's exit code once it has ended.
    std::optional<DWORD> ExitCode() const;

    // Waits, pumping, until no process of the job runs any more.
    bool WaitForNoProcess(Millis limit);
    // Ids of the job's processes that still run.
    std::vector<DWORD> ProcessIds() const;
    // The command lines of the job's processes that still run (read from each process's own memory).
    std::vector<std::wstring> CommandLines() const;
    // Processes running now, and processes ever started in the job (the first one included).
    DWORD ActiveProcesses() const;
    DWORD TotalProcesses() const;

    // Ends every process of the job and waits (a short while) until they are gone.
    void KillAll();

private:
    UniqueHandle m_job;
    UniqueHandle m_process;
    DWORD m_processId = 0;
};

} // namespace e2e
