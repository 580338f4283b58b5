// Memory that the e2e driver shares with another process: one section, mapped into both. A control of the
// other process is asked to write its answer there (a tree item's text, which no message carries across
// processes), and the driver reads it in its own view. ReadProcessMemory and WriteProcessMemory would need
// the Wine server to reach into the other process, which the i686 tier's 32-bit Wine cannot: its server,
// run by the emulator, fails every such call. A shared section works under both Wines and on Windows.
#pragma once

#include "UniqueHandle.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace e2e {

class SharedMemory {
public:
    // `size` bytes, zero at first, seen by this process and by the process `processId`.
    SharedMemory(DWORD processId, size_t size);
    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // False when the section could not be made or mapped into either process.
    bool Valid() const { return m_local != nullptr && m_remote != nullptr; }
    size_t Size() const { return m_size; }
    // The driver's view.
    char* Local() const { return m_local; }
    // The address in the other process of the byte at `offset`.
    std::uintptr_t Remote(size_t offset = 0) const {
        return reinterpret_cast<std::uintptr_t>(m_remote) + offset;
    }

private:
    size_t m_size;
    UniqueHandle m_process;
    UniqueHandle m_section;
    char* m_local = nullptr;
    void* m_remote = nullptr;
};

} // namespace e2e
