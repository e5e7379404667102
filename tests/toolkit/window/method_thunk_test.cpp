/*
 * Checks that MethodThunk binds an object and a member function to a plain routine address that
 * Windows or CallRoutineByAddress can call, so each address reaches its own object. Receiver
 * serves both as a window procedure installed by subclassing and as a thread timer target.
 * Counter, and small local structs, supply methods with zero to eight arguments. The cases cover
 * delivery to the right object, argument order and width, virtual dispatch, empty thunks, a finite
 * pool of slots that are reused after Release, and the floating-point modes seen on entry and kept
 * on return.
 */
#include "toolkit/window/method_thunk.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cfenv>
#include <memory>
#include <vector>

#include "tests/support/test_support.h"

namespace {

// A window procedure object: records what reached it and answers with its own value.
class Receiver {
public:
    // WM_APP is answered with answer_ and its arguments are recorded; every other message goes to
    // previous, the procedure that was replaced, so the control keeps working.
    explicit Receiver(LRESULT answer) : answer_(answer) {}
    virtual ~Receiver() = default;

    virtual LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            lastWindow = hwnd;
            lastWParam = wParam;
            lastLParam = lParam;
            ++calls;
            return answer_;
        }
        return CallWindowProcA(previous, hwnd, message, wParam, lParam);
    }
    void OnTimer(HWND, UINT, UINT_PTR, DWORD) { ++ticks; }

    WNDPROC previous = nullptr;
    HWND lastWindow = nullptr;
    WPARAM lastWParam = 0;
    LPARAM lastLParam = 0;
    int calls = 0;
    int ticks = 0;

private:
    LRESULT answer_;
};

// Answers 4242 for any message, so a thunk built from the base member pointer shows whether the
// call reaches the override.
class LoudReceiver : public Receiver {
public:
    LoudReceiver() : Receiver(0) {}
    LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM) override { return 4242; }
};

// Add, Bump and Get give thunks of one argument, no argument, and a const method.
struct Counter {
    int value = 0;
    int Add(int n) { return value += n; }
    int Get() const { return value; }
    void Bump() { ++value; }
};

TEST(MethodThunk, WindowProceduresDeliverToTheirOwnObjects) {
    Receiver first(-7), second(12345);
    MethodThunk firstThunk(&first, &Receiver::HandleMessage);
    MethodThunk secondThunk(&second, &Receiver::HandleMessage);
    ASSERT_TRUE(firstThunk);
    ASSERT_TRUE(secondThunk);
    // Each thunk has its own address, which is what lets two windows reach two objects through one
    // method; ArgumentCount is 4 for a window procedure.
    EXPECT_NE(firstThunk.Address(), secondThunk.Address());
    EXPECT_EQ(firstThunk.ArgumentCount(), 4u);

    HWND a = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND b = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(a && b);
    // SetWindowLongPtrA installs the thunk and answers the old procedure, which is stored so other
    // messages can be forwarded to it.
    first.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(a, GWLP_WNDPROC, static_cast<LONG_PTR>(firstThunk.Address())));
    second.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(b, GWLP_WNDPROC, static_cast<LONG_PTR>(secondThunk.Address())));

    EXPECT_EQ(SendMessageA(a, WM_APP, 11, 22), -7);  // a negative result comes back unchanged
    EXPECT_EQ(SendMessageA(b, WM_APP, 33, 44), 12345);
    EXPECT_EQ(first.lastWindow, a);
    EXPECT_EQ(first.lastWParam, 11u);
    EXPECT_EQ(first.lastLParam, 22);
    EXPECT_EQ(second.lastWindow, b);
    EXPECT_EQ(second.lastLParam, 44);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);

    // Messages other than ours still reach the control's own procedure through the thunk.
    SetWindowTextA(a, "text");
    char text[16] = {};
    GetWindowTextA(a, text, sizeof(text));
    EXPECT_STREQ(text, "text");
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(MethodThunk, ThreadTimerProceduresDeliverToTheirOwnObjects) {
    Receiver first(0), second(0);
    MethodThunk firstThunk(&first, &Receiver::OnTimer);
    MethodThunk secondThunk(&second, &Receiver::OnTimer);
    // As<TIMERPROC> casts the address to the timer type; a thread timer has no window, so only the
    // thunk tells which Receiver ticks.
    const UINT_PTR firstTimer = SetTimer(nullptr, 0, 10, firstThunk.As<TIMERPROC>());
    ASSERT_NE(firstTimer, 0u);
    // Pumps messages until three ticks or 3000 ms; the second receiver must see none, and after
    // KillTimer the first must see no more.
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return first.ticks >= 3; }, 3000));
    KillTimer(nullptr, firstTimer);
    EXPECT_EQ(second.ticks, 0);

    const UINT_PTR secondTimer = SetTimer(nullptr, 0, 10, secondThunk.As<TIMERPROC>());
    const int firstTicks = first.ticks;
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return second.ticks >= 2; }, 3000));
    KillTimer(nullptr, secondTimer);
    EXPECT_EQ(first.ticks, firstTicks);
}

TEST(MethodThunk, DerivedOverrideIsCalled) {
    LoudReceiver loud;
    // Built with &Receiver::HandleMessage on a LoudReceiver, the call answers 4242, so the member
    // pointer is dispatched virtually.
    MethodThunk thunk(&loud, &Receiver::HandleMessage);
    auto proc = thunk.As<WNDPROC>();
    EXPECT_EQ(proc(nullptr, WM_APP, 0, 0), 4242);
}

TEST(MethodThunk, ArgumentsArriveInOrderAtFullPointerWidth) {
    struct Eight {
        intptr_t seen[8] = {};
        intptr_t Take(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f, intptr_t g,
                      intptr_t h) {
            const intptr_t all[8] = {a, b, c, d, e, f, g, h};
            std::copy(all, all + 8, seen);
            return a + h;
        }
    } eight;
    MethodThunk thunk(&eight, &Eight::Take);
    ASSERT_TRUE(thunk);
    using Routine = intptr_t(CALLBACK*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                        intptr_t, intptr_t);
    // UINTPTR_MAX / 3 sets bits in every byte, so a slot that kept only part of the width would
    // change it; the answer big + (-8) also shows the first and last arguments in place.
    const intptr_t big = static_cast<intptr_t>(UINTPTR_MAX / 3);  // uses every byte of the slot
    EXPECT_EQ(thunk.As<Routine>()(big, 2, 3, 4, 5, 6, 7, -8), big - 8);
    // Arguments 2 to 7 must land in seen[1] to seen[6] in order.
    for (int i = 1; i < 7; ++i) EXPECT_EQ(eight.seen[i], i + 1);
    EXPECT_EQ(eight.seen[0], big);
    EXPECT_EQ(eight.seen[7], -8);
}

TEST(MethodThunk, NoArgumentsAndConstMethods) {
    Counter counter;
    MethodThunk bump(&counter, &Counter::Bump);
    // A const object pointer binds the const method; two bumps then make Get answer 2.
    MethodThunk get(static_cast<const Counter*>(&counter), &Counter::Get);
    EXPECT_EQ(bump.ArgumentCount(), 0u);
    CallRoutineByAddress(bump.Address());
    CallRoutineByAddress(bump.Address());
    EXPECT_EQ(static_cast<int>(CallRoutineByAddress(get.Address())), 2);
}

TEST(MethodThunk, NullObjectOrMethodGivesAnEmptyThunk) {
    Counter counter;
    int (Counter::*none)(int) = nullptr;
    // A null member pointer or a null object gives an empty thunk, whose address is 0.
    EXPECT_FALSE(MethodThunk(&counter, none));
    EXPECT_FALSE(MethodThunk(static_cast<Counter*>(nullptr), &Counter::Add));
    EXPECT_EQ(MethodThunk().Address(), 0u);
}

TEST(MethodThunk, ManyThunksAliveAtOnce) {
    // A thousand thunks live at once; calling each with i adds i to its own counter, so crossed
    // slots would show as wrong values.
    constexpr int kCount = 1000;
    std::vector<Counter> counters(kCount);
    std::vector<MethodThunk> thunks;
    for (int i = 0; i < kCount; ++i) thunks.emplace_back(&counters[i], &Counter::Add);
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(thunks[i]) << i;
        EXPECT_EQ(static_cast<int>(CallRoutineByAddress(thunks[i].Address(), i)), i);
    }
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(counters[i].value, i);
}

TEST(MethodThunk, NestedCallsThroughThunks) {
    // Depth calls itself through its own thunk 50 levels deep, so a call through a thunk must work
    // while another through it is running.
    struct Recursive {
        MethodThunk self;
        int Depth(int n) {
            if (n == 0) return 0;
            return 1 + static_cast<int>(CallRoutineByAddress(self.Address(), n - 1));
        }
    } recursive;
    // self is assigned after construction, since the thunk needs the object's address.
    recursive.self = MethodThunk(&recursive, &Recursive::Depth);
    EXPECT_EQ(static_cast<int>(CallRoutineByAddress(recursive.self.Address(), 50)), 50);
}

TEST(MethodThunk, ReleasedSlotsAreReusedAndAnswerZeroMeanwhile) {
    Counter first, second;
    MethodThunk thunk(&first, &Counter::Add);
    // The address is kept past Release: calling it then answers 0 and leaves first alone, and a
    // new thunk takes the same slot and reaches second.
    const uintptr_t address = thunk.Address();
    EXPECT_EQ(CallRoutineByAddress(address, 5), 5);
    thunk.Release();
    EXPECT_FALSE(thunk);
    EXPECT_EQ(CallRoutineByAddress(address, 5), 0) << "a stale routine address calls nothing";
    EXPECT_EQ(first.value, 5);

    MethodThunk again(&second, &Counter::Add);
    EXPECT_EQ(again.Address(), address);
    EXPECT_EQ(CallRoutineByAddress(address, 3), 3);
    EXPECT_EQ(second.value, 3);
    EXPECT_EQ(first.value, 5);

    // Moving keeps the slot: moved adds 1 to second's 3, giving 4, and again is left empty.
    MethodThunk moved = std::move(again);
    EXPECT_FALSE(again);
    EXPECT_EQ(CallRoutineByAddress(moved.Address(), 1), 4);
}

TEST(MethodThunk, UsedUpPoolGivesEmptyThunksUntilOneIsReleased) {
    std::vector<Counter> counters(64);
    std::vector<std::unique_ptr<MethodThunk>> thunks;
    struct Six {
        int Sum(int a, int b, int c, int d, int e, int f) { return a + b + c + d + e + f; }
    } six;
    // Creates thunks until one comes back empty, which means the pool is used up; the bound of
    // 100000 ends the loop if that never happens, and at least 8 slots are expected.
    for (;;) {
        auto thunk = std::make_unique<MethodThunk>(&six, &Six::Sum);
        if (!*thunk) break;
        thunks.push_back(std::move(thunk));
        ASSERT_LT(thunks.size(), 100000u);
    }
    EXPECT_GE(thunks.size(), 8u);
    // Freeing one thunk frees a slot for the next, whose six arguments sum to 1 + 2 + 3 + 4 + 5 -
    // 20 = -5.
    thunks.pop_back();
    MethodThunk last(&six, &Six::Sum);
    ASSERT_TRUE(last);
    using Routine = int(CALLBACK*)(int, int, int, int, int, int);
    EXPECT_EQ(last.As<Routine>()(1, 2, 3, 4, 5, -20), -5);
}

TEST(MethodThunk, MethodsRunWithTheDefaultFloatingPointModeAndCannotChangeTheCallers) {
    // Both the x87 unit's mode (fegetround) and the SSE unit's (MXCSR) are checked.
    struct Rounder {
        int seenMode = -1;
        unsigned seenSseMode = 1;
        int Change() {
            // Records the modes seen on entry, then sets both to round upward.
            seenMode = fegetround();
            seenSseMode = _MM_GET_ROUNDING_MODE();
            fesetround(FE_UPWARD);
            _MM_SET_ROUNDING_MODE(_MM_ROUND_UP);
            return 0;
        }
    } rounder;
    MethodThunk thunk(&rounder, &Rounder::Change);
    // The caller sets round toward zero; the method must still see round to nearest, and the
    // caller must keep toward zero after the call.
    fesetround(FE_TOWARDZERO);
    _MM_SET_ROUNDING_MODE(_MM_ROUND_TOWARD_ZERO);
    CallRoutineByAddress(thunk.Address());
    const int after = fegetround();
    const unsigned sseAfter = _MM_GET_ROUNDING_MODE();
    // Both modes go back to nearest before the checks, so a failed check leaves no changed mode
    // for later tests.
    fesetround(FE_TONEAREST);
    _MM_SET_ROUNDING_MODE(_MM_ROUND_NEAREST);
    EXPECT_EQ(rounder.seenMode, FE_TONEAREST);
    EXPECT_EQ(rounder.seenSseMode, _MM_ROUND_NEAREST);
    EXPECT_EQ(after, FE_TOWARDZERO);
    EXPECT_EQ(sseAfter, _MM_ROUND_TOWARD_ZERO);
}

// A plain CALLBACK routine of two arguments, called by address below.
int CALLBACK TwoArguments(int a, int b) { return a * 10 + b; }

TEST(CallRoutineByAddress, RoutineOfFewerArgumentsGetsTheFirstOnesAndTheStackStays) {
    // guard is volatile so each read goes to memory; calling a two-argument routine with five
    // arguments must leave it intact, and the result is 4 * 10 + (-9) = 31.
    volatile int guard = 0x5A5A;
    const intptr_t result =
        CallRoutineByAddress(reinterpret_cast<uintptr_t>(&TwoArguments), 4, -9, 100, 200, 300);
    EXPECT_EQ(static_cast<int>(result), 31);
    EXPECT_EQ(guard, 0x5A5A);
}

}  // namespace
