// The processor time (user plus kernel) of another program. Windows answers
// it with GetProcessTimes. Wine 8 answers GetProcessTimes for every process
// handle with the calling process's own times, so under Wine the figure comes
// from the Linux process that runs the program: /proc/<pid>/stat, read
// through Wine's Z: drive.
#pragma once

#include <windows.h>

#include <string>

namespace bench {

class ProcessorClock {
public:
    // `program` is the full Windows path the process was started with; under
    // Wine it finds the Linux process, whose command line begins with that
    // path (the newest one when several match). Throws std::runtime_error
    // when none is found.
    ProcessorClock(HANDLE process, const std::wstring& program);

    // User plus kernel time so far, in seconds. Under Wine in clock ticks of
    // 10 ms. Throws std::runtime_error when it cannot be read.
    double Seconds() const;
    // True under Wine, where the time comes in clock ticks of 10 ms.
    bool CountsInTicks() const { return !linuxStat_.empty(); }

private:
    HANDLE process_;
    std::wstring linuxStat_; // Z:\proc\<pid>\stat under Wine, empty on Windows
};

} // namespace bench
