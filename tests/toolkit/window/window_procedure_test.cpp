// The window procedure: its steps (hooks, private messages, default processing), the messages
// that only travel in-process, keys and the keyboard focus among the controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using sbtest::ProbeControl;
using ::testing::ElementsAre;

// Fixture for every test in the file: each test gets a hidden 300 x 200 layered window in host.
// TearDown calls sbtest::DropRoutines on that window before the base teardown runs.
class WindowProcedureTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        // An ASSERT failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against a null host.
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
    }
    void TearDown() override {
        sbtest::DropRoutines(window);
        sbtest::ToolkitTest::TearDown();
    }
    // Send goes through SendMessageA, so the window receives the message the way any Windows
    // sender would deliver it. SendInProcess uses SendWindowMessage, which is the only route on
    // which the address-carrying messages below are served.
    std::intptr_t Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(host, message, wParam, lParam);
    }
    std::intptr_t SendInProcess(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendWindowMessage(host, message, wParam, lParam);
    }
    // A key pressed and released in the window.
    void PressKey(WPARAM key) {
        // The lParam values follow the Win32 key message layout. 1 is a repeat count of one.
        // 0xC0000001 adds bit 30 (the key was down) and bit 31 (it is being released).
        Send(WM_KEYDOWN, key, 1);
        Send(WM_KEYUP, key, 0xC0000001);
    }

    LayeredWindow window;
    HWND host = nullptr;
};

// --- Hooks ---

struct HookCall {
    std::intptr_t window;
    std::intptr_t hot;
    std::intptr_t message;
};

// The hook routine receives the window handle in a[0], the hot control in a[1] and the message in
// a[2]. Mode 0 runs before any handling, so it also records messages that the window answers
// itself.
TEST_F(WindowProcedureTest, AHookBeforeSeesEveryMessageAHookAfterOnlyThoseThatGoOn) {
    std::vector<HookCall> before;
    window.SetMessageHook([&](EventArgsView a) { before.push_back({a[0], a[1], a[2]}); }, 0);
    // Setting HotControl lets the test check that the hook's second argument carries it, here 7.
    window.HotControl = 7;
    Send(WM_PAINT);
    SendInProcess(kRequestRepaintMessage);
    SendInProcess(kHasWindowCursorMessage);
    Send(WM_USER + 5);
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0].window, ToArg(host));
    EXPECT_EQ(before[0].hot, 7);
    EXPECT_EQ(before[0].message, WM_PAINT);
    EXPECT_EQ(before[1].message, kRequestRepaintMessage);
    EXPECT_EQ(before[2].message, kHasWindowCursorMessage);
    EXPECT_EQ(before[3].message, WM_USER + 5);

    std::vector<HookCall> after;
    // Mode 1 runs after the window's handling. WM_PAINT, the repaint request and the cursor query
    // are answered directly, so only the user message and kSetFocusIndexMessage reach this hook.
    window.SetMessageHook([&](EventArgsView a) { after.push_back({a[0], a[1], a[2]}); }, 1);
    Send(WM_PAINT);
    SendInProcess(kRequestRepaintMessage);
    SendInProcess(kHasWindowCursorMessage);
    Send(WM_USER + 5);
    SendInProcess(kSetFocusIndexMessage, 0);
    ASSERT_EQ(after.size(), 2u) << "messages that answer at once never reach the hook after";
    EXPECT_EQ(after[0].message, WM_USER + 5);
    EXPECT_EQ(after[1].message, kSetFocusIndexMessage);
}

// A hook routine answering 0 is tried in both modes. WM_GETTEXTLENGTH still gets the real length
// of "abc", 3, from default processing.
TEST_F(WindowProcedureTest, AHookCannotConsumeAMessage) {
    SetWindowTextA(host, "abc");
    for (int mode : {0, 1}) {
        window.SetMessageHook([] { return 0; }, mode);
        EXPECT_EQ(Send(WM_GETTEXTLENGTH), 3) << "default processing still answers, mode " << mode;
    }
}

// --- Private window messages ---

TEST_F(WindowProcedureTest, PrivateWindowMessagesAnswerTheWindowState) {
    // Controls are numbered in creation order, starting at 1. In this file a third Create argument
    // of true makes a tab stop.
    ProbeControl a, b;
    ASSERT_EQ(a.Create(host, {0, 0, 10, 10}, true), 1);
    ASSERT_EQ(b.Create(host, {20, 0, 30, 10}, true), 2);
    window.BackColor = 0x123456;
    window.BackAlpha = 99;
    window.HotControl = 2;
    window.FocusedControl = 1;
    struct Case {
        UINT message;
        std::intptr_t answer;
    };
    // Each getter message answers the field set just above. The focus control and the focus index
    // both answer 1 here. The cursor query answers 0 because WindowCursor holds no cursor yet.
    for (const Case& c : {Case{kGetBackColorWindowMessage, 0x123456}, Case{kGetBackAlphaWindowMessage, 99},
                          Case{kGetFocusControlMessage, 1}, Case{kGetHotControlMessage, 2},
                          Case{kGetFocusIndexMessage, 1}, Case{kHasWindowCursorMessage, 0},
                          Case{kRedrawWindowMessage, 0}}) {
        EXPECT_EQ(SendInProcess(c.message), c.answer) << c.message;
    }
    // kRequestRepaintMessage answers 0, but its effect is to raise RepaintPending from 0 to 1.
    window.RepaintPending = 0;
    EXPECT_EQ(SendInProcess(kRequestRepaintMessage), 0);
    EXPECT_EQ(window.RepaintPending, 1);

    // Any system cursor makes the query answer 1. The field is cleared again afterwards.
    window.WindowCursor = LoadCursorA(nullptr, IDC_HAND);
    EXPECT_EQ(SendInProcess(kHasWindowCursorMessage), 1);
    window.WindowCursor = nullptr;
}

// Controls that handle the focus messages themselves: the default processing would hand the
// system focus to the (hidden, unfocused) window, which tells its focused control once more.
void KeepFocusMessages(std::initializer_list<ProbeControl*> controls) {
    for (ProbeControl* c : controls) c->answers[WM_SETFOCUS] = 1;
}

// kSetFocusIndexMessage and kSetHotControlMessage only overwrite FocusedControl and HotControl, so
// the focus message counts stay zero. kSetFocusControlMessage, by contrast, sends WM_KILLFOCUS to
// the old control b and WM_SETFOCUS to a, and answers 1.
TEST_F(WindowProcedureTest, SetFocusIndexMovesTheMarkWithoutTellingTheControls) {
    ProbeControl a, b;
    a.Create(host, {0, 0, 10, 10}, true);
    b.Create(host, {20, 0, 30, 10}, true);
    KeepFocusMessages({&a, &b});
    window.FocusedControl = 1;
    SendInProcess(kSetFocusIndexMessage, 2);
    EXPECT_EQ(window.FocusedControl, 2);
    SendInProcess(kSetHotControlMessage, 1);
    EXPECT_EQ(window.HotControl, 1);
    EXPECT_EQ(a.Count(WM_KILLFOCUS) + a.Count(WM_SETFOCUS) + b.Count(WM_SETFOCUS), 0);

    EXPECT_EQ(SendInProcess(kSetFocusControlMessage, 1), 1);
    EXPECT_EQ(window.FocusedControl, 1);
    EXPECT_EQ(a.Count(WM_SETFOCUS), 1);
    EXPECT_EQ(b.Count(WM_KILLFOCUS), 1);
}

TEST_F(WindowProcedureTest, IndicesOutOfTheTableAreIgnored) {
    ProbeControl a, b;
    a.Create(host, {0, 0, 10, 10}, true);
    b.Create(host, {20, 0, 30, 10}, true);
    KeepFocusMessages({&a, &b});
    window.FocusedControl = 1;
    window.HotControl = 1;
    // The bad values are: 3, one past the two controls; 0x7FFFFFFF; all bits set; and, on a 64-bit
    // WPARAM, 0x100000001. Cut to 32 bits that last value would read as 1, so refusing it shows
    // the index is checked at full width.
    for (WPARAM bad : {WPARAM{3}, WPARAM{0x7FFFFFFF}, ~WPARAM{0}, static_cast<WPARAM>(0x100000001ull)}) {
        if (bad == 1) continue;  // a 32-bit WPARAM cannot carry the value that wraps to 1
        // These are posted, then ProcessEvents pumps them through the queue. The field checks
        // therefore cover queued delivery as well as sent messages.
        PostMessageA(host, kSetFocusIndexMessage, bad, 0);
        PostMessageA(host, kSetHotControlMessage, bad, 0);
        ProcessEvents();
        EXPECT_EQ(window.FocusedControl, 1) << bad;
        EXPECT_EQ(window.HotControl, 1) << bad;
        // A sent kSetFocusControlMessage with a bad index answers 0 and leaves the focus where it
        // was.
        EXPECT_EQ(Send(kSetFocusControlMessage, bad), 0) << bad;
    }
    // The Tab walk that follows starts from the focus the window really has.
    Send(WM_KEYUP, VK_TAB, 0xC0000001);
    // Only a key-up is sent, because the Tab walk runs on the release. It moves from 1 to the next
    // tab stop, 2.
    EXPECT_EQ(window.FocusedControl, 2);
    EXPECT_EQ(b.Count(WM_SETFOCUS), 1);
}

// An address that arrives through SendMessageA is neither read nor answered, so all three messages
// answer 0 there. In process, the set text is stored, the get answers a pointer to it, and the id
// list comes back as a global memory block.
TEST_F(WindowProcedureTest, MessagesCarryingAddressesAreServedOnlyInProcess) {
    ProbeControl a, b, c;
    a.Create(host, {0, 0, 10, 10});
    b.Create(host, {20, 0, 30, 10});
    c.Create(host, {40, 0, 50, 10});
    // Destroying b keeps its slot in the table, so the id list reads 1, 0, 3, with 0 where b was.
    b.DestroyControl();

    const char text[] = "用户文本";
    EXPECT_EQ(Send(kSetUserTextMessage, reinterpret_cast<WPARAM>(text)), 0);
    EXPECT_EQ(window.UserText, "") << "an address that comes through Windows is never read";
    EXPECT_EQ(Send(kGetUserTextMessage), 0);
    EXPECT_EQ(Send(kListControlIdsMessage), 0) << "no memory block for a Windows sender";

    SendInProcess(kSetUserTextMessage, reinterpret_cast<WPARAM>(text));
    EXPECT_EQ(window.UserText, text);
    EXPECT_STREQ(reinterpret_cast<const char*>(SendInProcess(kGetUserTextMessage)), text);
    std::vector<int> ids;
    EXPECT_TRUE(ReadIntArrayFromGlobal(reinterpret_cast<HGLOBAL>(SendInProcess(kListControlIdsMessage)), ids));
    EXPECT_THAT(ids, ElementsAre(1, 0, 3));
}

// Three ints make a 12-byte block. Copying 5 bytes gives 7 in little-endian form (07 00 00 00)
// followed by the first byte of -1, which is 0xFF.
TEST(GlobalBlockTest, BlocksAreMeasuredCopiedAndFreed) {
    const int values[] = {7, -1, 0x01020304};
    HGLOBAL block = IntArrayToGlobal(values);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalBlockSize(block), 12u);
    EXPECT_THAT(CopyGlobalBlock(block, 5), ElementsAre(7, 0, 0, 0, 0xFF)) << "at most the length asked for";
    EXPECT_EQ(CopyGlobalBlock(block, 100).size(), 12u) << "at most the block";
    std::vector<int> read;
    EXPECT_TRUE(ReadIntArrayFromGlobal(block, read, false));
    EXPECT_THAT(read, ElementsAre(7, -1, 0x01020304));
    EXPECT_TRUE(FreeGlobalBlock(block));

    // Null and empty inputs fail without a block: size 0, an empty copy, a failed free, and no
    // block made from an empty array.
    EXPECT_EQ(GlobalBlockSize(nullptr), 0u);
    EXPECT_TRUE(CopyGlobalBlock(nullptr, 4).empty());
    EXPECT_FALSE(FreeGlobalBlock(nullptr));
    EXPECT_EQ(IntArrayToGlobal({}), nullptr);
    // A failed read also empties the output vector, which still held the three values from the
    // read above.
    EXPECT_FALSE(ReadIntArrayFromGlobal(nullptr, read));
    EXPECT_TRUE(read.empty());
}

// Once AdoptTopLevelWindow takes over the form, messages the toolkit does not handle still reach
// the form's old procedure, so the WM_USER + 9 count rises by one. The count is measured against
// its value after adoption.
TEST_F(WindowProcedureTest, DefaultProcessingOfATakenOverWindowIsItsOldProcedure) {
    sbtest::PlainWindow form({0, 0, 200, 100});
    LayeredWindow adopted;
    AdoptOptions o;
    o.layered = 0;
    ASSERT_EQ(adopted.AdoptTopLevelWindow(form, o), form.get());
    const int before = form.Count(WM_USER + 9);
    SendMessageA(form, WM_USER + 9, 0, 0);
    // WM_ERASEBKGND is answered with 1 by the toolkit itself and never reaches the form.
    SendMessageA(form, WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(form.Count(WM_USER + 9), before + 1);
    EXPECT_EQ(form.Count(WM_ERASEBKGND), 0) << "answered at once by the toolkit";
    EXPECT_EQ(SendMessageA(form, WM_ERASEBKGND, 0, 0), 1);
}

// --- Keys ---

TEST_F(WindowProcedureTest, AKeyDownRoutineAnsweringZeroHidesTheKeyDownButNotTheKeyUp) {
    // The key-down routine answering 0 makes SendMessage answer 0 and keeps WM_KEYDOWN from the
    // focused control. Both key-ups still reach the control. The routine's arguments are the
    // window handle, the key and 0.
    ProbeControl a;
    a.Create(host, {0, 0, 10, 10}, true);
    window.FocusedControl = 1;
    std::vector<std::vector<std::intptr_t>> downs, ups;
    window.SetKeyDownHandler([&](EventArgsView args) {
        downs.emplace_back(args.begin(), args.end());
        return 0;
    });
    window.SetKeyUpHandler([&](EventArgsView args) { ups.emplace_back(args.begin(), args.end()); });
    EXPECT_EQ(Send(WM_KEYDOWN, 'A', 1), 0);
    Send(WM_KEYUP, 'A', 0xC0000001);
    Send(WM_KEYUP, 'A', 0xC0000001);
    EXPECT_EQ(a.Sequence({WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYUP, WM_KEYUP}));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_THAT(downs[0], ElementsAre(ToArg(host), 'A', 0));
    EXPECT_EQ(ups.size(), 1u) << "a second key-up without a key-down fires no event 11";
}

// A key-down is consumed in either of two ways: the control answers 0 to WM_KEYDOWN, or the
// control's own key routine answers 0. Only the third key-down, whose routine answers 5, goes on
// to the hook after.
TEST_F(WindowProcedureTest, AControlThatConsumesAKeyEndsIt) {
    ProbeControl a;
    a.Create(host, {0, 0, 10, 10}, true);
    window.FocusedControl = 1;
    // The hook after the window's handling sees only the keys that go on.
    int wentOn = 0;
    window.SetMessageHook([&] { ++wentOn; }, 1);
    a.answers[WM_KEYDOWN] = 0;
    Send(WM_KEYDOWN, 'B', 1);
    EXPECT_EQ(wentOn, 0);
    a.answers.clear();
    a.SetKeyDownHandler([] { return 0; });
    Send(WM_KEYDOWN, 'B', 1);
    EXPECT_EQ(wentOn, 0) << "the control's key routine consumed it";
    a.SetKeyDownHandler([] { return 5; });
    Send(WM_KEYDOWN, 'B', 1);
    EXPECT_EQ(wentOn, 1);
}

// WM_CHAR and WM_IME_CHAR are forwarded to the focused control, and the IME character then answers
// 1. Without a focused control, default processing answers 0.
TEST_F(WindowProcedureTest, CharactersAndImeCharactersGoToTheFocusedControl) {
    ProbeControl a;
    a.Create(host, {0, 0, 10, 10}, true);
    EXPECT_EQ(Send(WM_IME_CHAR, 0xB0A1, 1), 0) << "without a focused control: default processing";
    window.FocusedControl = 1;
    Send(WM_CHAR, 'x', 1);
    EXPECT_EQ(Send(WM_IME_CHAR, 0xB0A1, 1), 1);
    EXPECT_EQ(a.Sequence({WM_CHAR, WM_IME_CHAR}), (std::vector<UINT>{WM_CHAR, WM_IME_CHAR}));
}

// Deactivation sends the focused control WM_KILLFOCUS and activation sends WM_SETFOCUS. Each
// passes on the WM_ACTIVATE wParam and lParam unchanged. The window events are recorded as 15 for
// deactivated and 14 for activated.
TEST_F(WindowProcedureTest, ActivationTellsTheFocusedControlAndFiresTheWindowEvents) {
    ProbeControl a;
    a.Create(host, {0, 0, 10, 10}, true);
    window.FocusedControl = 1;
    std::vector<std::intptr_t> events;
    window.SetActivatedHandler([&](std::intptr_t w) { events.push_back(w == ToArg(host) ? 14 : -1); });
    window.SetDeactivatedHandler([&](std::intptr_t w) { events.push_back(w == ToArg(host) ? 15 : -1); });
    Send(WM_ACTIVATE, WA_INACTIVE, 77);
    ASSERT_FALSE(a.messages.empty());
    EXPECT_EQ(a.messages.back().message, UINT{WM_KILLFOCUS});
    EXPECT_EQ(a.messages.back().wParam, WPARAM{WA_INACTIVE}) << "the activation's own values";
    EXPECT_EQ(a.messages.back().lParam, 77);
    Send(WM_ACTIVATE, WA_CLICKACTIVE, 78);
    const auto told = std::find_if(a.messages.begin(), a.messages.end(), [](const sbtest::ReceivedMessage& m) {
        return m.message == WM_SETFOCUS && m.wParam == WA_CLICKACTIVE && m.lParam == 78;
    });
    EXPECT_NE(told, a.messages.end());
    // Activating a window that does not hold the system focus can activate it once more.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], 15);
    EXPECT_THAT(std::vector<std::intptr_t>(events.begin() + 1, events.end()), ::testing::Each(14));
}

// --- Focus and Tab ---

class TabOrderTest : public WindowProcedureTest {
protected:
    // This fixture adds four controls, ids 1 to 4, each at its own position. c3 is hidden with
    // Visible(0).
    void SetUp() override {
        WindowProcedureTest::SetUp();
        // 1 tab stop, 2 no tab stop, 3 tab stop but hidden, 4 tab stop.
        ASSERT_EQ(c1.Create(host, {0, 0, 10, 10}, true), 1);
        ASSERT_EQ(c2.Create(host, {20, 0, 30, 10}, false), 2);
        ASSERT_EQ(c3.Create(host, {40, 0, 50, 10}, true), 3);
        ASSERT_EQ(c4.Create(host, {60, 0, 70, 10}, true), 4);
        c3.Visible(0);
        KeepFocusMessages({&c1, &c2, &c3, &c4});
    }
    void Tab() { PressKey(VK_TAB); }
    ProbeControl c1, c2, c3, c4;
};

// From no focus, Tab lands on 1. The next Tab goes to 4, skipping 2 (no tab stop) and 3 (hidden).
// The third wraps back to 1. Each release goes to the control focused after the walk: c1 gets the
// first and third, c4 the second.
TEST_F(TabOrderTest, TabSkipsWhatTakesNoFocusAndWraps) {
    Tab();
    EXPECT_EQ(window.FocusedControl, 1) << "from no focus to the first";
    Tab();
    EXPECT_EQ(window.FocusedControl, 4);
    Tab();
    EXPECT_EQ(window.FocusedControl, 1);
    EXPECT_EQ(c1.Count(WM_SETFOCUS), 2);
    EXPECT_EQ(c4.Count(WM_KILLFOCUS), 1);
    EXPECT_EQ(c2.Count(WM_SETFOCUS) + c3.Count(WM_SETFOCUS), 0);
    EXPECT_EQ(c1.Count(WM_KEYUP), 2) << "the newly focused control gets the Tab's release";
    EXPECT_EQ(c4.Count(WM_KEYUP), 1);
}

// A key-up routine answering 0 stops the walk, and the release never reaches c1.
TEST_F(TabOrderTest, AKeyUpRoutineAnsweringZeroBlocksTheTab) {
    window.FocusedControl = 1;
    window.SetKeyUpHandler([] { return 0; });
    Tab();
    EXPECT_EQ(window.FocusedControl, 1);
    EXPECT_EQ(c1.Count(WM_KEYUP), 0);
}

TEST_F(TabOrderTest, TheWalkStopsAtTheEndOfTheTabOrder) {
    ProbeControl end;
    // The fourth Create argument, 0, is the container and the fifth is the control kind.
    // kKindTabOrderEnd makes control 5 end the walk, so Tab does not wrap to 1.
    ASSERT_EQ(end.Create(host, {80, 0, 90, 10}, true, 0, kKindTabOrderEnd), 5);
    window.FocusedControl = 5;
    Tab();
    EXPECT_EQ(window.FocusedControl, 5);
}

// Focusing the already focused control answers 1 and sends WM_SETFOCUS again, but sends no
// WM_KILLFOCUS.
TEST_F(TabOrderTest, SetFocusControlOnTheFocusedControlTellsItAgain) {
    EXPECT_EQ(window.SetFocusControl(4), 1);
    EXPECT_EQ(window.SetFocusControl(4), 1);
    EXPECT_EQ(c4.Count(WM_SETFOCUS), 2);
    EXPECT_EQ(c4.Count(WM_KILLFOCUS), 0);
    EXPECT_EQ(window.GetFocusControl(), 4);
    EXPECT_EQ(window.IsFocusControl(4), 1);
    EXPECT_EQ(window.IsFocusControl(1), 0);
}

TEST_F(TabOrderTest, SetFocusControlRefusesWhatCannotTakeTheFocus) {
    ProbeControl container, inside, hidden;
    // inside is created in container 5 through the fourth Create argument.
    ASSERT_EQ(container.Create(host, {0, 50, 100, 100}), 5);
    ASSERT_EQ(inside.Create(host, {0, 0, 10, 10}, true, 5), 6);
    ASSERT_EQ(hidden.Create(host, {0, 20, 10, 30}, true), 7);
    window.SetFocusControl(1);
    container.Disabled(1);
    hidden.Visible(0);
    c3.DestroyControl();
    // A hidden control takes no focus (typed text would go to a box nobody sees), nor one in a
    // disabled container; nor through the window's focus message.
    for (int refused : {-1, 0, 2, 3, 6, 7, 8, 1000}) {
        EXPECT_EQ(window.SetFocusControl(refused), 0) << refused;
        EXPECT_EQ(SendInProcess(kSetFocusControlMessage, refused), 0) << refused;
        EXPECT_EQ(window.FocusedControl, 1) << refused;
    }
    hidden.Visible(1);
    // Once it is shown, control 7 is accepted through the focus message.
    EXPECT_EQ(SendInProcess(kSetFocusControlMessage, 7), 1);
}

// The control's own disabled flag is not looked at: a disabled tab stop whose container is
// enabled takes the focus, directly and through the focus message, while Tab passes it by.
TEST_F(TabOrderTest, SetFocusControlGivesTheFocusToADisabledControl) {
    c4.Disabled(1);
    struct Case {
        const char* how;
        std::function<std::intptr_t()> give;
    };
    // Both routes start from focus on c1 with the message logs cleared. A count of 1 then shows
    // exactly one WM_KILLFOCUS to c1 and one WM_SETFOCUS to c4.
    for (const Case& c : {Case{"SetFocusControl", [&] { return std::intptr_t{window.SetFocusControl(4)}; }},
                          Case{"focus message", [&] { return SendInProcess(kSetFocusControlMessage, 4); }}}) {
        SCOPED_TRACE(c.how);
        window.SetFocusControl(1);
        c1.messages.clear();
        c4.messages.clear();
        EXPECT_EQ(c.give(), 1);
        EXPECT_EQ(window.FocusedControl, 4);
        EXPECT_EQ(c1.Count(WM_KILLFOCUS), 1);
        EXPECT_EQ(c4.Count(WM_SETFOCUS), 1);
    }
    window.FocusedControl = 1;
    // From 1, Tab passes 2 (no tab stop), 3 (hidden) and the disabled 4, and wraps to 1.
    Tab();
    EXPECT_EQ(window.FocusedControl, 1) << "Tab wraps past the disabled control";
}

}  // namespace
