// The message loop: thread timers, the quit's exit code, and message filters.
#include "platform/message_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/form.h"
#include "platform/timer_routines.h"
#include "tests/support/gui_support.h"
#include "tests/support/test_support.h"

namespace {

int ticks = 0;

void CALLBACK CountTicksThenQuit(HWND window, UINT, UINT_PTR timer, DWORD) {
    EXPECT_EQ(window, nullptr);
    if (++ticks == 3) {
        KillTimerWithRoutine(nullptr, timer);
        PostQuitMessage(42);
    }
}

TEST(MessageLoopTest, DispatchesThreadTimersAndEndsWithTheQuitCode) {
    ticks = 0;
    ASSERT_NE(SetTimerWithRoutine(nullptr, 0, USER_TIMER_MINIMUM, CountTicksThenQuit), 0u);
    EXPECT_EQ(RunMessageLoop(), 42);
    EXPECT_EQ(ticks, 3);
}

// A window that counts the WM_APP messages it gets.
int windowGot = 0;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) ++windowGot;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden pop-up window of its own class with the procedure.
HWND MakePopup(const char* className, WNDPROC procedure, int width, int height) {
    WNDCLASSA description{};
    description.lpfnWndProc = procedure;
    description.hInstance = GetModuleHandleA(nullptr);
    description.lpszClassName = className;
    RegisterClassA(&description);
    return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, description.hInstance,
                           nullptr);
}

class MessageFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = MakePopup("MessageFilterTestWindow", CountingProcedure, 10, 10);
        ASSERT_NE(window, nullptr);
        windowGot = 0;
    }
    void TearDown() override { DestroyWindow(window); }

    // Posts one WM_APP to the window and runs the loop over it.
    void RunOneMessage() {
        PostMessageA(window, WM_APP, 0, 0);
        PostQuitMessage(0);
        RunMessageLoop();
    }

    HWND window = nullptr;
};

TEST_F(MessageFilterTest, AFilterSeesMessagesFirstAndEndsWithItsRegistration) {
    int filtered = 0;
    {
        MessageFilterRegistration filter([&](MSG& msg) {
            if (msg.message != WM_APP) return false;
            ++filtered;
            return true;
        });
        RunOneMessage();
        EXPECT_EQ(filtered, 1);
        EXPECT_EQ(windowGot, 0) << "a handled message goes no further";
    }
    RunOneMessage();
    EXPECT_EQ(filtered, 1);
    EXPECT_EQ(windowGot, 1);
}

TEST_F(MessageFilterTest, FiltersThatDeclineLetTheMessageThroughAndMayRemoveOthers) {
    int seenByFirst = 0;
    int seenBySecond = 0;
    std::optional<MessageFilterRegistration> second;
    MessageFilterRegistration first([&](MSG& msg) {
        if (msg.message == WM_APP) {
            ++seenByFirst;
            second.reset();  // removed while the messages are being filtered
        }
        return false;
    });
    second.emplace([&](MSG& msg) {
        if (msg.message == WM_APP) ++seenBySecond;
        return false;
    });
    RunOneMessage();
    EXPECT_EQ(seenByFirst, 1);
    EXPECT_EQ(seenBySecond, 0);
    EXPECT_EQ(windowGot, 1);
}

// --- Timer messages posted by another process ---

// What ran: timer routines named by posted WM_TIMER messages, the window procedure's WM_TIMER,
// and the routine of a timer that a hosted component set on its own window.
struct TimerRecord {
    int foreignRoutine = 0;
    int ownRoutine = 0;
    int windowTimers = 0;
    int componentRoutine = 0;
};
TimerRecord timerRecord;

// A routine of the program's code that it never set for a timer.
void CALLBACK ForeignRoutine(HWND, UINT, UINT_PTR, DWORD) { ++timerRecord.foreignRoutine; }
// The routine the program set for its timer 8 of the window.
void CALLBACK OwnRoutine(HWND, UINT, UINT_PTR, DWORD) { ++timerRecord.ownRoutine; }

LRESULT CALLBACK TimerCountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) ++timerRecord.windowTimers;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A loop the test runs, by name.
struct Loop {
    const char* name;
    std::function<void()> run;
};

// Shows a small modal form; arrange gets its window first and must post what ends the loop.
void RunModalForm(const std::function<void(HWND)>& arrange) {
    Form form;
    FormDescription description;
    description.width = 40;
    description.height = 30;
    ASSERT_TRUE(form.Create(description));
    arrange(form.Handle());
    form.ShowModal();
}

// Every loop of a thread that holds the guard, the program's and the system's, over WM_TIMER
// messages another process posted to a window of the program, each naming a routine of the
// program's code, and a thread message naming one: for a timer the program did not set the routine
// never runs, for the program's own timer the routine it set runs instead, and one without a
// routine reaches the window.
TEST(ForeignTimerMessageTest, EveryLoopOfAGuardedThreadRunsOnlyTheTimerRoutinesTheProgramSet) {
    const TimerMessageGuard guard;
    ASSERT_TRUE(guard);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = TimerCountingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ForeignTimerTestWindow";
    RegisterClassA(&windowClass);
    // Shown with a caption: the system's move loop runs only for such a window.
    const HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                        120, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(SetTimerWithRoutine(window, 8, USER_TIMER_MAXIMUM, OwnRoutine), 0u);
    const Loop loops[] = {
        {"the program's loop",
         [] {
             PostQuitMessage(0);
             RunMessageLoop();
         }},
        {"the loop that hands out pending events", [] { ProcessEvents(); }},
        {"a modal form's loop",
         [] { RunModalForm([](HWND form) { PostMessageA(form, WM_CLOSE, 0, 0); }); }},
        {"a message box's loop",
         [window] {
             const sbtest::MessageBoxCloser closer;
             ASSERT_TRUE(closer);
             EXPECT_EQ(MessageBoxA(window, "", nullptr, MB_OK), IDOK);
         }},
        {"the system's move loop",
         [window] {
             // Escape ends the loop once the messages posted before it are handed out.
             PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
             SendMessageA(window, WM_SYSCOMMAND, SC_MOVE, 0);
         }},
    };
    for (const Loop& loop : loops) {
        timerRecord = {};
        ASSERT_TRUE(sbtest::PostFromAnotherProcess(window, WM_TIMER, 7, reinterpret_cast<LPARAM>(&ForeignRoutine)));
        ASSERT_TRUE(sbtest::PostFromAnotherProcess(window, WM_TIMER, 8, reinterpret_cast<LPARAM>(&ForeignRoutine)));
        ASSERT_TRUE(sbtest::PostFromAnotherProcess(window, WM_TIMER, 9, 0));
        ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_TIMER, 7, reinterpret_cast<LPARAM>(&ForeignRoutine)));
        loop.run();
        EXPECT_EQ(timerRecord.foreignRoutine, 0) << loop.name;
        EXPECT_EQ(timerRecord.ownRoutine, 1) << loop.name;
        EXPECT_EQ(timerRecord.windowTimers, 1) << loop.name;
    }
    KillTimerWithRoutine(window, 8);
    DestroyWindow(window);
}

// Ends the loop that runs while the component's timer is awaited.
std::function<void()> endAwaitedLoop;

// The routine a hosted component set for a timer of its own window (with SetTimer, as any
// component does): it runs once.
void CALLBACK ComponentRoutine(HWND window, UINT, UINT_PTR timer, DWORD) {
    KillTimer(window, timer);
    ++timerRecord.componentRoutine;
    if (endAwaitedLoop) endAwaitedLoop();
}

// Ends the awaited loop even when the component's routine never runs.
void CALLBACK EndAwaitedLoop(HWND, UINT, UINT_PTR, DWORD) {
    if (endAwaitedLoop) endAwaitedLoop();
}

// The program's loops on a guarded thread hand on the timers of a window the program did not
// make: its instance is another module's, as the embedded browser's windows are.
TEST(ForeignTimerMessageTest, TheTimersOfAWindowTheProgramDidNotMakeGoOn) {
    const TimerMessageGuard guard;
    ASSERT_TRUE(guard);
    const HWND component = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           GetModuleHandleA("kernel32.dll"), nullptr);
    ASSERT_NE(component, nullptr);
    ASSERT_FALSE(IsProgramWindow(component));
    // Each loop runs until endAwaitedLoop.
    const Loop loops[] = {
        {"the program's loop",
         [] {
             endAwaitedLoop = [] { PostQuitMessage(0); };
             RunMessageLoop();
         }},
        {"a modal form's loop",
         [] {
             RunModalForm([](HWND form) { endAwaitedLoop = [form] { PostMessageA(form, WM_CLOSE, 0, 0); }; });
         }},
    };
    for (const Loop& loop : loops) {
        timerRecord = {};
        ASSERT_NE(SetTimer(component, 5, USER_TIMER_MINIMUM, ComponentRoutine), 0u);
        // A routine that never comes must not hold the test: the wait ends by itself, long after.
        const UINT_PTR limit = SetTimerWithRoutine(nullptr, 0, sbtest::TestTime(10000), EndAwaitedLoop);
        loop.run();
        KillTimerWithRoutine(nullptr, limit);
        KillTimer(component, 5);
        endAwaitedLoop = nullptr;
        EXPECT_EQ(timerRecord.componentRoutine, 1) << loop.name;
    }
    DestroyWindow(component);
}

// --- Calls made once the due paints are done ---

// A shown window that notes, for each call made after paints, whether its first paint came first.
struct PaintRecord {
    int paints = 0;
    std::vector<int> paintsSeenByCalls;
};
PaintRecord paintRecord;

LRESULT CALLBACK PaintCountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        ++paintRecord.paints;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class CallAfterPaintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = MakePopup("CallAfterPaintsTestWindow", PaintCountingProcedure, 40, 30);
        ASSERT_NE(window, nullptr);
        paintRecord = {};
    }
    void TearDown() override { DestroyWindow(window); }

    // Runs the loop for about ms (a thread timer ends it).
    static void RunLoopFor(UINT ms) {
        SetTimerWithRoutine(nullptr, 0, ms, EndLoopOnTimer);
        RunMessageLoop();
    }
    static void CALLBACK EndLoopOnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimerWithRoutine(nullptr, timer);
        PostQuitMessage(0);
    }

    HWND window = nullptr;
};

TEST_F(CallAfterPaintsTest, RunsOnceAfterThePaintOfAWindowJustShown) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    int calls = 0;
    CallAfterPaints call([&] {
        ++calls;
        paintRecord.paintsSeenByCalls.push_back(paintRecord.paints);
    });
    EXPECT_TRUE(call.Pending());
    EXPECT_EQ(calls, 0) << "nothing runs before the loop";
    RunLoopFor(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(paintRecord.paintsSeenByCalls, std::vector<int>{1}) << "the window's first paint came first";
    EXPECT_FALSE(call.Pending());
}

TEST_F(CallAfterPaintsTest, ResettingOrDestroyingCancelsTheCall) {
    int calls = 0;
    CallAfterPaints reset([&] { ++calls; });
    reset.Reset();
    EXPECT_FALSE(reset.Pending());
    { CallAfterPaints destroyed([&] { ++calls; }); }
    CallAfterPaints moved([&] { ++calls; });
    CallAfterPaints kept = std::move(moved);
    EXPECT_FALSE(moved.Pending());
    EXPECT_TRUE(kept.Pending());
    RunLoopFor(60);
    EXPECT_EQ(calls, 1) << "only the moved call runs";
    // A call made earlier does not cancel a later one that got the same timer.
    CallAfterPaints later([&] { ++calls; });
    kept.Reset();
    RunLoopFor(60);
    EXPECT_EQ(calls, 2);
}

}  // namespace
