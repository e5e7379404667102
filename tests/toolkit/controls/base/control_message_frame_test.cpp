// The message frame of every control and its default processing: hooks, the window messages a
// control handles by itself, the private control messages and PropertyText.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/property_text.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using sbtest::ProbeControl;
using ::testing::ElementsAre;

// Each test hosts control ID 1 at {10, 20, 110, 50}, given as left, top, right, bottom, so it is
// 100 wide and 30 high. The host is a hidden 300 by 200 window.
class ControlMessageTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
        ASSERT_EQ(control.Create(host, {10, 20, 110, 50}, true), 1);
    }
    void TearDown() override {
        control.ForgetRoutines();
        sbtest::ToolkitTest::TearDown();
    }
    // Sends through the host window to the fixture's control under its current ID and returns the
    // control's answer.
    std::intptr_t Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendControlMessage(control.GetControlId(), host, message, wParam, lParam);
    }
    template <class T>
    std::intptr_t SendAddress(UINT message, T* address) {
        return Send(message, reinterpret_cast<WPARAM>(address));
    }
    // Turns an answer that is the address of a null-terminated text back into a string.
    static std::string TextAt(std::intptr_t address) { return reinterpret_cast<const char*>(address); }
    // From now on the control keeps the rectangle of each move it is asked for: a new left or top
    // reaches it as WM_MOVE (wParam 1) carrying the address of its new rectangle.
    void RecordMoves() {
        control.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
            // Only WM_MOVE with wParam 1 and a non-null rectangle is kept, and each new move
            // overwrites the last one.
            if (message == WM_MOVE && wParam == 1 && lParam) requestedMove = *reinterpret_cast<const RECT*>(lParam);
        };
    }

    LayeredWindow window;
    HWND host = nullptr;
    ProbeControl control;
    // Stays empty until a move is recorded, so a test can tell no move from a move to 0.
    std::optional<RECT> requestedMove;
};

// --- The frame ---

// A control whose chain's first link can end every message.
class ChainedControl : public ProbeControl {
public:
    // A nonzero firstLink becomes the message's answer before the rest of the chain runs. 0 lets
    // the message go on.
    std::intptr_t DefaultHandleMessage(HWND, UINT, WPARAM, LPARAM) override { return firstLink; }
    std::intptr_t firstLink = 0;
};

// Hook mode 0 runs the hook before the class's own step, mode 1 runs it after, and the default
// key-up handler comes last in both. The hook gets the host, the ID and the message number, and
// 257 is WM_KEYUP.
TEST_F(ControlMessageTest, TheFrameRunsHookClassHookDefaultInThatOrder) {
    std::vector<std::string> order;
    const auto hook = [&](EventArgsView a) {
        EXPECT_EQ(a[0], ToArg(host));
        EXPECT_EQ(a[1], 1);
        order.push_back("hook " + std::to_string(a[2]));
    };
    control.onMessage = [&](UINT message, WPARAM, LPARAM) { order.push_back("class " + std::to_string(message)); };
    control.SetKeyUpHandler([&] { order.push_back("default"); });

    control.SetMessageHook(hook, 0);
    Send(WM_KEYUP, 'A');
    control.SetMessageHook(hook, 1);
    Send(WM_KEYUP, 'A');
    EXPECT_THAT(order, ElementsAre("hook 257", "class 257", "default", "class 257", "hook 257", "default"));

    order.clear();
    // A class answer for WM_KEYUP returns right from the class step, so neither the hook (now in
    // mode 1) nor the default handler runs.
    control.answers[WM_KEYUP] = 0;
    EXPECT_EQ(Send(WM_KEYUP, 'A'), 0);
    EXPECT_THAT(order, ElementsAre("class 257")) << "a class answer ends the message";
}

TEST_F(ControlMessageTest, TheFirstLinkOfTheChainCanEndAMessage) {
    ChainedControl chained;
    // It is the second control entered in the host, so it gets ID 2.
    ASSERT_EQ(chained.Create(host, {0, 0, 10, 10}), 2);
    chained.firstLink = 1;
    // With the first link answering 1, the spare-number query answers 0 and never reaches the
    // recorded messages.
    EXPECT_EQ(SendControlMessage(2, host, kGetSpareNumberMessage, 0, 0), 0);
    EXPECT_TRUE(chained.messages.empty());
    chained.firstLink = 0;
    // Once the link passes messages on, the spare number set to 42 is read back.
    SendControlMessage(2, host, kSetSpareNumberMessage, 42, 0);
    EXPECT_EQ(SendControlMessage(2, host, kGetSpareNumberMessage, 0, 0), 42);
}

// --- Window messages ---

TEST_F(ControlMessageTest, KeysFireTheControlsKeyEventsWithTheModifiers) {
    // With no key-down routine the control answers 1. With a routine, the routine's 0 becomes the
    // answer.
    EXPECT_EQ(Send(WM_KEYDOWN, 'K'), 1) << "without a routine";
    std::vector<std::intptr_t> seen;
    control.SetKeyDownHandler([&](EventArgsView a) {
        seen.assign(a.begin(), a.end());
        return 0;
    });
    // The keyboard state is saved and restored around the send, so the held Ctrl and Shift do not
    // carry over into other tests.
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE held[256];
    std::copy(std::begin(saved), std::end(saved), held);
    held[VK_CONTROL] = held[VK_SHIFT] = 0x80;
    SetKeyboardState(held);
    EXPECT_EQ(Send(WM_KEYDOWN, 'K'), 0);
    SetKeyboardState(saved);
    // The routine gets the ID, the key code and the modifiers, and Ctrl and Shift held together
    // give 3.
    EXPECT_THAT(seen, ElementsAre(1, 'K', 3));
}

TEST_F(ControlMessageTest, FocusMessagesFireTheFocusEvents) {
    std::vector<int> events;
    control.SetActivatedHandler([&](std::intptr_t id) { events.push_back(id == 1 ? 14 : -1); });
    control.SetDeactivatedHandler([&](std::intptr_t id) { events.push_back(id == 1 ? 15 : -1); });
    Send(WM_SETFOCUS);
    Send(WM_KILLFOCUS);
    EXPECT_THAT(events, ElementsAre(14, 15));
    EXPECT_TRUE(control.redraws.empty()) << "only option and check boxes redraw on losing the focus";

    ProbeControl box;
    // The arguments after the rectangle are the flag, the parent ID 0 and the kind. An option box
    // made with a font requests redraw kind 9 when it loses the focus.
    ASSERT_EQ(box.Create(host, {0, 150, 20, 170}, true, 0, kKindOptionBoxWithFont), 2);
    SendControlMessage(2, host, WM_KILLFOCUS, 0, 0);
    EXPECT_THAT(box.redraws, ElementsAre(9));
}

TEST_F(ControlMessageTest, HoverAndLeaveSetTheCursorAndFireTheMouseEvents) {
    // On hover the control becomes the last hovered one and the host's class cursor becomes the
    // control's cursor. On leave the window's ClassCursor is put back.
    HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    control.Cursor = hand;
    std::vector<int> events;
    control.SetMouseEnterHandler([&] { events.push_back(8); });
    control.SetMouseLeaveHandler([&] { events.push_back(9); });
    Send(WM_MOUSEHOVER);
    EXPECT_EQ(LastHoveredControl(), 1);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(host, GCLP_HCURSOR)), hand);
    Send(WM_MOUSELEAVE);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(host, GCLP_HCURSOR)), window.ClassCursor);
    EXPECT_THAT(events, ElementsAre(8, 9));

    // When the window has a cursor of its own, hovering over the control leaves the class cursor
    // unchanged.
    window.WindowCursor = LoadCursorA(nullptr, IDC_CROSS);
    SetClassLongPtrA(host, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(window.WindowCursor));
    Send(WM_MOUSEHOVER);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(host, GCLP_HCURSOR)), window.WindowCursor)
        << "a window with a cursor of its own keeps it";
    // The window cursor, the class cursor and the last hovered control are reset, so that later
    // tests start from the fixture's state.
    window.WindowCursor = nullptr;
    SetClassLongPtrA(host, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(window.ClassCursor));
    SetLastHoveredControl(0);
}

TEST_F(ControlMessageTest, SizeAndPaintRedrawTheSurfaceOnly) {
    // Each of the two messages requests redraw kind 0 once, and nothing else is redrawn.
    Send(WM_SIZE);
    Send(WM_PAINT);
    EXPECT_THAT(control.redraws, ElementsAre(0, 0));
}

TEST_F(ControlMessageTest, TheWheelOverAContainerGoesToItsVisibleVerticalBar) {
    ProbeControl bar;
    // The bar is a hidden-flag child of control 1, gets ID 2 and has the vertical scroll bar kind.
    ASSERT_EQ(bar.Create(host, {90, 0, 100, 30}, false, 1, kKindVScrollBar), 2);
    // The wheel is handed to the bar with its wParam unchanged but with lParam 0, so the position
    // is dropped.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(5, 5));
    ASSERT_EQ(bar.Count(WM_MOUSEWHEEL), 1);
    EXPECT_EQ(bar.messages.back().wParam, MAKEWPARAM(0, WHEEL_DELTA));
    EXPECT_EQ(bar.messages.back().lParam, 0);
    bar.Visible(0);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(bar.Count(WM_MOUSEWHEEL), 1) << "a hidden bar is left alone";

    // FindChildOfKind answers the ID of a child of that kind, 0 when there are children but none
    // of that kind, and -1 when the parent has no children or does not exist.
    EXPECT_EQ(FindChildOfKind(1, host, kKindVScrollBar), 2);
    EXPECT_EQ(FindChildOfKind(1, host, kKindHScrollBar), 0);
    EXPECT_EQ(FindChildOfKind(2, host, kKindVScrollBar), -1) << "no children";
    EXPECT_EQ(FindChildOfKind(9, host, kKindVScrollBar), -1) << "no control";
}

// --- Private messages ---

TEST_F(ControlMessageTest, PrivateMessagesReadAndWriteTheCommonProperties) {
    // kSetBackgroundMessage carries the colour in wParam and the alpha in lParam.
    Send(kSetBackgroundMessage, 0x00FF00, 128);
    EXPECT_EQ(Send(kGetBackColorMessage), 0x00FF00);
    EXPECT_EQ(Send(kQueryBackAlphaMessage), 128);
    // The text messages take the address in wParam, and the get messages answer an address that is
    // read back here as a string.
    SendAddress(kSetTagMessage, "标记");
    EXPECT_EQ(TextAt(Send(kGetTagMessage)), "标记");
    SendAddress(kSetTitleMessage, "标题");
    EXPECT_EQ(control.Title(), "标题");
    EXPECT_EQ(TextAt(Send(kGetTitleMessage)), "标题");
    // The three user text slots are set and read in pairs. Each text contains its message number,
    // so a mix-up between slots would show.
    for (auto [set, get] : {std::pair{kSetUserTextMessage, kGetUserTextMessage},
                            std::pair{kSetUserText2Message, kGetUserText2Message},
                            std::pair{kSetUserText3Message, kGetUserText3Message}}) {
        const std::string text = "文本" + std::to_string(set);
        SendAddress(set, text.c_str());
        EXPECT_EQ(TextAt(Send(get)), text);
    }
    RecordMoves();
    // A new left keeps the width, so -7 gives a right of 93 for the 100-wide control. A top of 33
    // gives a bottom of 63 for its height of 30.
    Send(kSetLeftMessage, static_cast<WPARAM>(-7));
    ASSERT_TRUE(requestedMove);
    EXPECT_EQ(requestedMove->left, -7);
    EXPECT_EQ(requestedMove->right, 93);
    Send(kSetTopMessage, 33);
    EXPECT_EQ(requestedMove->top, 33);
    EXPECT_EQ(requestedMove->bottom, 63);
    EXPECT_EQ(Send(kGetLeftMessage), control.Left());
    EXPECT_EQ(Send(kGetTopMessage), control.Top());
    EXPECT_EQ(Send(kIsCreatedMessage), 1);
    // A control given no cursor answers 0.
    EXPECT_EQ(Send(kGetCursorMessage), 0);
    // Hiding the control through the message clears both the visibility answer and the visible
    // flag.
    Send(kSetVisibleMessage, 0);
    EXPECT_EQ(Send(kIsVisibleMessage), 0);
    EXPECT_EQ(Send(kGetVisibleFlagMessage), 0);
    // A message the frame does not know is answered with 1.
    EXPECT_EQ(Send(WM_USER + 123), 1) << "an unknown message";
}

// The rectangle queries answer the address of one shared buffer, so each answer overwrites the one
// before. A caller has to copy the rectangle before making the next query.
TEST_F(ControlMessageTest, RectangleAnswersShareOneBuffer) {
    ProbeControl container, child;
    ASSERT_EQ(container.Create(host, {100, 100, 200, 180}), 2);
    // Child of control 2 at {5, 6, 25, 16}, relative to its parent at {100, 100}, so its absolute
    // left is 100 + 5 = 105.
    ASSERT_EQ(child.Create(host, {5, 6, 25, 16}, false, 2), 3);
    const auto* first = reinterpret_cast<const RECT*>(Send(kGetControlRectMessage));
    EXPECT_EQ(first->left, 10);
    EXPECT_EQ(first->bottom, 50);
    const auto* absolute = reinterpret_cast<const RECT*>(SendControlMessage(3, host, kGetControlRectMessage, 0, 0));
    EXPECT_EQ(first, absolute);
    EXPECT_EQ(first->left, 105) << "the first answer now shows the second rectangle";
    // The relative query gives the rectangle inside the parent as it was created.
    const auto* relative = reinterpret_cast<const RECT*>(SendControlMessage(3, host, kGetRelativeRectMessage, 0, 0));
    EXPECT_EQ(relative->left, 5);
    EXPECT_EQ(relative->right, 25);

    std::vector<int> children;
    // The child list comes as a global memory block of int IDs. A control without children answers
    // 0 instead of a block.
    EXPECT_TRUE(ReadIntArrayFromGlobal(reinterpret_cast<HGLOBAL>(SendControlMessage(2, host, kGetChildListMessage, 0, 0)),
                                       children));
    EXPECT_THAT(children, ElementsAre(3));
    EXPECT_EQ(SendControlMessage(3, host, kGetChildListMessage, 0, 0), 0) << "no children, no block";
}

TEST_F(ControlMessageTest, DestroyControlMessageDestroysTheControl) {
    int destroyed = 0;
    // The close handler gets the control's ID, 1, before the object's ID is cleared.
    control.SetCloseHandler([&](std::intptr_t id) { destroyed += id == 1 ? 1 : 100; });
    Send(kDestroyControlMessage);
    EXPECT_EQ(destroyed, 1);
    // After destruction the object's ID is 0 and its entry in the window's table is marked free.
    EXPECT_EQ(control.GetControlId(), 0);
    EXPECT_TRUE(WindowRecordOf(host)->Control(1)->Free);
}

// --- PropertyText ---

TEST(PropertyText, TheEightPartsInTheirOrder) {
    // The parts come in a fixed order: tag, handle, index, left, top, width, height and title.
    // Each part is a bar, a key, a fullwidth colon and the value. The first argument goes in
    // front.
    EXPECT_EQ(BuildPropertyText("", {"0", 1234, 5, 10, 20, 100, 30, "OK"}),
              "|标记_文：0|句柄_整：1234|索引_整：5|左边_整：10|顶边_整：20|宽度_整：100|高度_整：30|标题_文：OK");
    // A nonempty first argument comes first and takes nine bytes here.
    EXPECT_EQ(BuildPropertyText("分层_标签", {"", 1, 2, -3, 4, 5, 6, ""}).substr(0, 9), "分层_标签");
}

TEST(PropertyText, ValuesEndAtTheNextColon) {
    // A value runs from the first colon to the next colon or to the end. So a tag that holds
    // another key keeps only that key's name.
    EXPECT_EQ(ValueTextAfterColon("标记_文：左边_整：7"), "左边_整");
    EXPECT_EQ(ValueTextAfterColon("标题_文："), "");
    EXPECT_EQ(ValueTextAfterColon("no colon"), "");
    // "仯汉" holds the bytes of the colon across its two characters; it is no colon.
    EXPECT_EQ(ValueTextAfterColon("标题_文：仯汉亅"), "仯汉亅");
    // Numbers are read as decimals and cut toward zero, so 12.7 gives 12 and -3.9 gives -3. Text
    // that is not a number, a missing colon or nan gives 0, and 1e12 is held at INT_MAX.
    struct Case {
        const char* text;
        int number;
    };
    for (const Case& c : {Case{"a：12.7", 12}, Case{"a：-3.9", -3}, Case{"a：40", 40}, Case{"a：x1", 0},
                          Case{"a1", 0}, Case{"a：1e12", INT_MAX}, Case{"a：nan", 0}}) {
        EXPECT_EQ(ValueNumberAfterColon(c.text), c.number) << c.text;
    }
}

TEST(PropertyText, PartsAreSplitOnlyAtRealSeparators) {
    // The text before the first bar, the handle part and the unknown tail produce no parts. The
    // tag part is matched by its own key, not by the left key inside its value.
    const std::vector<PropertyPart> parts =
        ParsePropertyText("前缀|句柄_整：1|左边_整：40|标题_文：亅题|标记_文：左边_整：7|无关");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].key, PropertyKey::Left);
    EXPECT_EQ(parts[1].key, PropertyKey::Title);
    EXPECT_EQ(parts[1].part, "标题_文：亅题") << "the second byte of 亅 is no separator";
    EXPECT_EQ(parts[2].key, PropertyKey::Tag) << "the first key found wins";
}

TEST_F(ControlMessageTest, ThePropertyTextOfAControl) {
    // The title and tag are set directly and the left comes through the message. The handle in the
    // text is the HWND argument, 1234, and the index is the ID, 1.
    control.Tag("0");
    control.SetTitleText("OK");
    SendControlMessage(1, host, kSetLeftMessage, 10, 0);
    EXPECT_EQ(TextAt(control.HandleMessage(reinterpret_cast<HWND>(1234), kGetPropertyTextMessage, 0, 0)),
              "|标记_文：0|句柄_整：1234|索引_整：1|左边_整：10|顶边_整：20|宽度_整：100|高度_整：30|标题_文：OK");
}

TEST_F(ControlMessageTest, ApplyingAPropertyTextSetsOnlyWhatItNames) {
    // Only the parts that are present are applied. The left becomes a move to 40 with the top kept
    // at 20, and the size stays 100 by 30.
    RecordMoves();
    SendAddress(kSetPropertyTextMessage, "|左边_整：40|标题_文：新标题");
    ASSERT_TRUE(requestedMove);
    EXPECT_EQ(requestedMove->left, 40);
    EXPECT_EQ(requestedMove->top, 20);
    EXPECT_EQ(control.Width(), 100);
    EXPECT_EQ(control.Height(), 30);
    EXPECT_EQ(control.Title(), "新标题");

    requestedMove.reset();
    // The tag value ends at its inner colon and the width is taken. The handle and index parts
    // leave the control's ID at 1.
    SendAddress(kSetPropertyTextMessage, "|标记_文：左边_整：7|宽度_整：55|句柄_整：99|索引_整：8");
    EXPECT_EQ(control.Tag(), "左边_整");
    EXPECT_FALSE(requestedMove) << "the left inside the tag's value is no left";
    EXPECT_EQ(control.Width(), 55);
    EXPECT_EQ(control.GetControlId(), 1);
}

}  // namespace
