// LayeredWindow::Create: placement, the window's class and properties, modal shows.
#include <gtest/gtest.h>

#include "platform/timer_routines.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/pumping_wait.h"
#include "toolkit/window/user_notice.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::HiddenWindow;
using sbtest::PlainWindow;

// Each case uses the toolkit fixture unchanged; the modal cases below extend it with three plain
// windows.
class WindowCreationTest : public sbtest::ToolkitTest {};

// Screen rectangle of the window, outer frame included; if GetWindowRect fails the result stays
// all zero.
RECT RectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// The expected numbers rest on the fixed work area checked first: a window whose options give no
// size is 420 x 300, centred at (1920 - 420) / 2 = 750 and (1040 - 300) / 2 = 370.
TEST_F(WindowCreationTest, AWindowWithoutParentIsCentredOnTheWorkArea) {
    ASSERT_EQ(WorkAreaWidth(), 1920) << "the tests' screen is 1920 x 1040 (scripts/wine-run)";
    ASSERT_EQ(WorkAreaHeight(), 1040);
    LayeredWindow window;
    CreateOptions options;
    options.visible = 0;
    HWND h = window.Create(options);
    ASSERT_TRUE(h);
    const RECT r = RectOf(h);
    EXPECT_EQ(r.left, 750);
    EXPECT_EQ(r.top, 370);
    EXPECT_EQ(r.right - r.left, 420);
    EXPECT_EQ(r.bottom - r.top, 300);
}

// Parent spans 300 x 200 from top 100 and the window is 101 x 50, so left = parentLeft + 199 / 2
// and top = 100 + 150 / 2 = 175. At parentLeft 100 that is 199.5 → 199; at -100 it is -0.5, which
// truncation makes 0 where rounding down would give -1.
TEST_F(WindowCreationTest, AWindowWithParentIsCentredOnItTruncatingTowardZero) {
    struct Case {
        int parentLeft;
        int expectedLeft;
    };
    for (const Case c : {Case{100, 199}, Case{-100, 0}}) {
        PlainWindow parent({c.parentLeft, 100, c.parentLeft + 300, 300});
        LayeredWindow window;
        CreateOptions options = HiddenWindow(101, 50);
        options.parent = parent;
        HWND h = window.Create(options);
        ASSERT_TRUE(h);
        const RECT r = RectOf(h);
        EXPECT_EQ(r.left, c.expectedLeft) << "parent at " << c.parentLeft;
        EXPECT_EQ(r.top, 175);
        EXPECT_EQ(window.OwnerWindow, parent.get());
    }
}

// 0x4321 is no window, so Create takes it as no parent and sets no owner; the given -20 and 0 are
// kept instead of being replaced by centring.
TEST_F(WindowCreationTest, APositionGivenIsKeptAndAParentThatIsNoWindowIsNone) {
    LayeredWindow window;
    CreateOptions options = HiddenWindow(50, 40);
    options.parent = reinterpret_cast<HWND>(0x4321);
    options.left = -20;
    options.top = 0;
    HWND h = window.Create(options);
    ASSERT_TRUE(h);
    EXPECT_EQ(RectOf(h).left, -20);
    EXPECT_EQ(RectOf(h).top, 0);
    EXPECT_EQ(window.OwnerWindow, nullptr);
    EXPECT_EQ(GetParent(h), nullptr);
}

// The created routine reads the record number property from inside Create, so matching it against
// GetControlId shows the properties exist before the routine runs.
TEST_F(WindowCreationTest, TheWindowIsAToolkitWindowOfItsOwnClass) {
    LayeredWindow window;
    CreateOptions options = HiddenWindow();
    options.layered = 1;
    options.titleButtonFlags = 3;
    options.captionHeight = 30;
    options.title = "标题";
    int createdWith = 0;
    options.createdRoutine = [&](std::intptr_t h) {
        createdWith = GetPropInt(reinterpret_cast<HWND>(h), kPropRecordNumber);
    };
    HWND h = window.Create(options);
    ASSERT_TRUE(h);
    EXPECT_EQ(window.WindowHandle, h);
    EXPECT_EQ(window.GetHostWindow(), h);
    EXPECT_EQ(createdWith, window.GetControlId()) << "the created routine runs after the window is set up";
    EXPECT_EQ(GetPropInt(h, kPropToolkitWindow), 1);
    EXPECT_EQ(GetPropInt(h, kPropLayered), 1);
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(window.CaptionHeight, 0) << "the maximise button forces no caption band";
    EXPECT_EQ(window.BorderAlpha, 255);
    EXPECT_EQ(window.Tag(), "0");
    EXPECT_EQ(window.GetTitle(), "标题");
    EXPECT_EQ(window.ClassName, "zelkWindow_" + std::to_string(window.GetControlId()));
    EXPECT_TRUE(window.FirstPaintPending);

    // A second Create on an object with a window does nothing.
    EXPECT_EQ(window.Create(HiddenWindow()), nullptr);
    // The refused second Create leaves the object bound to its first window.
    EXPECT_EQ(window.WindowHandle, h);
}

// Destroying the window clears WindowHandle and IsCreated, so a second Create on the same object
// goes through and gives a window of the new size.
TEST_F(WindowCreationTest, ANewWindowOfTheSameObjectReplacesItsClass) {
    LayeredWindow window;
    HWND first = window.Create(HiddenWindow());
    ASSERT_TRUE(first);
    DestroyWindow(first);
    EXPECT_EQ(window.WindowHandle, nullptr);
    EXPECT_FALSE(window.IsCreated());
    HWND second = window.Create(HiddenWindow(60, 60));
    ASSERT_TRUE(second);
    EXPECT_EQ(RectOf(second).right - RectOf(second).left, 60);
}

// Disabled and enabled states of three plain windows around a modal show.
class ModalTest : public WindowCreationTest {
protected:
    // a and b start enabled; c is created with WS_DISABLED so the modal show must leave its state
    // as it found it.
    PlainWindow a{{0, 0, 10, 10}, true};
    PlainWindow b{{20, 0, 30, 10}, true};
    PlainWindow c{{40, 0, 50, 10}, true, nullptr, WS_POPUP | WS_DISABLED};
};

// The created routine runs inside Create before the modal loop starts, so it sees a and b already
// disabled. Its posted WM_CLOSE is what the loop then handles to end the show, and Create still
// returns the handle of the window it destroyed.
TEST_F(ModalTest, AModalWindowDisablesTheOthersUntilItCloses) {
    bool aDuring = true, bDuring = true;
    HWND modal = nullptr;
    LayeredWindow window;
    CreateOptions options = HiddenWindow();
    options.modal = 1;
    options.createdRoutine = [&](std::intptr_t h) {
        modal = reinterpret_cast<HWND>(h);
        aDuring = IsWindowEnabled(a);
        bDuring = IsWindowEnabled(b);
        PostMessageA(modal, WM_CLOSE, 0, 0);
    };
    int closeRoutine = 0;
    window.SetCloseHandler([&] { ++closeRoutine; });
    EXPECT_EQ(window.Create(options), modal);
    EXPECT_FALSE(aDuring);
    EXPECT_FALSE(bDuring);
    EXPECT_FALSE(IsWindow(modal)) << "Create returns once the modal window is gone";
    EXPECT_EQ(closeRoutine, 1);
    EXPECT_TRUE(IsWindowEnabled(a));
    EXPECT_TRUE(IsWindowEnabled(b));
    EXPECT_FALSE(IsWindowEnabled(c)) << "a window disabled before stays disabled";
    // Each state change sends one WM_ENABLE: one for the disable and one for the re-enable.
    EXPECT_EQ(a.Count(WM_ENABLE), 2) << "disabled once, enabled once";
    EXPECT_EQ(c.Count(WM_ENABLE), 0);
}

// Both posts are queued before the loop pumps. The WM_NULL to a must pass through as a plain
// message, while the one PostClose sends to the modal window closes it.
TEST_F(ModalTest, PostCloseEndsTheModalLoopButAWakeUpOfAnotherWindowDoesNot) {
    LayeredWindow window;
    CreateOptions options = HiddenWindow();
    options.modal = 1;
    HWND created = nullptr;
    options.createdRoutine = [&](std::intptr_t h) {
        created = reinterpret_cast<HWND>(h);
        PostMessageA(a, WM_NULL, 0, 0);  // another window's wake-up: nothing happens to it
        window.PostClose();              // WM_NULL to the modal window: it closes
    };
    EXPECT_TRUE(window.Create(options));
    EXPECT_FALSE(IsWindow(created));
    EXPECT_TRUE(IsWindow(a));
    EXPECT_EQ(a.Count(WM_SYSCOMMAND), 0);
}

// PostQuitMessage(5) ends the modal loop without destroying the window, and the WM_QUIT is left in
// the queue so the peek below finds it with wParam 5.
TEST_F(ModalTest, AQuitEndsTheModalLoopAndReachesTheOuterLoop) {
    LayeredWindow window;
    CreateOptions options = HiddenWindow();
    options.modal = 1;
    options.createdRoutine = [](std::intptr_t) { PostQuitMessage(5); };
    HWND h = window.Create(options);
    ASSERT_TRUE(h);
    EXPECT_TRUE(IsWindow(h)) << "the quit ended the loop, not the window";
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    DestroyWindow(h);
    // The other windows are enabled again only when the modal window is destroyed, not when the
    // quit ends the loop.
    EXPECT_TRUE(IsWindowEnabled(a)) << "the windows come back when the window is closed";
}

// Timer routines: one of the program's code that it never set for a timer, and the one it set for
// its timer 8 of the window a.
int foreignTicks = 0;
// Both counters are reset to zero by each postTimers call.
int ownTicks = 0;
void CALLBACK ForeignTick(HWND, UINT, UINT_PTR, DWORD) { ++foreignTicks; }
void CALLBACK OwnTick(HWND, UINT, UINT_PTR, DWORD) { ++ownTicks; }

// The toolkit's loops on a thread that holds the guard, a modal window's, the wait that pumps
// during effects and the message box of a notice, over WM_TIMER messages another process posted,
// each naming a routine of the program's code: for a timer the program did not set the routine
// never runs, for its own timer the routine it set runs instead, and one without a routine
// reaches the window.
TEST_F(ModalTest, TheToolkitsLoopsRunOnlyTheTimerRoutinesTheProgramSet) {
    const TimerMessageGuard guard(false);
    ASSERT_TRUE(guard);
    // An interval of USER_TIMER_MAXIMUM keeps timer 8 from firing by itself, so only the posted
    // messages move the counts.
    ASSERT_NE(SetTimerWithRoutine(a, 8, USER_TIMER_MAXIMUM, OwnTick), 0u);
    const auto postTimers = [this] {
        foreignTicks = 0;
        ownTicks = 0;
        // Three posts per round: id 7 names ForeignTick for a timer never set, so nothing should
        // run. Id 8 names ForeignTick for the program's own timer, so OwnTick should run instead.
        // Id 9 has no routine and must reach a's window procedure, adding one WM_TIMER to a's
        // count.
        return sbtest::PostFromAnotherProcess(a, WM_TIMER, 7, reinterpret_cast<LPARAM>(&ForeignTick)) &&
               sbtest::PostFromAnotherProcess(a, WM_TIMER, 8, reinterpret_cast<LPARAM>(&ForeignTick)) &&
               sbtest::PostFromAnotherProcess(a, WM_TIMER, 9, 0);
    };

    LayeredWindow window;
    CreateOptions options = HiddenWindow();
    options.modal = 1;
    bool posted = false;
    // Posting from the created routine queues the timers before the WM_CLOSE, so the modal loop
    // handles all three before it ends.
    options.createdRoutine = [&](std::intptr_t h) {
        posted = postTimers();
        PostMessageA(reinterpret_cast<HWND>(h), WM_CLOSE, 0, 0);
    };
    ASSERT_TRUE(window.Create(options));
    ASSERT_TRUE(posted);
    EXPECT_EQ(foreignTicks, 0) << "modal loop";
    EXPECT_EQ(ownTicks, 1) << "modal loop";
    EXPECT_EQ(a.Count(WM_TIMER), 1) << "modal loop";

    // a's WM_TIMER count accumulates across rounds, so it is expected to read 1, 2 and then 3.
    ASSERT_TRUE(postTimers());
    EXPECT_TRUE(PumpingWait(50));
    EXPECT_EQ(foreignTicks, 0) << "pumping wait";
    EXPECT_EQ(ownTicks, 1) << "pumping wait";
    EXPECT_EQ(a.Count(WM_TIMER), 2) << "pumping wait";

    // The notice's own message box, closed by its OK posted as it is made, behind the timers.
    const UserNotifier testNotifier = SetUserNotifier(nullptr);
    const sbtest::MessageBoxCloser closer;
    posted = postTimers();
    // If the closer could not be set up, no box is shown and answer stays 0, which fails the IDOK
    // check.
    const int answer = closer ? ShowUserNotice("", a) : 0;
    SetUserNotifier(testNotifier);
    ASSERT_TRUE(posted);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(foreignTicks, 0) << "message box";
    EXPECT_EQ(ownTicks, 1) << "message box";
    EXPECT_EQ(a.Count(WM_TIMER), 3) << "message box";
    // Removes timer 8 from a before the test ends.
    KillTimerWithRoutine(a, 8);
}

TEST_F(ModalTest, AWindowThatCannotBeMadeLeavesNothingDisabledOrTaken) {
    LayeredWindow window;
    CreateOptions options = HiddenWindow();
    options.modal = 1;
    {
        // The creation refusal lasts only for this block, so the later Create in the same test
        // succeeds.
        sbtest::FailWindowCreation refuse("zelkWindow_");
        EXPECT_EQ(window.Create(options), nullptr);
        EXPECT_EQ(refuse.Refused(), 1);
    }
    // A failed modal Create must not leave a or b disabled, and c keeps the disabled state it
    // started with.
    EXPECT_TRUE(IsWindowEnabled(a));
    EXPECT_TRUE(IsWindowEnabled(b));
    EXPECT_FALSE(IsWindowEnabled(c));
    EXPECT_EQ(window.WindowHandle, nullptr);
    EXPECT_TRUE(window.ClassName.empty());
    // The record taken for the failed window must be free again, and the next Create on the same
    // object takes that very record, as the ID check below shows.
    const int free = FindFreeWindowRecord();
    ASSERT_GE(free, 1) << "the record taken for the window is free again";

    // The object and the record serve the next window.
    HWND h = window.Create(HiddenWindow());
    ASSERT_TRUE(h);
    EXPECT_EQ(window.GetControlId(), free);
}

}  // namespace
