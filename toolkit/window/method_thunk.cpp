#include "toolkit/window/method_thunk.h"

#include <xmmintrin.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace thunk_detail {
namespace {

// How many thunks of each argument count can be alive at once. Every control of a window holds
// its message, timer, animation-timer and default-handler routines (four arguments), its redraw
// routine (three) and its event-lookup and notify routines (one); the counts leave room for
// several hundred controls.
constexpr std::array<std::size_t, kMaxArguments + 1> kPoolCapacity = {
    64,    // 0
    1024,  // 1
    256,   // 2
    1024,  // 3
    4096,  // 4: window procedures, timer procedures, message handlers
    64, 64, 64, 64, 64,  // 5 to 9: the operations a window hands out by number
};

// The method runs with the default floating-point modes; the caller's are put back after. Both
// targets keep floating point in SSE registers and the x87 unit, so both control registers are
// saved: the x87 control word (default as after FNINIT: 64-bit precision, round to nearest, every
// exception masked) and MXCSR (round to nearest, every exception masked, no flush to zero).
class FloatingPointGuard {
public:
    FloatingPointGuard() : sse_(_mm_getcsr()) {
        asm volatile("fnstcw %0" : "=m"(x87_));
        const uint16_t x87Default = 0x037F;
        asm volatile("fldcw %0" : : "m"(x87Default));
        _mm_setcsr(0x1F80);
    }
    ~FloatingPointGuard() {
        asm volatile("fldcw %0" : : "m"(x87_));
        _mm_setcsr(sse_);
    }
    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

private:
    uint16_t x87_ = 0;
    unsigned sse_;
};

template <std::size_t N>
struct PoolBindings {
    static inline std::array<Binding, kPoolCapacity[N]> bindings{};
};

template <std::size_t N, class Seq = std::make_index_sequence<N>>
struct Unbound;
template <std::size_t N, std::size_t... K>
struct Unbound<N, std::index_sequence<K...>> {
    static intptr_t Call(const Binding&, Slot<K>...) { return 0; }
};

template <std::size_t N, std::size_t I, class Seq = std::make_index_sequence<N>>
struct Trampoline;
template <std::size_t N, std::size_t I, std::size_t... K>
struct Trampoline<N, I, std::index_sequence<K...>> {
    static intptr_t CALLBACK Enter(Slot<K>... a) noexcept {
        const Binding& b = PoolBindings<N>::bindings[I];
        FloatingPointGuard guard;
        return reinterpret_cast<intptr_t (*)(const Binding&, Slot<K>...)>(b.invoke)(b, a...);
    }
};

template <std::size_t N, std::size_t... I>
constexpr std::array<uintptr_t, sizeof...(I)> EntryTable(std::index_sequence<I...>) {
    return {reinterpret_cast<uintptr_t>(&Trampoline<N, I>::Enter)...};
}

// One pool: its trampolines' addresses, their bindings and the free slots.
class Pool {
public:
    template <std::size_t N>
    static Pool Make() {
        static const auto entries = EntryTable<N>(std::make_index_sequence<kPoolCapacity[N]>{});
        Pool pool;
        pool.entries_ = entries.data();
        pool.bindings_ = PoolBindings<N>::bindings.data();
        pool.unbound_ = reinterpret_cast<void (*)()>(&Unbound<N>::Call);
        pool.free_.reserve(kPoolCapacity[N]);
        for (std::size_t i = kPoolCapacity[N]; i > 0; --i) pool.free_.push_back(i - 1);
        for (std::size_t i = 0; i < kPoolCapacity[N]; ++i) pool.bindings_[i].invoke = pool.unbound_;
        return pool;
    }

    uintptr_t Acquire(const Binding& binding, std::size_t* slot) {
        if (free_.empty()) return 0;
        *slot = free_.back();
        free_.pop_back();
        bindings_[*slot] = binding;
        return entries_[*slot];
    }

    void Release(std::size_t slot) {
        bindings_[slot] = Binding{};
        bindings_[slot].invoke = unbound_;
        free_.push_back(slot);
    }

private:
    const uintptr_t* entries_ = nullptr;
    Binding* bindings_ = nullptr;
    void (*unbound_)() = nullptr;
    std::vector<std::size_t> free_;
};

template <std::size_t... N>
std::array<Pool, sizeof...(N)> MakePools(std::index_sequence<N...>) {
    return {Pool::Make<N>()...};
}

struct Pools {
    std::mutex lock;
    std::array<Pool, kMaxArguments + 1> pools = MakePools(std::make_index_sequence<kMaxArguments + 1>{});
};

Pools& AllPools() {
    static Pools pools;
    return pools;
}

}  // namespace

uintptr_t Acquire(std::size_t argumentCount, const Binding& binding, std::size_t* slot) {
    if (argumentCount > kMaxArguments) return 0;
    Pools& all = AllPools();
    std::lock_guard guard(all.lock);
    return all.pools[argumentCount].Acquire(binding, slot);
}

void Release(std::size_t argumentCount, std::size_t slot) {
    Pools& all = AllPools();
    std::lock_guard guard(all.lock);
    all.pools[argumentCount].Release(slot);
}

}  // namespace thunk_detail

#if defined(__i386__)
// The routine removes as many argument bytes as it takes (stdcall), which may be fewer than the
// five pushed here, so the stack pointer is put back from a saved copy instead of trusting the
// routine. ESI is preserved by every Win32 callback.
__attribute__((noinline)) intptr_t CallRoutineByAddress(uintptr_t routine, intptr_t a1, intptr_t a2,
                                                        intptr_t a3, intptr_t a4, intptr_t a5) {
    const intptr_t args[5] = {a1, a2, a3, a4, a5};
    intptr_t result;
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "pushl 16(%[args])\n\t"
        "pushl 12(%[args])\n\t"
        "pushl 8(%[args])\n\t"
        "pushl 4(%[args])\n\t"
        "pushl (%[args])\n\t"
        "call *%[routine]\n\t"
        "movl %%esi, %%esp"
        : "=a"(result)
        : [args] "r"(args), [routine] "r"(routine)
        : "ecx", "edx", "esi", "memory", "cc");
    return result;
}
#else
// The caller owns the argument area in the x64 convention, so a routine taking fewer arguments
// simply leaves the rest unread.
intptr_t CallRoutineByAddress(uintptr_t routine, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                              intptr_t a5) {
    using Routine = intptr_t(CALLBACK*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
    return reinterpret_cast<Routine>(routine)(a1, a2, a3, a4, a5);
}
#endif
