// The message loop: thread timers, the quit's exit code, and message filters.
#include "platform/message_loop.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/form.h"
#include "platform/system_library.h"
#include "platform/timer_routines.h"
#include "platform/unique_handle.h"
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
    return sbtest::MakeClassWindow(className, procedure, WS_POPUP, nullptr, width, height);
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
// and the ticks of a timer that a hosted component set on its own window.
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
    const TimerMessageGuard guard(false);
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

// Posts, from another process, WM_TIMER messages naming a routine of the program's code that it
// never set for a timer to the window, with timer IDs of every kind: none, one of no timer, and the
// ID of the program's own timer on another window. False when one could not be posted.
bool PostForeignRoutineTimers(HWND window) {
    const LPARAM routine = reinterpret_cast<LPARAM>(&ForeignRoutine);
    return sbtest::PostFromAnotherProcess(window, WM_TIMER, 0, routine) &&
           sbtest::PostFromAnotherProcess(window, WM_TIMER, 7, routine) &&
           sbtest::PostFromAnotherProcess(window, WM_TIMER, 8, routine);
}

// A tooltip of the common controls as another module makes one (a control's or a dialog's): a
// window of the system's class with no instance of the program's.
UniqueWindow MakeSystemTooltip() {
    const auto initialise = SystemExport<decltype(InitCommonControlsEx)>("comctl32.dll", "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    if (!initialise || !initialise(&classes)) return UniqueWindow();
    return UniqueWindow(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr));
}

// The system's own windows of a thread of the program's and the system's windows: a WM_TIMER
// another process posts to one of them naming a routine of the program's code runs nothing in the
// loop that takes it, whatever its timer ID, and the program goes on.
TEST(ForeignTimerMessageTest, TheSystemsWindowsOfAGuardedThreadRunNoRoutineAPostedTimerNames) {
    const TimerMessageGuard guard(false);
    ASSERT_TRUE(guard);
    const UniqueWindow window(MakePopup("ForeignTimerTestWindow", TimerCountingProcedure, 10, 10));
    ASSERT_TRUE(window);
    ASSERT_NE(SetTimerWithRoutine(window.get(), 8, USER_TIMER_MAXIMUM, OwnRoutine), 0u);
    const HWND owner = window.get();
    struct SystemWindow {
        const char* name;
        // Posts to the system's window and runs the loop that takes what was posted.
        std::function<void()> postThenRun;
    };
    const SystemWindow systemWindows[] = {
        {"the thread's input-method window",
         [owner] {
             const auto imeWindowOf = SystemExport<decltype(ImmGetDefaultIMEWnd)>("imm32.dll", "ImmGetDefaultIMEWnd");
             ASSERT_NE(imeWindowOf, nullptr);
             const HWND ime = imeWindowOf(owner);
             ASSERT_NE(ime, nullptr);
             ASSERT_FALSE(IsProgramWindow(ime));
             ASSERT_TRUE(PostForeignRoutineTimers(ime));
             PostQuitMessage(0);
             RunMessageLoop();
         }},
        {"a tooltip of the common controls",
         [] {
             const UniqueWindow tooltip = MakeSystemTooltip();
             ASSERT_TRUE(tooltip);
             ASSERT_FALSE(IsProgramWindow(tooltip.get()));
             ASSERT_TRUE(PostForeignRoutineTimers(tooltip.get()));
             PostQuitMessage(0);
             RunMessageLoop();
         }},
        {"a message box, in its own loop",
         [owner] {
             bool posted = false;
             const sbtest::MessageBoxCloser closer([&posted](HWND box) {
                 posted = !IsProgramWindow(box) && PostForeignRoutineTimers(box);
             });
             ASSERT_TRUE(closer);
             EXPECT_EQ(MessageBoxA(owner, "", nullptr, MB_OK), IDOK);
             EXPECT_TRUE(posted);
         }},
    };
    for (const SystemWindow& systemWindow : systemWindows) {
        timerRecord = {};
        systemWindow.postThenRun();
        EXPECT_EQ(timerRecord.foreignRoutine, 0) << systemWindow.name;
        EXPECT_EQ(timerRecord.ownRoutine, 0) << systemWindow.name;
    }
    KillTimerWithRoutine(window.get(), 8);
}

// Ends the awaited loop even when the component's routine never runs.
void CALLBACK EndAwaitedLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

// The timer a hosted component sets on its window.
constexpr UINT_PTR kComponentTimer = 5;

// The procedure of the component's window, which its timer's routine hands each tick to: the tick
// is taken once.
LRESULT CALLBACK ComponentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER || wParam != kComponentTimer) return DefWindowProcA(window, message, wParam, lParam);
    KillTimer(window, kComponentTimer);
    ++timerRecord.componentRoutine;
    PostQuitMessage(0);
    return 0;
}

// The routine of the component's timer lies in a module of the component's, outside the program's
// image, as any component's does: here the system's SendMessageA, which has the form of a timer
// routine and hands the tick to the window's procedure.
TIMERPROC ComponentRoutine() {
    return reinterpret_cast<TIMERPROC>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SendMessageA")));
}

// A routine that another module of the process set for a timer of its own window (a component's,
// whose instance is another module's): where the system screens the timer messages itself, the
// guard leaves them to it and the routine runs; where it does not, the guard screens, and only the
// routines the program set run.
TEST(ForeignTimerMessageTest, ARoutineAnotherModuleSetRunsOnlyWhereTheSystemScreens) {
    const HINSTANCE componentModule = GetModuleHandleA("kernel32.dll");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ComponentProcedure;
    windowClass.hInstance = componentModule;
    windowClass.lpszClassName = "ForeignTimerTestComponent";
    RegisterClassA(&windowClass);
    const UniqueWindow component(CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                                 nullptr, componentModule, nullptr));
    ASSERT_TRUE(component);
    ASSERT_FALSE(IsProgramWindow(component.get()));
    ASSERT_NE(ComponentRoutine(), nullptr);
    const UniqueWindow window(MakePopup("ForeignTimerTestWindow", TimerCountingProcedure, 10, 10));
    ASSERT_TRUE(window);
    for (const bool systemScreens : {true, false}) {
        const TimerMessageGuard guard(systemScreens);
        ASSERT_TRUE(guard);
        timerRecord = {};
        ASSERT_NE(SetTimerWithRoutine(window.get(), 8, USER_TIMER_MINIMUM, OwnRoutine), 0u);
        ASSERT_NE(SetTimer(component.get(), kComponentTimer, USER_TIMER_MINIMUM, ComponentRoutine()), 0u);
        // A routine that never comes must not hold the test: the loop ends by itself, long after
        // the first ticks were due.
        const UINT_PTR limit =
            SetTimerWithRoutine(nullptr, 0, sbtest::TestTime(systemScreens ? 10000 : 500), EndAwaitedLoop);
        RunMessageLoop();
        KillTimerWithRoutine(nullptr, limit);
        KillTimer(component.get(), kComponentTimer);
        KillTimerWithRoutine(window.get(), 8);
        EXPECT_EQ(timerRecord.componentRoutine, systemScreens ? 1 : 0) << "system screens: " << systemScreens;
        if (!systemScreens) {
            EXPECT_GE(timerRecord.ownRoutine, 1) << "the program's own routine runs";
        }
    }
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
