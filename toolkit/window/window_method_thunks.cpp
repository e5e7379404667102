// The window's operations handed out as plain routine addresses, and its size limits.
//
// A routine address takes pointer-sized integer arguments, one per parameter of the operation,
// and answers a pointer-sized integer. Each parameter is read from its argument as follows:
// - integers, handles, pointers and enumerations: as they are; bool: non-zero; float: the
//   32-bit pattern in the low half;
// - std::optional<int> (and other optional numbers): given, with the argument's value;
// - texts (std::string, std::string_view): the address of a zero-terminated text, 0 for an empty
//   one; std::optional<std::string>: 0 for "not given";
// - event routines: a routine address, 0 for none;
// - byte lists (std::span<const std::uint8_t>): the address of a drawing::Bytes, 0 for none;
// - any other value (an options structure, a picture, a list): the address of an object of that
//   type, copied for a read-only parameter (moved when it cannot be copied), 0 for its default;
//   std::optional of such a value: 0 for "not given". An operation that changes an object it is
//   given (a graphics context, the lists it fills) is not called without one: it answers 0.
// The answer: 0 for an operation that answers nothing; a number, handle or pointer as it is;
// bool as 0 or 1; any other value (a rectangle, bytes, a routine) is kept in the window and its
// address answered, valid until the next such answer.
#include <array>
#include <concepts>
#include <cstring>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>

#include "toolkit/window/layered_window.h"
#include "toolkit/window/window_queries.h"
#include "toolkit/window/window_region.h"

namespace toolkit {
namespace {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept PlainValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>;

template <PlainValue T>
T PlainFromSlot(std::intptr_t slot) {
    // Each branch is chosen at compile time, so only one conversion exists per parameter type; the
    // bool test comes before the arithmetic one because bool is arithmetic too.
    if constexpr (std::is_same_v<T, bool>) {
        return slot != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Only the low 32 bits are read and reinterpreted as a float, so the upper half of the
        // slot is ignored. For example, the pattern of 1.0f in the low half gives 1.0, whatever
        // the high half holds; a double parameter is then widened from that float.
        const auto bits = static_cast<std::uint32_t>(static_cast<std::uintptr_t>(slot));
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return static_cast<T>(value);
    } else if constexpr (std::is_pointer_v<T>) {
        // A pointer is rebuilt from the address carried in the slot, and 0 gives nullptr.
        return reinterpret_cast<T>(slot);
    } else {
        // Integers and enumerations narrower than the slot keep only its low bits: an int
        // parameter given 0x1'0000'0005 reads as 5.
        return static_cast<T>(slot);
    }
}

// A zero slot yields an empty text rather than a null pointer, so callers never need to test for
// null afterwards.
std::string TextFromSlot(std::intptr_t slot) {
    const char* text = reinterpret_cast<const char*>(slot);
    return text ? std::string(text) : std::string();
}

// One parameter of type P read from its argument; Valid() is false when the operation cannot be
// called with it. Made in place and never moved: Get() may hand out a view of what it keeps.
template <class P>
class SlotArgument {
    using V = std::remove_cvref_t<P>;
    // A parameter through which the operation changes the caller's object.
    static constexpr bool kChanged =
        !PlainValue<V> && std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    using Stored = std::conditional_t<kChanged, V*, std::conditional_t<std::is_same_v<V, std::string_view>, std::string, V>>;

public:
    // Every kind of parameter is read once, here, into stored_. A zero slot for a by-value object
    // leaves stored_ default-constructed, which gives the "0 for its default" rule.
    explicit SlotArgument(std::intptr_t slot) {
        if constexpr (kChanged) {
            // Only the address is kept; the caller's object is neither copied nor checked here,
            // and Valid() reports whether it was given.
            stored_ = reinterpret_cast<V*>(slot);
        } else if constexpr (PlainValue<V>) {
            stored_ = PlainFromSlot<V>(slot);
        } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
            // A string_view parameter also lands here: its text is copied into the owned
            // std::string, so the view handed out later points into this object.
            stored_ = TextFromSlot(slot);
        } else if constexpr (std::is_same_v<V, EventRoutine>) {
            // The address is converted through uintptr_t because EventRoutine::FromAddress takes
            // an unsigned value.
            stored_ = EventRoutine::FromAddress(static_cast<std::uintptr_t>(slot));
        } else if constexpr (std::is_same_v<V, std::span<const std::uint8_t>>) {
            // A zero slot leaves the span empty.
            if (const auto* bytes = reinterpret_cast<const drawing::Bytes*>(slot)) stored_ = *bytes;
        } else if constexpr (IsOptional<V>::value) {
            using U = typename V::value_type;
            if constexpr (PlainValue<U>) {
                // An optional number is always engaged, even for slot 0, so "not given" cannot be
                // expressed for numbers through a slot.
                stored_ = PlainFromSlot<U>(slot);
            } else if constexpr (std::is_same_v<U, std::string>) {
                // Texts use 0 as "not given", unlike plain optionals; this means an empty text
                // cannot be passed as given.
                if (slot != 0) stored_ = TextFromSlot(slot);
            } else {
                if (const auto* given = reinterpret_cast<const U*>(slot)) stored_ = *given;
            }
        } else {
            // A zero slot leaves the value default-constructed. Otherwise a copy is taken when the
            // type allows one, so the caller's object stays untouched; a move-only type is moved
            // out of the caller's object instead.
            if (auto* given = reinterpret_cast<V*>(slot)) {
                if constexpr (std::is_copy_constructible_v<V>) {
                    stored_ = *given;
                } else {
                    stored_ = std::move(*given);
                }
            }
        }
    }
    // Copying is deleted because a string_view handed out by Get() points into stored_, and a copy
    // or move would leave that view dangling; the tuple in CallOperation builds each argument in
    // place.
    SlotArgument(const SlotArgument&) = delete;
    SlotArgument& operator=(const SlotArgument&) = delete;

    // Only parameters that change the caller's object can be invalid. CallOperation checks every
    // argument before calling and answers 0 if any fails.
    bool Valid() const {
        if constexpr (kChanged) {
            return stored_ != nullptr;
        } else {
            return true;
        }
    }
    // Get() is called exactly once per call. For a move-only by-value parameter it moves stored_
    // out, so a second call would see a moved-from value.
    P Get() {
        if constexpr (kChanged) {
            // Hands back a reference to the caller's own object, so the operation's changes reach
            // the caller.
            return *stored_;
        } else if constexpr (std::is_same_v<V, std::string_view>) {
            return std::string_view(stored_);
        } else if constexpr (!std::is_lvalue_reference_v<P> && !std::is_copy_constructible_v<V>) {
            return std::move(stored_);
        } else {
            return stored_;
        }
    }

private:
    // The braces value-initialise the member: a null pointer for changed parameters, zero for
    // numbers, and an empty object otherwise.
    Stored stored_{};
};

// Splits an operation's address into its result type and parameter list. Const members reuse the
// non-const specialisation, and free functions set kMember to false so they are called without
// this.
template <class F>
struct Operation;
template <class C, class R, class... A>
struct Operation<R (C::*)(A...)> {
    using Result = R;
    using Arguments = std::tuple<A...>;
    static constexpr bool kMember = true;
};
template <class C, class R, class... A>
struct Operation<R (C::*)(A...) const> : Operation<R (C::*)(A...)> {};
template <class R, class... A>
struct Operation<R (*)(A...)> {
    using Result = R;
    using Arguments = std::tuple<A...>;
    static constexpr bool kMember = false;
};

// The number of parameters, and so of slots, that the routine for Op takes. For a member function
// the object itself is not counted.
template <auto Op>
constexpr std::size_t kArity = std::tuple_size_v<typename Operation<decltype(Op)>::Arguments>;

// Ignores its index, so that expanding it over an index sequence of length N yields N intptr_t
// parameters.
template <std::size_t>
using IntegerSlot = std::intptr_t;

}  // namespace

// Slots are all intptr_t, and their count equals the operation's parameter count, as
// OperationThunk sets them up; the Nth slot feeds the Nth parameter.
template <auto Op, class... Slots>
std::intptr_t LayeredWindow::CallOperation(Slots... slots) {
    using Traits = Operation<decltype(Op)>;
    using R = typename Traits::Result;
    const std::array<std::intptr_t, sizeof...(Slots)> given{static_cast<std::intptr_t>(slots)...};
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> std::intptr_t {
        // The tuple constructs each SlotArgument directly from its slot, which the deleted copy
        // requires.
        std::tuple<SlotArgument<std::tuple_element_t<I, typename Traits::Arguments>>...> arguments(given[I]...);
        // The operation is not called if any changed-object parameter got 0, and the answer is
        // then 0.
        if (!(std::get<I>(arguments).Valid() && ...)) return 0;
        const auto call = [&]() -> R {
            if constexpr (Traits::kMember) {
                return (this->*Op)(std::get<I>(arguments).Get()...);
            } else {
                return Op(std::get<I>(arguments).Get()...);
            }
        };
        // void results answer 0, plain values answer themselves (bool as 0 or 1, pointers as their
        // address), and everything else is kept alive in the window.
        if constexpr (std::is_void_v<R>) {
            call();
            return 0;
        } else if constexpr (PlainValue<R>) {
            if constexpr (std::is_pointer_v<R>) {
                return reinterpret_cast<std::intptr_t>(call());
            } else {
                return static_cast<std::intptr_t>(call());
            }
        } else {
            // Assigning to OperationAnswer releases the previous kept answer, so an address
            // answered earlier becomes invalid once the next non-plain answer replaces it.
            auto kept = std::make_shared<R>(call());
            const auto address = reinterpret_cast<std::intptr_t>(kept.get());
            OperationAnswer = std::move(kept);
            return address;
        }
    }(std::make_index_sequence<sizeof...(Slots)>{});
}

namespace {

// The routine of operation Op on window when it takes argumentCount arguments; else empty.
template <auto Op>
MethodThunk OperationThunk(LayeredWindow* window, int argumentCount) {
    // A negative count or any count other than the operation's arity yields an empty routine. Case
    // 12 relies on this to choose between its two overloads.
    if (argumentCount < 0 || static_cast<std::size_t>(argumentCount) != kArity<Op>) return {};
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        // Binds the window to the CallOperation instance whose slot count matches the arity.
        return MethodThunk(window, &LayeredWindow::CallOperation<Op, IntegerSlot<I>...>);
    }(std::make_index_sequence<kArity<Op>>{});
}

using W = LayeredWindow;

}  // namespace

// n selects an operation from 1 to 116, and any other n gives an empty routine. make is only
// handed to CachedMethodThunk, not called here, so building a routine happens only when the cache
// asks for it.
std::uintptr_t LayeredWindow::GetMethodThunk(int n, int argumentCount) {
    // The operations in the order of the class's table, PressTitleButton first. Each takes its own
    // number of arguments; a request for another count gets none.
    const auto make = [&]() -> MethodThunk {
        LayeredWindow* const w = this;
        const int c = argumentCount;
        switch (n) {
            case 1: return OperationThunk<&W::PressTitleButton>(w, c);
            case 2: return OperationThunk<&W::OnShowWindow>(w, c);
            case 3: return OperationThunk<&W::Create>(w, c);
            case 4: return OperationThunk<&W::RunModalLoop>(w, c);
            case 5: return OperationThunk<&W::OnCreate>(w, c);
            case 6: return OperationThunk<&W::AdoptTopLevelWindow>(w, c);
            case 7: return OperationThunk<&W::AdoptChildWindow>(w, c);
            case 8: return OperationThunk<&W::HitTest>(w, c);
            case 9: return OperationThunk<&W::Repaint>(w, c);
            case 10: return OperationThunk<&W::DrawFrame>(w, c);
            case 11: return OperationThunk<&W::LayoutCaption>(w, c);
            case 12: {
                // Two forms: alone (the caption redrawn and shown), or into a graphics context.
                MethodThunk alone = OperationThunk<static_cast<void (W::*)()>(&W::DrawCaptionText)>(w, c);
                if (alone) return alone;
                return OperationThunk<static_cast<void (W::*)(drawing::Graphics&, bool)>(&W::DrawCaptionText)>(w, c);
            }
            case 13: return OperationThunk<&W::DrawCaptionIcon>(w, c);
            case 14: return OperationThunk<&W::SetCompositePicture>(w, c);
            case 15: return OperationThunk<&W::PlayShowEffect>(w, c);
            case 16: return OperationThunk<&W::RedrawAll>(w, c);
            case 17: return OperationThunk<&W::GetResizeZone>(w, c);
            case 18: return OperationThunk<&W::DragOrResize>(w, c);
            case 19: return OperationThunk<&W::StartSystemResize>(w, c);
            case 20: return OperationThunk<&W::UpdateResizeCursor>(w, c);
            case 21: return OperationThunk<&W::UpdateResizeCursorClient>(w, c);
            case 22: return OperationThunk<&W::OnNcDestroy>(w, c);
            case 23: return OperationThunk<&W::RouteMouseMove>(w, c);
            case 24: return OperationThunk<&W::RouteMouseWheel>(w, c);
            case 25: return OperationThunk<&W::OnLeftButtonDown>(w, c);
            case 26: return OperationThunk<&W::OnLeftButtonUp>(w, c);
            case 27: return OperationThunk<&W::GetControlEventHandler>(w, c);
            case 28: return OperationThunk<&W::GetControlRect>(w, c);
            case 29: return OperationThunk<&W::OnLeftButtonDoubleClick>(w, c);
            case 30: return OperationThunk<&W::OnRightButtonDown>(w, c);
            case 31: return OperationThunk<&W::OnRightButtonUp>(w, c);
            case 32: return OperationThunk<&W::OnRightButtonDoubleClick>(w, c);
            case 33: return OperationThunk<&W::OnSize>(w, c);
            case 34: return OperationThunk<&W::OnMove>(w, c);
            case 35: return OperationThunk<&W::SetSizingHandler>(w, c);
            case 36: return OperationThunk<&W::SetHiddenSizingHandler>(w, c);
            case 37: return OperationThunk<&W::SetTitleButtonHandlers>(w, c);
            case 38: return OperationThunk<&W::SetResizedHandlerAlias>(w, c);
            case 39: return OperationThunk<&W::SetMovedHandlerAlias>(w, c);
            case 40: return OperationThunk<&W::SetCloseVetoHandler>(w, c);
            case 41: return OperationThunk<&W::Move>(w, c);
            case 42: return OperationThunk<&W::SetFont>(w, c);
            case 43: return OperationThunk<&W::SetBackgroundMode>(w, c);
            case 44: return OperationThunk<&W::SetLayered>(w, c);
            case 45: return OperationThunk<&W::Close>(w, c);
            case 46: return OperationThunk<&W::OnMouseHover>(w, c);
            case 47: return OperationThunk<&W::OnMouseLeave>(w, c);
            case 48: return OperationThunk<&W::PlayCloseEffect>(w, c);
            case 49: return OperationThunk<&W::PostClose>(w, c);
            case 50: return OperationThunk<&W::Maximize>(w, c);
            case 51: return OperationThunk<&W::Minimize>(w, c);
            case 52: return OperationThunk<&W::ShowMinimizedAsync>(w, c);
            case 53: return OperationThunk<&W::Restore>(w, c);
            case 54: return OperationThunk<&W::IsMaximized>(w, c);
            case 55: return OperationThunk<&W::IsMinimized>(w, c);
            case 56: return OperationThunk<&W::ExcludeControls>(w, c);
            case 57: return OperationThunk<&W::IntersectControls>(w, c);
            case 58: return OperationThunk<&W::GetPictureDC>(w, c);
            case 59: return OperationThunk<&W::SetBackground>(w, c);
            case 60: return OperationThunk<&W::SetFocusControl>(w, c);
            case 61: return OperationThunk<&W::GetFocusControl>(w, c);
            case 62: return OperationThunk<&W::IsFocusControl>(w, c);
            case 63: return OperationThunk<&W::TabToNextControl>(w, c);
            case 64: return OperationThunk<&W::StartBackgroundFade>(w, c);
            case 65: return OperationThunk<&W::FadeStep>(w, c);
            case 66: return OperationThunk<&W::OnPaint>(w, c);
            case 67: return OperationThunk<&W::OnPaintFirst>(w, c);
            // Free functions take every parameter from the slots; the window is not passed to them
            // implicitly.
            case 68: return OperationThunk<&FindAttachedWindow>(w, c);
            case 69: return OperationThunk<&W::IsPixelBlack>(w, c);
            case 70: return OperationThunk<&W::AddImageLayer>(w, c);
            case 71: return OperationThunk<&W::AddDcLayer>(w, c);
            case 72: return OperationThunk<&W::SetLayerBounds>(w, c);
            case 73: return OperationThunk<&W::UpdateRegion>(w, c);
            case 74: return OperationThunk<&W::GetInnerRect>(w, c);
            case 75: return OperationThunk<&W::SetCursor>(w, c);
            case 76: return OperationThunk<&W::SetTopmost>(w, c);
            case 77: return OperationThunk<&W::SetTitleButtons>(w, c);
            // Exposes this lookup itself, with two integer slots for n and the argument count.
            case 78: return OperationThunk<&W::GetMethodThunk>(w, c);
            case 79: return OperationThunk<&W::ForwardRegisteredMessage>(w, c);
            case 80: return OperationThunk<&W::SetSizeLimits>(w, c);
            case 81: return OperationThunk<&W::GetTitleButtonsRect>(w, c);
            case 82: return OperationThunk<&W::FromHandle>(w, c);
            case 83: return OperationThunk<&W::AttachObject>(w, c);
            case 84: return OperationThunk<&CountModalWindows>(w, c);
            case 85: return OperationThunk<&W::GetColourAt>(w, c);
            case 86: return OperationThunk<&W::GetMouseX>(w, c);
            case 87: return OperationThunk<&W::GetMouseY>(w, c);
            case 88: return OperationThunk<&W::PreparePictureSurface>(w, c);
            case 89: return OperationThunk<&W::SetPictureOffset>(w, c);
            case 90: return OperationThunk<&AddRoundRectArcs>(w, c);
            case 91: return OperationThunk<&W::Snapshot>(w, c);
            case 92: return OperationThunk<&W::SetLayeredStyle>(w, c);
            case 93: return OperationThunk<&W::UpdateFromPicture>(w, c);
            case 94: return OperationThunk<&ChangeWindowLong>(w, c);
            case 95: return OperationThunk<&W::SetMessageHook>(w, c);
            case 96: return OperationThunk<&W::DraggableFlag>(w, c);
            case 97: return OperationThunk<&W::SetRoundRegion>(w, c);
            case 98: return OperationThunk<&W::SetCaptionHeight>(w, c);
            case 99: return OperationThunk<&W::SetAcceptFiles>(w, c);
            case 100: return OperationThunk<&W::SetDrawHook>(w, c);
            case 101: return OperationThunk<&W::SetTitleButtonsLocked>(w, c);
            case 102: return OperationThunk<&ListAllControls>(w, c);
            case 103: return OperationThunk<&W::SetResizable>(w, c);
            case 104: return OperationThunk<&W::GetBackColor>(w, c);
            case 105: return OperationThunk<&W::GetBackAlpha>(w, c);
            case 106: return OperationThunk<&W::GetBackgroundMode>(w, c);
            case 107: return OperationThunk<&W::GetTitleButtonFlags>(w, c);
            case 108: return OperationThunk<&W::GetTitleButtonStyle>(w, c);
            case 109: return OperationThunk<&W::IsResizable>(w, c);
            case 110: return OperationThunk<&W::GetFocusedControlId>(w, c);
            case 111: return OperationThunk<&W::GetHotControl>(w, c);
            case 112: return OperationThunk<&W::BeginDrag>(w, c);
            case 113: return OperationThunk<&W::EndDrag>(w, c);
            case 114: return OperationThunk<&W::SetCursorBytes>(w, c);
            case 115: return OperationThunk<&W::SetTitleButtonStyle>(w, c);
            case 116: return OperationThunk<&W::IsDragging>(w, c);
            default: return {};
        }
    };
    return CachedMethodThunk(ThunkCache, n, make);
}

// Through the routine the optional is always given, so slot 0 stores 0. Only a C++ caller passing
// nullopt reads the flag without changing it.
int LayeredWindow::DraggableFlag(std::optional<int> value) {
    if (value) Draggable = *value;
    return Draggable;
}

int LayeredWindow::SetCaptionHeight(int value) {
    // 0 means "leave as is", so SetCaptionHeight(0) only reads the height; any other value,
    // negative values included, is stored.
    if (value != 0) CaptionHeight = value;
    return CaptionHeight;
}

void LayeredWindow::SetSizeLimits(int minWidth, int minHeight, std::optional<int> maxWidth,
                                  std::optional<int> maxHeight) {
    RECT work{};
    // If the call fails, work stays all zero and an omitted maximum becomes 0.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SizeLimits.LimitsOn = 1;
    SizeLimits.MinTrackWidth = minWidth;
    SizeLimits.MinTrackHeight = minHeight;
    // An omitted maximum falls back to the work-area size. For a work area running from left 0 to
    // right 1920, MaxWidth becomes 1920. Through the routine, however, the optionals are always
    // given, so this fallback only serves C++ callers.
    SizeLimits.MaxWidth = maxWidth.value_or(work.right - work.left);
    SizeLimits.MaxHeight = maxHeight.value_or(work.bottom - work.top);
}

}  // namespace toolkit
