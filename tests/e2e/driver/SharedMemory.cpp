// The section of the e2e driver's shared memory. Kernel32 maps a view into another process only from
// Windows 10 on (MapViewOfFile2), so the view is mapped with ntdll's NtMapViewOfSection, which every
// Windows and Wine has.
#include "SharedMemory.h"

namespace e2e {

namespace {

// SECTION_INHERIT's ViewUnmap: the view is not passed on to child processes.
constexpr DWORD kViewUnmap = 2;

using MapViewProc = LONG(NTAPI*)(HANDLE section, HANDLE process, PVOID* base, ULONG_PTR zeroBits,
                                 SIZE_T commitSize, PLARGE_INTEGER offset, PSIZE_T viewSize, DWORD inherit,
                                 ULONG allocationType, ULONG protection);
using UnmapViewProc = LONG(NTAPI*)(HANDLE process, PVOID base);

template <typename Proc> Proc NtdllProc(const char* name) {
    return reinterpret_cast<Proc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

} // namespace

SharedMemory::SharedMemory(DWORD processId, size_t size)
    : m_size(size), m_process(OpenProcess(PROCESS_VM_OPERATION, FALSE, processId)) {
    const auto map = NtdllProc<MapViewProc>("NtMapViewOfSection");
    if (!m_process || map == nullptr || size == 0)
        return;
    const auto high = static_cast<DWORD>(static_cast<unsigned long long>(size) >> 32);
    m_section.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, high,
                                       static_cast<DWORD>(size), nullptr));
    if (!m_section)
        return;
    m_local = static_cast<char*>(MapViewOfFile(m_section.get(), FILE_MAP_WRITE, 0, 0, size));
    if (m_local == nullptr)
        return;
    PVOID base = nullptr;
    SIZE_T viewSize = 0;
    if (map(m_section.get(), m_process.get(), &base, 0, 0, nullptr, &viewSize, kViewUnmap, 0,
            PAGE_READWRITE) >= 0)
        m_remote = base;
}

SharedMemory::~SharedMemory() {
    if (m_remote != nullptr) {
        if (const auto unmap = NtdllProc<UnmapViewProc>("NtUnmapViewOfSection"))
            unmap(m_process.get(), m_remote);
    }
    if (m_local != nullptr)
        UnmapViewOfFile(m_local);
}

} // namespace e2e
