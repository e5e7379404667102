#include "app/keyboard_hook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

// A focused top-level window that records the keys it receives.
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

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_KEYDOWN) keyDowns.push_back(wParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};

TEST(KeyboardHook, PhysicalKeyPlaysItsBindingAndStillReachesTheFocusedWindow) {
    sbtest::TempFolder folder;
    CreateSettingsFolder(folder.Path());
    const std::string settings = SettingsFilePath(folder.Path());
    const std::string sound = folder / "鼓声.mp3";
    WriteWholeFile(sound, "sound");
    WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "1");
    WriteIniText(settings, kSectionHotkeyIndex, "F6", sound);

    RecordingAudioLibrary recorder;
    Playback playback(recorder.Library(), folder.Path());
    RecordingBoardView view;
    Hotkeys hotkeys(view, playback);
    KeyboardHook hook([&hotkeys](const std::string& name) { hotkeys.DispatchHotkey(name); });
    ASSERT_TRUE(hook.Install());
    FocusedWindow target;
    FocusedWindow::keyDowns.clear();

    // xdotool's keys come from the X server, as a physical keyboard's do; the pointer rests on
    // the window so that the display's focus is there.
    ASSERT_TRUE(sbtest::StartHostProgram("/usr/bin/xdotool mousemove 100 100 key F6"));
    bool played = false;
    sbtest::PumpMessagesUntil(
        [&] {
            for (const auto& call : recorder.TakeCalls()) played |= call == "StreamCreateFile(0," + sound + ",0,0,0)";
            return played && !FocusedWindow::keyDowns.empty();
        },
        5000);
    EXPECT_TRUE(played);
    EXPECT_THAT(FocusedWindow::keyDowns, Contains(WPARAM{VK_F6}));
}

}  // namespace
