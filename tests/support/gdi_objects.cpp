#include "tests/support/gdi_objects.h"

#include <windows.h>
#include <winternl.h>

#include <cstdint>
#include <cstring>

namespace sbtest {

namespace {

// Wine answers GetGuiResources with 0 (not implemented), but keeps the process's GDI handle
// table as Windows keeps its shared one: 0x10000 entries of 24 bytes whose byte 14 is the object
// type (0 for a free entry) and whose bytes 12-13 are the upper half of the object's handle. The
// 64-bit Wine publishes it in PEB.GdiSharedHandleTable; the 32-bit one leaves that field empty, so
// there the table is found as the block of memory that holds the entries of freshly made objects.
constexpr std::size_t kEntrySize = 24, kUniqueOffset = 12, kTypeOffset = 14, kEntries = 0x10000;

const std::uint8_t* TableOfThePeb() {
    constexpr std::size_t kTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    using QueryFn = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info{};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &info, sizeof(info), nullptr) != 0 ||
        !info.PebBaseAddress) {
        return nullptr;
    }
    const std::uint8_t* table = nullptr;
    std::memcpy(&table, reinterpret_cast<const std::uint8_t*>(info.PebBaseAddress) + kTableOffset, sizeof(table));
    return table;
}

// Whether the table's entry of the handle describes it: its upper half and a type.
bool HoldsEntryOf(const std::uint8_t* table, HGDIOBJ object) {
    const auto value = reinterpret_cast<std::uintptr_t>(object);
    const std::uint8_t* entry = table + (value & 0xFFFF) * kEntrySize;
    std::uint16_t unique = 0;
    std::memcpy(&unique, entry + kUniqueOffset, sizeof(unique));
    return unique == ((value >> 16) & 0xFFFF) && entry[kTypeOffset] != 0;
}

const std::uint8_t* TableFoundInMemory() {
    HGDIOBJ brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    const std::uint8_t* found = nullptr;
    MEMORY_BASIC_INFORMATION block{};
    for (const std::uint8_t* at = nullptr; brush && pen && !found && VirtualQuery(at, &block, sizeof(block)) != 0;
         at = static_cast<const std::uint8_t*>(block.BaseAddress) + block.RegionSize) {
        const auto* base = static_cast<const std::uint8_t*>(block.BaseAddress);
        const bool readable = block.State == MEM_COMMIT && !(block.Protect & (PAGE_GUARD | PAGE_NOACCESS)) &&
                              (block.Protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY));
        if (readable && base == block.AllocationBase && block.RegionSize >= kEntries * kEntrySize &&
            HoldsEntryOf(base, brush) && HoldsEntryOf(base, pen)) {
            found = base;
        }
        if (block.RegionSize == 0) break;
    }
    // A freed object's entry is free again: the block is the table, not a copy of two entries.
    if (brush) DeleteObject(brush);
    if (found && HoldsEntryOf(found, brush)) found = nullptr;
    if (pen) DeleteObject(pen);
    return found;
}

int CountInHandleTable() {
    static const std::uint8_t* const table = [] {
        const std::uint8_t* published = TableOfThePeb();
        return published ? published : TableFoundInMemory();
    }();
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
