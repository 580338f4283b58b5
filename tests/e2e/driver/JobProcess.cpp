// Launching a program inside a Job object, and watching and ending the job's processes.
#include "JobProcess.h"

#include "Text.h"

#include <winternl.h>

#include <cstdio>
#include <stdexcept>

namespace e2e {

namespace {

// Starts a program suspended, puts it into a new Job object and only then lets it run, so its
// child processes belong to the job as well. The waiting, counting and listing methods query the
// job or the first process's handle each time and keep no process list of their own. KillAll,
// which the destructor also calls, ends whatever is left and waits for it to go. Processes ended
// that way report exit code 0xE2E (3630).
constexpr UINT kKilledExitCode = 0xE2E;
constexpr Millis kKillWait{5000};

// Gives "C:\cd" for "C:\cd\SETUP.EXE". A bare file name gives an empty string, and the program
// then starts in the driver's current folder.
std::wstring FolderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// info starts zeroed, so a query that fails yields counts of 0.
JOBOBJECT_BASIC_ACCOUNTING_INFORMATION Accounting(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info, nullptr);
    return info;
}

// A process's command line, read from its process parameters (a process of the driver's own width).
std::optional<std::wstring> CommandLineOf(DWORD processId) {
    using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    // The query needs the first right and ReadProcessMemory the second. A process that has ended
    // meanwhile may fail to open and then has no command line to give.
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (query == nullptr || !process)
        return std::nullopt;
    PROCESS_BASIC_INFORMATION basic{};
    // The query returns an NTSTATUS, where 0 means success.
    if (query(process.get(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0 ||
        basic.PebBaseAddress == nullptr)
        return std::nullopt;
    // The pointers found here are addresses in the other process, so each step has to be copied
    // over: first the PEB, then the parameters it points to, then the text.
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (!ReadProcessMemory(process.get(), basic.PebBaseAddress, &peb, sizeof peb, nullptr) ||
        !ReadProcessMemory(process.get(), peb.ProcessParameters, &parameters, sizeof parameters, nullptr))
        return std::nullopt;
    // Length counts bytes without a closing zero: 24 bytes make 12 characters.
    std::wstring text(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
    if (!text.empty() && !ReadProcessMemory(process.get(), parameters.CommandLine.Buffer, text.data(),
                                            parameters.CommandLine.Length, nullptr))
        return std::nullopt;
    return text;
}

} // namespace

JobProcess::JobProcess(const std::wstring& program, const std::wstring& arguments,
                       const std::wstring& workingDir)
    : m_job(CreateJobObjectW(nullptr, nullptr)) {
    if (!m_job)
        throw std::runtime_error("CreateJobObject failed: " + ErrorText(GetLastError()));
    // Closing the job's last handle kills what is left, even when the driver itself dies.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // The second flag ends a crashing process without an error dialog that would keep it alive
    // until someone closed it.
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    SetInformationJobObject(m_job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

    // The quotes keep a program path with spaces together as the first argument. The string is not
    // const because CreateProcessW may write to its command line buffer.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    const std::wstring folder = workingDir.empty() ? FolderOf(program) : workingDir;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Suspended until it is in the job, so that not even its first child can escape. Wine now and then
    // fails a start with ERROR_INTERNAL_ERROR before the program runs at all (its loader, not the
    // program, on a machine short of a moment's resources); such a start is tried again, and says so.
    constexpr int kStartAttempts = 3;
    // Only a successful start leaves the loop normally. ERROR_INTERNAL_ERROR on attempts 1 and 2
    // leads to a pause and another try; on attempt 3, or with any other error, it throws.
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                           nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &info))
            break;
        // Saved at once, since building the message could change the last error.
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kStartAttempts)
            throw std::runtime_error("cannot start " + ToUtf8(program) + ": " + ErrorText(error));
        std::fprintf(stderr, "JobProcess: RETRY: starting %s failed with error %lu, attempt %d of %d\n",
                     ToUtf8(program).c_str(), static_cast<unsigned long>(error), attempt + 1, kStartAttempts);
        Sleep(500);
    }
    m_process.reset(info.hProcess);
    // Needed only for ResumeThread; the handle closes when the constructor ends, and the thread
    // runs on.
    UniqueHandle thread(info.hThread);
    m_processId = info.dwProcessId;
    // Here the process is still suspended and outside the job, so closing the job would not end
    // it. It must be terminated by hand before the throw.
    if (!AssignProcessToJobObject(m_job.get(), m_process.get())) {
        const DWORD error = GetLastError();
        TerminateProcess(m_process.get(), kKilledExitCode);
        throw std::runtime_error("cannot put " + ToUtf8(program) + " into a job: " + ErrorText(error));
    }
    ResumeThread(thread.get());
}

JobProcess::~JobProcess() {
    KillAll();
}

// Watches the first process only; its children may still run afterwards. WaitForNoProcess covers
// them too.
bool JobProcess::WaitForExit(Millis limit) {
    return PumpUntilSignalled(m_process.get(), limit);
}

bool JobProcess::HasExited() const {
    // A time limit of 0 only checks the state and returns at once.
    return WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> JobProcess::ExitCode() const {
    DWORD code = 0;
    // HasExited comes first because GetExitCodeProcess also succeeds for a running process and
    // then gives STILL_ACTIVE (259).
    if (!HasExited() || !GetExitCodeProcess(m_process.get(), &code))
        return std::nullopt;
    return code;
}

bool JobProcess::WaitForNoProcess(Millis limit) {
    return PumpUntil(limit, [this] { return ActiveProcesses() == 0; });
}

std::vector<DWORD> JobProcess::ProcessIds() const {
    // The list has room for many more processes than any case starts.
    constexpr DWORD kRoom = 256;
    // The structure ends in an array of one ID, and kRoom more are added behind it. If the job has
    // more processes than fit, the query fails and the result is empty.
    std::vector<unsigned char> buffer(sizeof(JOBOBJECT_BASIC_PROCESS_ID_LIST) + kRoom * sizeof(ULONG_PTR));
    auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
    if (!QueryInformationJobObject(m_job.get(), JobObjectBasicProcessIdList, list,
                                   static_cast<DWORD>(buffer.size()), nullptr))
        return {};
    std::vector<DWORD> ids;
    for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i)
        ids.push_back(static_cast<DWORD>(list->ProcessIdList[i]));
    return ids;
}

// A process that ends between the listing and the reading is left out, so there can be fewer lines
// than IDs.
std::vector<std::wstring> JobProcess::CommandLines() const {
    std::vector<std::wstring> lines;
    for (DWORD id : ProcessIds())
        if (std::optional<std::wstring> line = CommandLineOf(id))
            lines.push_back(*line);
    return lines;
}

DWORD JobProcess::ActiveProcesses() const {
    return Accounting(m_job.get()).ActiveProcesses;
}

// This count does not fall when processes end: a program and one child, both finished, give 2 here
// and 0 from ActiveProcesses.
DWORD JobProcess::TotalProcesses() const {
    return Accounting(m_job.get()).TotalProcesses;
}

void JobProcess::KillAll() {
    // With nothing running there is nothing to end or wait for, so a second call returns at once.
    if (!m_job || ActiveProcesses() == 0)
        return;
    TerminateJobObject(m_job.get(), kKilledExitCode);
    // TerminateJobObject does not wait for the processes to finish, and until they do they may
    // hold files open.
    WaitForNoProcess(kKillWait);
}

} // namespace e2e
