// A control's operations as plain routines (the looked-up routines and the class's own operations
// by number) and the handles that designate controls.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/gui_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/control_handle.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;

// A control with two operations of its own: 1 = Sum (two arguments), 2 = Remember (one).
class OwnOperationsControl : public sbtest::ProbeControl {
public:
    // Sum adds bias, so a result of 105 shows that the call reached this object with bias 100.
    int Sum(int a, int b) { return a + b + bias; }
    void Remember(std::intptr_t value) { remembered.push_back(value); }
    // These overrides record each call, so the looked-up routines can be seen to reach the
    // control.
    void Notify(std::intptr_t value) override { notified.push_back(value); }
    void OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) override { ticks.push_back(timerId); }

    int bias = 0;
    std::vector<std::intptr_t> remembered;
    std::vector<std::intptr_t> notified;
    std::vector<UINT_PTR> ticks;

protected:
    // Maps operation number 1 to Sum, 2 to Remember and any other number to an empty thunk. The
    // argument count goes to MakeMethodThunk, which the tests show refuses a count that the member
    // does not take.
    MethodThunk MakeOwnMethodThunk(int n, int argumentCount) override {
        const auto count = static_cast<std::size_t>(argumentCount);
        switch (n) {
            case 1: return MakeMethodThunk(count, this, &OwnOperationsControl::Sum);
            case 2: return MakeMethodThunk(count, this, &OwnOperationsControl::Remember);
            default: return {};
        }
    }
};

class ControlRoutinesTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host_ = window_.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host_);
    }

    LayeredWindow window_;
    HWND host_ = nullptr;
};

using Lookup = std::uintptr_t (LayeredControl::*)();
// The five routine lookups, run in a loop by several tests.
constexpr std::array<Lookup, 5> kLookups = {
    &LayeredControl::LookupMessageThunk, &LayeredControl::LookupTimerThunk,
    &LayeredControl::LookupAnimationTimerThunk, &LayeredControl::LookupNotifyThunk,
    &LayeredControl::LookupRedrawThunk,
};

TEST_F(ControlRoutinesTest, OwnOperationsAreWrappedOnceAndCalledOnTheControl) {
    OwnOperationsControl control;
    ASSERT_GT(control.Create(host_, RECT{0, 0, 40, 20}), 0);
    control.bias = 100;

    // A routine is cached by operation number alone, so asking again with 2 or 3 arguments answers
    // the same address.
    const std::uintptr_t sum = control.GetMethodThunk(1, 2);
    ASSERT_NE(sum, 0u);
    EXPECT_EQ(control.GetMethodThunk(1, 2), sum) << "the cached routine";
    EXPECT_EQ(control.GetMethodThunk(1, 3), sum) << "the argument count is no part of the key";
    // Calling with 2 and 3 adds the bias 100, giving 105.
    EXPECT_EQ(CallRoutineByAddress(sum, 2, 3), 105);

    const std::uintptr_t remember = control.GetMethodThunk(2, 1);
    ASSERT_NE(remember, 0u);
    EXPECT_NE(remember, sum);
    CallRoutineByAddress(remember, -7);
    EXPECT_EQ(control.remembered, (std::vector<std::intptr_t>{-7}));
    // Two operations were requested, so the cache holds two entries.
    EXPECT_EQ(control.ThunkCache.size(), 2u);
}

TEST_F(ControlRoutinesTest, AnOperationThatIsMissingOrTakesOtherArgumentsGivesNoRoutine) {
    OwnOperationsControl control;
    ASSERT_GT(control.Create(host_, RECT{0, 0, 40, 20}), 0);
    // With nothing cached, a wrong count, a negative count, an unknown number or 0 each answer 0
    // and leave the cache empty. The previous test got an answer for the same (1, 3) request only
    // from the cache.
    EXPECT_EQ(control.GetMethodThunk(1, 3), 0u) << "Sum reads two arguments";
    EXPECT_EQ(control.GetMethodThunk(1, -1), 0u);
    EXPECT_EQ(control.GetMethodThunk(3, 1), 0u);
    EXPECT_EQ(control.GetMethodThunk(0, 0), 0u);
    EXPECT_TRUE(control.ThunkCache.empty()) << "nothing kept for a refused request";
    EXPECT_NE(control.GetMethodThunk(1, 2), 0u) << "the right count still gets one";

    sbtest::ProbeControl plain;
    ASSERT_GT(plain.Create(host_, RECT{0, 30, 40, 50}), 0);
    // ProbeControl's own-operation factory gives no routine for number 1.
    EXPECT_EQ(plain.GetMethodThunk(1, 2), 0u) << "the base class has no operations of its own";
}

TEST_F(ControlRoutinesTest, DestroyingTheControlReleasesItsRoutines) {
    OwnOperationsControl control;
    ASSERT_GT(control.Create(host_, RECT{0, 0, 40, 20}), 0);
    const std::uintptr_t own = control.GetMethodThunk(2, 1);
    const std::uintptr_t notify = control.LookupNotifyThunk();
    ASSERT_NE(own, 0u);
    ASSERT_NE(notify, 0u);

    // Destroying the control empties the cache, and the routines taken earlier then answer 0
    // without reaching the object.
    control.DestroyControl();
    EXPECT_TRUE(control.ThunkCache.empty());
    EXPECT_EQ(CallRoutineByAddress(own, 5), 0);
    EXPECT_EQ(CallRoutineByAddress(notify, 6), 0);
    EXPECT_TRUE(control.remembered.empty()) << "a released routine no longer reaches the control";
    EXPECT_TRUE(control.notified.empty());
    for (Lookup lookup : kLookups) EXPECT_EQ((control.*lookup)(), 0u) << "not created";
}

TEST_F(ControlRoutinesTest, LookedUpRoutinesCallTheControlsOperations) {
    OwnOperationsControl control;
    const int id = control.Create(host_, RECT{0, 0, 40, 20});
    ASSERT_GT(id, 0);

    std::vector<std::uintptr_t> routines;
    // Each lookup gives a nonzero address that is the same on a second call and differs from the
    // other lookups' addresses.
    for (Lookup lookup : kLookups) {
        const std::uintptr_t routine = (control.*lookup)();
        ASSERT_NE(routine, 0u);
        EXPECT_EQ((control.*lookup)(), routine) << "kept";
        for (std::uintptr_t other : routines) EXPECT_NE(routine, other);
        routines.push_back(routine);
    }

    // The message routine takes the window, the message and both parameters. The timer routine
    // passes the timer ID 77 to OnTimer, the notify routine passes its value, and the redraw
    // routine's first argument becomes the redraw kind.
    CallRoutineByAddress(control.LookupMessageThunk(), ToArg(host_), WM_USER + 9, 4, 5);
    ASSERT_EQ(control.Count(WM_USER + 9), 1);
    EXPECT_EQ(control.messages.back().wParam, 4u);
    CallRoutineByAddress(control.LookupTimerThunk(), ToArg(host_), WM_TIMER, 77, 0);
    EXPECT_EQ(control.ticks, (std::vector<UINT_PTR>{77}));
    CallRoutineByAddress(control.LookupNotifyThunk(), 42);
    EXPECT_EQ(control.notified, (std::vector<std::intptr_t>{42}));
    control.redraws.clear();
    CallRoutineByAddress(control.LookupRedrawThunk(), 7, 1, 2);
    EXPECT_EQ(control.redraws, (std::vector<int>{7}));
}

TEST_F(ControlRoutinesTest, LookupsNeedAControlEnteredInALiveToolkitWindow) {
    sbtest::ProbeControl never;
    // A control that was never created has no routines.
    for (Lookup lookup : kLookups) EXPECT_EQ((never.*lookup)(), 0u) << "never created";

    LayeredWindow other;
    HWND gone = other.Create(sbtest::HiddenWindow(60, 40));
    ASSERT_TRUE(gone);
    sbtest::ProbeControl orphan;
    ASSERT_GT(orphan.Create(gone, RECT{0, 0, 10, 10}), 0);
    ASSERT_NE(orphan.LookupMessageThunk(), 0u);
    // After its host window is destroyed, every lookup answers 0 even though the control was
    // created there.
    DestroyWindow(gone);
    for (Lookup lookup : kLookups) EXPECT_EQ((orphan.*lookup)(), 0u) << "its window is gone";
}

// --- Control handles ---

TEST_F(ControlRoutinesTest, AttachByIdDesignatesTheEnteredControl) {
    sbtest::ProbeControl a, b;
    const int idA = a.Create(host_, RECT{0, 0, 10, 10});
    const int idB = b.Create(host_, RECT{0, 20, 10, 30});
    ASSERT_GT(idA, 0);
    ASSERT_GT(idB, 0);

    // AttachById answers the control that was designated before, null at first, and points the
    // handle at the object entered under that ID.
    ControlHandle handle;
    EXPECT_EQ(handle.AttachById(host_, idA), nullptr) << "nothing designated so far";
    EXPECT_EQ(handle.Get(), &a);
    EXPECT_EQ(handle.AttachById(host_, idB), &a);
    EXPECT_EQ(handle.Get(), &b);
    // The handle's arrow reaches b itself.
    EXPECT_EQ(handle->GetControlId(), idB) << "the object itself, no copy";
}

TEST_F(ControlRoutinesTest, AttachByIdWithoutAControlChangesNothing) {
    sbtest::ProbeControl a, destroyed;
    const int idA = a.Create(host_, RECT{0, 0, 10, 10});
    const int idGone = destroyed.Create(host_, RECT{0, 20, 10, 30});
    ASSERT_GT(idGone, 0);
    destroyed.DestroyControl();
    sbtest::RecordingObject notAControl;
    // An object entered in the window's table that is not a control.
    const int idObject = sbtest::EnterControl(host_, notAControl, RECT{20, 0, 30, 10});
    sbtest::PlainWindow plain;

    ControlHandle handle(&a);
    struct Case {
        HWND window;
        int id;
        const char* what;
    };
    // Each of these cases designates no control, so AttachById answers null and the handle stays
    // on a.
    for (const Case& c : {Case{plain, idA, "no toolkit window"}, Case{nullptr, idA, "no window"},
                          Case{host_, 0, "id 0"}, Case{host_, 99, "id beyond the table"},
                          Case{host_, idGone, "a free entry"}, Case{host_, idObject, "no control"}}) {
        EXPECT_EQ(handle.AttachById(c.window, c.id), nullptr) << c.what;
        EXPECT_EQ(handle.Get(), &a) << c.what;
    }
}

TEST_F(ControlRoutinesTest, AssignTakesAnyControlButNull) {
    sbtest::ProbeControl a, b;
    ControlHandle handle;
    // Assign refuses null and answers false, leaving the handle empty or on its previous control.
    EXPECT_FALSE(handle.Assign(nullptr));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.Assign(&a));
    EXPECT_EQ(handle.Get(), &a);
    EXPECT_FALSE(handle.Assign(nullptr));
    EXPECT_EQ(handle.Get(), &a) << "null leaves the handle as it was";
    // A second handle on the same control moves on to b without changing the first handle.
    ControlHandle second(&a);
    EXPECT_TRUE(second.Assign(&b));
    EXPECT_EQ(handle.Get(), &a) << "handles are independent";
}

}  // namespace
