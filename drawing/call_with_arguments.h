// The bridge through which every event routine, hook and method thunk is called: a routine address
// and a list of arguments whose length is known only at run time.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace drawing {

// Arguments of an event routine, element 1 first; pointer-sized so that addresses and handles fit
// on both targets.
using EventArgs = std::vector<std::intptr_t>;

// The most arguments CallWithArguments passes; a longer list calls nothing and gives 0.
inline constexpr std::size_t kMaxCallArguments = 16;

// Calls routine(args[0], args[1], ...) and returns its result unchanged. The routine removes its
// own arguments (stdcall) unless callerCleans is true (cdecl); the caller's stack is restored
// afterwards whatever the routine removed, so a routine taking fewer arguments than the list holds
// gets the first ones. A routine of 0 calls nothing and gives 0.
std::intptr_t CallWithArguments(std::uintptr_t routine, std::span<const std::intptr_t> args,
                                bool callerCleans = false);

// A new GMEM_FIXED block of 4 x N bytes holding the values as little-endian 32-bit integers; its
// address, or 0 when the allocation fails. The receiver frees it with GlobalFree.
std::uintptr_t IntArrayToMemory(std::span<const std::int32_t> values);

// Address of a text's characters (zero-terminated) or of a byte array's first byte; 0 for an
// empty value. Valid while the value is neither changed nor released.
std::uintptr_t TextAddress(const std::string& text);
std::uintptr_t TextAddress(std::span<const std::uint8_t> bytes);

}  // namespace drawing
