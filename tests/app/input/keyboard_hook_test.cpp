#include "app/keyboard_hook.h"

#include <tlhelp32.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/hotkeys.h"
#include "app/playback.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "tests/app/app_test_support.h"
#include "tests/support/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/window/pumping_wait.h"

namespace {

using ::testing::Contains;
using sbtest::Key;
using ::testing::ElementsAre;

// A low-level hook installed before the one under test: Windows calls the newest hook first, so
// this one sees an event only when the hook under test handed it on.
class ChainWitness {
public:
    ChainWitness() {
        current_ = this;
        hook_ = SetWindowsHookExA(WH_KEYBOARD_LL, &Proc, GetModuleHandleA(nullptr), 0);
    }
    ~ChainWitness() {
        if (hook_) UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    bool Installed() const { return hook_ != nullptr; }
    // (message, virtual key) of every event seen.
    std::vector<std::pair<WPARAM, DWORD>> events;

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && current_) {
            current_->events.emplace_back(wParam, reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline ChainWitness* current_ = nullptr;
    HHOOK hook_ = nullptr;
};

// Sends keys from another thread, as other programs do, while this thread pumps messages until
// the witness has seen every one, then a little longer for the posted names.
void SendKeys(std::vector<INPUT> keys, const ChainWitness& witness) {
    std::thread sender([&keys] { SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)); });
    sbtest::PumpMessagesUntil([&] { return witness.events.size() >= keys.size(); }, 5000);
    sender.join();
    sbtest::PumpMessagesUntil([] { return false; }, 100);
}

TEST(KeyboardHook, HandsOnEveryEventAndNamesOnlyKeyDowns) {
    ChainWitness witness;
    ASSERT_TRUE(witness.Installed());
    std::vector<std::string> names;
    KeyboardHook hook([&names](const std::string& name) { names.push_back(name); });
    ASSERT_TRUE(hook.Install());

    // F7 down and up, then Alt+F8 (a system key down), then a held G repeating.
    SendKeys({Key(VK_F7, false), Key(VK_F7, true), Key(VK_MENU, false), Key(VK_F8, false), Key(VK_F8, true),
              Key(VK_MENU, true), Key('G', false), Key('G', false), Key('G', true)},
             witness);

    EXPECT_THAT(names, ElementsAre("F7", "G", "G"));
    EXPECT_THAT(witness.events, Contains(std::make_pair(WPARAM{WM_KEYDOWN}, DWORD{VK_F7})));
    EXPECT_THAT(witness.events, Contains(std::make_pair(WPARAM{WM_KEYUP}, DWORD{VK_F7})));
    EXPECT_THAT(witness.events, Contains(std::make_pair(WPARAM{WM_SYSKEYDOWN}, DWORD{VK_F8})));
    EXPECT_EQ(witness.events.size(), 9u);
}

// Installed without waiting: the calling thread goes on while the hook's thread hooks; the keys
// come once it has, and an object that ends before then ends at once.
TEST(KeyboardHook, InstalledInTheBackgroundItHandsOnKeysOnceHooked) {
    {
        KeyboardHook ending([](const std::string&) {});
        ASSERT_TRUE(ending.InstallInBackground());
    }
    ChainWitness witness;
    ASSERT_TRUE(witness.Installed());
    std::vector<std::string> names;
    KeyboardHook hook([&names](const std::string& name) { names.push_back(name); });
    ASSERT_TRUE(hook.InstallInBackground());
    ASSERT_NE(hook.Window(), nullptr);
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&hook] { return hook.Installed(); }, 5000));
    EXPECT_TRUE(hook.InstallInBackground()) << "hooked already";
    EXPECT_TRUE(hook.Install()) << "hooked already";

    SendKeys({Key(VK_F7, false), Key(VK_F7, true), Key('G', false), Key('G', true)}, witness);
    EXPECT_THAT(names, ElementsAre("F7", "G"));
}

// A focused top-level window that records the keys it receives, and its left clicks in clicks.
class FocusedWindow {
public:
    FocusedWindow() {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "HotkeyTestTarget";
        RegisterClassExA(&windowClass);
        window_ = CreateWindowExA(0, "HotkeyTestTarget", "target", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(window_);
        SetFocus(window_);
        sbtest::PumpMessagesUntil([] { return false; }, 200);
    }
    ~FocusedWindow() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }
    static inline std::vector<WPARAM> keyDowns;
    static inline std::vector<std::string>* clicks = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_KEYDOWN) keyDowns.push_back(wParam);
        if (message == WM_LBUTTONDOWN && clicks) clicks->push_back("click");
        return DefWindowProcA(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};

// A board whose sound is bound to one key, with the hotkeys on and a keyboard hook that hands its
// key names to the hotkey dispatch (Install it in the test).
class HotkeyBoard {
public:
    explicit HotkeyBoard(const std::string& key) {
        CreateSettingsFolder(folder.Path());
        const std::string settings = SettingsFilePath(folder.Path());
        WriteWholeFile(sound, "sound");
        WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "1");
        WriteIniText(settings, kSectionHotkeyIndex, key, sound);
    }
    // Whether the bound sound was asked to play (since the board was made).
    bool Played() {
        for (const auto& call : recorder.TakeCalls()) played_ |= call == "StreamCreateFile(0," + sound + ",0,0,0)";
        return played_;
    }

    sbtest::TempFolder folder;
    const std::string sound = folder / "鼓声.mp3";
    RecordingAudioLibrary recorder;
    Playback playback{recorder.Library(), folder.Path()};
    RecordingBoardView view;
    Hotkeys hotkeys{view, playback};
    KeyboardHook hook{[this](const std::string& name) { hotkeys.DispatchHotkey(name); }};

private:
    bool played_ = false;
};

TEST(KeyboardHook, PhysicalKeyPlaysItsBindingAndStillReachesTheFocusedWindow) {
    HotkeyBoard board("F6");
    ASSERT_TRUE(board.hook.Install());
    FocusedWindow target;
    FocusedWindow::keyDowns.clear();

    // xdotool's keys come from the X server, as a physical keyboard's do; the pointer rests on
    // the window so that the display's focus is there.
    ASSERT_TRUE(sbtest::StartHostProgram("/usr/bin/xdotool mousemove 100 100 key F6"));
    sbtest::PumpMessagesUntil([&] { return board.Played() && !FocusedWindow::keyDowns.empty(); }, 5000);
    EXPECT_TRUE(board.Played());
    EXPECT_THAT(FocusedWindow::keyDowns, Contains(WPARAM{VK_F6}));
}

// A focused window of another program: a thread of its own with its own message loop, noting
// when F7 arrives.
class OtherProgramWindow {
public:
    OtherProgramWindow() {
        thread_ = std::thread([this] { Run(); });
        WaitForSingleObject(ready_, sbtest::TestTime(10000));
    }
    ~OtherProgramWindow() {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        CloseHandle(ready_);
        CloseHandle(arrived_);
    }
    // Signalled when the window has received the F7 key press.
    HANDLE Arrived() const { return arrived_; }

private:
    void Run() {
        threadId_ = GetCurrentThreadId();
        MSG msg;
        PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OtherProgramWindow";
        RegisterClassExA(&windowClass);
        HWND window = CreateWindowExA(0, "OtherProgramWindow", "other", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(arrived_));
        SetForegroundWindow(window);
        SetFocus(window);
        SetEvent(ready_);
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        DestroyWindow(window);
    }
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_KEYDOWN && wParam == VK_F7) {
            SetEvent(reinterpret_cast<HANDLE>(GetWindowLongPtrA(window, GWLP_USERDATA)));
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HANDLE ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE arrived_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD threadId_ = 0;
    std::thread thread_;
};

// The user-interface thread plays, scans folders and waits for web pages: while it is busy, keys
// typed into other programs must not wait for it (Windows gives up on a hook after about two
// seconds, and drops one that keeps timing out), and the hotkey still plays once it is free.
TEST(KeyboardHook, KeysDoNotWaitForABusyUserInterfaceThread) {
    HotkeyBoard board("F7");
    ASSERT_TRUE(board.hook.Install());
    OtherProgramWindow other;

    std::thread sender([] {
        INPUT keys[] = {Key(VK_F7, false), Key(VK_F7, true)};
        SendInput(2, keys, sizeof(INPUT));
    });
    // Busy for 1.5 s, without looking at its messages (Wine's hook time-out is 2 s): the key
    // reaches the other program meanwhile.
    const bool arrivedWhileBusy = WaitForSingleObject(other.Arrived(), 1500) == WAIT_OBJECT_0;
    EXPECT_FALSE(board.Played());  // nothing plays before the thread is free
    sender.join();
    EXPECT_TRUE(arrivedWhileBusy) << "the key waited for the busy user-interface thread";

    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return board.Played(); }, 5000));
    EXPECT_EQ(WaitForSingleObject(other.Arrived(), 0), WAIT_OBJECT_0);
}

// While the user-interface thread is busy with a wait that handles posted messages but leaves
// input queued (a window's show effect), a click and then a key are given: the key is handed out
// after the click has been taken, not before.
TEST(KeyboardHook, AKeyPressedAfterAClickIsHandedOutAfterTheClick) {
    std::vector<std::string> events;
    KeyboardHook hook([&events](const std::string& name) { events.push_back(name); });
    ASSERT_TRUE(hook.Install());
    FocusedWindow target;
    FocusedWindow::clicks = &events;

    ASSERT_TRUE(sbtest::StartHostProgram("/usr/bin/xdotool mousemove 100 100 click 1 key F9"));
    // Busy until both are in the queue, and a while longer for the hook's report of the key.
    constexpr UINT kBoth = QS_MOUSEBUTTON | QS_KEY;
    for (const DWORD start = GetTickCount();
         (HIWORD(GetQueueStatus(kBoth)) & kBoth) != kBoth && GetTickCount() - start < sbtest::TestTime(5000);) {
        toolkit::PumpingWait(20);
    }
    EXPECT_EQ(HIWORD(GetQueueStatus(kBoth)) & kBoth, kBoth) << "the click and the key came";
    toolkit::PumpingWait(200);
    EXPECT_THAT(events, ::testing::IsEmpty()) << "nothing is handed out before the click is taken";

    sbtest::PumpMessagesUntil([&] { return events.size() >= 2; }, 5000);
    EXPECT_THAT(events, ElementsAre("click", "F9"));
    FocusedWindow::clicks = nullptr;
}

TEST(KeyboardHook, RemovedWithItsObject) {
    ChainWitness witness;
    ASSERT_TRUE(witness.Installed());
    std::vector<std::string> names;
    {
        KeyboardHook hook([&names](const std::string& name) { names.push_back(name); });
        ASSERT_TRUE(hook.Install());
        EXPECT_TRUE(hook.Install());  // once is enough
    }
    // A hook left behind would name the keys, or, with its method gone, swallow them.
    SendKeys({Key(VK_F9, false), Key(VK_F9, true)}, witness);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(witness.events.size(), 2u);
}

// The threads of this process.
std::set<DWORD> ThreadIdsOfThisProcess() {
    std::set<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return ids;
}

// Runs of a routine of the program's code that it never set for a timer (on the hook's thread).
std::atomic<int> unsetRoutineRuns{0};
void CALLBACK UnsetRoutine(HWND, UINT, UINT_PTR, DWORD) { ++unsetRoutineRuns; }

// The hook's thread takes its messages guarded: a WM_TIMER posted to it naming a routine never
// runs that routine.
TEST(KeyboardHook, ItsThreadRunsNoRoutineAPostedTimerNames) {
    unsetRoutineRuns = 0;
    const std::set<DWORD> before = ThreadIdsOfThisProcess();
    {
        KeyboardHook hook([](const std::string&) {});
        ASSERT_TRUE(hook.Install());
        int posted = 0;
        for (const DWORD thread : ThreadIdsOfThisProcess()) {
            if (!before.count(thread) &&
                PostThreadMessageA(thread, WM_TIMER, 7, reinterpret_cast<LPARAM>(&UnsetRoutine))) {
                ++posted;
            }
        }
        ASSERT_GE(posted, 1);
    }
    // The thread took its queue in order, up to the quit that ended it.
    EXPECT_EQ(unsetRoutineRuns.load(), 0);
}

}  // namespace
