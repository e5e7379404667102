// The global hotkeys of the whole board as the program sets it up: a key pressed on the display
// plays its binding once while the hotkeys are on, and nothing while they are off; either way the
// focused window of the desktop still gets the key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/ini.h"
#include "tests/support/display_pointer.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using ::testing::Contains;

// A shown window away from the board, holding the focus, that notes the keys it gets.
class KeyTarget {
public:
    KeyTarget()
        : window_({1200, 600, 1500, 800}, true,
                  [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                      if (message == WM_KEYDOWN) keyDowns.push_back(wParam);
                      return std::nullopt;
                  }) {
        SetForegroundWindow(window_);
        SetFocus(window_);
    }
    std::vector<WPARAM> keyDowns;

private:
    sbtest::PlainWindow window_;
};

class BoardHotkeysTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        sound = MakeFile("Music\\boom.mp3");
        WriteIniText(settings, kSectionHotkeyIndex, "F5", sound);
    }
    void TearDown() override {
        sbtest::ParkPointer();
        Settle(200);
    }
    // Presses F5 with the pointer on the target (the display's focus follows the pointer) and
    // gives the program time to answer; the plays of the bound sound.
    int PressF5(KeyTarget& target) {
        target.keyDowns.clear();
        recorder.TakeCalls();
        EXPECT_TRUE(sbtest::StartHostProgram("/usr/bin/xdotool mousemove 1300 700 sleep 0.1 key F5"));
        sbtest::PumpMessagesUntil([&] { return !target.keyDowns.empty(); }, 5000);
        Settle(500);
        int plays = 0;
        for (const std::string& call : recorder.TakeCalls()) plays += call == "StreamCreateFile(0," + sound + ",0,0,0)";
        return plays;
    }

    std::string sound;
};

TEST_F(BoardHotkeysTest, WithTheSwitchOnAKeyPlaysItsBindingOnce) {
    WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "1");
    Start(false);
    KeyTarget target;
    Settle(150);
    EXPECT_EQ(PressF5(target), 1);
    EXPECT_THAT(target.keyDowns, Contains(WPARAM{VK_F5})) << "the key goes on to the focused window";
}

TEST_F(BoardHotkeysTest, WithTheSwitchOffNothingPlays) {
    WriteIniText(settings, kSectionHotkey, kKeyHotkeySwitch, "0");
    Start(false);
    KeyTarget target;
    Settle(150);
    EXPECT_EQ(PressF5(target), 0);
    EXPECT_THAT(target.keyDowns, Contains(WPARAM{VK_F5}));

    // Switched on through the options' routine, the same key plays.
    board->GetHotkeys().OnHotkeysOn(0);
    EXPECT_EQ(PressF5(target), 1);
}

}  // namespace
