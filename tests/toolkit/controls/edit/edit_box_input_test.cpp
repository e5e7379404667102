// The edit box's input through its window: the mouse (press, drag, release, capture), keys with
// the keyboard state, typed and input-method characters with the 20 ms buffer, the wheel, the
// caret blink, and the placement of the input method's composition window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <imm.h>

#include <array>
#include <tuple>
#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;

using sbtest::HeldKeys;

// Each test gets a hidden 300 x 200 host window from SetUp and a box made on it. The vectors and
// the counter record the box's handler calls so that tests can check what was reported and how
// often.
class EditBoxInputTest : public sbtest::ToolkitTest {
protected:
    // kLeft and kTop place the single-line box inside the host. At adds them so that box
    // coordinates become host coordinates for the mouse messages.
    static constexpr int kLeft = 10;
    static constexpr int kTop = 10;

    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
    }
    // A single-line box at (10, 10), 200 x 24, characters 6 pixels wide from x 6 of the box.
    void CreateSingle(const char* text) {
        // The box must be the host's control 1. GetFocusControl, Captured and the hook tests
        // compare their results with this id.
        id = box.Create(host, {.left = kLeft, .top = kTop, .width = 200, .height = 24, .text = text});
        ASSERT_EQ(id, 1);
        // Argument 0 is skipped. After dragging over characters 3 to 5 of row 1, the recorded
        // tuple is (1, 3, 1, 5).
        box.SetSelectionChangedHandler([this](toolkit::EventArgsView a) {
            selections.emplace_back(a[1], a[2], a[3], a[4]);
        });
        // Counts the changed-handler calls. Characters that go in one at a time give one call
        // each; a flushed burst gives two.
        box.SetChangedHandler([this] { ++changes; });
    }
    // The host-window point of a box point.
    static LPARAM At(int x, int y) { return MAKELPARAM(kLeft + x, kTop + y); }
    // x of the boundary after k characters, y inside the row.
    int BoundaryX(int k) const { return box.Model().TextArea().left + 6 * k; }
    // Five pixels below row 1's top, so the point lies inside the row rather than on its edge.
    int RowY() const { return box.Model().GetRowRect(1, 1).top + 5; }
    // A move always comes first, with MK_LBUTTON held except before a release, so the box sees the
    // pointer at the point before the press or release. For WM_MOUSEMOVE only that move is sent.
    void Mouse(UINT message, int x, int y) {
        SendMessageA(host, WM_MOUSEMOVE, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(x, y));
        if (message != WM_MOUSEMOVE) SendMessageA(host, message, MK_LBUTTON, At(x, y));
    }
    // The id of the control holding the host's mouse capture, or 0 when none does.
    int Captured() const { return WindowRecordOf(host)->CapturedControl; }
    // The flush needs a tick with no new character since the last one, so a first tick may only
    // wait. The loop stops once the timer is 0, and after three ticks at most, so it cannot spin
    // forever.
    void Flush() {
        for (int i = 0; i < 3 && box.FlushTimer() != 0; ++i) box.OnTimer(host, WM_TIMER, box.FlushTimer(), 0);
    }

    LayeredWindow window;
    HWND host = nullptr;
    LayeredEditBox box;
    int id = 0;
    std::vector<std::tuple<std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t>> selections;
    int changes = 0;
};

TEST_F(EditBoxInputTest, DraggingSelectsAndHoldsTheMouse) {
    CreateSingle("abcdefghij");
    Mouse(WM_LBUTTONDOWN, BoundaryX(2), RowY());
    EXPECT_EQ(window.GetFocusControl(), id) << "the press gives the focus";
    EXPECT_EQ(Captured(), id);
    // The caret names a boundary: the press after 2 characters gives column 2.
    EXPECT_EQ(box.Model().Caret(), (EditPosition{1, 1, 2}));
    EXPECT_NE(box.CaretTimer(), 0u) << "the press starts the blink";
    Mouse(WM_MOUSEMOVE, BoundaryX(5), RowY());
    Mouse(WM_LBUTTONUP, BoundaryX(5), RowY());
    EXPECT_EQ(Captured(), 0);
    const EditSelection& s = box.Model().Selection();
    // The selection names characters, not boundaries. A drag from boundary 2 to boundary 5 covers
    // characters 3 to 5 ('c' to 'e'), while the caret after the release stands at boundary 5.
    EXPECT_EQ(s.start, (EditPosition{1, 1, 3}));
    EXPECT_EQ(s.end, (EditPosition{1, 1, 5}));
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections.back(), std::make_tuple(1, 3, 1, 5));
    EXPECT_EQ(box.Model().Caret(), (EditPosition{1, 1, 5})) << "the release puts the caret at its point";

    // The other way gives the same selection; back onto the press point clears it, silently.
    selections.clear();
    // The press at boundary 5 becomes the new anchor for the drag back.
    Mouse(WM_LBUTTONDOWN, BoundaryX(5), RowY());
    EXPECT_FALSE(box.Model().HasSelection()) << "a press clears the selection";
    // Dragging in the other direction selects the same characters, 3 to 5.
    Mouse(WM_MOUSEMOVE, BoundaryX(2), RowY());
    EXPECT_EQ(box.Model().Selection().start, (EditPosition{1, 1, 3}));
    EXPECT_EQ(box.Model().Selection().end, (EditPosition{1, 1, 5}));
    // The event count is kept so the next step can show that clearing by moving back makes no new
    // selection event.
    const size_t events = selections.size();
    Mouse(WM_MOUSEMOVE, BoundaryX(5), RowY());
    EXPECT_FALSE(box.Model().HasSelection());
    EXPECT_EQ(selections.size(), events);
    Mouse(WM_LBUTTONUP, BoundaryX(5), RowY());
}

TEST_F(EditBoxInputTest, APressTakesTheNearerSideOfACharacter) {
    CreateSingle("abcdefghij");
    // Two pixels into the 6-pixel-wide character 3 is nearer its left boundary, giving column 2.
    // Four pixels in is nearer the right boundary, giving column 3.
    Mouse(WM_LBUTTONDOWN, BoundaryX(2) + 2, RowY());  // left half of character 3
    EXPECT_EQ(box.Model().Caret().column, 2);
    Mouse(WM_LBUTTONUP, BoundaryX(2) + 2, RowY());
    Mouse(WM_LBUTTONDOWN, BoundaryX(2) + 4, RowY());  // right half
    EXPECT_EQ(box.Model().Caret().column, 3);
    Mouse(WM_LBUTTONUP, BoundaryX(2) + 4, RowY());
    // A press on the border moves no caret and starts no blink.
    box.StopCaretBlink();
    // Box point (1, 1) lies on the border, outside the text area that starts at x 6. The caret,
    // the blink and the capture stay as they were.
    Mouse(WM_LBUTTONDOWN, 1, 1);
    EXPECT_EQ(box.Model().Caret().column, 3);
    EXPECT_EQ(box.CaretTimer(), 0u);
    EXPECT_EQ(Captured(), 0);
    Mouse(WM_LBUTTONUP, 1, 1);
}

TEST_F(EditBoxInputTest, ADoubleClickEndsTheBlink) {
    CreateSingle("abc");
    Mouse(WM_LBUTTONDOWN, BoundaryX(1), RowY());
    Mouse(WM_LBUTTONUP, BoundaryX(1), RowY());
    // The double-click comes straight after a full click at the same point. It must stop the
    // blink, hide the caret, end mouse selecting and leave no capture.
    SendMessageA(host, WM_LBUTTONDBLCLK, MK_LBUTTON, At(BoundaryX(1), RowY()));
    EXPECT_EQ(box.CaretTimer(), 0u);
    EXPECT_FALSE(box.CaretShown());
    EXPECT_FALSE(box.Model().MouseSelecting());
    EXPECT_EQ(Captured(), 0);
}

TEST_F(EditBoxInputTest, ShiftKeysSelectFromTheAnchor) {
    CreateSingle("abcdef");
    // SetFocusControl returns 1 when the focus moves to the given control.
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // Puts the caret after the first character. Two Shift+Right steps then select characters 2 and
    // 3, which is EditTextRange{1, 2, 1, 3}.
    box.SetCaretInLine(1, 1);
    {
        // Shift is held only inside this block, so the VK_LEFT sent after it moves without
        // extending the selection.
        HeldKeys shift{VK_SHIFT};
        SendMessageA(host, WM_KEYDOWN, VK_SHIFT, 0);
        SendMessageA(host, WM_KEYDOWN, VK_RIGHT, 0);
        SendMessageA(host, WM_KEYDOWN, VK_RIGHT, 0);
    }
    EXPECT_EQ(box.Model().SelectedRange(), (EditTextRange{1, 2, 1, 3}));
    EXPECT_TRUE(box.CaretShown());
    // Without Shift the selection goes.
    SendMessageA(host, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_FALSE(box.Model().HasSelection());
    {
        HeldKeys ctrl{VK_CONTROL};
        // Ctrl held with 'A' selects the whole text.
        box.PressKey('A');
    }
    EXPECT_EQ(box.Model().GetSelectedText(), "abcdef");
}

TEST_F(EditBoxInputTest, TypedCharactersAndKeys) {
    CreateSingle("");
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // These characters carry a nonzero scan-code field in lParam and go in at once. The lParam 1
    // characters of the next test wait in the buffer instead.
    for (char c : std::string("abc")) SendMessageA(host, WM_CHAR, static_cast<WPARAM>(c), 0x1E0001);
    EXPECT_EQ(box.Title(), "abc");
    EXPECT_EQ(changes, 3);
    SendMessageA(host, WM_KEYDOWN, VK_BACK, 0);
    EXPECT_EQ(box.Title(), "ab");
    // Character 27 inserts nothing.
    SendMessageA(host, WM_CHAR, 27, 0x10001);  // Escape
    EXPECT_EQ(box.Title(), "ab");
    // Returning 0 refuses a character and returning 1 accepts it, so only 'z' is kept out.
    box.SetCharHandler([](std::intptr_t, std::intptr_t code) { return code == 'z' ? 0 : 1; });
    SendMessageA(host, WM_CHAR, 'z', 0x2C0001);
    EXPECT_EQ(box.Title(), "ab") << "the character routine refused it";
    // The text already has 2 characters, so a limit of 2 leaves no room for 'q'.
    box.MaxLength(2);
    SendMessageA(host, WM_CHAR, 'q', 0x100001);
    EXPECT_EQ(box.Title(), "ab") << "full";
}

TEST_F(EditBoxInputTest, BufferedCharactersArriveTogetherAfterAQuietTick) {
    CreateSingle("");
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // With lParam 1 the characters are buffered rather than inserted.
    SendMessageA(host, WM_CHAR, 'a', 1);
    SendMessageA(host, WM_CHAR, 'b', 1);
    ASSERT_NE(box.FlushTimer(), 0u) << "the first buffered character starts the 20 ms timer";
    const UINT_PTR timer = box.FlushTimer();
    box.OnTimer(host, WM_TIMER, timer, 0);  // a character came since the last tick: only waits
    EXPECT_EQ(box.Title(), "");
    SendMessageA(host, WM_CHAR, 'c', 1);
    box.OnTimer(host, WM_TIMER, timer, 0);
    EXPECT_EQ(box.Title(), "");
    box.OnTimer(host, WM_TIMER, timer, 0);  // quiet: the burst goes in at once
    EXPECT_EQ(box.Title(), "abc");
    // Three characters but only two calls, because the burst goes in as one insertion.
    EXPECT_EQ(changes, 2) << "one insertion: its changed call and the flush's own";
    EXPECT_EQ(box.FlushTimer(), 0u);
    EXPECT_TRUE(box.CaretShown());
}

TEST_F(EditBoxInputTest, InputMethodCharacterAndTheWindowsAnswer) {
    CreateSingle("");
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // The answer 1 shows the box handled the message itself. The character waits in the buffer
    // until Flush.
    EXPECT_EQ(SendMessageA(host, WM_IME_CHAR, 0xD6D0, 1), 1) << "not handed on to DefWindowProc";
    Flush();
    EXPECT_EQ(box.Title(), "中");
}

TEST_F(EditBoxInputTest, CompositionWindowFollowsTheCaret) {
    CreateSingle("abcdef");
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // ImmGetContext gives no context where no input method is available, and the test is skipped
    // there.
    HIMC context = ImmGetContext(host);
    if (!context) GTEST_SKIP() << "no input context here";
    box.SetCaretInLine(1, 4);
    // The box places the composition window at the caret in host coordinates: the box's absolute
    // bounds plus the caret point.
    SendMessageA(host, WM_IME_COMPOSITION, 0, 0);
    COMPOSITIONFORM form{};
    ASSERT_TRUE(ImmGetCompositionWindow(context, &form));
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_POINT));
    const RECT bounds = box.GetAbsoluteBounds();
    EXPECT_EQ(form.ptCurrentPos.x, bounds.left + static_cast<int>(box.Model().CaretPoint().x));
    EXPECT_EQ(form.ptCurrentPos.y, bounds.top + static_cast<int>(box.Model().CaretPoint().y));

    // Once the position is forced with CFS_FORCE_POSITION, a later composition message must leave
    // both the style and the point unchanged.
    COMPOSITIONFORM forced{};
    forced.dwStyle = CFS_FORCE_POSITION;
    forced.ptCurrentPos = {3, 4};
    ASSERT_TRUE(ImmSetCompositionWindow(context, &forced));
    SendMessageA(host, WM_IME_COMPOSITION, 0, 0);
    ASSERT_TRUE(ImmGetCompositionWindow(context, &form));
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_FORCE_POSITION)) << "a forced place is left alone";
    EXPECT_EQ(form.ptCurrentPos.x, 3);
    EXPECT_EQ(form.ptCurrentPos.y, 4);
    ImmReleaseContext(host, context);
}

TEST_F(EditBoxInputTest, TheWheelScrollsThroughTheBar) {
    // Seven lines in a box 50 pixels high overflow it, so the bar's maximum exceeds one 12-pixel
    // step.
    id = box.Create(host, {.width = 120, .height = 50, .text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", .multiLine = true});
    ASSERT_EQ(id, 1);
    std::vector<std::array<std::intptr_t, 4>> wheels;
    std::vector<std::array<std::intptr_t, 4>> scrolls;
    box.SetWheelHandler([&](EventArgsView a) { wheels.push_back({a[0], a[1], a[2], a[3]}); });
    box.SetScrolledHandler([&](EventArgsView a) { scrolls.push_back({a[0], a[1], a[2], a[3]}); });
    const int maximum = box.Bar().GetMaximum();
    ASSERT_GT(maximum, 12);
    // A high word of -120 is one notch toward the user. The cast to WORD keeps it within the 16
    // bits MAKEWPARAM takes.
    SendControlMessage(id, host, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    ASSERT_EQ(wheels.size(), 1u);
    // The last argument is 1 for a turn down and 0 for a turn up. The third argument carries the
    // bar's maximum.
    EXPECT_EQ(wheels[0], (std::array<std::intptr_t, 4>{1, 1, maximum, 1})) << "toward the user: down";
    EXPECT_EQ(box.Model().ScrollY(), 12) << "one wheel step of the font size";
    ASSERT_EQ(scrolls.size(), 1u);
    // With ScrollY at 12, the scrolled handler reports 13 as its second argument.
    EXPECT_EQ(scrolls[0], (std::array<std::intptr_t, 4>{1, 13, maximum, 1}));
    SendControlMessage(id, host, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(wheels.back()[3], 0);
    EXPECT_EQ(box.Model().ScrollY(), 0);

    // A single-line box has no bar: the routine hears of the turn, nothing scrolls.
    LayeredEditBox single;
    // Only the top is given, so this box is single-line and has no bar.
    const int singleId = single.Create(host, {.top = 100});
    int turns = 0;
    single.SetWheelHandler([&] { ++turns; });
    SendControlMessage(singleId, host, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(single.Model().ScrollY(), 0);
}

// The wheel ends in the box with the answer 1 and one scroll step; the message hook hears it
// whether it runs before or after the box's own handling.
TEST_F(EditBoxInputTest, TheWheelReachesTheHookInEitherMode) {
    id = box.Create(host, {.width = 120, .height = 50, .text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", .multiLine = true});
    ASSERT_EQ(id, 1);
    std::vector<std::intptr_t> heard;
    // Modes 0 and 1 set whether the hook runs before or after the box's own handling, and both are
    // checked.
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        box.SetMessageHook(
            [&](EventArgsView a) {
                if (a[2] == WM_MOUSEWHEEL) heard.push_back(a[3]);
            },
            mode);
        // The previous pass leaves ScrollY at 12, so a turn up resets it. The heard list is
        // cleared afterwards so this turn is not counted.
        SendControlMessage(id, host, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);  // back to the top
        ASSERT_EQ(box.Model().ScrollY(), 0);
        heard.clear();
        const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-120));
        EXPECT_EQ(SendControlMessage(id, host, WM_MOUSEWHEEL, down, 0), 1);
        // The hook hears the turn exactly once, and its fourth argument is the wParam that was
        // sent.
        EXPECT_EQ(heard, (std::vector<std::intptr_t>{static_cast<std::intptr_t>(down)}));
        // A ScrollY of 12 rather than 24 shows the turn scrolled only once, whichever mode is set.
        EXPECT_EQ(box.Model().ScrollY(), 12) << "one wheel step, not two";
    }
}

TEST_F(EditBoxInputTest, FocusStartsAndStopsTheBlink) {
    CreateSingle("abc");
    // A second focusable control, used only to take the focus away from the box.
    sbtest::ProbeControl other;
    const int otherId = other.Create(host, RECT{0, 100, 20, 120}, true);
    ASSERT_EQ(window.SetFocusControl(id), 1);
    ASSERT_NE(box.CaretTimer(), 0u);
    EXPECT_TRUE(box.CaretShown());
    const UINT_PTR timer = box.CaretTimer();
    // Each tick of the caret timer toggles whether the caret is shown.
    box.OnTimer(host, WM_TIMER, timer, 0);
    EXPECT_FALSE(box.CaretShown());
    box.OnTimer(host, WM_TIMER, timer, 0);
    EXPECT_TRUE(box.CaretShown());
    // Moving the focus away stops the timer and leaves the caret hidden.
    ASSERT_EQ(window.SetFocusControl(otherId), 1);
    EXPECT_EQ(box.CaretTimer(), 0u);
    EXPECT_FALSE(box.CaretShown());
    // A focus that comes with a press does not start it by itself: a press on the border gives
    // the focus and no caret.
    Mouse(WM_LBUTTONDOWN, 1, 1);
    EXPECT_EQ(window.GetFocusControl(), id);
    EXPECT_EQ(box.CaretTimer(), 0u);
    Mouse(WM_LBUTTONUP, 1, 1);
}

TEST_F(EditBoxInputTest, TheCaretComesBackWhenTheWindowIsActivatedAgain) {
    CreateSingle("abc");
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // Either activation kind restores the blink after WA_INACTIVE stops it.
    for (const WPARAM activation : {WPARAM{WA_ACTIVE}, WPARAM{WA_CLICKACTIVE}}) {
        SCOPED_TRACE(activation);
        SendMessageA(host, WM_ACTIVATE, WA_INACTIVE, 0);
        EXPECT_EQ(box.CaretTimer(), 0u);
        EXPECT_FALSE(box.CaretShown());
        SendMessageA(host, WM_ACTIVATE, activation, 0);
        EXPECT_NE(box.CaretTimer(), 0u) << "the blink runs again";
        EXPECT_TRUE(box.CaretShown());
    }
}

TEST_F(EditBoxInputTest, ATwoByteCharacterArrivingAsTwoMessagesIsOneCharacter) {
    struct Case {
        std::vector<unsigned> codes;
        const char* text;
    };
    // Each code is sent as its own WM_CHAR message, and the expected text is what the box holds
    // after the flush.
    const Case cases[] = {
        {{0xD6, 0xD0}, "中"},
        {{0x81, 0x40}, "丂"},                      // a trail byte that is a character of its own
        {{0xD6, 0xD0, 'a', 0xB9, 0xFA}, "中a国"},
        {{0x81, '0'}, "0"},                        // a lead byte without its trail is dropped
        {{0x81, 0x0D}, ""},                        // so it is before a control character
    };
    CreateSingle("");
    ASSERT_EQ(window.SetFocusControl(id), 1);
    // Every case runs once with characters that go in at once and once with buffered ones. Flush
    // does nothing when no timer runs, so one loop serves both.
    for (const LPARAM lParam : {LPARAM{0x1E0001}, LPARAM{1}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << " lParam " << lParam);
            // Clearing the title between cases also shows that a dropped lead byte does not reach
            // the next case.
            box.Title("");
            for (const unsigned code : c.codes) SendMessageA(host, WM_CHAR, code, lParam);
            Flush();
            EXPECT_EQ(box.Title(), c.text);
        }
    }
    // A lead byte held when the focus goes is not joined with the next box's typing.
    SendMessageA(host, WM_CHAR, 0xD6, 0x1E0001);
    sbtest::ProbeControl other;
    ASSERT_EQ(window.SetFocusControl(other.Create(host, RECT{0, 100, 20, 120}, true)), 1);
    ASSERT_EQ(window.SetFocusControl(id), 1);
    box.Title("");
    // The waiting lead byte was dropped when the focus left, so 0x40 alone gives "@".
    SendMessageA(host, WM_CHAR, 0x40, 0x1E0001);
    EXPECT_EQ(box.Title(), "@");
}

}  // namespace
