// The list control's answers to the mouse and the keys: hit tests over the header and the rows,
// the hot item with its routine and tooltip, click selection through button messages, column
// drags, the wheel, overlay regions, the message hook, what a destroyed window leaves, and the
// in-place editor's round trip.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/list/generic_list_fixture.h"
#include "tests/toolkit/controls/base/lock_held_elsewhere.h"

namespace {

using namespace toolkit;

using Calls = std::vector<std::vector<std::intptr_t>>;

// A routine that records its arguments (the first n of them) and answers `answer`.
EventRoutine Recorder(Calls& calls, std::size_t n, std::intptr_t answer = 0) {
    // The routine holds `calls` by reference, so the vector must outlive every list that keeps the
    // routine. It keeps at most n arguments, and fewer if fewer arrive: with n = 3 and arguments
    // (id, 2, 0, …) it records {id, 2, 0}.
    return EventRoutine([&calls, n, answer](EventArgsView args) {
        std::vector<std::intptr_t> taken;
        for (std::size_t i = 0; i < n && i < args.size(); ++i) taken.push_back(args[i]);
        calls.push_back(taken);
        return answer;
    });
}

// Every test here starts from a detail list with 20 items. Points are given in list coordinates
// and pass through HostX and HostY before they are sent to the host.
class ListInputTest : public GenericListTest {
protected:
    // A detail list at (10, 20), 200 x 160, with 20 items.
    void SetUp() override {
        GenericListTest::SetUp();
        ASSERT_GT(MakeDetail({.left = 10, .top = 20, .height = 160}, 20), 0);
    }
    // The middle of item's row (first column) in host coordinates.
    POINT RowPoint(int item) {
        const RECT r = list_.GetItemRect(item);
        // The x sits 20 pixels inside the row's left edge, so the point lands in the first column.
        // The y is the row's midpoint: a row spanning 21..47 gives 34.
        return POINT{HostX(r.left + 20), HostY((r.top + r.bottom) / 2)};
    }
    void MoveTo(POINT p) { Mouse(WM_MOUSEMOVE, p.x, p.y); }
    // Only the press carries the modifier keys; the release is sent bare. Any Shift or Ctrl
    // behaviour therefore has to be decided on the press.
    void Click(POINT p, WPARAM keys = MK_LBUTTON) {
        Mouse(WM_LBUTTONDOWN, p.x, p.y, keys);
        Mouse(WM_LBUTTONUP, p.x, p.y);
    }
};

// ---- Hit tests ------------------------------------------------------------------------------------

// The public form and the item a click leaves answer the same: -1 over the header band, -2 over a
// column edge.
TEST_F(GenericListTest, HitTestsOverTheHeader) {
    ASSERT_GT(MakeDetail({.left = 10, .top = 20, .height = 160}, 3), 0);
    list_.InsertColumn({.width = 60});
    list_.SetColumnWidth(1, 80);
    // The header points below are only right while the horizontal bar sits at its unscrolled
    // position, which reads 1.
    ASSERT_EQ(list_.HScrollBar().Position(), 1);
    const struct {
        int x, y, item, column;
    } cases[] = {{78, 10, -2, 1}, {140, 21, -2, 2}, {77, 10, -1, 0}, {78, 1, -1, 0}, {30, 1, -1, 0}};
    for (const auto& c : cases) {
        // The -5 seed shows that ItemAt writes the column on every call, including band hits that
        // answer 0.
        int column = -5;
        EXPECT_EQ(list_.ItemAt(HostX(c.x), HostY(c.y), &column), c.item) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(list_.ItemFromPoint(HostX(c.x), HostY(c.y)), c.item) << c.x << "," << c.y;
        // ClickedItem is reset to 7 before both the press and the release, so each message has to
        // overwrite it with its own hit result.
        list_.ClickedItem = 7;
        Mouse(WM_LBUTTONDOWN, HostX(c.x), HostY(c.y), MK_LBUTTON);
        EXPECT_EQ(list_.GetClickedItem(), c.item) << "pressed at " << c.x << "," << c.y;
        list_.ClickedItem = 7;
        Mouse(WM_LBUTTONUP, HostX(c.x), HostY(c.y));
        EXPECT_EQ(list_.GetClickedItem(), c.item) << "released at " << c.x << "," << c.y;
    }
    EXPECT_EQ(list_.GetColumnWidth(1), 80) << "a press and release on an edge changes no width";
    // From y 22 the rows are tested: row 1 spans y 21..47.
    EXPECT_EQ(list_.ItemAt(HostX(78), HostY(22)), 1);
    // A point below the last of the three rows answers 0, not a negative header code.
    EXPECT_EQ(list_.ItemAt(HostX(30), HostY(200)), 0);
}

TEST_F(GenericListTest, WithoutAHeaderNoHeaderHits) {
    ASSERT_GT(MakeDetail({.left = 10, .top = 20, .height = 160, .headerShown = 0}, 3), 0);
    list_.InsertColumn({.width = 60});
    list_.SetColumnWidth(1, 80);
    // These are the header test points from the previous test; with no header they all land in
    // rows.
    for (const POINT p : {POINT{78, 10}, POINT{140, 21}, POINT{77, 10}, POINT{78, 1}}) {
        EXPECT_GE(list_.ItemAt(HostX(p.x), HostY(p.y)), 0) << p.x << "," << p.y;
    }
    // Without a header the rows start at the top, so y 5 is already inside row 1.
    EXPECT_EQ(list_.ItemAt(HostX(30), HostY(5)), 1);
}

// ---- The hot item ---------------------------------------------------------------------------------

TEST_F(ListInputTest, TheHotItemFollowsTheMouse) {
    Calls calls;
    // The hot routine's first three arguments are the control id, the new hot item and the
    // previous one, where 0 means none.
    list_.SetHotItemHandler(Recorder(calls, 3));
    const std::intptr_t id = list_.GetControlId();
    list_.Item(2)->TipText = "second";

    MoveTo(RowPoint(2));
    EXPECT_EQ(calls, (Calls{{id, 2, 0}}));
    EXPECT_EQ(list_.Item(2)->Hot, 1);
    // A move that stays on the same row raises no second event.
    MoveTo(RowPoint(2));
    EXPECT_EQ(calls.size(), 1u) << "no change, no event";
    MoveTo(RowPoint(3));
    EXPECT_EQ(calls.back(), (std::vector<std::intptr_t>{id, 3, 2}));
    EXPECT_EQ(list_.Item(2)->Hot, 0);

    // The header band keeps the hot row.
    MoveTo(POINT{HostX(50), HostY(10)});
    // The move into the header band raised no event and left row 3 hot and recorded as
    // LastHotItem.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(list_.Item(3)->Hot, 1);
    EXPECT_EQ(list_.LastHotItem, 3);

    // Leaving the window clears both the row's Hot flag and HotItem.
    Send(WM_MOUSELEAVE);
    EXPECT_EQ(list_.Item(3)->Hot, 0);
    EXPECT_EQ(list_.HotItem, 0);
}

TEST_F(ListInputTest, TheToolFollowsTheHotItem) {
    list_.Item(2)->TipText = "second";
    MoveTo(RowPoint(2));
    char text[80] = {};
    TTTOOLINFOA info{};
    info.cbSize = sizeof(info);
    info.hwnd = host_;
    // The list's tool is found by the host window together with the control id.
    info.uId = static_cast<UINT_PTR>(list_.GetControlId());
    info.lpszText = text;
    ASSERT_TRUE(SendMessageA(list_.ToolTip().GetWindow(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    const RECT row = list_.GetItemRect(2);
    EXPECT_EQ(info.rect.left, HostX(row.left));
    EXPECT_EQ(info.rect.top, HostY(row.top));
    // The tool's rectangle covers only the first column of the hot row, from the row's left edge
    // across column 1's width.
    EXPECT_EQ(info.rect.right, HostX(row.left) + list_.GetColumnWidth(1));
    EXPECT_EQ(info.rect.bottom, HostY(row.bottom));
    SendMessageA(list_.ToolTip().GetWindow(), TTM_GETTEXTA, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, "second");

    // A column edge (no item) clears the tool.
    MoveTo(POINT{HostX(list_.GetColumnWidth(1) - 1), HostY(10)});
    // One pixel left of column 1's right edge, in the header band, lies on the edge, so HotItem is
    // the edge code -2.
    ASSERT_EQ(list_.HotItem, -2);
    text[0] = 'x';
    SendMessageA(list_.ToolTip().GetWindow(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_TRUE(IsRectEmpty(&info.rect));
}

TEST_F(ListInputTest, OverTheBarNothingIsHot) {
    ASSERT_EQ(list_.VScrollShown, 1);
    MoveTo(RowPoint(2));
    ASSERT_EQ(list_.Item(2)->Hot, 1);
    const RECT bar = list_.VScrollBar().GetAbsoluteBounds();
    // GetAbsoluteBounds is used without HostX or HostY, so these are already host coordinates.
    // Moving onto the bar clears the hot row.
    MoveTo(POINT{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2});
    EXPECT_EQ(list_.Item(2)->Hot, 0);
    EXPECT_EQ(list_.HotItem, 0);
}

// ---- Clicks ---------------------------------------------------------------------------------------

TEST_F(ListInputTest, ClickSelectionByModifiers) {
    Calls items;
    Calls current;
    // Both click routines get the control id and the item.
    list_.SetItemClickHandler(Recorder(items, 2));
    list_.SetCurrentItemClickHandler(Recorder(current, 2));
    const std::intptr_t id = list_.GetControlId();

    Click(RowPoint(2));
    EXPECT_EQ(list_.Selection, std::vector<int>{2});
    EXPECT_EQ(items, (Calls{{id, 2}}));
    EXPECT_EQ(current, (Calls{{id, 2}}));

    Click(RowPoint(5), MK_LBUTTON | MK_SHIFT);
    // A Shift range from anchor 2 to item 5 lists the clicked item first, then the rest of the
    // range in ascending order: {5, 2, 3, 4}.
    EXPECT_EQ(list_.Selection, (std::vector<int>{5, 2, 3, 4}));
    EXPECT_EQ(list_.CurrentItem, 5);

    // Ctrl on a selected item: out, and the last listed item is current.
    Click(RowPoint(3), MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(list_.Selection, (std::vector<int>{5, 2, 4}));
    EXPECT_EQ(list_.CurrentItem, 4);
    EXPECT_EQ(list_.Item(3)->Selected, 0);

    // Shift with the anchor on the clicked item lists it once.
    Click(RowPoint(4), MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(list_.Selection, std::vector<int>{4});

    // Ctrl and Shift together is a plain click.
    Click(RowPoint(6), MK_LBUTTON | MK_CONTROL | MK_SHIFT);
    EXPECT_EQ(list_.Selection, std::vector<int>{6});
    // A plain click also moves the anchor to the clicked item.
    EXPECT_EQ(list_.SelectionAnchor, 6);

    // A click on the shown vertical bar keeps the selection; on empty space it goes.
    const RECT bar = list_.VScrollBar().GetAbsoluteBounds();
    Click(POINT{(bar.left + bar.right) / 2, bar.bottom - 20});
    EXPECT_EQ(list_.Selection, std::vector<int>{6});
    // With only two items, y 150 falls in empty space below the rows.
    list_.ClearItems();
    for (int i = 0; i < 2; ++i) AddItem(Name(i));
    list_.SelectItem(1);
    Click(POINT{HostX(50), HostY(150)});
    EXPECT_TRUE(list_.Selection.empty());
    // When the selection empties, the current-item routine is called again with item 0.
    EXPECT_EQ(current.back(), (std::vector<std::intptr_t>{id, 0})) << "the current item became none";
}

TEST_F(ListInputTest, ArrowKeysKeepTheSelectionInStep) {
    Click(RowPoint(2));
    Send(WM_KEYDOWN, VK_DOWN);
    // Down moves the current item and the selection together and drops the old selection.
    EXPECT_EQ(list_.CurrentItem, 3);
    EXPECT_EQ(list_.Selection, std::vector<int>{3});
    EXPECT_EQ(list_.Item(2)->Selected, 0);
    Send(WM_KEYDOWN, VK_UP);
    Send(WM_KEYDOWN, VK_UP);
    // Three presses of Up from item 3 go 3, 2, 1 and then stay on 1; the first item is the floor.
    Send(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(list_.CurrentItem, 1);
    EXPECT_EQ(list_.Selection, std::vector<int>{1});
    Send(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(list_.CurrentItem, 1) << "left and right do nothing in the detail view";
}

TEST_F(ListInputTest, DoubleAndRightClicksReportTheItem) {
    Calls doubles;
    Calls downs;
    Calls ups;
    list_.SetDoubleClickHandler(Recorder(doubles, 3));
    list_.SetRightDownHandler(Recorder(downs, 2));
    list_.SetRightUpHandler(Recorder(ups, 2));
    const std::intptr_t id = list_.GetControlId();
    MoveTo(RowPoint(3));
    const POINT p = RowPoint(3);
    Mouse(WM_LBUTTONDBLCLK, p.x, p.y);
    Mouse(WM_RBUTTONDOWN, p.x, p.y);
    Mouse(WM_RBUTTONUP, p.x, p.y);
    // The double-click routine gets a third argument, which reads 1 here; the right-button
    // routines get only the id and the item.
    EXPECT_EQ(doubles, (Calls{{id, 3, 1}}));
    EXPECT_EQ(downs, (Calls{{id, 3}}));
    EXPECT_EQ(ups, (Calls{{id, 3}}));
    EXPECT_TRUE(list_.Selection.empty()) << "right clicks select nothing";

    // Over the shown bar no double click; over a hidden bar's place it counts.
    const RECT bar = list_.VScrollBar().GetAbsoluteBounds();
    Mouse(WM_LBUTTONDBLCLK, (bar.left + bar.right) / 2, bar.bottom - 20);
    EXPECT_EQ(doubles.size(), 1u);
    while (list_.GetItemCount() > 2) list_.DeleteItem(list_.GetItemCount());
    ASSERT_EQ(list_.VScrollBar().GetVisibleFlag(), 0);
    // The bar's old rectangle, captured before the items were deleted, is reused. With the bar
    // hidden, that space is list area and the double click counts.
    Mouse(WM_LBUTTONDBLCLK, (bar.left + bar.right) / 2, bar.bottom - 20);
    EXPECT_EQ(doubles.size(), 2u);
}

// ---- Column drags ---------------------------------------------------------------------------------

TEST_F(ListInputTest, ADraggedColumnEdgeAsksTheRoutine) {
    list_.InsertColumn({.width = 60});
    list_.SetColumnWidth(1, 80);
    Calls asked;
    std::intptr_t answer = 0;
    // The resize routine gets the control id, the column, the proposed width and two further
    // arguments that are 0 in this drag. Its answer decides whether the width is applied.
    list_.SetColumnResizeHandler(EventRoutine([&](EventArgsView args) {
        asked.push_back({args[0], args[1], args[2], args[3], args[4]});
        return answer;
    }));
    // Column 1 is 80 wide, so list x 79 is on its right edge, inside the header band.
    const int edgeX = HostX(79);
    const int edgeY = HostY(10);
    Mouse(WM_MOUSEMOVE, edgeX, edgeY);
    ASSERT_EQ(list_.HotItem, -2);
    Mouse(WM_LBUTTONDOWN, edgeX, edgeY, MK_LBUTTON);
    ASSERT_EQ(list_.Resizing, 1);
    Mouse(WM_MOUSEMOVE, edgeX + 20, edgeY);
    // A 20-pixel move from the press proposes 80 + 20 = 100. The answer 0 refuses it, so the width
    // stays 80.
    EXPECT_EQ(asked, (Calls{{list_.GetControlId(), 1, 100, 0, 0}}));
    EXPECT_EQ(list_.GetColumnWidth(1), 80) << "vetoed";
    answer = 1;
    Mouse(WM_MOUSEMOVE, edgeX + 25, edgeY);
    // The width is measured from the press point, not from the refused move: 80 + 25 = 105.
    EXPECT_EQ(list_.GetColumnWidth(1), 105);
    // Dragged past the column's left edge: width 0, never negative.
    Mouse(WM_MOUSEMOVE, edgeX - 200, edgeY);
    EXPECT_EQ(list_.GetColumnWidth(1), 0);
    Mouse(WM_LBUTTONUP, edgeX, edgeY);
    EXPECT_EQ(list_.Resizing, 0);
    // The routine captures locals of this test, so it is removed before they go out of scope.
    list_.SetColumnResizeHandler({});
}

// ---- The wheel ------------------------------------------------------------------------------------

TEST_F(ListInputTest, TheWheelStopsAtBothEnds) {
    // The wheel delta rides in the high word of wParam; a positive delta scrolls toward the top.
    const auto wheel = [&](int delta) { Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0); };
    wheel(120);
    // At the top a positive notch leaves the position at 1.
    EXPECT_EQ(list_.VScrollBar().Position(), 1);
    wheel(-120);
    // One notch down moves one row height, 26, so 1 becomes 27. VScrollPos follows at once.
    EXPECT_EQ(list_.VScrollBar().Position(), 27);
    EXPECT_EQ(list_.VScrollPos, 27) << "laid out at the new position";
    for (int i = 0; i < 30; ++i) wheel(-120);
    // Thirty more notches stop at 381, the end of the range, where item 20 is the last one
    // visible.
    EXPECT_EQ(list_.VScrollBar().Position(), 381);
    EXPECT_EQ(list_.LastVisible, 20);
    wheel(120);
    // One notch back up from the end gives 381 - 26 = 355.
    EXPECT_EQ(list_.VScrollBar().Position(), 355);

    GenericListBox fits;
    ASSERT_GT(fits.CreateDetailView({.parent = host_, .height = 160}), 0);
    fits.InsertItem(-1, {.text = "one"});
    SendControlMessage(fits.GetControlId(), host_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    // The list with one item needs no bar, and the wheel leaves its position at 1.
    EXPECT_EQ(fits.VScrollBar().Position(), 1) << "no bar, no wheel";
}

TEST_F(ListInputTest, ABusyLockSkipsTheGuardedWork) {
    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    list_.SetLock(&lock);
    {
        // While `busy` lives, the list finds its lock already taken.
        LockHeldElsewhere busy(lock);
        MoveTo(RowPoint(2));
        EXPECT_EQ(list_.HotItem, 0) << "the move is skipped";
        Click(RowPoint(2));
        // The press still records its hit item in HotItem, but the selection work is skipped.
        EXPECT_EQ(list_.HotItem, 2) << "the press still finds its item";
        EXPECT_TRUE(list_.Selection.empty()) << "but selects nothing";
        list_.VScrollBar().Position(40);
        list_.Notify(40);
        // Notify does no layout while the lock is busy, so VScrollPos stays at 1 even though the
        // bar already reads 40.
        EXPECT_EQ(list_.VScrollPos, 1) << "no layout while the lock is busy";
    }
    // Once the lock is free, the same Notify lays the list out at 40.
    list_.Notify(40);
    EXPECT_EQ(list_.VScrollPos, 40);
    MoveTo(RowPoint(3));
    EXPECT_EQ(list_.HotItem, 3);
    // The lock is detached before it is deleted, so the list never keeps a pointer to a destroyed
    // critical section.
    list_.ClearLock();
    DeleteCriticalSection(&lock);
}

// ---- Overlays, hooks and the reset ----------------------------------------------------------------

TEST_F(ListInputTest, OverlayRegionsReportMovesAndLeaving) {
    list_.AddPicture(MakeFilledPicture(20, 20, 0xFFFF0000), POINT{100, 30});
    list_.AddPicture(MakeFilledPicture(20, 20, 0xFF00FF00), POINT{110, 40});
    // Overlay regions exist only after a paint: one rectangle per picture, both in list
    // coordinates.
    Paint();
    ASSERT_EQ(list_.OverlayRects.size(), 2u);
    Calls calls;
    list_.SetOverlayHandler(Recorder(calls, 2));
    MoveTo(POINT{HostX(105), HostY(35)});
    MoveTo(POINT{HostX(115), HostY(45)});  // both regions: the first one counts
    MoveTo(POINT{HostX(125), HostY(55)});  // only the second
    MoveTo(POINT{HostX(180), HostY(140)});
    MoveTo(POINT{HostX(181), HostY(140)});
    Mouse(WM_LBUTTONDOWN, HostX(105), HostY(35), MK_LBUTTON);
    // Each call is {region, code}. Moves over the regions give code 1, and where the regions
    // overlap the first region wins. The move to (180, 140) reports code 2 for leaving region 2.
    // The next move, over no region, reports nothing. The press gives code 3.
    EXPECT_EQ(calls, (Calls{{1, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 3}}));
    Mouse(WM_LBUTTONUP, HostX(105), HostY(35));
}

TEST_F(ListInputTest, TheHookRunsBeforeOrAfterTheList) {
    std::vector<int> seen;
    list_.SetMessageHook(EventRoutine([&](EventArgsView args) {
                             // args[2] holds the message.
                             if (args[2] == WM_KEYDOWN) seen.push_back(list_.CurrentItem);
                             return 0;
                         }),
                         0);
    list_.SelectItem(2);
    Send(WM_KEYDOWN, VK_DOWN);
    list_.SetMessageHook(EventRoutine([&](EventArgsView args) {
                             if (args[2] == WM_KEYDOWN) seen.push_back(list_.CurrentItem);
                             return 0;
                         }),
                         1);
    Send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(seen, (std::vector<int>{2, 4}));
}

TEST_F(ListInputTest, ADestroyedWindowLeavesHooksAndPicturesBehind) {
    int hooked = 0;
    list_.SetMessageHook(EventRoutine([&](EventArgsView) {
                             ++hooked;
                             return 0;
                         }),
                         0);
    list_.AddPicture(MakeFilledPicture(4, 4, 0xFF0000FF), POINT{1, 1});
    Calls scrolled;
    list_.SetScrollHandler(Recorder(scrolled, 4));
    list_.SetItemClickHandler(Recorder(scrolled, 1));
    list_.SelectItem(3);
    // Destroying the host clears the control's id, items, columns, selection, click routine and
    // tooltip window. The scroll routine, pictures and message hook survive.
    ASSERT_TRUE(DestroyWindow(host_));
    EXPECT_EQ(list_.GetControlId(), 0);
    EXPECT_EQ(list_.ParentWindow(), nullptr);
    EXPECT_EQ(list_.GetItemCount(), 0);
    EXPECT_EQ(list_.GetColumnCount(), 0);
    EXPECT_TRUE(list_.Selection.empty());
    EXPECT_FALSE(list_.ItemClickRoutine);
    EXPECT_TRUE(list_.ScrollRoutine);
    EXPECT_EQ(list_.Pictures.size(), 1u);
    EXPECT_TRUE(static_cast<const ListBoxState&>(list_).MessageHookRoutine);
    EXPECT_EQ(list_.ToolTip().GetWindow(), nullptr);

    // Created again in a new window, the hook still sees its messages.
    LayeredWindow again;
    host_ = again.Create(sbtest::HiddenWindow(400, 300));
    ASSERT_TRUE(host_);
    // The empty options give a detail list with 2 items in the new host. The hook kept across
    // destruction is already attached to it.
    ASSERT_GT(MakeDetail({}, 2), 0);
    hooked = 0;
    Send(WM_KEYDOWN, VK_DOWN);
    // The hook fires once for the single key message.
    EXPECT_EQ(hooked, 1);
    DestroyWindow(host_);
}

// ---- The in-place editor --------------------------------------------------------------------------

class RecordingEditor : public ListCellEditor {
public:
    // The placement is recorded only when the editor is closed. The text always restarts from the
    // recorded placement's text, which discards anything typed earlier.
    bool Open(const Placement& placement) override {
        if (!open) last = placement;
        open = true;
        ++opened;
        text = last.text;
        return true;
    }
    bool IsOpen() const override { return open; }
    std::string Text() const override { return text; }
    void Close() override { open = false; }
    // Each requested position is stored in order; an empty optional is kept as an entry too.
    void Follow(std::optional<RECT> bounds) override { follows.push_back(bounds); }

    bool open = false;
    int opened = 0;
    std::string text;
    Placement last;
    std::vector<std::optional<RECT>> follows;  // where the list asked it to go, in order
};

TEST_F(ListInputTest, TheEditRoundTrip) {
    RecordingEditor editor;
    list_.SetCellEditor(&editor);
    list_.BeginCellEdit({.column = 1, .item = 2});
    ASSERT_TRUE(editor.open);
    const RECT cell = list_.GetCellRect(2, 1);
    EXPECT_EQ(editor.last.text, "b2");
    EXPECT_EQ(editor.last.container, list_.GetControlId());
    // The editor sits one pixel left of the cell, spans column 1's width and is one row tall (26).
    EXPECT_EQ(editor.last.left, cell.left - 1);
    EXPECT_EQ(editor.last.top, cell.top);
    EXPECT_EQ(editor.last.width, list_.GetColumnWidth(1));
    EXPECT_EQ(editor.last.height, 26);
    EXPECT_EQ(editor.last.backColour, 0xFFFFFF);
    EXPECT_EQ(editor.last.backAlpha, 0);
    EXPECT_EQ(editor.last.border, 1);

    editor.text = "typed";
    // A second edit first commits the open one into its own cell.
    list_.BeginCellEdit({.column = 1, .item = 4});
    EXPECT_EQ(list_.GetItemText(2), "typed");
    EXPECT_EQ(list_.GetItemText(4), "d4");
    EXPECT_EQ(editor.last.text, "d4");
    editor.text = "fourth";
    // Committing closes the editor and writes its text into the edited cell only.
    list_.CommitCellEdit();
    EXPECT_FALSE(editor.open);
    EXPECT_EQ(list_.GetItemText(4), "fourth");
    EXPECT_EQ(list_.GetItemText(2), "typed");

    // Without an edit nothing happens; an unchanged text leaves the cell alone.
    list_.CommitCellEdit();
    list_.BeginCellEdit({.column = 1, .item = 5});
    // The editor's text was reset to the cell's own "e5" when it opened, so this commit leaves the
    // cell unchanged.
    list_.CommitCellEdit();
    EXPECT_EQ(list_.GetItemText(5), "e5");
    // The editor is a local object, so it is detached before it is destroyed.
    list_.SetCellEditor(nullptr);
}

TEST_F(ListInputTest, AScrollCommitsTheEditWhenAsked) {
    RecordingEditor editor;
    list_.SetCellEditor(&editor);
    // commitOnScroll asks the list to commit this edit when it is laid out at a new scroll
    // position.
    list_.BeginCellEdit({.column = 1, .item = 1, .commitOnScroll = 1});
    editor.text = "scrolled";
    list_.VScrollBar().Position(40);
    // The Notify that lays out at 40 commits "scrolled" into item 1 and closes the editor.
    list_.Notify(40);
    EXPECT_FALSE(editor.open);
    EXPECT_EQ(list_.GetItemText(1), "scrolled");
    list_.SetCellEditor(nullptr);
}

}  // namespace
