// The list control with cell elements on a real window: hot and pressed elements, the element
// click and down routines, disabled elements, element tooltips and cursors, the row-click picture
// mode, the header's mouse-down routine, the hit tests behind them, the edit box following its
// cell, and the pixels of texts, element faces and buttons, progress bars and tile looks.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/list/generic_list_fixture.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/toolkit_startup.h"

namespace {

using namespace toolkit;
using sbtest::Near;
using Calls = std::vector<std::vector<std::intptr_t>>;

EventRoutine Recorder(Calls& calls) {
    // Copies each call's arguments into `calls`, which is captured by reference, and returns 0.
    return EventRoutine([&calls](EventArgsView args) {
        calls.emplace_back(args.begin(), args.end());
        return std::intptr_t{0};
    });
}

constexpr int kWhiteBack = 0xFFFFFF;

// Dark pixels (a drawn text) inside the rectangle of the list's surface.
int DarkPixels(const GenericListTest& t, HDC surface, RECT r) {
    (void)t;
    // Counts pixels in the half-open rectangle [left, right) x [top, bottom) whose red, green and
    // blue bytes are all below 128.
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const std::uint32_t p = sbtest::SurfacePixel(surface, x, y);
            if (((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128) ++dark;
        }
    }
    return dark;
}

// A detail list at (10, 20), 300 x 200 on white, three items and a second column 150 wide whose
// cell of item 1 holds one element with a button that always shows.
class ElementListTest : public GenericListTest {
protected:
    void SetUp() override {
        GenericListTest::SetUp();
        // The list is 300 x 200 at (10, 20), opaque white, with three items.
        ASSERT_GT(MakeDetail({.left = 10, .top = 20, .width = 300, .height = 200, .backColour = kWhiteBack,
                              .backAlpha = 255},
                             3),
                  0);
        // The new column is column 2 and keeps its 150 width, which the edit-rect check expects.
        // SetColumnWidth then narrows column 1 to 120.
        ASSERT_EQ(list_.InsertColumn({.width = 150}), 1);
        list_.SetColumnWidth(1, 120);
        ListElementButton button;
        // The button shows without hovering, carries a red 8 x 8 image and has its own tooltip
        // text.
        button.AlwaysShown = 1;
        button.Image = MakeFilledPicture(8, 8, 0xFFFF0000);
        button.ToolTip = "button tip";
        // AddElement(item 1, column 2) returns element number 1.
        ASSERT_EQ(list_.AddElement(1, 2, {.text = "E", .width = 60, .height = 18, .toolTip = "element tip",
                                          .button = button}),
                  1);
        // Refresh runs before the tests read the element's and button's rectangles.
        list_.Refresh();
        id_ = list_.GetControlId();
    }
    const ListElement& Element() { return *list_.CellContent(1, 2)->Element(1); }
    RECT ElementBox() { return *list_.CellContent(1, 2)->ElementRect(1); }
    // A point of the element clear of its button, and the button's middle (host coordinates).
    POINT OnElement() {
        // Four pixels into the element's left side at mid height; the hit test below confirms this
        // point misses the button.
        const RECT e = ElementBox();
        return {HostX(e.left + 4), HostY((e.top + e.bottom) / 2)};
    }
    POINT OnButton() {
        const RECT b = Element().ButtonRect;
        return {HostX((b.left + b.right) / 2), HostY((b.top + b.bottom) / 2)};
    }
    void Move(POINT p) { Mouse(WM_MOUSEMOVE, p.x, p.y); }
    void Down(POINT p) { Mouse(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON); }
    void Up(POINT p) { Mouse(WM_LBUTTONUP, p.x, p.y); }
    std::string ToolText() {
        // The text of the tooltip tool registered under the list's control id.
        return sbtest::ToolOf(list_.ToolTip().GetWindow(), host_, static_cast<UINT_PTR>(id_)).text;
    }

    std::intptr_t id_ = 0;
};

// ---- Hit tests ------------------------------------------------------------------------------------

TEST_F(ElementListTest, HitTestsFindElementsButtonsPicturesColumnsAndEditRects) {
    const POINT e = OnElement();
    const POINT b = OnButton();
    int column = 0;
    // Finds the element under the point within item 1's row and reports its column. Item 2 and the
    // absent item 9 give 0.
    EXPECT_EQ(list_.ActiveElementAt(1, e.x, e.y, &column), 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(list_.ActiveElementAt(2, e.x, e.y), 0) << "another item's cells";
    EXPECT_EQ(list_.ActiveElementAt(9, e.x, e.y), 0);
    int element = 0;
    column = 0;
    // Reports the column and element number of the button under the point.
    EXPECT_EQ(list_.ElementButtonAt(1, &column, &element, b.x, b.y), 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(element, 1);
    EXPECT_EQ(list_.ElementButtonAt(1, nullptr, nullptr, e.x, e.y), 0) << "the element clear of its button";

    // A hidden element is no active one.
    list_.SetElementHidden(2, 1, 1, 1);
    // The column-first calls pass 2, 1 for the cell that AddElement named 1, 2; while hidden, the
    // element is not found.
    EXPECT_EQ(list_.ActiveElementAt(1, e.x, e.y), 0);
    list_.SetElementHidden(2, 1, 1, 0);

    // The item's picture box.
    list_.Item(2)->PictureBounds = RECT{5, 60, 25, 80};
    // Both edges count as inside: (25, 80) hits the box, while x 26 misses. Item 1 has no such
    // box.
    EXPECT_EQ(list_.PointInItemPicture(2, HostX(5), HostY(60)), 1);
    EXPECT_EQ(list_.PointInItemPicture(2, HostX(25), HostY(80)), 1) << "edges inside";
    EXPECT_EQ(list_.PointInItemPicture(2, HostX(26), HostY(70)), 0);
    EXPECT_EQ(list_.PointInItemPicture(1, HostX(10), HostY(70)), 0);

    // ColumnAt: the hot row's cells, else the header cells.
    const RECT one = list_.GetCellRect(1, 1);
    const RECT two = list_.GetCellRect(1, 2);
    const int y = HostY((one.top + one.bottom) / 2);
    // Moving over row 1 makes it hot, so ColumnAt uses that row's cells.
    Move({HostX(one.left + 5), y});
    EXPECT_EQ(list_.ColumnAt(HostX(one.left + 5), y), 1);
    EXPECT_EQ(list_.ColumnAt(HostX(two.left + 5), y), 2);
    Send(WM_MOUSELEAVE);
    // After the leave no row is hot, and list y 5 in the header still finds column 2.
    EXPECT_EQ(list_.ColumnAt(HostX(two.left + 5), HostY(5)), 2) << "the header cell";

    // The edit box's rectangle over a cell: the cell one pixel left, the column wide, a row high.
    const drawing::RectF r = list_.GetCellEditRect(2, 2);
    const RECT cell = list_.GetCellRect(2, 2);
    // X = 10 (list left) + cell.left - 1 and Y = 20 + cell.top. The width is column 2's 150 and
    // the height is one row.
    EXPECT_FLOAT_EQ(r.X, static_cast<float>(10 + cell.left - 1));
    EXPECT_FLOAT_EQ(r.Y, static_cast<float>(20 + cell.top));
    EXPECT_FLOAT_EQ(r.Width, 150.0f);
    EXPECT_FLOAT_EQ(r.Height, static_cast<float>(list_.RowHeight));
    // A third argument of 1 gives the same rectangle relative to the list.
    const drawing::RectF relative = list_.GetCellEditRect(2, 2, 1);
    EXPECT_FLOAT_EQ(relative.X, static_cast<float>(cell.left - 1));
    EXPECT_FLOAT_EQ(relative.Y, static_cast<float>(cell.top));
}

// ---- Element interaction --------------------------------------------------------------------------

TEST_F(ElementListTest, HotAndPressedElementsFireTheirRoutines) {
    Calls clicks, downs;
    list_.SetElementClickHandler(Recorder(clicks));
    list_.SetElementDownHandler(Recorder(downs));

    // Straight onto the element from outside the row: the element's tip, not the row's.
    list_.Item(1)->TipText = "row tip";
    // Arriving straight on the element shows its tip. At list x 5 in the same row the tool text is
    // empty, although the row has a tip text.
    Move(OnElement());
    EXPECT_EQ(ToolText(), "element tip");
    Move({HostX(5), OnElement().y});
    EXPECT_EQ(ToolText(), "");
    Move(OnElement());
    EXPECT_EQ(Element().Hot, 1);
    EXPECT_EQ(Element().ButtonHot, 0);
    // The hot reference names item 1, column 2, element 1.
    EXPECT_EQ(list_.HotElement, (ListElementRef{1, 2, 1, 0}));
    EXPECT_EQ(ToolText(), "element tip");
    // An enabled element shows the hand cursor.
    EXPECT_EQ(GetCursor(), list_.ItemCursor()) << "an enabled element shows the hand";

    // The click routine fires on the press, with the list id, item, column and element; the down
    // routine does not.
    Down(OnElement());
    EXPECT_EQ(Element().Pressed, 1);
    EXPECT_EQ(clicks, (Calls{{id_, 1, 2, 1}}));
    EXPECT_TRUE(downs.empty());
    Up(OnElement());
    EXPECT_EQ(Element().Pressed, 0);

    // The button: its own hot look, tooltip and the down routine.
    Move(OnButton());
    EXPECT_EQ(Element().ButtonHot, 1);
    EXPECT_EQ(ToolText(), "button tip");
    // A press on the button fires the down routine with the same arguments, and the click count
    // stays at 1.
    Down(OnButton());
    EXPECT_EQ(Element().ButtonPressed, 1);
    EXPECT_EQ(downs, (Calls{{id_, 1, 2, 1}}));
    EXPECT_EQ(clicks.size(), 1u);
    Up(OnButton());
    EXPECT_EQ(Element().ButtonPressed, 0);
}

TEST_F(ElementListTest, DisabledElementsAndButtonsFireNothing) {
    Calls clicks, downs, items;
    list_.SetElementClickHandler(Recorder(clicks));
    list_.SetElementDownHandler(Recorder(downs));
    list_.SetItemClickHandler(Recorder(items));
    // Marks element 1 of the same cell as disabled.
    ASSERT_EQ(list_.SetColumnElementState(2, 1, 1, 1, 1), 1);
    Move(OnElement());
    Down(OnElement());
    Up(OnElement());
    Move(OnButton());
    Down(OnButton());
    Up(OnButton());
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(downs.empty());
    // Neither the element, its button nor the row's item-click routine fires.
    EXPECT_TRUE(items.empty()) << "a press on an element is no item click";
}

TEST_F(ElementListTest, PictureClicksAndHeaderPresses) {
    Calls rows, headers;
    list_.SetRowClickHandler(Recorder(rows));
    list_.SetMouseDownHandler(Recorder(headers));
    // The painter places the row's picture.
    list_.SetItem(2, {.picture = MakeFilledPicture(16, 16, 0xFF0000FF)});
    // Painting places the picture box, so PictureBounds is read only after Paint.
    Paint();
    const RECT box = list_.Item(2)->PictureBounds;
    ASSERT_GT(box.right, box.left);
    const POINT picture{HostX((box.left + box.right) / 2), HostY((box.top + box.bottom) / 2)};
    ASSERT_EQ(list_.PointInItemPicture(2, picture.x, picture.y), 1);

    // Without the row-click mode the picture is part of the row.
    Move(picture);
    // Without row-click mode, a press on the picture selects row 2 and fires no row routine.
    Down(picture);
    Up(picture);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(list_.CurrentItem, 2);

    // In row-click mode the same press fires the row routine with the list id and item 2, and
    // shows the hand cursor.
    list_.SetDetailHitOption(1);
    Move(picture);
    Down(picture);
    Up(picture);
    EXPECT_EQ(rows, (Calls{{id_, 2}}));
    EXPECT_EQ(GetCursor(), list_.ItemCursor());

    // A press on a header cell (not its grip).
    const RECT two = list_.GetCellRect(1, 2);
    // List y 10 is inside the 20-high header, so no item is there. The press fires the mouse-down
    // routine with column 2.
    ASSERT_EQ(list_.ItemAt(HostX(two.left + 20), HostY(10)), -1);
    Down({HostX(two.left + 20), HostY(10)});
    EXPECT_EQ(headers, (Calls{{id_, 2}}));
}

TEST_F(ElementListTest, LeavingTheListClearsTheElementsHotLook) {
    list_.SetColumnElement(2, 1, 1, {.highlightColour = 0x0000FF});
    Paint();
    const RECT e = ElementBox();
    // Twenty pixels into the element, clear of its button.
    const int x = e.left + 20, y = (e.top + e.bottom) / 2;
    const std::uint32_t normal = Pixel(x, y);
    Move(OnElement());
    ASSERT_EQ(Element().Hot, 1);
    const std::uint32_t hot = Pixel(x, y);
    ASSERT_NE(hot, normal) << "the hot face differs";
    // The leave alone must redraw, since Pixel reads the surface without a new Paint.
    Send(WM_MOUSELEAVE);
    EXPECT_EQ(Element().Hot, 0);
    EXPECT_EQ(Pixel(x, y), normal) << std::hex << Pixel(x, y);
}

TEST_F(ElementListTest, RemovingAnElementRenumbersTheTrackedOnes) {
    ASSERT_EQ(list_.AddElement(1, 2, {.text = "F", .width = 30}), 2);
    ASSERT_EQ(list_.AddElement(1, 2, {.text = "G", .width = 30}), 3);
    // The references are set directly: hot on element 3, pressed on element 2, and the mouse on
    // item 2's cell.
    list_.HotElement = {1, 2, 3, 0};
    list_.PressedElement = {1, 2, 2, 1};
    list_.MouseElement = {2, 2, 3, 0};  // another item's cell
    // Removing element 2 moves hot from 3 to 2, clears the pressed reference and leaves the other
    // item's reference alone.
    ASSERT_EQ(list_.RemoveColumnElement(2, 1, 2), 1);
    EXPECT_EQ(list_.HotElement, (ListElementRef{1, 2, 2, 0})) << "moved up with its element";
    EXPECT_EQ(list_.PressedElement, ListElementRef{}) << "the removed one is forgotten";
    EXPECT_EQ(list_.MouseElement, (ListElementRef{2, 2, 3, 0}));
    // Element 0 removes every element of the cell, so the hot reference is cleared.
    ASSERT_EQ(list_.RemoveColumnElement(2, 1, 0), 1);
    EXPECT_EQ(list_.HotElement, ListElementRef{}) << "every element of the cell went";
}

TEST_F(ElementListTest, AMessageAtTheHostsCornerIsThatPointNotTheCursor) {
    GenericListBox corner;
    // The list sits at the host's origin; AddPicture at (0, 0) plus a redraw gives one overlay
    // rectangle.
    ASSERT_GT(corner.CreateDetailView({.parent = host_, .left = 0, .top = 0, .width = 60, .height = 60}), 0);
    corner.AddPicture(MakeFilledPicture(4, 4, 0xFF00FF00), POINT{0, 0});
    corner.Redraw(0);
    ASSERT_EQ(corner.OverlayRects.size(), 1u);
    Calls regions;
    corner.SetOverlayHandler(Recorder(regions));
    // The cursor is moved far away, so only the lParam point (0, 0) can hit the overlay. Two calls
    // are recorded, one per message.
    ASSERT_TRUE(SetCursorPos(350, 250));
    SendControlMessage(corner.GetControlId(), host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
    SendControlMessage(corner.GetControlId(), host_, WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(regions, (Calls{{1, 3}, {1, 4}}));
}

// ---- Cells ----------------------------------------------------------------------------------------

TEST_F(ElementListTest, ATextSetIntoALateColumnIsDrawn) {
    // The new column is column 3.
    ASSERT_EQ(list_.InsertColumn({.width = 100}), 1);
    const ListCellContent* late = list_.CellContent(2, 3);
    ASSERT_NE(late, nullptr);
    // Cells of the late column get a font face and size, so text set into them can be drawn.
    EXPECT_FALSE(late->FontFace.empty());
    EXPECT_GT(late->FontSize, 0);
    // The wide letters give well over 10 dark pixels on the white back.
    list_.SetCell(2, {.column = 3, .text = "WWWW"});
    HDC surface = Paint();
    const RECT cell = list_.GetCellRect(2, 3);
    ASSERT_GT(cell.right, cell.left);
    EXPECT_GT(DarkPixels(*this, surface, cell), 10) << "the text in the late column";
    // The row's own cells draw their text too.
    list_.SetCell(2, {.column = 2, .text = "WWWW"});
    surface = Paint();
    EXPECT_GT(DarkPixels(*this, surface, list_.GetCellRect(2, 2)), 10);
    const RECT first = list_.GetCellRect(2, 1);
    EXPECT_GT(DarkPixels(*this, surface, first), 5) << "the item's own text";
    // The empty cell of item 3 stays all white.
    EXPECT_EQ(DarkPixels(*this, surface, list_.GetCellRect(3, 3)), 0) << "an empty cell";
}

TEST_F(ElementListTest, ElementFacesAndButtonsArePainted) {
    HDC surface = Paint();
    const RECT b = Element().ButtonRect;
    // Within 3 of opaque red: the 0xFFFF0000 button image, since the button always shows.
    EXPECT_TRUE(Near(sbtest::SurfacePixel(surface, (b.left + b.right) / 2, (b.top + b.bottom) / 2), 0xFFFF0000, 3))
        << "the red button image";
    const RECT e = ElementBox();
    EXPECT_GT(DarkPixels(*this, surface, e), 3) << "the caption E";
    // A hidden element leaves white.
    list_.SetElementHidden(2, 1, 1, 1);
    surface = Paint();
    EXPECT_EQ(DarkPixels(*this, surface, e), 0);
    // Hiding the element hides its button too, despite AlwaysShown: the centre is white again.
    EXPECT_TRUE(Near(sbtest::SurfacePixel(surface, (b.left + b.right) / 2, (b.top + b.bottom) / 2), 0xFFFFFFFF, 3));
}

TEST_F(ElementListTest, ARowsProgressBarFillsToItsValue) {
    // A value of 50 of 100 should fill about half of the 100-wide bar.
    ASSERT_EQ(list_.ShowCellProgress(3, {.column = 1, .width = 100, .height = 12, .maximum = 100, .value = 50}), 1);
    list_.SetCellProgressStyle(3, {.column = 1, .barColour = 0x00FF00, .barAlpha = 255});
    HDC surface = Paint();
    const RECT bar = list_.CellContent(3, 1)->CellState.ProgressRect;
    // Wider than 50, so points 20 in from each end fall on opposite sides of the fill.
    ASSERT_GT(bar.right - bar.left, 50);
    const int y = (bar.top + bar.bottom) / 2;
    const std::uint32_t filled = sbtest::SurfacePixel(surface, bar.left + 20, y);
    const std::uint32_t empty = sbtest::SurfacePixel(surface, bar.right - 20, y);
    // Green 0x00FF00 reads the same in both byte orders: its green byte exceeds red by more than
    // 60.
    EXPECT_GT((filled >> 8) & 0xFF, ((filled >> 16) & 0xFF) + 60) << "green, not white " << std::hex << filled;
    EXPECT_NE(filled, empty) << "the half past the value is not filled";
}

// ---- The edit box follows its cell ---------------------------------------------------------------

TEST_F(GenericListTest, TheEditBoxFollowsItsCellAndHidesOutOfView) {
    // Twenty items in a 160-high list, so the list scrolls.
    ASSERT_GT(MakeDetail({.left = 10, .top = 20, .height = 160}, 20), 0);
    list_.BeginCellEdit({.column = 1, .item = 2});
    LayeredEditBox& box = list_.EditBox();
    ASSERT_GT(box.GetControlId(), 0);
    // The box's left is the cell's left - 1 and its top is the cell's top, in host coordinates,
    // matching GetCellEditRect.
    const auto atCell = [&](int item) {
        const RECT cell = list_.GetCellRect(item, 1);
        const RECT b = box.GetAbsoluteBounds();
        return b.left == HostX(cell.left - 1) && b.top == HostY(cell.top);
    };
    ASSERT_TRUE(atCell(2));
    // Inserting at 1 moves the edited item from 2 to 3; deleting item 1 moves it back.
    list_.InsertItem(1, {.text = "new"});
    EXPECT_EQ(list_.EditItem, 3);
    EXPECT_TRUE(atCell(3)) << "moved down with its item";
    list_.DeleteItem(1);
    EXPECT_TRUE(atCell(2));

    list_.VScrollBar().Position(list_.VScrollBar().GetMaximum(), 0);
    // Notify passes the new position so the list scrolls. The box keeps its id but hides while
    // item 2 is out of view.
    list_.Notify(list_.VScrollBar().Position());
    ASSERT_GT(list_.FirstVisible, 2);
    EXPECT_GT(box.GetControlId(), 0) << "no commit on scrolling was asked";
    EXPECT_EQ(box.LayeredControl::Visible(), 0) << "hidden while its cell is out of view";
    list_.VScrollBar().Position(1, 0);
    // Scrolling back to 1 shows the box at its cell again.
    list_.Notify(1);
    EXPECT_EQ(box.LayeredControl::Visible(), 1);
    EXPECT_TRUE(atCell(2));
    // Ends the edit opened above.
    list_.CommitCellEdit();
}

// ---- Tiles ----------------------------------------------------------------------------------------

TEST_F(GenericListTest, TileHoverMarkedAndSelectedLooks) {
    // A single-select tile list on opaque white that marks the current tile.
    ASSERT_GT(MakeTiles({.left = 0, .top = 0, .width = 300, .height = 120, .multiSelect = 0, .backColour = 0xFFFFFF,
                         .backAlpha = 255, .currentTileMark = 1},
                        3),
              0);
    // SetColours takes 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 blue. SurfacePixel gives
    // 0xAARRGGBB, so red shows at bits 16-23.
    list_.SetColours({.hoverColour = 0x0000FF, .hoverAlpha = 255, .selectColour = 0xFF0000, .selectAlpha = 255});
    HDC surface = Paint();
    // Four pixels in from the tile's left, at mid height.
    const auto middle = [&](int item) {
        const RECT r = list_.GetItemRect(item);
        return POINT{r.left + 4, (r.top + r.bottom) / 2};
    };
    const std::uint32_t plain = sbtest::SurfacePixel(surface, middle(1).x, middle(1).y);
    EXPECT_TRUE(Near(plain, 0xFFFFFFFF, 3)) << std::hex << plain;

    // The flags are set directly and the next Paint draws them.
    list_.Item(1)->Hot = 1;
    list_.Item(2)->Selected = 1;
    list_.Item(3)->Marked = 1;
    surface = Paint();
    const std::uint32_t hover = sbtest::SurfacePixel(surface, middle(1).x, middle(1).y);
    const std::uint32_t selected = sbtest::SurfacePixel(surface, middle(2).x, middle(2).y);
    const std::uint32_t marked = sbtest::SurfacePixel(surface, middle(3).x, middle(3).y);
    EXPECT_GT((hover >> 16) & 0xFF, 200u) << "red hover " << std::hex << hover;
    EXPECT_LT(hover & 0xFF, 80u);
    EXPECT_GT(selected & 0xFF, 200u) << "blue selection " << std::hex << selected;
    EXPECT_LT((selected >> 16) & 0xFF, 80u);
    // The marked tile uses the selection colour, but with shading of its own that differs from the
    // selected tile.
    EXPECT_GT(marked & 0xFF, 100u) << "the marked look in the selection colour " << std::hex << marked;
    EXPECT_NE(marked, selected) << "with its own shading";
}

}  // namespace
