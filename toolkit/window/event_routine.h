// Event routines: what windows and controls call when something happens to them.
//
// Every object keeps one EventRoutine per event (EventNumber), and the window and control classes
// keep further routines of the same kind (close query, sizing, title buttons...). A routine gets
// the event's arguments as pointer-sized integers (EventArgs: for most control events the control
// ID first) and answers a pointer-sized result; for the events that can be vetoed or consumed an
// answer of 0 means "consumed". The same code runs on both targets.
//
// A routine is made from
// - any callable taking EventArgsView:             [](toolkit::EventArgsView a) { return a[0]; }
// - any callable taking up to eight integers:      [](std::intptr_t id) { ... }  (the first ones of
//   the arguments, 0 for those the event does not give);
// - a member function:                             BindMethod(this, &MainWindow::OnSlotClicked);
// - a plain routine address (a MethodThunk, a routine of another module): FromAddress(address),
//   called through drawing::CallWithArguments.
// A callable that returns nothing answers 1 (seen, not consumed). An empty routine (the default)
// is "no routine": cheap to test, and calling it calls nothing and answers 1.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

#include "drawing/call_with_arguments.h"

namespace toolkit {

using EventArgs = drawing::EventArgs;
using EventArgsView = std::span<const std::intptr_t>;

// The events of every toolkit object, in the order of its routine table.
enum EventNumber : int {
    kEventLeftButtonDown = 0,
    kEventLeftButtonUp = 1,
    kEventRightButtonDown = 2,
    kEventRightButtonUp = 3,
    kEventClick = 4,
    kEventDoubleClick = 5,
    kEventRightDoubleClick = 6,
    kEventUnused = 7,  // nothing stores or fires it
    kEventMouseEnter = 8,
    kEventMouseLeave = 9,
    kEventKeyDown = 10,
    kEventKeyUp = 11,
    kEventResized = 12,
    kEventMoved = 13,
    kEventActivated = 14,
    kEventDeactivated = 15,
    kEventDestroyed = 16,
};
inline constexpr int kEventCount = 17;

// What a routine that does not say answers: seen, not consumed.
inline constexpr std::intptr_t kRoutineNotConsumed = 1;

namespace event_detail {

inline constexpr std::size_t kMaxIntegerArguments = 8;

template <class R>
std::intptr_t ToResult(R&& result) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<R>>) {
        return reinterpret_cast<std::intptr_t>(result);
    } else {
        return static_cast<std::intptr_t>(result);
    }
}

template <class F, class... Args>
std::intptr_t Invoke(F& f, Args&&... args) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
        std::invoke(f, std::forward<Args>(args)...);
        return kRoutineNotConsumed;
    } else {
        return ToResult(std::invoke(f, std::forward<Args>(args)...));
    }
}

template <class F, std::size_t... I>
constexpr bool InvocableWithIntegers(std::index_sequence<I...>) {
    return std::is_invocable_v<F&, decltype((void)I, std::intptr_t{})...>;
}

// The fewest integer arguments the callable takes (0..8), or -1 when none fits.
template <class F, std::size_t N = 0>
constexpr int IntegerArity() {
    if constexpr (N > kMaxIntegerArguments) {
        return -1;
    } else if constexpr (InvocableWithIntegers<F>(std::make_index_sequence<N>{})) {
        return static_cast<int>(N);
    } else {
        return IntegerArity<F, N + 1>();
    }
}

template <class F, std::size_t... I>
std::intptr_t CallWithIntegers(F& f, EventArgsView args, std::index_sequence<I...>) {
    return Invoke(f, (I < args.size() ? args[I] : std::intptr_t{0})...);
}

template <class F>
concept TakesArgsView = std::is_invocable_v<F&, EventArgsView>;

template <class F>
concept TakesIntegers = IntegerArity<F>()
>= 0;

}  // namespace event_detail

class EventRoutine {
public:
    EventRoutine() = default;
    EventRoutine(std::nullptr_t) {}

    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, EventRoutine>) &&
        (event_detail::TakesArgsView<std::decay_t<F>> ||
         event_detail::TakesIntegers<std::decay_t<F>>)EventRoutine(F&& routine) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (routine == nullptr) return;  // a null function pointer is no routine
        }
        if constexpr (event_detail::TakesArgsView<Fn>) {
            call_ = [f = Fn(std::forward<F>(routine))](EventArgsView args) mutable {
                return event_detail::Invoke(f, args);
            };
        } else {
            constexpr std::size_t n = static_cast<std::size_t>(event_detail::IntegerArity<Fn>());
            call_ = [f = Fn(std::forward<F>(routine))](EventArgsView args) mutable {
                return event_detail::CallWithIntegers(f, args, std::make_index_sequence<n>{});
            };
        }
    }

    // A routine at a plain address, called with the arguments in the Win32 callback convention
    // (drawing::CallWithArguments); address 0 is no routine.
    static EventRoutine FromAddress(std::uintptr_t routine);

    explicit operator bool() const { return static_cast<bool>(call_); }

    // Calls the routine; without one nothing is called and the answer is kRoutineNotConsumed.
    std::intptr_t Call(EventArgsView args) const { return call_ ? call_(args) : kRoutineNotConsumed; }
    std::intptr_t operator()(std::initializer_list<std::intptr_t> args) const {
        return Call(EventArgsView(args.begin(), args.size()));
    }

private:
    std::function<std::intptr_t(EventArgsView)> call_;
};

// A routine calling a member function of object with the first arguments of the event (as
// integers, or the whole EventArgsView when the method takes it). The object must outlive the
// routine.
template <class T, class C, class R, class... A>
requires std::derived_from<T, C> EventRoutine BindMethod(T* object, R (C::*method)(A...)) {
    if (object == nullptr || method == nullptr) return {};
    return EventRoutine([object, method](A... args) { return (object->*method)(args...); });
}

// Handle-sized values as event arguments.
template <class H>
std::intptr_t ToArg(H handle) {
    if constexpr (std::is_pointer_v<H>) {
        return reinterpret_cast<std::intptr_t>(handle);
    } else {
        return static_cast<std::intptr_t>(handle);
    }
}

}  // namespace toolkit
