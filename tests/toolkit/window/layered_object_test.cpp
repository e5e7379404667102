// The common object base and the event-routine convention.
#include "toolkit/window/layered_object.h"

#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/method_thunk.h"

namespace {

using namespace toolkit;
using sbtest::EnterControl;
using sbtest::HiddenWindow;
using sbtest::RecordingObject;

// --- Event routines ---------------------------------------------------------------------------

TEST(EventRoutineTest, CallablesTakeTheFirstArgumentsAsIntegers) {
    // Trace: the event gives {4, 10, 20, 30}, but the two-parameter callable takes only the first
    // two, so id becomes 4 and x becomes 10, and 20 and 30 are dropped.
    std::intptr_t id = 0, x = 0;
    EventRoutine two([&](std::intptr_t a, int b) {
        id = a;
        x = b;
        return 0;
    });
    EXPECT_EQ(two({4, 10, 20, 30}), 0);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(x, 10);
    // Arguments the event does not give read 0.
    EXPECT_EQ(two({9}), 0);
    EXPECT_EQ(id, 9);
    EXPECT_EQ(x, 0);

    // A callable that returns nothing has no answer to give, so the routine reports
    // kRoutineNotConsumed rather than 0.
    EventRoutine none([] {});
    EXPECT_EQ(none({1, 2}), kRoutineNotConsumed) << "a routine without an answer does not consume";
    // A callable taking EventArgsView sees the whole list: three arguments with 7 first give 3 *
    // 100 + 7 = 307.
    EventRoutine whole([](EventArgsView a) { return static_cast<std::intptr_t>(a.size()) * 100 + a[0]; });
    EXPECT_EQ(whole({7, 8, 9}), 307);
}

TEST(EventRoutineTest, NoRoutineIsEmptyAndAnswersNotConsumed) {
    // A default-constructed routine converts to false, and calling it still answers
    // kRoutineNotConsumed instead of failing.
    EventRoutine empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty({1}), kRoutineNotConsumed);
    // A null function pointer and the zero address both give empty routines, so absence is tested
    // the same way whatever the source.
    std::intptr_t (*nullFunction)(std::intptr_t) = nullptr;
    EXPECT_FALSE(EventRoutine(nullFunction));
    EXPECT_FALSE(EventRoutine::FromAddress(0));
}

// One struct serves as the target for both BindMethod and MethodThunk; last records the id that
// OnClick saw.
struct Listener {
    std::intptr_t last = 0;
    std::intptr_t OnClick(std::intptr_t id) {
        last = id;
        return id * 2;
    }
    std::intptr_t Sum(std::intptr_t a, std::intptr_t b) { return a + b; }
};

TEST(EventRoutineTest, MemberFunctionsAndRoutineAddressesBind) {
    Listener listener;
    // Only the first event argument reaches the one-parameter method: 21 arrives, 99 is dropped,
    // and 21 * 2 = 42 comes back.
    EventRoutine bound = BindMethod(&listener, &Listener::OnClick);
    EXPECT_EQ(bound({21, 99}), 42);
    EXPECT_EQ(listener.last, 21);

    // A plain routine address, here a method thunk, is called in the callback convention.
    MethodThunk thunk(&listener, &Listener::Sum);
    ASSERT_TRUE(thunk);
    // FromAddress passes the event arguments in order, so Sum gets 30 and 12 and answers 42.
    EventRoutine byAddress = EventRoutine::FromAddress(thunk.Address());
    EXPECT_EQ(byAddress({30, 12}), 42);
}

// --- The object's routine table ---------------------------------------------------------------

TEST(LayeredObjectTest, RoutinesAreStoredByEventNumber) {
    // Each setter stores its callable under the event constant that the getter is then queried
    // with.
    RecordingObject object;
    object.SetClickHandler([] { return 4; });
    object.SetDoubleClickHandler([] { return 5; });
    object.SetKeyUpHandler([] { return 11; });
    object.SetCloseHandler([] { return 16; });
    EXPECT_EQ(object.GetEventHandler(kEventClick)({}), 4);
    EXPECT_EQ(object.GetEventHandler(kEventDoubleClick)({}), 5);
    EXPECT_EQ(object.GetEventHandler(kEventKeyUp)({}), 11);
    EXPECT_EQ(object.GetEventHandler(kEventDestroyed)({}), 16);
    // Event numbers with no setter, as well as negative and far out-of-range ones, must all give
    // an empty routine.
    for (int event : {7, 17, -1, 1000}) EXPECT_FALSE(object.GetEventHandler(event)) << event;
}

TEST(LayeredObjectTest, ResetFieldsKeepsTagDisabledFlagAndDestroyedRoutine) {
    RecordingObject object;
    object.Tag("tag");
    object.SetDisabledFlag(1);
    object.SetCloseHandler([] {});
    object.SetClickHandler([] {});
    object.SetKeyDownHandler([] {});
    object.SetTitleText("title");
    object.SetState(3);
    object.AddChildId(2);
    object.SetAttributes({.absLeft = 1, .left = 2, .width = 30, .visible = 1, .clipInset = 4, .clipCorner = 6});
    object.SetHostWindow(reinterpret_cast<HWND>(0x10));
    object.SetControlId(5);

    // ResetFields clears almost everything, but keeps the tag, the disabled flag, the destroyed
    // routine and the clip corner; the checks below cover each field on either side of that line.
    object.ResetFields();
    EXPECT_EQ(object.Tag(), "tag");
    EXPECT_EQ(object.GetDisabledFlag(), 1);
    EXPECT_TRUE(object.GetEventHandler(kEventDestroyed));
    EXPECT_FALSE(object.GetEventHandler(kEventClick));
    EXPECT_FALSE(object.GetEventHandler(kEventKeyDown));
    EXPECT_EQ(object.GetTitle(), "");
    EXPECT_EQ(object.GetState(), 0);
    EXPECT_TRUE(object.ChildIds().empty());
    EXPECT_EQ(object.GetAbsoluteLeft(), 0);
    EXPECT_EQ(object.Left(), 0);
    EXPECT_EQ(object.Width(), 0);
    EXPECT_EQ(object.GetVisibleFlag(), 0);
    EXPECT_EQ(object.GetClipInset(), 0);
    EXPECT_EQ(object.GetClipCorner(), 6);
    // The host window and control id set above no longer count: IsCreated is false and the id is
    // back to 0.
    EXPECT_FALSE(object.IsCreated());
    EXPECT_EQ(object.GetControlId(), 0);
}

// 1 when the ID was there (its first occurrence goes); otherwise the list's length, the list as it was.
TEST(LayeredObjectTest, RemoveChildIdAnswersOneOrTheLengthOfTheList) {
    RecordingObject object;
    // The list keeps duplicates: adding 5, 7, 5 gives three entries.
    for (int id : {5, 7, 5}) object.AddChildId(id);
    // Trace: 9 is absent, so the answer is the length 3 and the list is unchanged; removing 5
    // takes only the first 5 and answers 1, leaving {7, 5}; the next miss answers the new length
    // 2.
    EXPECT_EQ(object.RemoveChildId(9), 3);
    EXPECT_EQ(object.ChildIds(), (std::vector<int>{5, 7, 5}));
    EXPECT_EQ(object.RemoveChildId(5), 1);
    EXPECT_EQ(object.ChildIds(), (std::vector<int>{7, 5}));
    EXPECT_EQ(object.RemoveChildId(9), 2);
    RecordingObject empty;
    // On an empty list a miss answers its length, 0.
    EXPECT_EQ(empty.RemoveChildId(2), 0);
}

// --- Objects in a window's control table --------------------------------------------------------

class ObjectInWindowTest : public sbtest::ToolkitTest {
protected:
    // Each test gets a fresh hidden 400 by 300 window; SetUp stops the test if creation fails,
    // since every case enters controls into it.
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        window_ = window.Create(HiddenWindow(400, 300));
        ASSERT_TRUE(window_);
    }
    // window is the toolkit object and window_ the handle its Create returned.
    LayeredWindow window;
    HWND window_ = nullptr;
};

TEST_F(ObjectInWindowTest, VisibilityCascadesAndAControlHiddenByItselfStaysHidden) {
    RecordingObject container, child, grandchild;
    // The last argument of EnterControl names the container's control id, which builds the chain
    // container c, child a, grandchild g; AddChildId records the same links on the objects.
    const int c = EnterControl(window_, container, {0, 0, 200, 200});
    const int a = EnterControl(window_, child, {10, 10, 100, 100}, c);
    const int g = EnterControl(window_, grandchild, {20, 20, 50, 50}, a);
    container.AddChildId(a);
    child.AddChildId(g);
    LayeredWindowRecord& record = *WindowRecordOf(window_);
    // Focus is put on the child so the test can check that hiding it gives the focus up.
    window.FocusedControl = a;

    // The child hides itself: its own child follows, and the focus is given up.
    EXPECT_EQ(child.ApplyVisible(0), 0);
    EXPECT_TRUE(record.Control(a)->HiddenBySelf);
    EXPECT_FALSE(record.Control(a)->Shown);
    EXPECT_FALSE(record.Control(g)->Shown);
    EXPECT_EQ(grandchild.GetVisibleFlag(), 0);
    // The grandchild gets exactly one WM_SHOWWINDOW, with wParam 0 and lParam kShowFromContainer,
    // telling it the change came from above.
    ASSERT_EQ(grandchild.Count(WM_SHOWWINDOW), 1);
    EXPECT_EQ(grandchild.messages.back().wParam, 0u);
    EXPECT_EQ(grandchild.messages.back().lParam, kShowFromContainer);
    EXPECT_EQ(window.FocusedControl, 0);
    // The child's own change and the grandchild's inherited one record different redraw arguments.
    EXPECT_EQ(child.redraws, (std::vector<int>{9}));
    EXPECT_EQ(grandchild.redraws, (std::vector<int>{0})) << "a change from the container redraws quietly";

    // Hiding and showing the container leaves the child hidden and its child untouched.
    container.ApplyVisible(0);
    container.ApplyVisible(1);
    EXPECT_TRUE(record.Control(c)->Shown);
    EXPECT_EQ(child.GetVisibleFlag(), 0);
    EXPECT_FALSE(record.Control(a)->Shown);
    EXPECT_EQ(child.Count(WM_SHOWWINDOW), 2);
    EXPECT_EQ(grandchild.Count(WM_SHOWWINDOW), 1);

    // The child shows itself again: the whole chain is shown.
    EXPECT_EQ(child.ApplyVisible(1), 1);
    EXPECT_TRUE(record.Control(a)->Shown);
    EXPECT_FALSE(record.Control(a)->HiddenBySelf);
    EXPECT_TRUE(record.Control(g)->Shown);
    EXPECT_EQ(grandchild.GetVisibleFlag(), 1);
    EXPECT_EQ(grandchild.messages.back().wParam, 1u);
}

TEST_F(ObjectInWindowTest, ApplyVisibleWithoutAValueOrAControlIdChangesNothing) {
    RecordingObject object;
    // Before EnterControl the object has no control entry, so ApplyVisible changes nothing and
    // answers 0.
    EXPECT_EQ(object.ApplyVisible(1), 0) << "not created";
    EnterControl(window_, object, {0, 0, 10, 10});
    // With no value the call only reports the current flag, 1, and asks for no redraw.
    EXPECT_EQ(object.ApplyVisible(std::nullopt), 1);
    EXPECT_TRUE(object.redraws.empty());
    // With a second argument of 0 the redraw is recorded with 0, like the quiet redraw from a
    // container above.
    object.ApplyVisible(0, 0);
    EXPECT_EQ(object.redraws, (std::vector<int>{0}));
}

// An object that goes before its window leaves the window's control table: the window's end (or
// a message) then reaches nothing that is gone. An entry that holds another object stays.
TEST_F(ObjectInWindowTest, AnObjectThatGoesFreesItsEntryInTheControlTable) {
    RecordingObject stays;
    int id = 0;
    {
        // goes is destroyed at the end of this scope while the window lives on, so its entry must
        // be cleared by then.
        RecordingObject goes;
        id = EnterControl(window_, goes, {0, 0, 10, 10});
        ASSERT_GT(id, 0);
    }
    // The entry stays in the table but is marked free with no control pointer.
    const ControlRecord* entry = ControlEntry(window_, id);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Free);
    EXPECT_EQ(entry->Control, nullptr);

    const int kept = EnterControl(window_, stays, {20, 0, 30, 10});
    {
        RecordingObject stranger;  // names the entry of another object as its own
        stranger.SetHostWindow(window_);
        stranger.SetControlId(kept);
    }
    // After the stranger is gone, the entry must still point at stays and still be in use.
    EXPECT_EQ(ControlEntry(window_, kept)->Control, &stays);
    EXPECT_FALSE(ControlEntry(window_, kept)->Free);
}

TEST_F(ObjectInWindowTest, OverlappingControlsAreListedFromTheHighestId) {
    // Eight controls get ids 1 to 8 in entry order; control 6 is entered under container 4, and
    // the comments give each rectangle's relation to control 2.
    RecordingObject o[8];
    const RECT rects[] = {
        {0, 0, 50, 50},        // 1 overlaps
        {40, 40, 90, 90},      // 2 the control asked about
        {80, 80, 120, 120},    // 3 overlaps
        {200, 200, 210, 210},  // 4 apart
        {50, 50, 60, 60},      // 5 overlaps but hidden
        {45, 45, 55, 55},      // 6 overlaps in another container
        {90, 40, 100, 50},     // 7 only touches
        {60, 60, 70, 70},      // 8 overlaps but free
    };
    for (int i = 0; i < 8; ++i) EnterControl(window_, o[i], rects[i], i == 5 ? 4 : 0);
    LayeredWindowRecord& record = *WindowRecordOf(window_);
    // Control 5 is hidden and entry 8 freed by hand after entry, so the search must skip both.
    record.Control(5)->Shown = false;
    record.Control(8)->Free = true;
    // out starts with 99 to show that the search replaces the list rather than appending to it.
    std::vector<int> out{99};
    // Only 1 and 3 qualify: 4 lies apart, 5 is hidden, 6 is in another container, 7 shares only
    // the edge x = 90, and 8 is free; the two are listed from the highest id and their count 2 is
    // answered.
    EXPECT_EQ(o[1].GetOverlappingControls(2, out), 2);
    EXPECT_EQ(out, (std::vector<int>{3, 1}));

    RecordingObject outside;  // no window record: the list is left as it is
    std::vector<int> untouched{7};
    EXPECT_EQ(outside.GetOverlappingControls(1, untouched), 0);
    EXPECT_EQ(untouched, (std::vector<int>{7}));
}

TEST_F(ObjectInWindowTest, WindowVisibilityAndDisabledFlag) {
    // A hidden window reports 0; each setter answers the value it set and changes the real
    // window's visibility or enabled state.
    EXPECT_EQ(window.Visible(), 0);
    EXPECT_EQ(window.Visible(1), 1);
    EXPECT_TRUE(IsWindowVisible(window_));
    EXPECT_EQ(window.Visible(0), 0);
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_EQ(window.Disabled(1), 1);
    EXPECT_FALSE(IsWindowEnabled(window_));
    EXPECT_EQ(window.Disabled(0), 0);
    EXPECT_TRUE(IsWindowEnabled(window_));

    // A LayeredWindow that was never created has no handle, so the setters answer 0 and the flag
    // stays 0.
    LayeredWindow unused;
    EXPECT_EQ(unused.Visible(1), 0);
    EXPECT_EQ(unused.Disabled(1), 0);
    EXPECT_EQ(unused.GetDisabledFlag(), 0);
}

TEST_F(ObjectInWindowTest, TitleReachesTheWindowUnlessToldNot) {
    // Title with one argument also sets the window text; a second argument of 0 stores the title
    // only, so the text keeps the first value while Title() reports two.
    window.Title("一");
    char text[16] = {};
    GetWindowTextA(window_, text, sizeof text);
    EXPECT_STREQ(text, "一");
    window.Title("two", 0);
    GetWindowTextA(window_, text, sizeof text);
    EXPECT_STREQ(text, "一");
    EXPECT_EQ(window.Title(), "two");
}

TEST_F(ObjectInWindowTest, SettingAWindowPositionMovesIt) {
    // Setting Left and Width moves the window at once, and the getters then report the stored
    // values.
    window.Left(30);
    window.Width(150);
    RECT r{};
    GetWindowRect(window_, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(window.Left(), 30);
    EXPECT_EQ(window.Width(), 150);
}

}  // namespace
