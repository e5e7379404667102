// The window list and its records, and message delivery to windows and controls.
#include "toolkit/window/window_list.h"

#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::EnterControl;
using sbtest::HiddenWindow;
using sbtest::RecordingObject;

// Adds nothing to the shared toolkit fixture, so each test below makes and tears down its own
// windows.
class WindowListTest : public sbtest::ToolkitTest {};

// The buffer starts zeroed, so a failed GetClassNameA gives an empty string rather than stray
// bytes; a class name longer than 63 characters comes back cut short.
std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Windows made in a row take consecutive record numbers. Destroying the middle one frees record n
// but keeps it in the list. The next window reuses n with its controls and attached windows
// cleared.
TEST_F(WindowListTest, AFreedRecordIsTakenFirstAndStartsEmpty) {
    LayeredWindow first, second, third, next;
    ASSERT_TRUE(first.Create(HiddenWindow()));
    ASSERT_TRUE(second.Create(HiddenWindow()));
    ASSERT_TRUE(third.Create(HiddenWindow()));
    // n is the middle window's number. The two asserts pin all three to consecutive numbers, so no
    // free record lies between them.
    const int n = second.GetControlId();
    ASSERT_EQ(first.GetControlId(), n - 1);
    ASSERT_EQ(third.GetControlId(), n + 1);
    EXPECT_EQ(GetPropInt(second.WindowHandle, kPropRecordNumber), n);
    EXPECT_EQ(ClassOf(second.WindowHandle), "zelkWindow_" + std::to_string(n));
    // An answer of 0 means no record is free, so the next window would have to grow the list.
    EXPECT_EQ(FindFreeWindowRecord(), 0);

    // The record gathers a control and an attached window, then its window goes.
    RecordingObject control;
    // EnterControl answers the new control's id, and 1 shows it is the first control of record n.
    ASSERT_EQ(EnterControl(second.WindowHandle, control, {0, 0, 10, 10}), 1);
    // The attached window is put straight into record n, so the reuse below can show that the
    // freed record dropped it.
    GetWindowRecord(n)->AttachedWindows.push_back({first.WindowHandle, false, 5, 5});
    // Tearing the window down clears the object's handle and marks record n free in place, without
    // shrinking the list.
    ASSERT_TRUE(DestroyWindow(second.WindowHandle));
    EXPECT_EQ(second.WindowHandle, nullptr);
    EXPECT_TRUE(GetWindowRecord(n)->RecordFree);
    EXPECT_EQ(FindFreeWindowRecord(), n);
    EXPECT_FALSE(control.IsCreated()) << "a control of a window that is gone keeps its host";

    // With record n free, FindFreeWindowRecord would answer n, so this window takes it rather than
    // a new record.
    HWND reused = next.Create(HiddenWindow());
    ASSERT_TRUE(reused);
    EXPECT_EQ(next.GetControlId(), n);
    // The class name carries the record number, so the reused record's class name ends in the same
    // number n.
    EXPECT_EQ(ClassOf(reused), "zelkWindow_" + std::to_string(n));
    EXPECT_EQ(WindowRecordNumber(reused), n);
    const LayeredWindowRecord& record = *GetWindowRecord(n);
    EXPECT_FALSE(record.RecordFree);
    EXPECT_EQ(record.RecordWindow, reused);
    EXPECT_EQ(record.WindowObject, &next);
    EXPECT_EQ(record.ControlCount(), 0);
    EXPECT_TRUE(record.AttachedWindows.empty());
    EXPECT_EQ(LayeredWindow::FromHandle(reused), &next);
    // Record numbers start at 1 and the count equals the highest one, third's n + 1, so an
    // unchanged count shows that reusing n added no record.
    EXPECT_EQ(WindowRecordCount(), third.GetControlId());  // the list did not grow
}

// The record-number property is range-checked before use: a value past the last record, or a
// negative one, names no window, record or object.
TEST_F(WindowListTest, ARecordNumberOutsideTheListNamesNoWindow) {
    sbtest::PlainWindow plain;
    // The count plus 5 lies past every record, so this value only reaches a record if the lookup
    // indexes without checking.
    SetPropValue(plain, kPropRecordNumber, WindowRecordCount() + 5);
    EXPECT_EQ(WindowRecordNumber(plain), 0);
    EXPECT_EQ(WindowRecordOf(plain), nullptr);
    EXPECT_EQ(LayeredWindow::FromHandle(plain), nullptr);
    SetPropValue(plain, kPropRecordNumber, -1);
    EXPECT_EQ(WindowRecordOf(plain), nullptr);
}

// Control ids are 1-based positions in the window's table, so with two controls only 1 and 2 reach
// one. Any other id, or a window with no record, answers -1. kTypeNameMessage always answers 0.
TEST_F(WindowListTest, ControlMessagesReachOnlyControlsOfTheTable) {
    LayeredWindow window;
    HWND h = window.Create(HiddenWindow());
    ASSERT_TRUE(h);
    RecordingObject a, b;
    EnterControl(h, a, {0, 0, 10, 10});
    EnterControl(h, b, {0, 0, 10, 10});
    sbtest::PlainWindow plain;

    struct Case {
        int id;
        HWND window;
        UINT message;
        std::intptr_t answer;
    };
    // Each case pairs an id and a window with the answer expected. The id is also streamed into
    // the failure text so a failing row can be told apart.
    const Case cases[] = {
        {0, h, WM_USER, -1},  // below the table
        {3, h, WM_USER, -1},  // one beyond it
        {-1, h, WM_USER, -1},
        {1, plain, WM_USER, -1},  // no toolkit window
        {1, nullptr, WM_USER, -1},
        {1, h, kTypeNameMessage, 0},  // never delivered
        {99, plain, kTypeNameMessage, 0},
        {0, nullptr, kTypeNameMessage, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendControlMessage(c.id, c.window, c.message, 7, 8), c.answer) << "id " << c.id;
    }
    EXPECT_TRUE(a.messages.empty());
    EXPECT_TRUE(b.messages.empty());

    // Id 2 is b, the second control entered. The call answers 1 and hands wParam 7 and lParam 8
    // through unchanged, and a hears nothing.
    EXPECT_EQ(SendControlMessage(2, h, WM_USER + 1, 7, 8), 1);
    ASSERT_EQ(b.messages.size(), 1u);
    EXPECT_EQ(b.messages[0].message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(b.messages[0].wParam, 7u);
    EXPECT_EQ(b.messages[0].lParam, 8);
    EXPECT_TRUE(a.messages.empty());
}

// A toolkit window gets the message from its own procedure. A plain window or a null handle
// answers -1 and nothing is sent.
TEST_F(WindowListTest, WindowMessagesGoStraightToTheWindowProcedure) {
    LayeredWindow window;
    HWND h = window.Create(HiddenWindow());
    sbtest::PlainWindow plain;
    EXPECT_EQ(SendWindowMessage(plain, WM_USER, 0, 0), -1);
    EXPECT_EQ(SendWindowMessage(nullptr, WM_USER, 0, 0), -1);
    // A message the procedure does not handle goes on to DefWindowProcA.
    EXPECT_EQ(SendWindowMessage(h, WM_GETTEXTLENGTH, 0, 0), 0);
    SetWindowTextA(h, "abc");
    // After the text is set to "abc", the default handling reports a length of 3, which shows the
    // call really reached the window.
    EXPECT_EQ(SendWindowMessage(h, WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST_F(WindowListTest, DestroyingTheWindowDestroysItsTopLevelControls) {
    LayeredWindow window;
    HWND h = window.Create(HiddenWindow());
    RecordingObject top, inside;
    const int topId = EnterControl(h, top, {0, 0, 50, 50});
    // The last argument makes top the container of inside, so inside is not a top-level control of
    // h.
    EnterControl(h, inside, {5, 5, 10, 10}, topId);
    DestroyWindow(h);
    EXPECT_EQ(top.Count(WM_DESTROY), 1);
    EXPECT_EQ(inside.Count(WM_DESTROY), 0) << "a control inside a container is its container's to destroy";
}

// PointX takes the low word of lParam and PointY the high word, each read as a signed 16-bit
// value. For example, 0x00050006 gives x 6 and y 5, and 0xFFFF in either word gives -1 rather than
// 65535.
TEST_F(WindowListTest, PointsAreSignedInBothDirections) {
    EXPECT_EQ(PointX(0x0000FFFF), -1);
    EXPECT_EQ(PointY(static_cast<LPARAM>(0xFFFF0000u)), -1);
    EXPECT_EQ(PointX(0x00050006), 6);
    EXPECT_EQ(PointY(0x00050006), 5);
    EXPECT_EQ(PointX(MAKELPARAM(static_cast<WORD>(-300), 20)), -300);
    EXPECT_EQ(PointY(MAKELPARAM(10, static_cast<WORD>(-32768))), -32768);
}

// With an empty queue PumpMessages answers false. Once a quit is queued it dispatches what comes
// before it, answers true, and leaves the WM_QUIT for the caller to read.
TEST_F(WindowListTest, PumpingStopsAtAQuitAndLeavesItQueued) {
    int seen = 0;
    // The procedure only counts WM_APP and gives no answer of its own for any message.
    sbtest::PlainWindow plain({0, 0, 10, 10}, false, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_APP) ++seen;
        return std::nullopt;
    });
    EXPECT_FALSE(PumpMessages());
    PostMessageA(plain, WM_APP, 0, 0);
    PostQuitMessage(9);
    EXPECT_TRUE(PumpMessages());
    EXPECT_EQ(seen, 1);
    MSG msg;
    // The quit is still queued with its exit code 9, so a loop outside PumpMessages can still end
    // on it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 9u);
}

// An attached window keeps its offset from the owner's top-left corner and its own size. The owner
// is at (100, 120) and the offset is (10, 20), so the window lands at (110, 140), still 40 wide.
TEST_F(WindowListTest, AttachedWindowsFollowTheirOwner) {
    LayeredWindow owner;
    HWND h = owner.Create([] {
        CreateOptions o = HiddenWindow();
        o.left = 100;
        o.top = 120;
        return o;
    }());
    sbtest::PlainWindow attached({0, 0, 40, 30});
    GetWindowRecord(owner.GetControlId())->AttachedWindows.push_back({attached, false, 10, 20});
    // This entry's handle was never made by the test, and the moves below must pass over it while
    // still placing the real attached window.
    GetWindowRecord(owner.GetControlId())->AttachedWindows.push_back({reinterpret_cast<HWND>(0x1234), false, 0, 0});

    // The second argument 0 asks only for the move; 1 is the case where the owner is about to be
    // shown.
    MoveAttachedWindows(h, 0);
    RECT r{};
    GetWindowRect(attached, &r);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 140);
    EXPECT_EQ(r.right - r.left, 40);

    // The owner is about to be shown: the attached window is shown with it, then hidden again.
    MoveAttachedWindows(h, 1);
    EXPECT_TRUE(IsWindowVisible(attached));
    ShowWindow(h, SW_SHOWNA);
    MoveAttachedWindows(h, 1);
    EXPECT_FALSE(IsWindowVisible(attached));
}

// Setting kPropShadowOfOwner is not enough on its own. The stranger named there is no shadow of
// the owner, so neither call shows it or moves it from (0, 0)-(20, 20).
TEST_F(WindowListTest, AShadowIsMovedOnlyWhenItIsTheOwnersShadow) {
    sbtest::PlainWindow owner({50, 50, 150, 150});
    sbtest::PlainWindow stranger({0, 0, 20, 20});
    SetPropValue(owner, kPropShadowOfOwner, stranger.get());
    MoveShadow(owner, true, true);
    MoveShadow(owner, true, false);
    EXPECT_FALSE(IsWindowVisible(stranger));
    RECT r{};
    GetWindowRect(stranger, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 20);
}

}  // namespace
