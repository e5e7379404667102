#include "drawing/call_with_arguments.h"

#include <array>
#include <cstring>
#include <utility>

namespace drawing {

#if !defined(__i386__)
namespace {

template <std::size_t>
using Arg = std::intptr_t;

// One caller per argument count and convention; the compiler places the arguments.
template <std::size_t... I>
std::intptr_t CallStdcall(std::uintptr_t routine, const std::intptr_t* args,
                          std::index_sequence<I...>) {
    using Routine = std::intptr_t(WINAPI*)(Arg<I>...);
    return reinterpret_cast<Routine>(routine)(args[I]...);
}

template <std::size_t... I>
std::intptr_t CallCdecl(std::uintptr_t routine, const std::intptr_t* args,
                        std::index_sequence<I...>) {
    using Routine = std::intptr_t(__cdecl*)(Arg<I>...);
    return reinterpret_cast<Routine>(routine)(args[I]...);
}

using Caller = std::intptr_t (*)(std::uintptr_t, const std::intptr_t*);

template <bool CallerCleans, std::size_t... N>
constexpr std::array<Caller, sizeof...(N)> MakeCallers(std::index_sequence<N...>) {
    return {[](std::uintptr_t r, const std::intptr_t* a) {
        if constexpr (CallerCleans) return CallCdecl(r, a, std::make_index_sequence<N>());
        else return CallStdcall(r, a, std::make_index_sequence<N>());
    }...};
}

constexpr auto kCounts = std::make_index_sequence<kMaxCallArguments + 1>();
constexpr auto kStdcallCallers = MakeCallers<false>(kCounts);
constexpr auto kCdeclCallers = MakeCallers<true>(kCounts);

}  // namespace
#endif

#if defined(__i386__)
// A routine that removes more or fewer argument bytes than were pushed (an event routine declared
// with fewer arguments than its event hands over) would leave the stack off by the difference, so
// the stack pointer is put back from a saved copy; that serves both conventions. ESI is preserved
// by every Win32 routine.
__attribute__((noinline)) std::intptr_t CallWithArguments(std::uintptr_t routine,
                                                          std::span<const std::intptr_t> args, bool) {
    if (routine == 0 || args.size() > kMaxCallArguments) return 0;
    const std::intptr_t* data = args.data();
    std::size_t remaining = args.size();
    std::intptr_t result;
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "testl %[n], %[n]\n\t"
        "jz 2f\n"
        "1:\n\t"
        "pushl -4(%[data],%[n],4)\n\t"
        "decl %[n]\n\t"
        "jnz 1b\n"
        "2:\n\t"
        "call *%[routine]\n\t"
        "movl %%esi, %%esp"
        : "=a"(result), [n] "+r"(remaining)
        : [data] "r"(data), [routine] "r"(routine)
        : "ecx", "edx", "esi", "memory", "cc");
    return result;
}
#else
std::intptr_t CallWithArguments(std::uintptr_t routine, std::span<const std::intptr_t> args,
                                bool callerCleans) {
    if (routine == 0 || args.size() > kMaxCallArguments) return 0;
    const auto& callers = callerCleans ? kCdeclCallers : kStdcallCallers;
    return callers[args.size()](routine, args.data());
}
#endif

std::uintptr_t IntArrayToMemory(std::span<const std::int32_t> values) {
    // GMEM_FIXED with a size of 0 still gives a block, so an empty list has an address too.
    void* block = GlobalAlloc(GMEM_FIXED, values.size() * sizeof(std::int32_t));
    if (!block) return 0;
    if (!values.empty()) std::memcpy(block, values.data(), values.size() * sizeof(std::int32_t));
    return reinterpret_cast<std::uintptr_t>(block);
}

std::uintptr_t TextAddress(const std::string& text) {
    return text.empty() ? 0 : reinterpret_cast<std::uintptr_t>(text.c_str());
}

std::uintptr_t TextAddress(std::span<const std::uint8_t> bytes) {
    return bytes.empty() ? 0 : reinterpret_cast<std::uintptr_t>(bytes.data());
}

}  // namespace drawing
