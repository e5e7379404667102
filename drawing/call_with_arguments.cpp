#include "drawing/call_with_arguments.h"

#include <array>
#include <cstring>
#include <utility>

namespace drawing {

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

std::intptr_t CallWithArguments(std::uintptr_t routine, std::span<const std::intptr_t> args,
                                bool callerCleans) {
    if (routine == 0 || args.size() > kMaxCallArguments) return 0;
    const auto& callers = callerCleans ? kCdeclCallers : kStdcallCallers;
    return callers[args.size()](routine, args.data());
}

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
