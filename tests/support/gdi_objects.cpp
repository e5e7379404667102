#include "tests/support/gdi_objects.h"

#include <windows.h>
#include <winternl.h>

#include <cstdint>
#include <cstring>

namespace sbtest {

namespace {

// Wine answers GetGuiResources with 0 (not implemented), but keeps the process's GDI handle
// table where Windows keeps its shared one: PEB.GdiSharedHandleTable, 0x10000 entries of 24
// bytes whose byte 14 is the object type (0 for a free entry).
int CountInHandleTable() {
    constexpr std::size_t kTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    constexpr std::size_t kEntrySize = 24, kTypeOffset = 14, kEntries = 0x10000;
    using QueryFn = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info{};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &info, sizeof(info), nullptr) != 0 ||
        !info.PebBaseAddress) {
        return -1;
    }
    const auto* peb = reinterpret_cast<const std::uint8_t*>(info.PebBaseAddress);
    const std::uint8_t* table = nullptr;
    std::memcpy(&table, peb + kTableOffset, sizeof(table));
    if (!table) return -1;
    int count = 0;
    for (std::size_t i = 0; i < kEntries; ++i) {
        if (table[i * kEntrySize + kTypeOffset] != 0) ++count;
    }
    return count;
}

}  // namespace

int CountGdiObjects() {
    const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0) return static_cast<int>(count);
    return CountInHandleTable();
}

}  // namespace sbtest
