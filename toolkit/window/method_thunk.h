// Method thunks: one object's method handed out as a plain routine address, and the way back,
// calling a routine address with five arguments.
//
// A MethodThunk binds (object, member function) to one slot of a pool of compiled trampolines.
// The trampoline is an ordinary CALLBACK routine of N pointer-sized arguments; Windows (window
// procedures, timer procedures, hooks) or another object calls it, and it calls the method on the
// object with those arguments and returns the method's result unchanged. Nothing is generated at
// run time, so the code is the same on every target. Each argument count has a pool of its own;
// when a pool is used up the thunk is empty (Address() == 0, the value callers treat as "no
// routine").
//
// The floating-point environment of the caller is saved around the call and the method runs with
// the default environment (round to nearest, exceptions masked), so a method that changes it does
// not leak the change to whoever called the routine.
#pragma once

#include <windows.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

// Calls the routine at `routine` with five pointer-sized arguments in the Win32 callback convention
// and returns its pointer-sized result (take the low 32 bits for a routine that returns a 32-bit
// value). A routine that takes fewer arguments is called correctly too: the caller's stack is
// restored afterwards whatever the routine removed. `routine` must not be 0.
intptr_t CallRoutineByAddress(uintptr_t routine, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                              intptr_t a4 = 0, intptr_t a5 = 0);

namespace thunk_detail {

// Largest argument count a thunk can take.
inline constexpr std::size_t kMaxArguments = 9;

// An argument or result type that travels in one pointer-sized slot of the callback convention.
template <class T>
concept SlotType = (std::is_integral_v<T> || std::is_pointer_v<T> || std::is_enum_v<T>) &&
                   sizeof(T) <= sizeof(intptr_t);

template <class T>
T FromSlot(intptr_t v) {
    if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<T>(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return static_cast<uint8_t>(v) != 0;  // a callback's BOOL-sized bool: only the low byte counts
    } else {
        return static_cast<T>(v);
    }
}

template <class T>
intptr_t ToSlot(T v) {
    if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<intptr_t>(v);
    } else {
        return static_cast<intptr_t>(v);
    }
}

// What a trampoline slot holds while it is bound. `invoke` is made for the method's class and
// signature; it reads the member pointer back from `method` (copied in and out, so its bytes
// need no alignment of their own). The layout must not depend on what a file included before
// this header: the trampolines and every file that binds a method share it.
struct Binding {
    void* object = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    void (*invoke)() = nullptr;  // intptr_t (*)(const Binding&, intptr_t...) for the slot's count
};
static_assert(offsetof(Binding, method) == sizeof(void*) &&
                  offsetof(Binding, invoke) == 3 * sizeof(void*) && sizeof(Binding) == 4 * sizeof(void*),
              "one layout of Binding for every file, whatever it included first");

// Takes a free slot of the pool for `argumentCount`, stores `binding` in it and returns the
// trampoline's address with the slot number; address 0 when the pool is used up.
uintptr_t Acquire(std::size_t argumentCount, const Binding& binding, std::size_t* slot);
// Unbinds a slot and gives it back to its pool. A trampoline called after this returns 0.
void Release(std::size_t argumentCount, std::size_t slot);

template <std::size_t I>
using Slot = intptr_t;

template <class T, class M, class R, class... A>
struct Invoker {
    static intptr_t Call(const Binding& b, Slot<sizeof(A) * 0>... a) {
        M method;
        std::memcpy(&method, b.method, sizeof(method));
        T* object = static_cast<T*>(b.object);
        if constexpr (std::is_void_v<R>) {
            (object->*method)(FromSlot<A>(a)...);
            return 0;
        } else {
            return ToSlot<R>((object->*method)(FromSlot<A>(a)...));
        }
    }
};

}  // namespace thunk_detail

class MethodThunk {
public:
    MethodThunk() = default;

    // Binds `method` of `object`. A virtual method dispatches as any call through a member
    // pointer does, so a derived class's override is the one called. The object must outlive
    // the thunk. Argument and result types must each fit one pointer-sized slot (integers,
    // pointers, handles, enumerations); floating-point arguments are not supported. A null
    // object or method gives an empty thunk.
    template <class T, class C, class R, class... A>
        requires std::derived_from<T, C>
    MethodThunk(T* object, R (C::*method)(A...)) {
        Bind<C, R (C::*)(A...), R, A...>(object, method);
    }
    template <class T, class C, class R, class... A>
        requires std::derived_from<T, C>
    MethodThunk(const T* object, R (C::*method)(A...) const) {
        Bind<const C, R (C::*)(A...) const, R, A...>(object, method);
    }

    ~MethodThunk() { Release(); }
    MethodThunk(MethodThunk&& other) noexcept { *this = std::move(other); }
    MethodThunk& operator=(MethodThunk&& other) noexcept {
        if (this != &other) {
            Release();
            address_ = std::exchange(other.address_, 0);
            slot_ = other.slot_;
            arguments_ = other.arguments_;
        }
        return *this;
    }
    MethodThunk(const MethodThunk&) = delete;
    MethodThunk& operator=(const MethodThunk&) = delete;

    // The routine's address; 0 for an empty thunk.
    uintptr_t Address() const { return address_; }
    explicit operator bool() const { return address_ != 0; }
    std::size_t ArgumentCount() const { return arguments_; }

    // The routine as a typed pointer of the callback it stands for (WNDPROC, TIMERPROC, HOOKPROC...).
    template <class Routine>
        requires std::is_pointer_v<Routine> && std::is_function_v<std::remove_pointer_t<Routine>>
    Routine As() const {
        return reinterpret_cast<Routine>(address_);
    }

    // Gives the slot back; the thunk is empty afterwards.
    void Release() {
        if (address_) thunk_detail::Release(arguments_, slot_);
        address_ = 0;
    }

private:
    template <class C, class M, class R, class... A>
    void Bind(C* object, M method) {
        static_assert(sizeof...(A) <= thunk_detail::kMaxArguments, "too many arguments for a thunk");
        static_assert((thunk_detail::SlotType<A> && ...),
                      "thunk arguments must be integers, pointers or handles");
        static_assert(std::is_void_v<R> || thunk_detail::SlotType<R>,
                      "a thunk's result must be void, an integer, a pointer or a handle");
        static_assert(sizeof(M) <= sizeof(thunk_detail::Binding::method));
        if (object == nullptr || method == nullptr) return;  // no routine: an empty thunk
        thunk_detail::Binding binding;
        binding.object = const_cast<void*>(static_cast<const void*>(object));
        std::memcpy(binding.method, &method, sizeof(method));
        binding.invoke = reinterpret_cast<void (*)()>(&thunk_detail::Invoker<C, M, R, A...>::Call);
        arguments_ = sizeof...(A);
        address_ = thunk_detail::Acquire(arguments_, binding, &slot_);
    }

    uintptr_t address_ = 0;
    std::size_t slot_ = 0;
    std::size_t arguments_ = 0;
};

// A thunk of `method` on `object` when the method takes exactly `argumentCount` arguments; an empty
// thunk otherwise, so that a routine is never called with fewer arguments than it reads.
template <class T, class M>
MethodThunk MakeMethodThunk(std::size_t argumentCount, T* object, M method) {
    MethodThunk made(object, method);
    if (made.ArgumentCount() != argumentCount) made.Release();
    return made;
}

// The routines an object hands out by operation number, each made once, in the order asked for.
using MethodThunkCache = std::vector<std::pair<int, MethodThunk>>;

// The cached routine of operation n, whatever argument count it was made for; otherwise the thunk
// make() returns, kept under n when it is not empty. 0 when there is none.
template <class Make>
std::uintptr_t CachedMethodThunk(MethodThunkCache& cache, int n, Make&& make) {
    for (const auto& [number, thunk] : cache) {
        if (number == n) return thunk.Address();
    }
    MethodThunk made = std::forward<Make>(make)();
    if (!made) return 0;
    cache.emplace_back(n, std::move(made));
    return cache.back().second.Address();
}
