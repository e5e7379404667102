// The control base: creation, the control ID rule, containers and destruction.
#include "toolkit/controls/base/layered_control.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"

namespace {

using namespace toolkit;

// A control that counts what reaches it and then takes the default road.
class TestControl : public LayeredControl {
public:
    // Returning nullopt lets the base class handle every message as usual. WM_DESTROY is counted
    // so tests can check that each control is destroyed exactly once.
    std::optional<std::intptr_t> OnMessage(HWND, UINT message, WPARAM, LPARAM) override {
        if (message == WM_DESTROY) ++destroyed;
        return std::nullopt;
    }
    // Keeps each redraw reason in order, so a test can check both which reason was sent and how
    // many redraws happened.
    void Redraw(int reason, std::optional<int>, std::optional<int>) override { redraws.push_back(reason); }

    // Every test control is 50 x 20. A visible value of nullopt leaves the base class default,
    // which creates the control shown.
    int Create(HWND host, int container = 0, int left = 0, int top = 0, std::optional<int> visible = std::nullopt,
               int kind = kKindLabel) {
        ControlCreateOptions o;
        o.host = host;
        o.container = container;
        o.left = left;
        o.top = top;
        o.width = 50;
        o.height = 20;
        o.visible = visible;
        o.kind = kind;
        return LayeredControl::Create(o);
    }

    int destroyed = 0;
    std::vector<int> redraws;
};

class ControlTableTest : public sbtest::HostWindowTest {
protected:
    // Dereferences without a check, so it needs host to be a toolkit window with a record.
    LayeredWindowRecord& Record() { return *WindowRecordOf(host); }
};

// IDs come from the first free entry of the table, otherwise from the next number after the
// table's end. After a is destroyed, entry 1 is marked Free but stays in the table, so the count
// stays 3, d takes 1, and a's second creation gets 4.
TEST_F(ControlTableTest, IdsAreTheFirstFreeEntryElseTheNextNumber) {
    TestControl a, b, c, d;
    EXPECT_EQ(a.Create(host), 1);
    EXPECT_EQ(b.Create(host), 2);
    EXPECT_EQ(c.Create(host), 3);
    a.DestroyControl();
    EXPECT_EQ(a.destroyed, 1);
    EXPECT_EQ(a.GetControlId(), 0);
    EXPECT_TRUE(Record().Control(1)->Free);
    EXPECT_EQ(d.Create(host), 1);
    EXPECT_EQ(b.GetControlId(), 2);
    EXPECT_EQ(c.GetControlId(), 3);
    EXPECT_EQ(Record().Control(1)->Control, &d);
    EXPECT_EQ(Record().ControlCount(), 3);
    EXPECT_EQ(a.Create(host), 4) << "a destroyed object can be created again";
}

// The eleventh control makes a new entry at the end of the table, with its ID, object, shown flag
// and in-use state all set. kIsCreatedMessage answers 1 for that entry and -1 for ID 12, which is
// past the end.
TEST_F(ControlTableTest, TheEleventhEntryIsAppendedWhole) {
    std::array<TestControl, 11> controls;
    for (int i = 0; i < 11; ++i) ASSERT_EQ(controls[static_cast<std::size_t>(i)].Create(host), i + 1);
    ASSERT_EQ(Record().ControlCount(), 11);
    const ControlRecord& eleventh = *Record().Control(11);
    EXPECT_EQ(eleventh.ControlId, 11);
    EXPECT_EQ(eleventh.Control, &controls[10]);
    EXPECT_TRUE(eleventh.Shown);
    EXPECT_FALSE(eleventh.Free);
    EXPECT_EQ(SendControlMessage(11, host, kIsCreatedMessage, 0, 0), 1);
    EXPECT_EQ(SendControlMessage(12, host, kIsCreatedMessage, 0, 0), -1);
}

// A second Create on a live control returns the same ID. It neither adds an entry nor moves the
// control to the new position.
TEST_F(ControlTableTest, CreatingACreatedControlChangesNothing) {
    TestControl a;
    ASSERT_EQ(a.Create(host, 0, 10, 10), 1);
    const RECT before = Record().Control(1)->Rect;
    EXPECT_EQ(a.Create(host, 0, 99, 99), 1);
    EXPECT_EQ(Record().ControlCount(), 1);
    EXPECT_TRUE(EqualRect(&Record().Control(1)->Rect, &before));
    EXPECT_EQ(a.Left(), 10);
}

// Record rectangles are in window coordinates. The child's (10, 5) plus the container's (100, 40)
// gives left 110 and top 45, and adding 50 x 20 gives right 160 and bottom 65. Left and Top still
// report the position relative to the container.
TEST_F(ControlTableTest, AChildIsPlacedInsideItsContainer) {
    TestControl container, child;
    ASSERT_EQ(container.Create(host, 0, 100, 40), 1);
    ASSERT_EQ(child.Create(host, 1, 10, 5), 2);
    const RECT r = Record().Control(2)->Rect;
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 45);
    EXPECT_EQ(r.right, 160);
    EXPECT_EQ(r.bottom, 65);
    EXPECT_EQ(child.Left(), 10);
    EXPECT_EQ(child.Top(), 5);
    EXPECT_EQ(child.GetAbsoluteLeft(), 110);
    EXPECT_EQ(child.GetContainer(), 1);
    EXPECT_EQ(Record().Control(2)->ContainerId, 1);
    EXPECT_EQ(container.ChildIds(), std::vector<int>{2});

    TestControl stray;
    // Container 7 does not exist, so the control is placed in the window (container 0) and its
    // left of 10 is not offset.
    EXPECT_EQ(stray.Create(host, 7, 10, 5), 3) << "a container outside the table is the window";
    EXPECT_EQ(stray.GetContainer(), 0);
    EXPECT_EQ(Record().Control(3)->Rect.left, 10);
}

TEST_F(ControlTableTest, VisibilityAtCreation) {
    TestControl hidden, container, child;
    // Visible 0 at creation hides the control and marks it as hidden by its own choice.
    ASSERT_EQ(hidden.Create(host, 0, 0, 0, 0), 1);
    EXPECT_FALSE(Record().Control(1)->Shown);
    EXPECT_TRUE(Record().Control(1)->HiddenBySelf);
    EXPECT_EQ(hidden.GetVisibleFlag(), 0);

    // A control created visible inside a hidden container starts hidden, and shows with it.
    ASSERT_EQ(container.Create(host, 0, 0, 0, 0), 2);
    ASSERT_EQ(child.Create(host, 2), 3);
    // The child is not shown, but since it did not hide itself, showing the container shows it
    // too.
    EXPECT_FALSE(Record().Control(3)->Shown);
    EXPECT_FALSE(Record().Control(3)->HiddenBySelf);
    EXPECT_EQ(child.GetVisibleFlag(), 0);
    EXPECT_EQ(container.Visible(1), 1);
    EXPECT_TRUE(Record().Control(3)->Shown);
    EXPECT_EQ(child.GetVisibleFlag(), 1);

    // Shown inside a hidden container: answers 0 and stays hidden, not by itself.
    container.Visible(0);
    // Asking the child to show while its container is hidden returns 0. HiddenBySelf stays false,
    // so the child will follow the container once it is shown again.
    EXPECT_EQ(child.Visible(1), 0);
    EXPECT_FALSE(Record().Control(3)->Shown);
    EXPECT_FALSE(Record().Control(3)->HiddenBySelf);
}

TEST_F(ControlTableTest, DestroyingAContainerDestroysEachChildOnce) {
    TestControl container, a, b, c, grandchild;
    ASSERT_EQ(container.Create(host, 0, 0, 0), 1);
    a.Create(host, 1);
    b.Create(host, 1);
    c.Create(host, 1);
    // Container 3 is b, so the grandchild sits two levels down. Destroying the container must
    // reach it too.
    grandchild.Create(host, 3);
    ASSERT_EQ(container.ChildIds(), (std::vector<int>{2, 3, 4}));
    container.DestroyControl();
    for (TestControl* control : {&container, &a, &b, &c, &grandchild}) {
        EXPECT_EQ(control->destroyed, 1);
        EXPECT_FALSE(control->IsCreated());
    }
    // Every entry, children included, ends up free and no longer points at its object.
    for (int id = 1; id <= Record().ControlCount(); ++id) {
        EXPECT_TRUE(Record().Control(id)->Free) << id;
        EXPECT_EQ(Record().Control(id)->Control, nullptr) << id;
    }
    EXPECT_TRUE(container.ChildIds().empty());
}

// The close handler receives the control ID (1). After the reset, the destroyed handler is still
// set while the click handler is cleared, and the font face and size are back at the defaults
// asserted here.
TEST_F(ControlTableTest, TheDestroyedRoutineFiresWithTheControlIdAndSurvivesTheReset) {
    TestControl a;
    a.Create(host);
    std::vector<std::intptr_t> fired;
    a.SetCloseHandler([&](std::intptr_t id) { fired.push_back(id); });
    a.SetClickHandler([] {});
    a.DestroyControl();
    EXPECT_EQ(fired, std::vector<std::intptr_t>{1});
    EXPECT_TRUE(a.GetEventHandler(kEventDestroyed));
    EXPECT_FALSE(a.GetEventHandler(kEventClick));
    EXPECT_EQ(a.FontFace, "宋体");
    EXPECT_EQ(a.FontSize, 12);
}

// The reset of a destroyed control leaves the lock, the answers of the text messages (an answer's
// address read before still reads the answer) and the spare texts and number as they are; only
// the user value goes back to 0.
TEST_F(ControlTableTest, TheLockAnswersAndSpareValuesSurviveTheReset) {
    TestControl a;
    ASSERT_EQ(a.Create(host), 1);
    // The test only compares the pointer GetLock returns with this address.
    CRITICAL_SECTION lock;
    a.SetLock(&lock);
    a.SetUserValue(7);
    a.Title("标题");
    a.Tag("标记");
    SendControlMessage(1, host, kSetSpareNumberMessage, 42, 0);
    const std::string spares[] = {"一", "二", "三"};
    SendControlMessage(1, host, kSetUserTextMessage, reinterpret_cast<WPARAM>(spares[0].c_str()), 0);
    SendControlMessage(1, host, kSetUserText2Message, reinterpret_cast<WPARAM>(spares[1].c_str()), 0);
    SendControlMessage(1, host, kSetUserText3Message, reinterpret_cast<WPARAM>(spares[2].c_str()), 0);
    // The answer pointers are read while the control is live, and are read again after destroy to
    // show the strings behind them are still there.
    const auto* title = reinterpret_cast<const char*>(SendControlMessage(1, host, kGetTitleMessage, 0, 0));
    const auto* tag = reinterpret_cast<const char*>(SendControlMessage(1, host, kGetTagMessage, 0, 0));
    ASSERT_STREQ(title, "标题");
    ASSERT_STREQ(tag, "标记");

    a.DestroyControl();
    EXPECT_STREQ(title, "标题");
    EXPECT_STREQ(tag, "标记");
    EXPECT_EQ(a.GetLock(), &lock);
    EXPECT_EQ(a.GetUserValue(), 0);
    // Entry 1 is the first free one again, so the object gets ID 1 back. The spare number and
    // texts set before the destroy must still answer.
    ASSERT_EQ(a.Create(host), 1);
    EXPECT_EQ(SendControlMessage(1, host, kGetSpareNumberMessage, 0, 0), 42);
    EXPECT_EQ(a.GetUserValue(), 0) << "the spare number is no user value";
    const UINT reads[] = {kGetUserTextMessage, kGetUserText2Message, kGetUserText3Message};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(reinterpret_cast<const char*>(SendControlMessage(1, host, reads[i], 0, 0)), spares[i].c_str()) << i;
    }
    a.ClearLock();
}

// GetControlKind answers -1 in four cases: a window without a toolkit record, ID 0, an ID past the
// table's end (here 3 with two entries), and a freed entry.
TEST_F(ControlTableTest, ControlKinds) {
    TestControl a, b;
    a.Create(host, 0, 0, 0, std::nullopt, kKindButton);
    b.Create(host, 0, 0, 0, std::nullopt, kKindSlider);
    EXPECT_EQ(GetControlKind(host, 1), kKindButton);
    EXPECT_EQ(GetControlKind(host, 2), kKindSlider);
    sbtest::PlainWindow plain;
    EXPECT_EQ(GetControlKind(plain, 1), -1) << "no toolkit window";
    EXPECT_EQ(GetControlKind(host, 0), -1) << "below the table";
    EXPECT_EQ(GetControlKind(host, 3), -1) << "beyond the table";
    b.DestroyControl();
    EXPECT_EQ(GetControlKind(host, 2), -1) << "a free entry";
}

// A window without a toolkit record takes no controls: Create returns 0 and AddControlRecord also
// returns 0.
TEST_F(ControlTableTest, ANonToolkitHostTakesNoControl) {
    sbtest::PlainWindow plain;
    TestControl a;
    EXPECT_EQ(a.Create(plain), 0);
    EXPECT_FALSE(a.IsCreated());
    EXPECT_EQ(AddControlRecord(plain, 1, RECT{}, 0, 0, 0, 0), 0);
}

// The control object's destructor destroys its control and frees the entry. Destroying the window
// first also destroys the control, and the object sees WM_DESTROY once.
TEST_F(ControlTableTest, ObjectsAndWindowsMayGoInEitherOrder) {
    {
        TestControl shortLived;
        ASSERT_EQ(shortLived.Create(host), 1);
    }
    EXPECT_TRUE(Record().Control(1)->Free) << "a control object that goes destroys its control";
    EXPECT_EQ(Record().Control(1)->Control, nullptr);

    TestControl lasting;
    ASSERT_EQ(lasting.Create(host), 1);
    DestroyWindow(host);
    EXPECT_EQ(lasting.destroyed, 1);
    EXPECT_FALSE(lasting.IsCreated()) << "the window's destruction destroyed its control";
}

// The surface takes the 50 x 20 size given at Create. An uncreated control gives a surface that
// tests false.
TEST_F(ControlTableTest, TheSurfaceHasTheControlsSize) {
    TestControl a;
    a.Create(host);
    const DibSurface surface = a.CreateSurfaceDC();
    EXPECT_EQ(surface.GetWidth(), 50);
    EXPECT_EQ(surface.GetHeight(), 20);
    TestControl uncreated;
    EXPECT_FALSE(uncreated.CreateSurfaceDC());
}

// Disabling and retitling change only the control's record and text, never the host window's
// enabled state or window text. Each change asks for a redraw with reason 9, and Title with a
// second argument of 0 changes the title without a redraw.
TEST_F(ControlTableTest, DisabledAndTitleStayInTheControl) {
    TestControl a;
    a.Create(host);
    char before[32] = {};
    GetWindowTextA(host, before, sizeof before);
    EXPECT_EQ(a.Disabled(1), 1);
    EXPECT_TRUE(Record().Control(1)->Disabled);
    EXPECT_TRUE(IsWindowEnabled(host)) << "disabling a control must not disable its window";
    a.Title("标签");
    char after[32] = {};
    GetWindowTextA(host, after, sizeof after);
    EXPECT_STREQ(after, before);
    EXPECT_EQ(a.Title(), "标签");
    EXPECT_EQ(a.redraws, (std::vector<int>{9, 9}));
    a.Title("quiet", 0);
    EXPECT_EQ(a.redraws.size(), 2u);
}

}  // namespace
